/*
 * Turns one list of gauge names into both the declarations and the count of the module's gauges.
 * The list macro takes another macro as X and applies it to each name: one pass declares an extern
 * header per name, the next adds 1 per name. The total goes to the framework macro at the end, so
 * adding or removing an entry changes the declarations and the count together.
 */
#pragma once
// The gauges of cockpit_main, in the order its Linkage lists them: panel
// configurations refer to them by these names. Each entry names a header
// `<name>_gauge` defined in its family's records file.
#include "frame/builders.h"

#define COCKPIT_ROSTER(X) \
  X(hud_control_panel)         \
  X(ServerZUL)                 \
  X(AP)                        \
  X(gpssel)                    \
  X(Compass)                   \
  X(VSI)                       \
  X(AOA)                       \
  X(G)                         \
  X(Altimeter)                 \
  X(Marker)                    \
  X(Warning)                   \
  X(Stall)                     \
  X(Radalt)                    \
  X(Engine)                    \
  X(Extfuel)                   \
  X(DME)                       \
  X(LL)                        \
  X(Taxi)                      \
  X(Strobe)                    \
  X(Panel)                     \
  X(Nav)                       \
  X(Pitot)                     \
  X(Deice)                     \
  X(Avionic)                   \
  X(Hudsel)                    \
  X(Beacon)                    \
  X(Annunciator)               \
  X(Com1)                      \
  X(Com2)                      \
  X(Nav1)                      \
  X(Nav2)                      \
  X(Mkr)                       \
  X(Adf)                       \
  X(Comnav)                    \
  X(HUD)                       \
  X(Ai)                        \
  X(Hsi)                       \
  X(Chrono)                    \
  X(airspeed)                  \
  X(auto_flaps)                \
  X(bitching_betty)            \
  X(calculator)                \
  X(battery)                   \
  X(eyebrow)                   \
  X(VCavionic)                 \
  X(VChudalt)                  \
  X(VChudhdg)                  \
  X(VChudon)                   \
  X(VChudspd)                  \
  X(VChudbrt)                  \
  X(ServerZULVC)

namespace cockpit {
// Pasting turns X(DME) into `extern frame::GaugeHeader800 DME_gauge;`. Letter case carries over,
// so X(Hsi) needs Hsi_gauge, and a header that is used but defined nowhere fails at link time.
#define COCKPIT_DECLARE_GAUGE(name) extern frame::GaugeHeader800 name##_gauge;
COCKPIT_ROSTER(COCKPIT_DECLARE_GAUGE)
#undef COCKPIT_DECLARE_GAUGE

#define COCKPIT_COUNT_GAUGE(name) +1
inline constexpr int kGaugeCount = 0 COCKPIT_ROSTER(COCKPIT_COUNT_GAUGE);
#undef COCKPIT_COUNT_GAUGE
}  // namespace cockpit

// The count is 0 followed by one +1 per entry, 51 for the list above. It is qualified because this
// line stands outside the namespace.
FRAME_DECLARE_MODULE_RECORDS(cockpit::kGaugeCount)
