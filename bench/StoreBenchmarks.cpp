// The store in-process, each beside its floor: the bare system calls that move the same bytes.
//   StoreSplit                     construction (reads the national file), BuildPrefectureFiles
//                                  and destruction (frees the rows, deletes the prefecture folder)
//   FloorReadNationalFile          read the national file whole
//   FloorWritePrefectureFiles      create a folder in the temporary folder, where the store makes
//                                  its own, write the bytes of the 47 prefecture files the split
//                                  writes, delete the folder again
//   ListCities                     ListCities("北海道"), which reads 北海道.dat
//   FloorReadListCitiesFile        read 北海道.dat
//   ListTownAreas, FindPostalCode  on the largest city run, its prefecture loaded by ListCities
//                                  beforehand; they read no file but walk that file's rows
//   FloorReadCityRunFile           read the file of that prefecture
//   FindAddresses/CODE             FindAddresses(CODE) after the split
//   FloorReadFindAddressesFiles/CODE  read the file of every prefecture whose range holds CODE
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "PreparedStore.h"
#include "RawFiles.h"
#include "ScratchData.h"
#include "SilentServices.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiPath.h"
#include "platform/text/AnsiText.h"
#include "store/AnsiLiterals.h"

namespace {

// A store that reports a failure has not done the work being measured.
class NoReports {
 public:
  explicit NoReports(benchmark::State& state) : state_(state), before_(ReportsShown()) {}
  ~NoReports() {
    if (ReportsShown() != before_) state_.SkipWithError("the store reported a failure");
  }

 private:
  benchmark::State& state_;
  int before_;
};

void ReadAll(benchmark::State& state, const std::vector<std::string>& paths) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& path : paths) {
      std::string content = ReadRaw(path);
      bytes += static_cast<std::int64_t>(content.size());
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.SetBytesProcessed(bytes);
}

std::string CityRunLabel(const CityRun& run) {
  return platform::UnicodeToUtf8(platform::AnsiToUnicode(run.city)) + ", " + std::to_string(run.rows) + " rows";
}

void BM_StoreSplit(benchmark::State& state) {
  ScratchData scratch;
  NoReports noReports(state);
  for (auto _ : state) {
    SearchProgram store(platform::kNoWindow, scratch.Path());
    benchmark::DoNotOptimize(store.BuildPrefectureFiles());
  }
}
BENCHMARK(BM_StoreSplit)->Name("StoreSplit")->Unit(benchmark::kMillisecond);

void BM_FloorReadNationalFile(benchmark::State& state) { ReadAll(state, {KELMORA_NATIONAL_FILE}); }
BENCHMARK(BM_FloorReadNationalFile)->Name("FloorReadNationalFile")->Unit(benchmark::kMillisecond);

void BM_FloorWritePrefectureFiles(benchmark::State& state) {
  const std::vector<PrefectureFile>& files = PreparedStore::Get().Files();
  platform::Result<std::filesystem::path> temp = platform::TempFolderPath();
  if (!temp) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string folder = (*temp / ("kelmora-bench-floor-" + std::to_string(::getpid()))).string();
  std::vector<std::string> paths;
  for (const PrefectureFile& file : files)
    paths.push_back((std::filesystem::path(folder) / platform::PathFromAnsi(file.name + ".dat")).string());
  for (auto _ : state) {
    std::filesystem::create_directory(folder);
    for (std::size_t i = 0; i < files.size(); ++i) WriteRaw(paths[i], files[i].bytes);
    std::filesystem::remove_all(folder);
  }
  state.SetLabel(std::to_string(files.size()) + " files");
}
BENCHMARK(BM_FloorWritePrefectureFiles)->Name("FloorWritePrefectureFiles")->Unit(benchmark::kMillisecond);

void BM_ListCities(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  NoReports noReports(state);
  for (auto _ : state) benchmark::DoNotOptimize(store.ListCities(PreparedStore::ListCitiesPrefecture()));
}
BENCHMARK(BM_ListCities)->Name("ListCities")->Unit(benchmark::kMicrosecond);

void BM_FloorReadListCitiesFile(benchmark::State& state) {
  ReadAll(state, {PreparedStore::Get().File(PreparedStore::ListCitiesPrefecture()).path});
}
BENCHMARK(BM_FloorReadListCitiesFile)->Name("FloorReadListCitiesFile")->Unit(benchmark::kMicrosecond);

void BM_ListTownAreas(benchmark::State& state) {
  PreparedStore& prepared = PreparedStore::Get();
  const CityRun& run = prepared.LargestCityRun();
  SearchProgram& store = prepared.Store();
  NoReports noReports(state);
  store.ListCities(run.prefecture);
  std::string towns = store.ListTownAreas(run.city);
  if (std::count(towns.begin(), towns.end(), '\n') != run.rows) state.SkipWithError("not the whole city run");
  for (auto _ : state) benchmark::DoNotOptimize(store.ListTownAreas(run.city));
  state.SetLabel(CityRunLabel(run));
}
BENCHMARK(BM_ListTownAreas)->Name("ListTownAreas")->Unit(benchmark::kMicrosecond);

void BM_FindPostalCode(benchmark::State& state) {
  PreparedStore& prepared = PreparedStore::Get();
  const CityRun& run = prepared.LargestCityRun();
  SearchProgram& store = prepared.Store();
  NoReports noReports(state);
  store.ListCities(run.prefecture);
  if (store.FindPostalCode(run.city, run.lastTownArea) == literals::NoHit()) state.SkipWithError("no hit");
  for (auto _ : state) benchmark::DoNotOptimize(store.FindPostalCode(run.city, run.lastTownArea));
  state.SetLabel(CityRunLabel(run));
}
BENCHMARK(BM_FindPostalCode)->Name("FindPostalCode")->Unit(benchmark::kMicrosecond);

void BM_FloorReadCityRunFile(benchmark::State& state) {
  PreparedStore& prepared = PreparedStore::Get();
  ReadAll(state, {prepared.File(prepared.LargestCityRun().prefecture).path});
}
BENCHMARK(BM_FloorReadCityRunFile)->Name("FloorReadCityRunFile")->Unit(benchmark::kMicrosecond);

void BM_FindAddresses(benchmark::State& state, const std::string& code) {
  SearchProgram& store = PreparedStore::Get().Store();
  NoReports noReports(state);
  if (store.FindAddresses(code) == literals::NoHit()) state.SkipWithError("no hit");
  for (auto _ : state) benchmark::DoNotOptimize(store.FindAddresses(code));
}

void BM_FloorReadFindAddressesFiles(benchmark::State& state, const std::string& code) {
  std::vector<std::string> paths = PreparedStore::Get().FilesRead(code);
  ReadAll(state, paths);
  state.SetLabel(std::to_string(paths.size()) + " files");
}

const bool registered = [] {
  for (std::string code : kLookupCodes) {
    benchmark::RegisterBenchmark(("FindAddresses/" + code).c_str(), BM_FindAddresses, code)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("FloorReadFindAddressesFiles/" + code).c_str(), BM_FloorReadFindAddressesFiles, code)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
