// Whole processes, started and waited for as a user's shell would, in real time:
//   KelmoraQuerySplit   kelmora-query on the national file with no commands: load, split,
//                       delete the folder.
//   PythonSplit         bench/split.py doing the same split with Python's standard library.
//   SplitFloor          bench/split_floor.cpp: the national file mapped, the same prefecture
//                       files written with writev straight from the mapping, the folder deleted;
//                       the I/O floor that KelmoraQuerySplit is measured against.
// Each gives its peak resident size as the counter peak_rss_MB, and per run its page faults
// (page_faults) and context switches, voluntary or not (context_switches).
// And the postal code lookup in both languages:
//   PythonLookup/CODE   bench/lookup.py looking CODE up in the folder and range list that the
//                       prepared store wrote. The script times its own lookups with
//                       time.perf_counter, so interpreter start-up and loading the range list
//                       (which the store holds in memory) are left out; each iteration is one
//                       lookup, to set beside FindAddresses/CODE in-process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ChildBenchmarks.h"
#include "ChildProcess.h"
#include "PreparedStore.h"
#include "ScratchData.h"

namespace {

const std::string kPython = KELMORA_PYTHON;
const std::string kScripts = KELMORA_BENCH_SCRIPTS;

// Runs argv once per iteration and reports the largest peak resident size seen, and the page
// faults and context switches of an average run.
void RunWholeProcess(benchmark::State& state, const std::vector<std::string>& argv, const std::string& output) {
  long peakKiB = 0;
  double faults = 0, switches = 0;
  for (auto _ : state) {
    ChildExit exit = RunChild(argv, "/dev/null", output);
    if (!exit.Succeeded()) {
      state.SkipWithError((argv[0] + " failed").c_str());
      break;
    }
    peakKiB = std::max(peakKiB, exit.usage.ru_maxrss);
    faults += static_cast<double>(exit.usage.ru_minflt + exit.usage.ru_majflt);
    switches += static_cast<double>(exit.usage.ru_nvcsw + exit.usage.ru_nivcsw);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKiB) / 1024.0;
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  state.counters["context_switches"] = benchmark::Counter(switches, benchmark::Counter::kAvgIterations);
}

void BM_KelmoraQuerySplit(benchmark::State& state) {
  ScratchData scratch;
  RunWholeProcess(state, {KELMORA_QUERY_PROGRAM, scratch.Path()}, "/dev/null");
}
BENCHMARK(BM_KelmoraQuerySplit)
    ->Name("KelmoraQuerySplit")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

void BM_SplitFloor(benchmark::State& state) {
  ScratchData scratch;
  RunWholeProcess(state, {KELMORA_SPLIT_FLOOR_PROGRAM, scratch.Path()}, "/dev/null");
}
BENCHMARK(BM_SplitFloor)
    ->Name("SplitFloor")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

void BM_PythonSplit(benchmark::State& state) {
  ScratchData scratch;
  RunWholeProcess(state, {kPython, kScripts + "/split.py", scratch.Path()}, "/dev/null");
}
BENCHMARK(BM_PythonSplit)
    ->Name("PythonSplit")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

void BM_PythonLookup(benchmark::State& state, const std::string& code) {
  PreparedStore& prepared = PreparedStore::Get();
  ScratchData scratch;
  std::string output = scratch / "lookup.out";
  ChildExit exit = RunChild({kPython, kScripts + "/lookup.py", prepared.PrefectureFolder(), prepared.RangeListPath(),
                             code, std::to_string(state.max_iterations)},
                            "/dev/null", output);
  std::ifstream in(output, std::ios::binary);
  double seconds = 0;
  in >> seconds;
  in.ignore(1);
  std::string result(std::istreambuf_iterator<char>(in), {});
  if (!exit.Succeeded() || seconds <= 0) {
    state.SkipWithError("lookup.py failed");
    return;
  }
  // The same answer, byte for byte, as the store gives: both did the same work.
  if (result != prepared.Store().FindAddresses(code)) {
    state.SkipWithError("lookup.py and FindAddresses disagree");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds / static_cast<double>(state.max_iterations));
}

const bool registered = [] {
  for (std::string code : kLookupCodes)
    benchmark::RegisterBenchmark(("PythonLookup/" + code).c_str(), BM_PythonLookup, code)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
