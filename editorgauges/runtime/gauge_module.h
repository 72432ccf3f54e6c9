#pragma once
// What every editor gauge module shares besides the runtime: its exported
// records, the empty failure list and the generic pass-through callbacks.
#include <cstddef>

#include "editor_runtime.h"

FRAME_DECLARE_MODULE_RECORDS(1)

namespace editorgauges {

// The element's own token slot at a byte offset of its record, unchanged.
template <std::size_t Offset>
double HOSTCALL own_slot(ElementHeader* element) {
  return own(*reinterpret_cast<const frame::TokenVar*>(reinterpret_cast<const char*>(element) +
                                                        Offset));
}

// A click that sends one key event.
template <uint32 Event>
int32 HOSTCALL key_click(uint32, uint32) {
  send_key_event(ImportTable.services, Event);
  return 0;
}

// Init and deinit of every editor module: nothing to do.
inline void HOSTCALL module_nothing() {}

}  // namespace editorgauges
