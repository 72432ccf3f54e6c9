// The invisible "config" gauge: only its callback carries logic.
#include "config_gauge.h"

#include "value_table.h"

namespace valuestore {

void HOSTCALL config_callback(frame::GaugeHeader* gauge, frame::int32 message, frame::uint32) {
  frame::PanelServices* host = ImportTable.services;
  switch (message) {
    case frame::PreUpdate:
      load(state(), host, gauge->parameters);
      break;
    case frame::PreInitialize:
      relink(state(), host);
      break;
    case frame::PreKill:
      save(state(), host);
      break;
    default:
      break;
  }
}

// Init has nothing to do; it is a routine all the same, so that no host has
// to test the slot before calling it.
void HOSTCALL module_init() {}
void HOSTCALL module_deinit() { release(state()); }

}  // namespace valuestore
