/*
 * Creates plain X11 windows for the tests and reads the input focus, all over one shared
 * connection. Xlib buffers requests, so each operation ends with XSync, or starts with it when
 * reading the focus, to make the server handle what was asked before the test looks at the result.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdexcept>

#include "TestWindows.h"
#include "platform/Utf8.h"

namespace {

// The tests' own connection, open for the whole run.
::Display* Connection() {
  // If opening fails, the exception leaves the static uninitialized, and the next call tries
  // again.
  static ::Display* display = [] {
    ::Display* opened = XOpenDisplay(nullptr);
    if (!opened) throw std::runtime_error("the window tests need an X11 display");
    return opened;
  }();
  return display;
}

}  // namespace

struct TestWindow::Native {
  ::Window window;
};

// The title is set as Qt sets it: WM_NAME and _NET_WM_NAME, both in UTF-8.
TestWindow::TestWindow(const std::u16string& title, bool shown) {
  ::Display* display = Connection();
  ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
  std::string utf8 = platform::UnicodeToUtf8(title);
  ::Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  for (::Atom name : {XA_WM_NAME, XInternAtom(display, "_NET_WM_NAME", False)})
    XChangeProperty(display, window, name, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  if (shown) XMapWindow(display, window);
  // Once this returns, the server has the window and its title, and other connections can find
  // them.
  XSync(display, False);
  native_.reset(new Native{window});
}

TestWindow::~TestWindow() {
  XDestroyWindow(Connection(), native_->window);
  XSync(Connection(), False);
}

platform::WindowHandle TestWindow::Handle() const { return native_->window; }

void TestWindow::TakeFocus() {
  XRaiseWindow(Connection(), native_->window);
  // The window must be viewable: for an unmapped one the server answers BadMatch, and Xlib's
  // default error handler ends the process.
  XSetInputFocus(Connection(), native_->window, RevertToParent, CurrentTime);
  XSync(Connection(), False);
}

platform::WindowHandle FocusedWindow() {
  ::Window focus = None;
  int revert;
  XSync(Connection(), False);
  XGetInputFocus(Connection(), &focus, &revert);
  // PointerRoot means that the focus follows the pointer; it is no window's id, so it counts as
  // none.
  return focus == PointerRoot ? platform::kNoWindow : focus;
}
