/*
 * Runs whole programs as children and passes their own figures to the benchmark: a time the script
 * prints, or the peak memory the system reports at exit.
 */
#include "ChildBenchmarks.h"

#include <algorithm>
#include <fstream>

#include "ChildProcess.h"
#include "ScratchData.h"

void ReportScriptSeconds(benchmark::State& state, const std::vector<std::string>& argv) {
  ScratchData scratch;
  std::string output = scratch / "script.out";
  ChildExit exit = RunChild(argv, "/dev/null", output);
  std::ifstream in(output);
  double seconds = 0;
  in >> seconds;
  // A failed read leaves seconds at 0, so output without a number is refused as well.
  if (!exit.Succeeded() || seconds <= 0) {
    state.SkipWithError((argv.at(1) + " failed").c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
}

void ReportQueryPeak(benchmark::State& state, const std::string& commands) {
  ScratchData scratch;
  std::string input = scratch / "commands.txt";
  // The temporary stream closes at the end of this statement, so the commands are on disk before
  // the child reads them.
  std::ofstream(input) << commands;
  long peakKiB = 0;
  for (auto _ : state) {
    ChildExit exit = RunChild({KELMORA_QUERY_PROGRAM, scratch.Path()}, input, "/dev/null");
    if (!exit.Succeeded()) {
      state.SkipWithError("kelmora-query failed");
      break;
    }
    peakKiB = std::max(peakKiB, exit.usage.ru_maxrss);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKiB) / 1024.0;
}

// values must not be empty: the end iterator would be dereferenced.
double Largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }
