// Message boxes given ANSI text, and the one-line form of the console box.
#include <gtest/gtest.h>

#include <string>

#include "platform/MessageBox.h"
#include "tests/support/NationalFile.h"
#include "tests/support/Recorders.h"

namespace {

TEST(MessageBox, ShowAnsiMessageBoxDecodesTextAndCaption) {
  RecordingMessageBoxes boxes;
  platform::ShowAnsiMessageBox(42, Ansi(u"該当なし！\n北海道"), Ansi(u"情報"), platform::MessageIcon::Information,
                               true);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const platform::MessageBoxRequest& box = boxes.shown[0];
  EXPECT_EQ(box.owner, 42u);
  EXPECT_EQ(box.text, u"該当なし！\n北海道");
  EXPECT_EQ(box.caption, u"情報");
  EXPECT_EQ(box.icon, platform::MessageIcon::Information);
  EXPECT_TRUE(box.topmost);
}

TEST(MessageBox, EscapeOneLineEscapesLineBreaksTabsAndBackslashes) {
  struct EscapeCase {
    std::string text, line;
  };
  const EscapeCase cases[] = {
      {"plain text", "plain text"}, {"", ""},          {"a\\b", "a\\\\b"}, {"a\nb", "a\\nb"},
      {"a\r\nb", "a\\r\\nb"},       {"a\tb", "a\\tb"}, {"\\n", "\\\\n"},   {"北海道\n", "北海道\\n"},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(platform::EscapeOneLine(c.text), c.line);
  }
}

}  // namespace
