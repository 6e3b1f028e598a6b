// The contract of ExceptionReport.h and Application.h, for both back ends: the report is one
// error box captioned with the application's title; a console application says a quit request
// on standard error.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/ExceptionReport.h"
#include "tests/support/Recorders.h"

namespace {

TEST(ExceptionReport, IsOneErrorBoxCaptionedWithTheApplicationsTitle) {
  Recorders recorders;
  platform::ShowExceptionReport(u"ファイル \"x\" を開けません。", 42);
  ASSERT_EQ(recorders.boxes.shown.size(), 1u);
  const platform::MessageBoxRequest& box = recorders.boxes.shown[0];
  EXPECT_EQ(box.text, u"ファイル \"x\" を開けません。");
  EXPECT_EQ(box.caption, u"Kelmora");
  EXPECT_EQ(box.icon, platform::MessageIcon::Error);
  EXPECT_EQ(box.owner, 42u);
  EXPECT_FALSE(box.topmost);
}

TEST(Application, AConsoleApplicationSaysAQuitRequestOnStandardError) {
  EXPECT_EQ(platform::Application().Title(), u"") << "without one installed: untitled";
  platform::ConsoleApplication application(u"launcher");
  platform::SetApplication(&application);
  EXPECT_EQ(platform::Application().Title(), u"launcher");
  testing::internal::CaptureStderr();
  platform::Application().RequestQuit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "quit requested\n");
  platform::SetApplication(nullptr);
  EXPECT_EQ(platform::Application().Title(), u"");
}

}  // namespace
