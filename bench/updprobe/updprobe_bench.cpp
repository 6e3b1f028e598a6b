// Whole runs of sub_program/updprobe as Kelmora starts it, the source served on 127.0.0.1, in
// real time:
//   NothingNew   from the start to the handshake folder removed, when the source answers that
//                nothing changed (304 to the conditional request): what every start of Kelmora
//                waits for on a day with a check
//   StartUpSourceNeverAnswers
//                the same when the source accepts the request and never answers (a firewalled
//                network): what Kelmora's window waits for at start-up, the check going on unseen
//   NothingDue   from the start to its end when the day's check was made and nothing waits:
//                what every other start of Kelmora waits for, the first stage deciding alone
//                without loading Qt
//   StartAProgram the floor for the three above: starting /bin/true and seeing it end, what any
//                start of a program costs
//   FullUpdate   from the start to its end after a full update with the national zip: download,
//                extraction, the checks, the atomic replacement of data/, the launcher started
//   CopyTheBytes the floor for FullUpdate: copying the zip and the national file it holds, the
//                bytes an update moves, with std::filesystem::copy_file
//   TheChecks    the checks alone, in process: new national data against the installed file
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/updprobe/CheckerFolder.h"
#include "tests/updprobe/LocalServer.h"
#include "tests/updprobe/Zips.h"
#include "updprobe/NationalCheck.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Serve(const LocalServer& server, const std::string& csv) {
  WriteZip(server.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", csv, kDecember2026}});
}

// A program folder whose checker has made the day's check against a source that serves the
// installed data.
struct CheckedFolder {
  explicit CheckedFolder(benchmark::State& state) {
    Serve(server, BundledNationalFile());
    folder.CreateHandshake();
    if (folder.Run(url) != 0) state.SkipWithError("the first check failed");
  }
  CheckerFolder folder;
  LocalServer server;
  std::string url = server.Url("/zip/ken_all.zip");
};

void BM_NothingNew(benchmark::State& state) {
  CheckedFolder checked(state);
  CheckerFolder& folder = checked.folder;
  const std::string& url = checked.url;
  for (auto _ : state) {
    folder.ForgetLastCheck();
    folder.CreateHandshake();
    Clock::time_point start = Clock::now();
    auto checker = folder.Start(url);
    while (Exists(folder.Handshake())) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (checker->Wait(std::chrono::seconds(10)) != 0) state.SkipWithError("the check failed");
  }
}
BENCHMARK(BM_NothingNew)->Name("NothingNew")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NothingDue(benchmark::State& state) {
  CheckedFolder checked(state);
  CheckerFolder& folder = checked.folder;
  const std::string& url = checked.url;
  for (auto _ : state) {
    folder.CreateHandshake();
    Clock::time_point start = Clock::now();
    auto checker = folder.Start(url);
    int code = checker->Wait(std::chrono::seconds(10)).value_or(-1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (code != 0 || Exists(folder.Handshake())) state.SkipWithError("the first stage did not end the run");
  }
  if (checked.server.Requests().size() != 1) state.SkipWithError("the first stage asked the source");
}
BENCHMARK(BM_NothingDue)->Name("NothingDue")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUpSourceNeverAnswers(benchmark::State& state) {
  CheckerFolder folder;
  LocalServer server;
  std::string url = server.Url("/hang");
  for (auto _ : state) {
    if (Exists(folder.StateFile())) folder.ForgetLastCheck();
    folder.CreateHandshake();
    Clock::time_point start = Clock::now();
    auto checker = folder.Start(url);
    while (Exists(folder.Handshake())) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    checker->Kill(SIGTERM);
    if (checker->Wait(std::chrono::seconds(10)) != 4) state.SkipWithError("the unseen check did not end as cancelled");
  }
}
BENCHMARK(BM_StartUpSourceNeverAnswers)
    ->Name("StartUpSourceNeverAnswers")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartAProgram(benchmark::State& state) {
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    ChildProcess program("/bin/true", {});
    program.Wait(std::chrono::seconds(10));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartAProgram)->Name("StartAProgram")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullUpdate(benchmark::State& state) {
  CheckerFolder folder;
  LocalServer server;
  Serve(server, ChangedNationalFile());
  std::string url = server.Url("/zip/ken_all.zip");
  for (auto _ : state) {
    fs::copy_file(KELMORA_NATIONAL_FILE, folder.Data() + "/KEN_ALL.CSV", fs::copy_options::overwrite_existing);
    fs::remove(folder.Data() + "/KEN_ALL.CSV.previous");
    fs::remove(folder.StateFile());
    fs::remove_all(folder.Handshake());
    folder.CreateHandshake();
    Clock::time_point start = Clock::now();
    int code = folder.Run(url);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (code != 0 || !fs::is_directory(folder.Handshake() + "/update")) state.SkipWithError("no update");
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(fs::file_size(server.Root() + "/ken_all.zip") + ChangedNationalFile().size()));
}
BENCHMARK(BM_FullUpdate)->Name("FullUpdate")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CopyTheBytes(benchmark::State& state) {
  ScratchFolder scratch;
  WriteZip(scratch / "ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  WriteBytes(scratch / "KEN_ALL.CSV", ChangedNationalFile());
  for (auto _ : state) {
    fs::copy_file(scratch / "ken_all.zip", scratch / "copy.zip", fs::copy_options::overwrite_existing);
    fs::copy_file(scratch / "KEN_ALL.CSV", scratch / "copy.csv", fs::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(fs::file_size(scratch / "ken_all.zip") + ChangedNationalFile().size()));
}
BENCHMARK(BM_CopyTheBytes)->Name("CopyTheBytes")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TheChecks(benchmark::State& state) {
  ScratchFolder scratch;
  WriteBytes(scratch / "installed.csv", BundledNationalFile());
  WriteBytes(scratch / "new.csv", ChangedNationalFile());
  for (auto _ : state)
    if (!updprobe::CheckNationalFile(scratch / "new.csv", scratch / "installed.csv"))
      state.SkipWithError("the changed file failed the checks");
}
BENCHMARK(BM_TheChecks)->Name("TheChecks")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
