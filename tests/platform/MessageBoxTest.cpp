// The one-line form of the console box.
#include <gtest/gtest.h>

#include <string>

#include "platform/MessageBox.h"

namespace {

TEST(MessageBox, EscapeOneLineEscapesControlCharactersAndBackslashes) {
  struct EscapeCase {
    std::string text, line;
  };
  const EscapeCase cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a\\b", "a\\\\b"},
      {"a\nb", "a\\nb"},
      {"a\r\nb", "a\\r\\nb"},
      {"a\tb", "a\\tb"},
      {"\\n", "\\\\n"},
      {"北海道\n", "北海道\\n"},
      {std::string("a\0b", 3), "a\\0b"},
      // Other control characters, which a terminal would act on, byte by byte in hex.
      {"\x1b[2J\a", "\\x1b[2J\\x07"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"\xc2\x9b[0m", "\\xc2\\x9b[0m"},                                  // U+009B, the one-character escape sequence
      {"\xc2\xa0\xc3\xa9\xe3\x80\x80", "\xc2\xa0\xc3\xa9\xe3\x80\x80"},  // no controls
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(platform::EscapeOneLine(c.text), c.line);
  }
}

// The console box writes the whole text: a NUL in it does not end the line early.
TEST(MessageBox, ConsoleBoxWritesTheWholeTextOnOneLine) {
  platform::ConsoleMessageBoxes console;
  testing::internal::CaptureStderr();
  console.Show({0, std::u16string(u"A\0B.dat\nend", 11), u"例外 - Kelmora", platform::MessageIcon::Error, false});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[例外 - Kelmora] A\\0B.dat\\nend\n");
}

// No one answers a question on the console: the line is written and the answer is No, so that
// nothing is overwritten unasked.
TEST(MessageBox, ConsoleBoxAnswersAQuestionNo) {
  platform::ConsoleMessageBoxes console;
  testing::internal::CaptureStderr();
  platform::MessageAnswer answer = console.Show(
      {0, u"上書きしますか？", u"確認", platform::MessageIcon::Warning, false, platform::MessageButtons::YesNo});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[確認] 上書きしますか？\n");
  EXPECT_EQ(answer, platform::MessageAnswer::No);
  testing::internal::CaptureStderr();
  EXPECT_EQ(console.Show({0, u"完了", u"情報", platform::MessageIcon::Information, false}),
            platform::MessageAnswer::Ok);
  testing::internal::GetCapturedStderr();
}

}  // namespace
