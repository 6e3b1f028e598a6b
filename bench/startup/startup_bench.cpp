// Start-up time as a user meets it: from starting the process to its main window shown, for
// Kelmora on the bundled national file and for a Qt program with an empty window, both whole
// processes on the offscreen platform. Each probe says "shown" on its standard output when its
// window is shown; the time to that line is measured, the rest of its life is not.
//
//   build/bench/startup/startup_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

// Starts program, waits for its first line, returns the seconds that took; then waits for it to end.
double SecondsToShown(const char* program) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char* argv[] = {const_cast<char*>(program), nullptr};

  auto start = std::chrono::steady_clock::now();
  pid_t child;
  int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    throw std::runtime_error(std::string("cannot start ") + program);
  }
  std::string line;
  char c;
  while (line.find('\n') == std::string::npos && read(pipeEnds[0], &c, 1) == 1) line += c;
  auto shown = std::chrono::steady_clock::now();
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (line != "shown\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string(program) + " did not show its window");
  return std::chrono::duration<double>(shown - start).count();
}

void StartToShown(benchmark::State& state, const char* program) {
  try {
    for (auto _ : state) state.SetIterationTime(SecondsToShown(program));
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

}  // namespace

BENCHMARK_CAPTURE(StartToShown, Kelmora, KELMORA_PROBE)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StartToShown, EmptyQtWindow, EMPTY_WINDOW_PROBE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
