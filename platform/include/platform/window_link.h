#pragma once
// The window-message transport: a top-level window found by its class name,
// and synchronous messages sent to it. The offset server is reached this way.
//
// On Windows these are the real window functions. Natively there are no
// windows: an in-process stand-in (a test double or the stand-in host's
// offset server) answers both calls; without one, no window is ever found.
#include <cstdint>

namespace platform {

using WindowHandle = void*;

// The top-level window of that class, or null when there is none.
WindowHandle find_window_by_class(const char* class_name);

// Sends the message and waits until the window has handled it; the result is
// the window procedure's.
std::intptr_t send_window_message(WindowHandle window, std::uint32_t message,
                                  std::uintptr_t wparam, std::intptr_t lparam);

#if !defined(_WIN32)
// The native stand-in for the window side. Both functions get `context`.
struct WindowLinkPeer {
  WindowHandle (*find)(void* context, const char* class_name);
  std::intptr_t (*send)(void* context, WindowHandle window, std::uint32_t message,
                        std::uintptr_t wparam, std::intptr_t lparam);
  void* context;
};

// Installs the stand-in for this process, or removes it (null). The peer must
// stay alive while installed; module files see it through the one platform
// library they share with the host, also those loaded later.
void set_window_link_peer(const WindowLinkPeer* peer);
#endif

}  // namespace platform
