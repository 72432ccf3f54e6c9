// The module records and what the gauges share: state, token reads, events
// and the map displays' scroll, rotation and overlay rules.
#include <cmath>

#include "radar.h"

namespace terrainradar {

constinit State state{};

namespace {
// Nothing to set up or tear down: all behaviour lives in element and mouse
// callbacks.
void HOSTCALL module_routine() {}
}  // namespace

double read_token(frame::TokenVar& var) {
  ImportTable.services->read_token_var(&var);
  return var.value.d;
}

void trigger(uint32 event, uint32 value) { ImportTable.services->trigger_key_event(event, value); }

double scroll_step(double& offset, double token_value) {
  const double shown = offset;
  if (offset > kScrollLimit) {
    offset = -kScrollLimit;
  } else if (offset < -kScrollLimit) {
    offset = kScrollLimit;
  } else if (std::isfinite(token_value)) {
    // A value the host could not compute must not freeze the map for good.
    if constexpr (kLegacy)
      offset += token_value / kScrollDivisor;
    else
      offset += token_value * kScrollReciprocal;
  }
  return shown;
}

double HOSTCALL map_rotation(frame::ElementHeader* element) {
  return reinterpret_cast<frame::Sprite*>(element)->var_angle.value.d * kDegreesPerRadian;
}

double HOSTCALL map_overlay(frame::ElementHeader*) { return 0.0; }

uint32 gun_second_event(double a, double b, double c) {
  constexpr uint32 kSteady = 0x10000, kFire = 0x102BF;
  if (a > 5) {
    if (b > 0) return c == 0 ? kFire : kSteady;
    if (b == 0) return c == 1 ? kFire : kSteady;
    return kSteady;
  }
  return c == 1 ? kFire : kSteady;
}

}  // namespace terrainradar

extern "C" {
FRAME_EXPORT constinit frame::LinkageRecord<terrainradar::kGaugeCount> Linkage = {
    frame::linkage_head(terrainradar::kHostVersion, terrainradar::module_routine,
                        terrainradar::module_routine),
    {
        &terrainradar::threat_warning_header,
        &terrainradar::eyebrow_header,
        &terrainradar::gear_header,
        &terrainradar::map_display_header,
#if !defined(TERRAINRADAR_BUILD_LEGACY)
        &terrainradar::vcgear_header,
        &terrainradar::vcll_header,
#endif
        nullptr,
    },
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
