#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace platform {
namespace {

// The items of a 32-bit property of type type, or none.
std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      data && actualType == type && format == 32) {
    auto* values = reinterpret_cast<unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// The title as the window manager shows it: _NET_WM_NAME in UTF-8, else WM_NAME.
std::string Title(Display* display, Window window) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &actualType, &format, &count, &after, &data) ==
          Success &&
      data && actualType == utf8 && format == 8)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  if (!title.empty()) return title;
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Without a window manager's client list: the shown children of the root, and below each the
// first level that carries a title (a reparenting manager puts clients inside frames).
Window SearchTree(Display* display, Window parent, const std::string& title, int depth) {
  Window root, parentOut, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = count; i-- > 0 && found == None;) {
    Window child = children[i];
    if (!IsShown(display, child)) continue;
    std::string name = Title(display, child);
    if (name == title)
      found = child;
    else if (name.empty() && depth < 2)
      found = SearchTree(display, child, title, depth + 1);
  }
  if (children) XFree(children);
  return found;
}

bool SupportsActivation(Display* display, Window root) {
  Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  for (unsigned long atom : LongProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
    if (atom == active) return true;
  return false;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Windows come and go while they are searched; an error on one that has just gone must not end
// the program, so X errors are ignored here.
X11Windows::X11Windows() : display_(XOpenDisplay(nullptr)) {
  if (display_) XSetErrorHandler(IgnoreErrors);
}

X11Windows::~X11Windows() {
  if (display_) XCloseDisplay(display_);
}

WindowHandle X11Windows::Find(std::u16string_view title) {
  if (!display_) return kNoWindow;
  std::string wanted = UnicodeToUtf8(title);
  Window root = DefaultRootWindow(display_);
  auto clients = LongProperty(display_, root, XInternAtom(display_, "_NET_CLIENT_LIST", False), XA_WINDOW);
  for (unsigned long client : clients)
    if (Title(display_, client) == wanted) return client;
  return clients.empty() ? SearchTree(display_, root, wanted, 0) : kNoWindow;
}

void X11Windows::BringToFront(WindowHandle window) {
  if (!display_ || window == kNoWindow) return;
  Window root = DefaultRootWindow(display_);
  if (SupportsActivation(display_, root)) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // asked for by the user's tool, which managers honour
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  }
  XSync(display_, False);
}

std::unique_ptr<TopLevelWindows> OpenTopLevelWindows() { return std::make_unique<X11Windows>(); }

}  // namespace platform
