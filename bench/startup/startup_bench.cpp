// Start-up time as a user meets it: from starting the process to its main window shown, for
// Kelmora on the bundled national file and for a Qt program with an empty window, both whole
// processes on the offscreen platform. Each probe says "shown" on its standard output when its
// window is shown; the time to that line is measured, the rest of its life is not.
// KelmoraWithAStalledCheck is Kelmora with its update check at start-up in front, the source a
// port on this machine that takes the request and never answers (a firewalled network): beside
// Kelmora, it shows what the check adds to the start. Its checks go on unseen and end by
// themselves after 5 s without an answer.
// KelmoraWithNothingDue is the common start: the check of the day was made, nothing waits, and
// the checker's first stage, which links no Qt, ends the handshake by itself. It runs beside
// Kelmora without the check on an idle machine and on one loaded by the bench itself (a busy
// thread per core, for as long as the loaded runs last).
//
//   build/bench/startup/startup_bench
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// A busy thread per core while it lives, and never longer than a minute.
class MachineLoad {
 public:
  MachineLoad() {
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this, until] {
        while (!stop_ && std::chrono::steady_clock::now() < until) {
        }
      });
  }
  ~MachineLoad() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::vector<std::thread> threads_;
};

void StartToShown(benchmark::State& state, const char* program) {
  try {
    for (auto _ : state) state.SetIterationTime(SecondsToShown(program));
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

#ifdef KELMORA_CHECKED_PROBE
// A port on 127.0.0.1 that listens and never accepts: the kernel completes each connection and
// takes the request, and no answer ever comes.
class SilentSource {
 public:
  SilentSource() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 64) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/ken_all.zip";
  }
  ~SilentSource() { ::close(socket_); }
  const std::string& Url() const { return url_; }

 private:
  int socket_;
  std::string url_;
};

void KelmoraWithAStalledCheck(benchmark::State& state) {
  std::vector<std::filesystem::path> folders;
  try {
    SilentSource source;
    setenv("KELMORA_UPDATE_URL", source.Url().c_str(), 1);
    for (auto _ : state) {
      // A runtime and a cache folder of each start's own: each start checks, as on a new day.
      std::string folder = (std::filesystem::temp_directory_path() / "kelmora-bench-XXXXXX").string();
      if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a scratch folder");
      folders.push_back(folder);
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
      setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
      state.SetIterationTime(SecondsToShown(KELMORA_CHECKED_PROBE));
    }
    std::this_thread::sleep_for(std::chrono::seconds(6));  // the unseen checks give up after 5 s
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
  for (const auto& folder : folders) std::filesystem::remove_all(folder);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Every start finds the day's check made: a state file that names this source, checked now.
// Each iteration starts Kelmora with the check and without it, in turn first, so that both meet
// the same machine; the time is the start with the check, and the counters give the median start
// without it and the median of what the check added to each pair.
void KelmoraWithNothingDue(benchmark::State& state, bool loaded) {
  std::string folder = (std::filesystem::temp_directory_path() / "kelmora-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return state.SkipWithError("cannot make a scratch folder");
  try {
    SilentSource source;
    setenv("KELMORA_UPDATE_URL", source.Url().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
    std::filesystem::create_directories(folder + "/cache/kelmora");
    std::filesystem::permissions(folder + "/cache", std::filesystem::perms::owner_all);
    std::filesystem::permissions(folder + "/cache/kelmora", std::filesystem::perms::owner_all);
    std::ofstream(folder + "/cache/kelmora/updprobe.state")
        << "url=" << source.Url() << "\nchecked=" << std::time(nullptr) << "\n";
    std::optional<MachineLoad> load;
    if (loaded) load.emplace();
    std::vector<double> without, added;
    for (auto _ : state) {
      bool checkFirst = without.size() % 2 == 0;
      double checked = checkFirst ? SecondsToShown(KELMORA_CHECKED_PROBE) : 0;
      without.push_back(SecondsToShown(KELMORA_PROBE));
      if (!checkFirst) checked = SecondsToShown(KELMORA_CHECKED_PROBE);
      added.push_back(checked - without.back());
      state.SetIterationTime(checked);
    }
    state.counters["without_check_ms"] = Median(without) * 1000;
    state.counters["added_ms"] = Median(added) * 1000;
    if (std::filesystem::exists(folder + "/kelmora")) state.SkipWithError("the handshake folder was left");
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
  std::filesystem::remove_all(folder);
}
#endif

}  // namespace

#ifdef KELMORA_CHECKED_PROBE
BENCHMARK(KelmoraWithAStalledCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(KelmoraWithNothingDue, idle, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(KelmoraWithNothingDue, loaded, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
#endif
BENCHMARK_CAPTURE(StartToShown, Kelmora, KELMORA_PROBE)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StartToShown, EmptyQtWindow, EMPTY_WINDOW_PROBE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");  // the checker, too, runs without windows
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
