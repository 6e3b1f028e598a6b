// The whole store on any national file: the split, a few queries of each kind, destruction.
// Nothing may crash or leak, and nothing in the scratch folder but data/prefectures may be
// created, changed or deleted; data/prefectures itself is gone at the end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Exceptions.h"
#include "platform/LineList.h"
#include "store/SearchProgram.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

// The first few items of a list text ("A\nB\n").
std::vector<std::string> Items(const std::string& listText, std::size_t most) {
  std::vector<std::string> items;
  for (std::size_t start = 0, end; items.size() < most && (end = listText.find('\n', start)) != std::string::npos;
       start = end + 1)
    items.push_back(listText.substr(start, end - start));
  return items;
}

// The row walks of the cascade pass a row with too few fields on to their caller, as the
// window's caller expects; every other error must not come out.
template <typename Query>
std::string Answer(Query query) {
  try {
    return query();
  } catch (const platform::EStringListError&) {
    return {};
  }
}

void AskAFewQueries(SearchProgram& store, const std::string& listText) {
  for (const std::string& prefecture : Items(listText, 3)) {
    std::string cities = Answer([&] { return store.ListCities(prefecture); });
    for (const std::string& city : Items(cities, 2)) {
      std::string townAreas = Answer([&] { return store.ListTownAreas(city); });
      for (const std::string& townArea : Items(townAreas, 2)) {
        std::string code = Answer([&] { return store.FindPostalCode(city, townArea); });
        store.FindAddresses(code);
      }
    }
  }
  store.FindAddresses("0600001");
  store.FindAddresses("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  static const std::string program = scratch / "program", prefectures = "program/data/prefectures";
  static Recorders* recorders = new Recorders;  // silent reports; kept for the whole run
  static const bool laidOut = [] {
    WriteBytes(scratch / "program/data/about.dat", "about\r\n");
    WriteBytes(scratch / "outside/keep.txt", "kept\r\n");
    return true;
  }();
  (void)laidOut;
  recorders->boxes.shown.clear();

  std::filesystem::remove(program + "/data/KEN_ALL.CSV");  // fresh: a truncated file may be flushed at close
  WriteBytes(program + "/data/KEN_ALL.CSV", std::string(reinterpret_cast<const char*>(data), size));
  const TreeSnapshot before = SnapshotTree(scratch.Path(), prefectures);
  {
    SearchProgram store(platform::kNoWindow, program);
    AskAFewQueries(store, store.BuildPrefectureFiles());
  }
  const TreeSnapshot after = SnapshotTree(scratch.Path(), prefectures);
  const std::string difference = TreeDifference(before, after);
  if (!difference.empty()) std::fprintf(stderr, "changed outside data/prefectures:\n%s", difference.c_str());
  FUZZ_CHECK(difference.empty());
  FUZZ_CHECK(!Exists(scratch / prefectures));
  return 0;
}
