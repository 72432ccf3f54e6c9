#pragma once
// What the gauges of cockpit_aux share: a smaller set than cockpit_main's,
// with the same lifetime (initial values at load, never reset, never saved).
#include "frame/records.h"

namespace cockpit {

using frame::int32;
using frame::uint32;

struct AuxState {
  int32 AutoFlapSchedule = 0;
  int32 HudPower = 0;
  int32 HudColourSet = 0;
  int32 DmeSource = 0;
  int32 HsiNavSource = 0;
  int32 ChronoState = 0;  // 0 reset, 1 running, 2 stopped
  double ChronoStartTicks = 0;
  double ChronoElapsedSeconds = 0;
  double ChronoElapsedMinutes = 0;
  double GMax = 1.0;
  double GMin = 1.0;
  int32 GResetPending = 0;
};

}  // namespace cockpit
