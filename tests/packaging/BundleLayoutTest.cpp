// The bundle as CPack makes it and tar unpacks it: the program folder, the per-user install
// script and the files for the desktop, and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

const std::string kBundle = KELMORA_BUNDLE;

TEST(Bundle, HoldsTheProgramFolderAndTheDesktopFiles) {
  // The whole list of files, compared for equality below, so a file added to or dropped from the
  // bundle needs a change here as well.
  std::set<std::string> expected = {"Kelmora",
                                    "launcher",
                                    "kelmora-query",
                                    "kelmora-convert",
                                    "sub_program/updprobe",
                                    "sub_program/updprobe-fetch",
                                    "install-user.sh",
                                    "LICENSE",
                                    "NOTICE.txt",
                                    "data/KEN_ALL.CSV",
                                    "data/JIGYOSYO.CSV",
                                    "data/about.dat",
                                    "desktop/org.kelmora.Kelmora.desktop.in",
                                    "desktop/org.kelmora.Kelmora.metainfo.xml",
                                    "desktop/icons/kelmora.svg"};
  // Adds one picture for each size, such as desktop/icons/kelmora-16.png, which brings the 15
  // names above to 23.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    expected.insert("desktop/icons/kelmora-" + std::to_string(size) + ".png");
  std::set<std::string> files;
  // Folders are left out, so they count only through the files in them; links and other entries
  // that are not folders are compared too.
  for (const auto& [path, entry] : SnapshotTree(kBundle))
    if (entry.type != 'd') files.insert(path);
  EXPECT_EQ(files, expected);

  // Being listed is not enough: these must also have kept their execute permission through packing
  // and unpacking.
  for (const char* program : {"Kelmora", "launcher", "kelmora-query", "kelmora-convert", "sub_program/updprobe",
                              "sub_program/updprobe-fetch", "install-user.sh"})
    EXPECT_EQ(::access((kBundle + "/" + program).c_str(), X_OK), 0) << program;
  // Compared byte for byte with the files the build names, so a changed line end or encoding would
  // fail.
  EXPECT_EQ(ReadBytes(kBundle + "/data/KEN_ALL.CSV"), ReadBytes(KELMORA_NATIONAL_FILE));
  EXPECT_EQ(ReadBytes(kBundle + "/data/JIGYOSYO.CSV"), ReadBytes(KELMORA_BUSINESS_FILE));
  EXPECT_EQ(ReadBytes(kBundle + "/data/about.dat"), ReadBytes(KELMORA_ABOUT_FILE));
}

}  // namespace
