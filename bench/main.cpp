/*
 * Runs the registered benchmarks after the set-up they share; an unrecognized argument ends it
 * with 1 before any runs.
 */
#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include "SilentServices.h"

int main(int argc, char** argv) {
  StartChildLauncher();  // first, while this process is small
  InstallSilentServices();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
