#pragma once
// What the gauges of cockpit_main share. Every field starts at its initial
// value when the module loads and keeps its value while the module stays
// loaded; nothing is reset when a panel closes and nothing is saved.
#include "frame/records.h"

namespace cockpit {

using frame::int32;
using frame::uint32;

// Copies of four tokens, taken by the AOA strip on each of its updates. The
// readers show these copies, never the live tokens, so they show zero (or
// the last sample) while the AOA gauge is not being updated.
struct AirData {
  double mach_raw = 0;
  double airspeed = 0;
  double altitude = 0;
  double vertical_speed = 0;
};

struct MainState {
  int32 HudPower = 0;
  int32 HudSpeedSource = 0;
  int32 HudAltitudeSource = 0;
  int32 HudHeadingSource = 0;
  int32 HudBright = 0;
  int32 AutoFlapSchedule = 0;
  AirData AirDataSample{};
  uint32 RadarAltitudeFeet = 0;
  int32 ApTerrainHold = 0;
  int32 ApAltitudeHold = 0;
  int32 ApTerrainClearance = 500;
  int32 ApSelectedAltitude = 5000;
  int32 ApSpeedIsMach = 0;
  uint32 GpwsQuietCount = 2000;
  uint32 GpwsPhase = 0;
  int32 DmeSource = 0;
  int32 HsiNavSource = 0;
  int32 ChronoState = 0;  // 0 reset, 1 running, 2 stopped
  double ChronoStartTicks = 0;
  double ChronoElapsedSeconds = 0;
  double ChronoElapsedMinutes = 0;
  double GMax = 1.0;
  double GMin = 1.0;
  int32 GResetPending = 0;
  int32 SystemSwitch1 = 0;
  int32 SystemSwitch2 = 0;
};

}  // namespace cockpit
