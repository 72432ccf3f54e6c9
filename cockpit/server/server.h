#pragma once
// ServerZUL: on every update the automatic flap schedule (while
// AutoFlapSchedule is on and the aircraft flies at 45 knots or more) and the
// paired 0x10183 / 0x10184 commands that follow the flaps and the spoilers.
#include "cockpit/shared/host.h"

namespace cockpit::server {

inline constexpr uint32 kFlapSet = 0x100A2;
inline constexpr uint32 kPairA = 0x10183;
inline constexpr uint32 kPairB = 0x10184;
inline constexpr uint32 kGearToggle = 0x10022;

// The whole PreUpdate work of the gauge, identical in both modules.
void update(int32 auto_flap_schedule);

void HOSTCALL gauge_callback(GaugeHeader* gauge, int32 message, uint32 extra);

}  // namespace cockpit::server
