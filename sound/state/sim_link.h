#pragma once
// The host's client library, bound by name on version-10 hosts. Its entry
// points are declared here as the library publishes them: __stdcall, an
// HRESULT-style result (negative = failure); the dispatch callback returns
// nothing.
#include <cstdint>

#include "engine_state.h"

#if defined(_WIN32) && !defined(_WIN64)
#define SIMCALL __stdcall
#else
#define SIMCALL
#endif

namespace panelaudio {

using SimHandle = void*;
using SimResult = std::int32_t;
using SimDispatchProc = void(SIMCALL*)(const void* message, uint32 size, void* context);
using SimOpenFn = SimResult(SIMCALL*)(SimHandle* out, const char* name, void* window,
                                      uint32 user_event, void* event, uint32 config_index);
using SimCloseFn = SimResult(SIMCALL*)(SimHandle handle);
using SimSubscribeFn = SimResult(SIMCALL*)(SimHandle handle, uint32 client_event,
                                           const char* event_name);
using SimCallDispatchFn = SimResult(SIMCALL*)(SimHandle handle, SimDispatchProc proc,
                                              void* context);
using SimRequestStateFn = SimResult(SIMCALL*)(SimHandle handle, uint32 request,
                                              const char* state_name);

// A message starts with size, version and kind; an event (kind 4) carries the
// group at +12, the client event at +16 and its data at +20.
inline constexpr uint32 kSimMessageEvent = 4;
inline constexpr uint32 kSimEventSound = 0;
inline constexpr uint32 kSimEventPause = 1;
inline constexpr uint32 kSimEventView = 2;

struct SimLink {
  SimHandle handle = nullptr;
  int32 connected = 0;
  void* library = nullptr;
  SimOpenFn open = nullptr;
  SimCloseFn close = nullptr;
  SimSubscribeFn subscribe = nullptr;
  SimCallDispatchFn dispatch = nullptr;
  SimRequestStateFn request_state = nullptr;
};

// The manifest resources of the module that bind it to the client library.
inline constexpr const char* kManifestResources[] = {"IDR_RT_MANIFEST1"};

// Loads the library under each manifest, opens the connection named after the
// module file, subscribes to Pause, Sound and View and dispatches once. Null
// when any step failed (the library is unloaded again).
SimLink* sim_connect(const std::string& module_path);
// Hands pending messages to the simulator event handler.
void sim_dispatch(SimLink* link);
// Closes the connection and unloads the library.
void sim_disconnect(SimLink* link);

// The dispatch callback: reads only within `size`.
void SIMCALL on_sim_message(const void* message, uint32 size, void* context);

}  // namespace panelaudio
