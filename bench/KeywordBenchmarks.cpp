// The keyword search over the bundled national and business files, beside a plain scan. The
// queries are keyword_query_set.py's: the words of keyword_queries.txt, their prefixes as they are
// typed, and the data's most frequent kana pairs and triples. Times are CPU time of the thread.
//   KeywordIndexBuild     building the index from the rows in memory (done once, in the background)
//   KeywordSearch         every query once per iteration, as the window asks (the first 200 hits
//                         and the count); the time is the mean per query, the counters median_ms
//                         and p99_ms are over every query of every iteration
//   PythonKeywordScan     bench/keyword_scan.py: the same queries as a scan over prepared strings
//                         with `in`; the mean per query and the same counters (reading and
//                         preparing left out)
//   KelmoraQueryFind      kelmora-query answering one find: its peak resident size beside
//                         KelmoraQuerySplit's is what the index costs in memory
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "ChildBenchmarks.h"
#include "ChildProcess.h"
#include "PreparedStore.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace {

constexpr std::size_t kWindowHits = 200;

// The query set, written once per run into a scratch folder that lasts as long as the run.
const std::string& QueryFile() {
  static ScratchData scratch;
  static const std::string file = [] {
    std::string path = scratch / "keyword_query_set.txt";
    ChildExit exit =
        RunChild({KELMORA_PYTHON, std::string(KELMORA_BENCH_SCRIPTS) + "/keyword_query_set.py",
                  std::string(KELMORA_BENCH_SCRIPTS) + "/keyword_queries.txt", KELMORA_NATIONAL_FILE, path},
                 "/dev/null", "/dev/null");
    if (!exit.Succeeded()) path.clear();
    return path;
  }();
  return file;
}

// The queries as ANSI text.
const std::vector<std::string>& Queries() {
  static const std::vector<std::string> queries = [] {
    std::vector<std::string> lines;
    std::ifstream in(QueryFile());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(platform::UnicodeToAnsi(platform::Utf8ToUnicode(line)));
    return lines;
  }();
  return queries;
}

// The CPU time this thread has used, in milliseconds: what a query costs, whatever else runs.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_KeywordIndexBuild(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  const platform::LineList& businesses = store.Businesses.Rows();
  for (auto _ : state) KeywordIndex index(*store.NationalRows, businesses);
}
BENCHMARK(BM_KeywordIndexBuild)->Name("KeywordIndexBuild")->Unit(benchmark::kMillisecond);

void BM_KeywordSearch(benchmark::State& state) {
  if (Queries().empty()) {
    state.SkipWithError("keyword_query_set.py failed");
    return;
  }
  SearchProgram& store = PreparedStore::Get().Store();
  store.FindKeywords("", 0);  // waits for the index
  std::vector<double> milliseconds;
  for (auto _ : state) {
    double all = 0;
    for (const std::string& query : Queries()) {
      double before = ThreadMilliseconds();
      benchmark::DoNotOptimize(store.FindKeywords(query, kWindowHits));
      milliseconds.push_back(ThreadMilliseconds() - before);
      all += milliseconds.back();
    }
    state.SetIterationTime(all / 1e3 / static_cast<double>(Queries().size()));
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
  state.counters["max_ms"] = milliseconds.back();
  state.counters["queries"] = static_cast<double>(Queries().size());
}
BENCHMARK(BM_KeywordSearch)->Name("KeywordSearch")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_PythonKeywordScan(benchmark::State& state) {
  ScratchData scratch;
  std::string output = scratch / "scan.out";
  ChildExit exit = RunChild({KELMORA_PYTHON, std::string(KELMORA_BENCH_SCRIPTS) + "/keyword_scan.py",
                             KELMORA_NATIONAL_FILE, KELMORA_BUSINESS_FILE, QueryFile()},
                            "/dev/null", output);
  std::ifstream in(output);
  double mean = 0, median = 0, p99 = 0;
  in >> mean >> median >> p99;
  if (!exit.Succeeded() || mean <= 0) {
    state.SkipWithError("keyword_scan.py failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(mean);
  state.counters["median_ms"] = median * 1e3;
  state.counters["p99_ms"] = p99 * 1e3;
}
BENCHMARK(BM_PythonKeywordScan)->Name("PythonKeywordScan")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KelmoraQueryFind(benchmark::State& state) { ReportQueryPeak(state, "find\t丸の内\n"); }
BENCHMARK(BM_KelmoraQueryFind)
    ->Name("KelmoraQueryFind")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

}  // namespace
