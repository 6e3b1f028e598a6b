/*
 * Creates plain Win32 windows for the tests and reports the foreground window. No message loop
 * runs in the background, so the functions that create, destroy, focus or query windows drain the
 * thread's queue themselves. A TestWindow must therefore be used and destroyed on the thread that
 * created it: DestroyWindow refuses another thread's window.
 */
#include <windows.h>

#include <stdexcept>

#include "TestWindows.h"

namespace {

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM w, LPARAM l) {
  return ::DefWindowProcW(window, message, w, l);
}

const wchar_t* WindowClass() {
  // The static's initializer registers the class on the first call only, since registering the
  // same name again would fail.
  static const wchar_t* name = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Plain;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KelmoraTestWindow";
    ::RegisterClassW(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

// The windows belong to the tests' thread, which handles their messages here.
void HandleMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

struct TestWindow::Native {
  HWND window;
};

TestWindow::TestWindow(const std::u16string& title, bool shown) {
  HWND window =
      ::CreateWindowExW(0, WindowClass(), reinterpret_cast<const wchar_t*>(title.c_str()), WS_OVERLAPPEDWINDOW, 0, 0,
                        200, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!window) throw std::runtime_error("cannot make a test window");
  if (shown) ::ShowWindow(window, SW_SHOWNORMAL);
  HandleMessages();
  // Stored last, so a constructor that threw above leaves no window behind.
  native_.reset(new Native{window});
}

TestWindow::~TestWindow() {
  ::DestroyWindow(native_->window);
  HandleMessages();
}

platform::WindowHandle TestWindow::Handle() const { return reinterpret_cast<platform::WindowHandle>(native_->window); }

void TestWindow::TakeFocus() {
  ::SetForegroundWindow(native_->window);
  HandleMessages();
}

platform::WindowHandle FocusedWindow() {
  // Pending activation messages are handled before the foreground window is read.
  HandleMessages();
  return reinterpret_cast<platform::WindowHandle>(::GetForegroundWindow());
}
