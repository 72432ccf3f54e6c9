/*
 * One name list is expanded twice, into an extern header declaration for each gauge and into a sum
 * of +1 terms, so the declarations and the gauge count cannot drift apart. The count is then
 * handed to the macro that declares the module's records. Adding or dropping a gauge therefore
 * means editing the list and the matching `<name>_gauge` definition together.
 */
#pragma once
// The gauges of cockpit_aux, in the order its Linkage lists them: panel
// configurations refer to them by these names. Each entry names a header
// `<name>_gauge` defined in its family's records file.
#include "frame/builders.h"

// The caller passes a macro as X and undefines it afterwards. Names are pasted into identifiers,
// so case matters: `starter` needs `starter_gauge`, not `Starter_gauge`.
#define COCKPIT_ROSTER(X) \
  X(ServerZUL)                 \
  X(AP)                        \
  X(Compass)                   \
  X(VSI)                       \
  X(AOA)                       \
  X(G)                         \
  X(Altimeter)                 \
  X(Airspeed)                  \
  X(DLGlar)                    \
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
  X(HudSwitch)                 \
  X(Trims)                     \
  X(starter)                   \
  X(elec)                      \
  X(park)

namespace cockpit {
#define COCKPIT_DECLARE_GAUGE(name) extern frame::GaugeHeader800 name##_gauge;
COCKPIT_ROSTER(COCKPIT_DECLARE_GAUGE)
#undef COCKPIT_DECLARE_GAUGE

#define COCKPIT_COUNT_GAUGE(name) +1
inline constexpr int kGaugeCount = 0 COCKPIT_ROSTER(COCKPIT_COUNT_GAUGE);
#undef COCKPIT_COUNT_GAUGE
}  // namespace cockpit

// Used outside the namespace, hence the qualified count; the list above makes it 43.
FRAME_DECLARE_MODULE_RECORDS(cockpit::kGaugeCount)
