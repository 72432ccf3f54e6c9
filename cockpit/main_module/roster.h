#pragma once
// The gauges of cockpit_main, in the order its Linkage lists them: panel
// configurations refer to them by these names. Each entry names a header
// `<name>_gauge` defined in its family's records file.
#include "frame/builders.h"

// The accelerometer, "G" on panels, is listed as Accelerometer: a bare G
// would be taken for the list's own parameter.
#define COCKPIT_ROSTER(G) \
  G(hud_control_panel)         \
  G(ServerZUL)                 \
  G(AP)                        \
  G(gpssel)                    \
  G(Compass)                   \
  G(VSI)                       \
  G(AOA)                       \
  G(Accelerometer)             \
  G(Altimeter)                 \
  G(Marker)                    \
  G(Warning)                   \
  G(Stall)                     \
  G(Radalt)                    \
  G(Engine)                    \
  G(Extfuel)                   \
  G(DME)                       \
  G(LL)                        \
  G(Taxi)                      \
  G(Strobe)                    \
  G(Panel)                     \
  G(Nav)                       \
  G(Pitot)                     \
  G(Deice)                     \
  G(Avionic)                   \
  G(Hudsel)                    \
  G(Beacon)                    \
  G(Annunciator)               \
  G(Com1)                      \
  G(Com2)                      \
  G(Nav1)                      \
  G(Nav2)                      \
  G(Mkr)                       \
  G(Adf)                       \
  G(Comnav)                    \
  G(HUD)                       \
  G(Ai)                        \
  G(Hsi)                       \
  G(Chrono)                    \
  G(airspeed)                  \
  G(auto_flaps)                \
  G(bitching_betty)            \
  G(calculator)                \
  G(battery)                   \
  G(eyebrow)                   \
  G(VCavionic)                 \
  G(VChudalt)                  \
  G(VChudhdg)                  \
  G(VChudon)                   \
  G(VChudspd)                  \
  G(VChudbrt)                  \
  G(ServerZULVC)

namespace cockpit {
#define COCKPIT_DECLARE_GAUGE(name) extern frame::GaugeHeader800 name##_gauge;
COCKPIT_ROSTER(COCKPIT_DECLARE_GAUGE)
#undef COCKPIT_DECLARE_GAUGE

#define COCKPIT_COUNT_GAUGE(name) +1
inline constexpr int kGaugeCount = 0 COCKPIT_ROSTER(COCKPIT_COUNT_GAUGE);
#undef COCKPIT_COUNT_GAUGE
}  // namespace cockpit

FRAME_DECLARE_MODULE_RECORDS(cockpit::kGaugeCount)
