#pragma once
// The gauges of cockpit_main, in the order its Linkage lists them: panel
// configurations refer to them by these names. Each entry names a header
// `<name>_gauge` defined in its family's records file.
#include "frame/builders.h"

#define COCKPIT_ROSTER(G) \
  G(hud_control_panel)         \
  G(ServerZUL)                 \
  G(AP)                        \
  G(AOA)                       \
  G(Warning)                   \
  G(Avionic)                   \
  G(Hudsel)                    \
  G(HUD)                       \
  G(Chrono)                    \
  G(auto_flaps)                \
  G(bitching_betty)            \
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
