#pragma once
// The autopilot panels: knobs that step the host autopilot's heading, speed
// and altitude through key events, drum counters of its settings, and mode
// buttons. cockpit_main adds the altitude and terrain-following holds and
// produces the radar altitude the voice warnings read; cockpit_aux keeps the
// host's settings inside fixed limits on every update.
#include <cmath>

#include "cockpit/shared/drum.h"
#include "cockpit/shared/host.h"

namespace cockpit::autopilot {

inline constexpr uint32 kHeadingSet = 0x101FA;
inline constexpr uint32 kAltitudeSet = 0x1024C;
inline constexpr uint32 kVerticalSpeedSet = 0x101F4;
inline constexpr uint32 kAirspeedSet = 0x101F5;
inline constexpr uint32 kMachSet = 0x101F6;
inline constexpr uint32 kMachUp = 0x1017C;
inline constexpr uint32 kMachDown = 0x1017D;
inline constexpr uint32 kHoldEngage = 0x10237;
inline constexpr uint32 kHoldRelease = 0x10238;
inline constexpr uint32 kMaster = 0x1002C;
inline constexpr uint32 kAirspeedHold = 0x10143;
inline constexpr uint32 kVerticalSpeedDown = 0x10167;
inline constexpr uint32 kVerticalSpeedUp = 0x10166;

// Knots steps of both modules' speed knobs, +-1 and +-10: a step down is
// taken only when it does not end below 100 knots, a step up only when it
// does not end above 900.
void knots_step(int32 step);
// Heading steps: down wraps below 0 to 359, up passes 360 and above on.
void heading_step(int32 step);

// A knob box or half: each click (or repeat while held) takes one step.
template <void (*Step)(int32), int32 N>
int32 HOSTCALL knob_click(uint32, uint32) {
  Step(N);
  return 0;
}

// ---- drums ---------------------------------------------------------------------
// The digit at `Place` (1, 10, 100, ...) of a value by the drum rule.
template <int Place>
double place_digit(double v) {
  if constexpr (Place == 1)
    return units_digit(v);
  else
    return digit_at(v, static_cast<double>(Place));
}
// A drum showing a digit of its own source token, or of its magnitude.
template <int Place>
double HOSTCALL token_digit(ElementHeader* element) {
  return place_digit<Place>(own_y(element));
}
template <int Place>
double HOSTCALL magnitude_digit(ElementHeader* element) {
  return place_digit<Place>(std::fabs(own_y(element)));
}
// The vertical-speed sign: climbing, descending, level (a NaN shows level).
double HOSTCALL climb_sign(ElementHeader* element);

}  // namespace cockpit::autopilot
