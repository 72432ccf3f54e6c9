/*
 * Forwards window lookups and messages to an installed peer, handing it its own context; without a
 * peer or the needed callback, a lookup gives null and a message 0.
 */
#include "platform/window_link.h"

namespace platform {
namespace {

const WindowLinkPeer* g_peer = nullptr;

const WindowLinkPeer* current_peer() { return g_peer; }

}  // namespace

// Only the pointer is kept, so the peer must stay alive until it is replaced or withdrawn with
// null.
void set_window_link_peer(const WindowLinkPeer* peer) { g_peer = peer; }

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
