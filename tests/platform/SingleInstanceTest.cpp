// The contract of SingleInstance.h, for both back ends: one holder per name and user, free again
// when the holder goes, and the same names refused on both systems.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

using platform::SingleInstanceGuard;

// On Linux the guard's file goes into a private runtime folder of the test's own.
class SingleInstance : public ::testing::Test {
 protected:
  SingleInstance() { environment.Set("XDG_RUNTIME_DIR", scratch.Path()); }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(SingleInstance, TheSecondGuardOfANameIsRefusedUntilTheFirstIsGone) {
  platform::Result<SingleInstanceGuard> first = SingleInstanceGuard::Take("Kelmora-contract");
  ASSERT_TRUE(first) << platform::UnicodeToUtf8(first.Reason());
  EXPECT_EQ(SingleInstanceGuard::Take("Kelmora-contract").Error(), platform::kGuardHeldElsewhere);
  EXPECT_TRUE(SingleInstanceGuard::Take("Other-contract"));
  SingleInstanceGuard moved = std::move(*first);
  EXPECT_EQ(SingleInstanceGuard::Take("Kelmora-contract").Error(), platform::kGuardHeldElsewhere)
      << "a moved guard is still held";
  moved.Release();
  EXPECT_TRUE(SingleInstanceGuard::Take("Kelmora-contract"));
}

// The holder is another process, guard_holder, built beside the tests: while it runs, a second
// one is refused and ends with 1; killed, it leaves the guard free, however it ended.
TEST_F(SingleInstance, AnotherProcessIsRefusedUntilTheHolderIsKilled) {
  std::filesystem::path holder = platform::ExtractFileDir(platform::ProgramFileName()) /
                                 (u"guard_holder" + std::u16string(platform::kProgramSuffix));
  TestProcess first(holder, {"Kelmora-contract", scratch / "ready"});
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "ready"); })) << "the holder did not take the guard";
  EXPECT_EQ(SingleInstanceGuard::Take("Kelmora-contract").Error(), platform::kGuardHeldElsewhere);
  TestProcess second(holder, {"Kelmora-contract", scratch / "second"});
  EXPECT_EQ(second.Wait(std::chrono::seconds(30)), 1) << "the second instance ends with 1";

  first.Kill();
  ASSERT_TRUE(first.Wait(std::chrono::seconds(30)));
  EXPECT_TRUE(SingleInstanceGuard::Take("Kelmora-contract")) << "a killed holder frees it";
}

// A slash would name another folder on Linux, a backslash another namespace of the system's
// mutexes on Windows ("Global\Kelmora"): neither is a plain name on either system.
TEST_F(SingleInstance, ANameThatIsNotPlainIsRefused) {
  struct NameCase {
    std::string name;
    std::u16string shown;
  };
  const NameCase cases[] = {
      {"", u""},
      {"a/b", u"a/b"},
      {"Local\\Kelmora-contract", u"Local\\\\Kelmora-contract"},
      {"../Kelmora-contract", u"../Kelmora-contract"},
      {std::string("a\0b", 3), u"a\\0b"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Result<SingleInstanceGuard> guard = SingleInstanceGuard::Take(c.name);
    EXPECT_FALSE(guard);
    EXPECT_EQ(guard.Reason(), u"\"" + c.shown + u"\" はガードの名前に使えません。");
  }
  EXPECT_TRUE(SingleInstanceGuard::Take("Kelmora-contract"));
}

}  // namespace
