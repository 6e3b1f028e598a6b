/*
 * Finds windows through the window helper, sends close requests and asks for focus and height over
 * its own Xlib connection, and makes keys and clicks by running xdotool. A handle from Await is
 * what the other methods work on. A failed xdotool command throws, while a window that never
 * appears comes back as kNoWindow.
 */
#include "Desktop.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/support/ChildProcess.h"

Desktop::Desktop() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("needs an X11 display");
}

Desktop::~Desktop() { XCloseDisplay(display_); }

platform::WindowHandle Desktop::Await(std::u16string_view title, std::chrono::milliseconds timeout) {
  platform::WindowHandle found = platform::kNoWindow;
  // Each attempt is stored in found, so a timeout leaves kNoWindow there and the result of
  // Eventually is not needed.
  Eventually([&] { return (found = windows_.Find(title)) != platform::kNoWindow; }, timeout);
  return found;
}

void Desktop::Close(platform::WindowHandle window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Xlib buffers requests: the sync sends the message and waits for the server, not for the window
  // to close.
  XSync(display_, False);
}

void Desktop::Type(platform::WindowHandle window, const std::string& keys) {
  windows_.BringToFront(window);
  if (!Eventually([&] { return Focused() == window; })) throw std::runtime_error("the window took no focus");
  // For "alt+h l", end is 5 and "alt+h" is sent, then start is 6 and "l" is sent; start 8 exceeds
  // the size 7 and ends the loop.
  for (std::size_t start = 0; start < keys.size();) {
    std::size_t end = keys.find(' ', start);
    if (end == std::string::npos) end = keys.size();
    std::string command = "xdotool key " + keys.substr(start, end - start);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a menu opens between two keys
    start = end + 1;
  }
}

void Desktop::Click(platform::WindowHandle window, int x, int y) {
  std::string command = "xdotool mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

int Desktop::Height(platform::WindowHandle window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  return attributes.height;
}

platform::WindowHandle Desktop::Focused() {
  Window focus;
  int revert;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}
