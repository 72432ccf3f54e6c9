#include "bench/host_window.h"

#if defined(_WIN32)
#include <windows.h>

namespace bench {
namespace {
LRESULT CALLBACK host_window_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}
}  // namespace

HostWindow::HostWindow() {
  // The simulator keeps the multimedia library loaded for its whole life: a
  // wave a module started asynchronously may still be playing when the module
  // is unloaded, and must not lose its player with it.
  LoadLibraryA("winmm.dll");
  WNDCLASSA wc{};
  wc.lpfnWndProc = host_window_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "FS98MAIN";
  RegisterClassA(&wc);
  handle_ = CreateWindowExA(0, "FS98MAIN", "Stand-in host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                            nullptr, nullptr, wc.hInstance, nullptr);
}
HostWindow::~HostWindow() {
  if (handle_) DestroyWindow(static_cast<HWND>(handle_));
}
}  // namespace bench
#else
namespace bench {
HostWindow::HostWindow() = default;
HostWindow::~HostWindow() = default;
}  // namespace bench
#endif
