// kelmora_standin: stands in for Kelmora.exe when the launcher is tested. Shows a window titled
// "Kelmora", notes in its own folder that it started ("started") and, once its window is in the
// front, that it was brought there ("front"); ends after ten seconds at the latest.
#include <windows.h>

#include <string>

namespace {

void Note(const std::wstring& folder, const wchar_t* name) {
  HANDLE file = ::CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM w, LPARAM l) {
  return ::DefWindowProcW(window, message, w, l);
}

}  // namespace

int main() {
  wchar_t self[MAX_PATH];
  DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self, length);
  folder.erase(folder.find_last_of(L'\\'));
  Note(folder, L"started");

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Plain;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KelmoraStandIn";
  ::RegisterClassW(&windowClass);
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Kelmora", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
  ::ShowWindow(window, SW_SHOWNOACTIVATE);
  for (int tick = 0; tick < 200; ++tick) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    if (::GetForegroundWindow() == window) {
      Note(folder, L"front");
      break;
    }
    ::Sleep(50);
  }
  ::DestroyWindow(window);
  return 0;
}
