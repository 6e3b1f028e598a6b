// What only the X11 back end has, beyond the contract that desktop_tests runs on both systems (on
// a display without a window manager here): a window manager that is asked to activate the
// window, and nothing at all without a display.
#include <gtest/gtest.h>
// After the test framework, whose names the X11 macros (None, Bool) would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/x11/X11Windows.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

// A connection of the test's own, holding the windows that the service is to find.
class X11Display : public ::testing::Test {
 protected:
  X11Display() : display_(XOpenDisplay(nullptr)) {}
  ~X11Display() override {
    if (display_) XCloseDisplay(display_);
  }
  void SetUp() override { ASSERT_NE(display_, nullptr) << "needs an X11 display"; }

  Window Shown(const std::string& title) {
    Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
    XStoreName(display_, window, title.c_str());
    XChangeProperty(display_, window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
  }

  ::Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  Window Active() {
    ::Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), Intern("_NET_ACTIVE_WINDOW"), 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
      active = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return active;
  }

  ::Display* display_;
};

TEST_F(X11Display, AWindowManagerIsAskedToActivateTheWindow) {
  ChildProcess manager("/usr/bin/openbox", {});
  ASSERT_TRUE(Eventually([&] {
    ::Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_), Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                       XA_WINDOW, &type, &format, &count, &after, &data);
    bool running = data && count == 1;
    if (data) XFree(data);
    return running;
  })) << "the window manager did not start";
  Window kelmora = Shown("Kelmora");
  platform::X11Windows windows;
  // A window mapped while the manager is still starting may stay unmanaged: map it again.
  ASSERT_TRUE(Eventually([&] {
    if (windows.Find(u"Kelmora") == kelmora) return true;
    XUnmapWindow(display_, kelmora);
    XMapWindow(display_, kelmora);
    XSync(display_, False);
    return false;
  }));
  Window other = Shown("Other");
  ASSERT_TRUE(Eventually([&] { return Active() == other; }));

  windows.BringToFront(kelmora);
  EXPECT_TRUE(Eventually([&] { return Active() == kelmora; }));
  manager.Kill(SIGTERM);
  manager.Wait(std::chrono::seconds(5));
}

TEST(NoDisplay, NothingIsFoundAndNothingHappens) {
  ScopedEnvironment environment;
  environment.Set("DISPLAY", std::nullopt);
  platform::X11Windows windows;
  EXPECT_EQ(windows.Find(u"Kelmora"), platform::kNoWindow);
  windows.BringToFront(12345);
}

}  // namespace
