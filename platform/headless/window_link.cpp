#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window_link.h"

namespace platform {
namespace {

// Module files each carry their own copy of this library, so a static
// pointer set by the host would stay invisible to them. The process
// environment is the one thing every copy shares: it holds the peer's address,
// marked with the process id so that a child process that inherits the text
// never takes an address from another address space.
constexpr const char* kPeerVariable = "PANEL_WINDOW_LINK_PEER";

const WindowLinkPeer* current_peer() {
  const char* text = std::getenv(kPeerVariable);
  if (!text) return nullptr;
  long pid = 0;
  unsigned long long address = 0;
  if (std::sscanf(text, "%ld:%llx", &pid, &address) != 2) return nullptr;
  if (pid != static_cast<long>(::getpid()) || address == 0) return nullptr;
  return reinterpret_cast<const WindowLinkPeer*>(static_cast<std::uintptr_t>(address));
}

}  // namespace

void set_window_link_peer(const WindowLinkPeer* peer) {
  if (!peer) {
    ::unsetenv(kPeerVariable);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(peer)));
  ::setenv(kPeerVariable, text, 1);
}

WindowHandle find_window_by_class(const char* class_name) {
  const WindowLinkPeer* peer = current_peer();
  if (!peer || !peer->find) return nullptr;
  return peer->find(peer->context, class_name);
}

std::intptr_t send_window_message(WindowHandle window, std::uint32_t message,
                                  std::uintptr_t wparam, std::intptr_t lparam) {
  const WindowLinkPeer* peer = current_peer();
  if (!peer || !peer->send || !window) return 0;
  return peer->send(peer->context, window, message, wparam, lparam);
}

}  // namespace platform
