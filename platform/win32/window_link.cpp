/*
 * Finds a top-level window by class name and sends it messages synchronously, so a send blocks the
 * calling thread until the window's procedure returns.
 */
#include <windows.h>

#include "platform/window_link.h"

namespace platform {

WindowHandle find_window_by_class(const char* class_name) {
  return FindWindowA(class_name, nullptr);
}

std::intptr_t send_window_message(WindowHandle window, std::uint32_t message,
                                  std::uintptr_t wparam, std::intptr_t lparam) {
  return SendMessageA(static_cast<HWND>(window), message, static_cast<WPARAM>(wparam),
                      static_cast<LPARAM>(lparam));
}

}  // namespace platform
