/*
 * Connects to the simulator's client library at run time and turns its events into changes of the
 * shared state. sim_connect returns a link only when loading, opening, subscribing and a first
 * dispatch have all succeeded. From then on each sim_dispatch call lets the library call
 * on_sim_message, which stores sound and pause for state_step to act on. The link owns both
 * library and connection until sim_disconnect.
 */
#include "sim_link.h"

#include <cstdio>
#include <cstring>

#include "platform/host_process.h"
#include "platform/library.h"

namespace panelaudio {
namespace {

// Yields null for a missing export, so callers test the pointer before calling it.
template <typename F>
F entry(void* library, const char* name) {
  return reinterpret_cast<F>(platform::find_symbol(library, name));
}

// Copies the bytes because the message need not be aligned; the caller must have checked the size.
uint32 word_at(const void* message, std::size_t offset) {
  uint32 v;
  std::memcpy(&v, static_cast<const unsigned char*>(message) + offset, sizeof v);
  return v;
}

// Does not close the connection; that must come first, since the close function lives in the
// library being unloaded.
void unload(SimLink* link) {
  if (link->library) platform::unload_library(link->library);
  delete link;
}

}  // namespace

SimLink* sim_connect(const std::string& module_path) {
  auto* link = new SimLink;
  for (const char* manifest : kManifestResources) {
    if (link->connected) break;
    // A host without the side-by-side component may still find the library
    // beside its executable, so the load is tried whatever the activation gave.
    platform::ActivationScope scope = platform::activate_manifest(module_path, manifest);
    // The load has to happen while the manifest is active, hence before the release below. A
    // library already loaded is kept for the next manifest.
    if (!link->library) link->library = platform::load_library("SimConnect.dll");
    if (link->library) {
      link->open = entry<SimOpenFn>(link->library, "SimConnect_Open");
      link->close = entry<SimCloseFn>(link->library, "SimConnect_Close");
      link->subscribe = entry<SimSubscribeFn>(link->library, "SimConnect_SubscribeToSystemEvent");
      link->dispatch = entry<SimCallDispatchFn>(link->library, "SimConnect_CallDispatch");
      link->request_state =
          entry<SimRequestStateFn>(link->library, "SimConnect_RequestSystemState");
      if (link->open)
        link->connected = link->open(&link->handle, module_path.c_str(), nullptr, 0, nullptr,
                                     0xFFFFFFFFu) >= 0;
    }
    platform::release_activation(scope);
  }
  if (!link->connected) {
    unload(link);
    return nullptr;
  }
  // A library without all five entry points is not one to run connected on,
  // even where the missing one is never called.
  bool ok = link->subscribe && link->dispatch && link->close && link->request_state &&
            link->subscribe(link->handle, kSimEventPause, "Pause") >= 0 &&
            link->subscribe(link->handle, kSimEventSound, "Sound") >= 0 &&
            link->subscribe(link->handle, kSimEventView, "View") >= 0 &&
            link->dispatch(link->handle, on_sim_message, nullptr) >= 0;
  // The checks above stop at the first failure, so close may itself be the missing entry point and
  // is tested again.
  if (!ok) {
    if (link->close) link->close(link->handle);
    unload(link);
    return nullptr;
  }
  return link;
}

void sim_dispatch(SimLink* link) {
  if (link && link->connected) link->dispatch(link->handle, on_sim_message, nullptr);
}

void sim_disconnect(SimLink* link) {
  if (!link) return;
  if (link->connected && link->close) link->close(link->handle);
  unload(link);
}

void SIMCALL on_sim_message(const void* message, uint32 size, void*) {
  // 24 bytes is the least that holds the last word read, at offset 20.
  if (!message || size < 24 || word_at(message, 8) != kSimMessageEvent) return;
  const uint32 event = word_at(message, 16);
  const uint32 data = word_at(message, 20);
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();
  switch (event) {
    case kSimEventSound:
      // Only the lowest bit counts: 3 stores 1, 2 stores 0.
      st.sound_on = static_cast<int32>(data & 1u);
      break;
    case kSimEventPause:
      st.paused = static_cast<int32>(data);
      break;
    case kSimEventView: {
      st.view_status.set(s, static_cast<double>(data));
      // The box appears only when a gauge has set ViewSystemMessages above zero; the status is
      // published either way.
      if (st.view_messages.get(s) > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "View Status: %d", static_cast<int>(data));
        show_box("nbx_fsx_xml_sound", text);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace panelaudio
