// The whole store on any national file: the split, a few queries of each kind, destruction.
// Nothing may crash or leak. Links are planted where a store might write: in the program
// folder (data/prefectures a link, a file in it a link), and in the temporary folder entries
// of the prefecture folders' prefix (a link; a folder whose lock is a link; a left-over that
// holds links). Nothing in the scratch folder may be created, changed or deleted but the
// store's own prefecture folder, which is gone at the end, and the left-over, which the store
// deletes without following its links.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Exceptions.h"
#include "platform/text/LineList.h"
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
  namespace fs = std::filesystem;
  static const std::string program = scratch / "program", temp = scratch / "tmp",
                           prefix = temp + "/kelmora-prefectures-", leftOver = "tmp/kelmora-prefectures-LEFT00";
  static Recorders* recorders = new Recorders;  // silent reports; kept for the whole run
  static const bool laidOut = [] {
    WriteBytes(scratch / "program/data/about.dat", "about\r\n");
    WriteBytes(scratch / "outside/keep.txt", "kept\r\n");
    WriteBytes(scratch / "outside/folder/inner.txt", "inner\r\n");
    fs::create_directories(scratch / "program/data/prefectures");
    fs::create_symlink(scratch / "outside/keep.txt", scratch / "program/data/prefectures/A.dat");
    fs::create_directory_symlink(scratch / "outside", scratch / "program/data/linked");
    fs::create_directory(temp);
    fs::create_directory_symlink(scratch / "outside", prefix + "LINKED");
    WriteBytes(prefix + "LOCKLN/A.dat", "planted\r\n");
    fs::create_symlink(scratch / "outside/keep.txt", prefix + "LOCKLN/.lock");
    ::setenv("XDG_RUNTIME_DIR", temp.c_str(), 1);
    ::setenv("TMPDIR", temp.c_str(), 1);
    return true;
  }();
  (void)laidOut;
  recorders->boxes.shown.clear();

  // A run that was killed left its folder, with links in it.
  WriteBytes(scratch / leftOver + "/.lock", "1\n");
  fs::create_symlink(scratch / "outside/keep.txt", scratch / leftOver + "/B.dat");
  fs::create_directory_symlink(scratch / "outside/folder", scratch / leftOver + "/C.dat");

  std::filesystem::remove(program + "/data/KEN_ALL.CSV");  // fresh: a truncated file may be flushed at close
  WriteBytes(program + "/data/KEN_ALL.CSV", std::string(reinterpret_cast<const char*>(data), size));
  const TreeSnapshot before = SnapshotTree(scratch.Path(), leftOver);
  {
    SearchProgram store(platform::kNoWindow, program);
    AskAFewQueries(store, store.BuildPrefectureFiles());
    FUZZ_CHECK(!Exists(scratch / leftOver));
  }
  const TreeSnapshot after = SnapshotTree(scratch.Path(), leftOver);
  const std::string difference = TreeDifference(before, after);
  if (!difference.empty()) std::fprintf(stderr, "changed outside the store's own folder:\n%s", difference.c_str());
  FUZZ_CHECK(difference.empty());
  return 0;
}
