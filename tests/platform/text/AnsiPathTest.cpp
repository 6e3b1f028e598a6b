// Prefecture names from the data as file names: the file the system makes carries the name
// that the ANSI text decodes to, in the system's own path encoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/text/AnsiPath.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(AnsiPath, AFileMadeByTheNameCarriesTheDecodedText) {
  struct NameCase {
    std::string ansi;
    std::u16string name;
  };
  const NameCase cases[] = {
      {Ansi(u"北海道") + ".dat", u"北海道.dat"},
      {"\x87\x40.dat", u"\u2460.dat"},        // NEC row: CIRCLED DIGIT ONE
      {"\x81\x60.dat", u"\uFF5E.dat"},        // FULLWIDTH TILDE, where Shift_JIS has WAVE DASH
      {"\xB1\xB2.dat", u"\uFF71\uFF72.dat"},  // half-width katakana
      {"\xF0\x40.dat", u"\uE000.dat"},        // the user-defined area: private use
      {"A\x81", u"A\u30FB"},                  // a lead byte without its trail byte
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ansi));
    const std::filesystem::path name = platform::PathFromAnsi(c.ansi);
    EXPECT_EQ(platform::PathText(name), c.name);

    ScratchFolder scratch;
    ASSERT_EQ(platform::WriteWholeFile(Utf8Path(scratch.Path()) / name, "rows").Error(), 0);
    std::vector<std::u16string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(scratch.Path())))
      listed.push_back(platform::PathText(entry.path().filename()));
    EXPECT_EQ(listed, std::vector<std::u16string>{c.name});
  }
}

}  // namespace
