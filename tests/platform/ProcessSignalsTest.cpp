// The contract of ProcessSignals.h, for both back ends: a request to end becomes an event that
// is taken once, while the requests are caught.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/ProcessSignals.h"

namespace {

TEST(ProcessSignals, ARequestToEndIsTakenOnce) {
  platform::TerminationRequests requests;
  if (requests.Descriptor() < 0)
    GTEST_SKIP() << "Windows asks a program with a window to end through its messages (WM_CLOSE), which Qt turns "
                    "into the window's close: there is no request to catch";
  EXPECT_FALSE(requests.Take());
  std::raise(SIGTERM);
  std::raise(SIGINT);
  EXPECT_TRUE(requests.Take());
  EXPECT_FALSE(requests.Take()) << "taken once";
}

}  // namespace
