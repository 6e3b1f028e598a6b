// The keyword search over the bundled national and business files, beside a plain scan:
//   KeywordIndexBuild     building the index from the rows in memory (done once, in the background)
//   KeywordSearch         every query of keyword_queries.txt once per iteration, as the window
//                         asks (the first 200 hits and the count); the time is the mean per query,
//                         the counters median_ms and p99_ms are over every query of every iteration
//   PythonKeywordScan     bench/keyword_scan.py: the same queries as a scan over prepared strings
//                         with `in`, the mean per query (reading and preparing left out)
//   KelmoraQueryFind      kelmora-query answering one find: its peak resident size beside
//                         KelmoraQuerySplit's is what the index costs in memory
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "ChildBenchmarks.h"
#include "PreparedStore.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace {

const std::string kQueryFile = std::string(KELMORA_BENCH_SCRIPTS) + "/keyword_queries.txt";
constexpr std::size_t kWindowHits = 200;

// The queries as ANSI text.
const std::vector<std::string>& Queries() {
  static const std::vector<std::string> queries = [] {
    std::vector<std::string> lines;
    std::ifstream in(kQueryFile);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(platform::UnicodeToAnsi(platform::Utf8ToUnicode(line)));
    return lines;
  }();
  return queries;
}

void BM_KeywordIndexBuild(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  const platform::LineList& businesses = store.Businesses.Rows();
  for (auto _ : state) KeywordIndex index(*store.NationalRows, businesses);
}
BENCHMARK(BM_KeywordIndexBuild)->Name("KeywordIndexBuild")->Unit(benchmark::kMillisecond);

void BM_KeywordSearch(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  store.FindKeywords("", 0);  // waits for the index
  std::vector<double> milliseconds;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& query : Queries()) {
      auto before = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(store.FindKeywords(query, kWindowHits));
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    std::chrono::duration<double> all = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(all.count() / static_cast<double>(Queries().size()));
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}
BENCHMARK(BM_KeywordSearch)->Name("KeywordSearch")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PythonKeywordScan(benchmark::State& state) {
  ReportScriptSeconds(state, {KELMORA_PYTHON, std::string(KELMORA_BENCH_SCRIPTS) + "/keyword_scan.py",
                              KELMORA_NATIONAL_FILE, KELMORA_BUSINESS_FILE, kQueryFile, "3"});
}
BENCHMARK(BM_PythonKeywordScan)->Name("PythonKeywordScan")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KelmoraQueryFind(benchmark::State& state) { ReportQueryPeak(state, "find\t丸の内\n"); }
BENCHMARK(BM_KelmoraQueryFind)
    ->Name("KelmoraQueryFind")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

}  // namespace
