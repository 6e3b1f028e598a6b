// The prefecture folder of each store: its own, made fresh, deleted at the end, and what runs
// that were killed left behind deleted by the next store, never answered from.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "StoreFixture.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

class PrefectureFolderTest : public StoreTest {
 protected:
  static std::vector<NationalRow> Rows(const std::u16string& townArea) {
    return {{u"0100001", u"A", u"a", townArea}, {u"0200001", u"B", u"b", townArea}};
  }
  // A run that splits and is then killed: its folder is left, with its lock free.
  std::string KilledRun(const std::u16string& townArea) {
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(Rows(townArea)));
    return RunInChild({}, [&] {
      auto* killed = new SearchProgram(kOwner, base.Path());  // never destroyed: the child just ends
      killed->BuildPrefectureFiles();
      return killed->PrefectureFolder().native();
    });
  }
};

TEST_F(PrefectureFolderTest, AFolderLeftByAKilledRunIsDeletedAndNeverAnsweredFrom) {
  const std::string left = KilledRun(u"stale");
  ASSERT_TRUE(Exists(left + "/A.dat")) << left;
  Split(Rows(u"fresh"));
  ExpectNoReport();
  EXPECT_FALSE(Exists(left));
  EXPECT_NE(PrefectureFolder(), left);
  EXPECT_EQ(store->FindAddresses("0100001"), "Aafresh");
  EXPECT_EQ(store->ListCities("B"), "b\n");
  EXPECT_EQ(store->ListTownAreas("b"), "fresh\n");
}

// A folder whose lock is held belongs to a store that still runs: the next store leaves it,
// and each answers from its own files.
TEST_F(PrefectureFolderTest, TheFolderOfAStoreThatRunsIsLeftAlone) {
  Split(Rows(u"first"));
  auto first = std::move(store);
  const std::string firstFolder = PrefectureFolder();
  WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(Rows(u"second")));
  NewStore();
  store->BuildPrefectureFiles();
  EXPECT_NE(PrefectureFolder(), firstFolder);
  EXPECT_EQ(ReadBytes(firstFolder + "/A.dat"), "0100001,a,first\r\n");
  EXPECT_EQ(first->FindAddresses("0100001"), "Aafirst");
  EXPECT_EQ(store->FindAddresses("0100001"), "Aasecond");
  first.reset();
  EXPECT_FALSE(Exists(firstFolder));
  EXPECT_EQ(store->FindAddresses("0200001"), "Bbsecond");
  ExpectNoReport();
}

// Entries of the folders' prefix that are not left-overs of this user's runs are left as they
// are, and nothing they point at is touched; a left-over is deleted without following the
// links it holds.
TEST_F(PrefectureFolderTest, OnlyLeftOversOfTheUsersOwnRunsAreDeletedAndNoLinkIsFollowed) {
  WriteBytes(base / "sentinel/keep.txt", "kept");
  WriteBytes(base / "sentinel/folder/inner.txt", "inner");
  const std::string prefix = Temp() + "/kelmora-prefectures-";
  fs::create_directory_symlink(base / "sentinel", prefix + "LINKED");
  WriteBytes(prefix + "LOCKLN/A.dat", "0100001,a,planted\r\n");
  fs::create_symlink(base / "sentinel/keep.txt", prefix + "LOCKLN/.lock");
  WriteBytes(prefix + "MAKING/.lock", "");  // a folder still being made
  WriteBytes(prefix + "HELD00/.lock", "1\n");
  const int held = ::open((prefix + "HELD00/.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  WriteBytes(prefix + "LEFT00/.lock", "1\n");
  fs::create_symlink(base / "sentinel/keep.txt", prefix + "LEFT00/A.dat");
  fs::create_directory_symlink(base / "sentinel/folder", prefix + "LEFT00/B.dat");
  const TreeSnapshot sentinel = SnapshotTree(base / "sentinel");

  Split(Rows(u"fresh"));
  ExpectNoReport();
  EXPECT_FALSE(Exists(prefix + "LEFT00"));
  for (const char* kept : {"LINKED", "LOCKLN/.lock", "LOCKLN/A.dat", "MAKING/.lock", "HELD00/.lock"})
    EXPECT_TRUE(Exists(prefix + kept)) << kept;
  EXPECT_EQ(TreeDifference(sentinel, SnapshotTree(base / "sentinel")), "");
  EXPECT_EQ(ReadBytes(base / "sentinel/keep.txt"), "kept");
  EXPECT_EQ(store->FindAddresses("0100001"), "Aafresh");
  store.reset();
  EXPECT_EQ(TreeDifference(sentinel, SnapshotTree(base / "sentinel")), "");
  ::close(held);
}

// A folder of another user, left as a killed run of that user would leave it, is theirs.
TEST_F(PrefectureFolderTest, AFolderOfAnotherUserIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const std::string other = Temp() + "/kelmora-prefectures-OTHER0";
  WriteBytes(other + "/.lock", "1\n");
  WriteBytes(other + "/A.dat", "0100001,a,theirs\r\n");
  ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown((other + "/.lock").c_str(), 65534, 65534), 0);
  Split(Rows(u"fresh"));
  ExpectNoReport();
  EXPECT_EQ(ReadBytes(other + "/A.dat"), "0100001,a,theirs\r\n");
  EXPECT_TRUE(Exists(other + "/.lock"));
}

// Links planted where the prefecture files once lived, in the program folder, change nothing:
// the program folder is only read.
TEST_F(PrefectureFolderTest, LinksPlantedInTheProgramFolderChangeNothing) {
  struct Planted {
    const char* name;
    void (*plant)(const ScratchFolder& program);
  };
  const Planted cases[] = {
      {"a prefecture file that is a link",
       [](const ScratchFolder& program) {
         fs::create_directories(program / "data/prefectures");
         fs::create_symlink(program / "sentinel/keep.txt", program / "data/prefectures/A.dat");
       }},
      {"the prefectures folder a link",
       [](const ScratchFolder& program) {
         fs::create_directories(program / "data");
         fs::create_directory_symlink(program / "sentinel", program / "data/prefectures");
       }},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(base / "data");
    fs::remove_all(base / "sentinel");
    WriteBytes(base / "sentinel/keep.txt", "kept");
    WriteBytes(base / "sentinel/B.dat", "kept too");
    c.plant(base);
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(Rows(u"t")));
    const TreeSnapshot before = SnapshotTree(base.Path(), "tmp");
    NewStore();
    EXPECT_EQ(store->BuildPrefectureFiles(), "A\nB\n");
    ExpectNoReport();
    EXPECT_EQ(store->FindAddresses("0100001"), "Aat");
    store.reset();
    EXPECT_EQ(TreeDifference(before, SnapshotTree(base.Path(), "tmp")), "");
    EXPECT_EQ(ReadBytes(base / "sentinel/keep.txt"), "kept");
    EXPECT_EQ(ReadBytes(base / "sentinel/B.dat"), "kept too");
  }
}

}  // namespace
