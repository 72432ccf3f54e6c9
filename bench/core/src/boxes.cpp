#include "bench/boxes.h"

#include <atomic>
#include <string>
#include <thread>

#include "platform/message_box.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace bench {

namespace {

#if defined(_WIN32)
BOOL CALLBACK close_box(HWND window, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (pid != GetCurrentProcessId() || std::string(cls) != "#32770" || !IsWindowVisible(window))
    return TRUE;
  char caption[1024] = {};
  char text[2048] = {};
  GetWindowTextA(window, caption, sizeof caption);
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);  // the box's text control
  std::string t(text);
  // The dialog shows line breaks as CR LF; the log keeps them as given.
  for (std::size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 1);
  platform::record_box({caption, t, 0});
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
  PostMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}
#endif

}  // namespace

#if defined(_WIN32)
// A thread of its own finds each dialog box of this process, logs its
// caption and text, and presses OK, so that a box never waits for a click.
namespace {
struct BoxCloser {
  std::atomic<bool> stop{false};
  std::thread thread;
};
// Never destroyed: programs that start the closer and never stop it (the
// in-process tests) must not meet a joinable thread among the statics at
// their exit, which would end them in std::terminate.
BoxCloser& closer() {
  static BoxCloser& c = *new BoxCloser;
  return c;
}
}  // namespace

void start_box_closer() {
  BoxCloser& c = closer();
  if (c.thread.joinable()) return;
  c.stop = false;
  c.thread = std::thread([&c] {
    while (!c.stop) {
      EnumWindows(close_box, 0);
      Sleep(20);
    }
  });
}

void stop_box_closer() {
  BoxCloser& c = closer();
  if (!c.thread.joinable()) return;
  c.stop = true;
  c.thread.join();
}
#else
void start_box_closer() {}
void stop_box_closer() {}
#endif

}  // namespace bench
