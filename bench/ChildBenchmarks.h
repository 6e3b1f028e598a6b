// What the benchmarks of whole processes share: a plain-Python yardstick that times itself, and
// kelmora-query's peak resident size for a command.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs the script (argv: the interpreter, the script, its arguments) once; it prints the seconds
// of its own timed part first, which every iteration reports as its time (UseManualTime).
void ReportScriptSeconds(benchmark::State& state, const std::vector<std::string>& argv);

// Runs kelmora-query on a fresh copy of the data with commands on standard input, once per
// iteration, and reports its largest peak resident size as the counter peak_rss_MB.
void ReportQueryPeak(benchmark::State& state, const std::string& commands);

// The largest of the repetitions, for ComputeStatistics("max", …).
double Largest(const std::vector<double>& values);
