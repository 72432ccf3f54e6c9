#include "cockpit/autopilot/main_panel.h"

#include "cockpit/state/cockpit_state.h"

namespace cockpit::autopilot {
namespace {

constexpr double kFeetPerMetre = 3.279763857002296;
constexpr double kMetresPerElevationUnit = 0.00390625;

constinit TokenVar airspeed_hold = frame::token(0x73);
constinit TokenVar mach_hold = frame::token(0x75);
constinit TokenVar radar_height = frame::token(0x266);
constinit TokenVar ground_elevation = frame::token(0x2);
constinit TokenVar mach_display = frame::token(0x76);
constinit TokenVar mach_setting = frame::token(0x76);

// The altitude the counter shows, taken by the heading units drum for the
// altitude drums of the same update.
constinit int32 shown_altitude = 5000;

// Mach settings come in hundredths (this panel sets Mach x 100), but most
// hundredths have no exact binary value: 0.29 x 100 is 28.999999999999996,
// whose integer part would show, and step from, 0.28. One part in 10^12
// away from zero puts such values back on their hundredth and moves no
// value by anything a drum could show.
double settled(double mach) { return mach * (1 + 1e-12); }

void mach_step(int32 step) {
  const double t = read(mach_setting);
  switch (step) {
    case -1:
      if (t >= 0.01) send(kMachDown, 0);
      break;
    case 1:
      if (t <= 2.19) send(kMachUp, 0);
      break;
    case -10:
      if (t >= 0.1) send(kMachSet, truncate(settled(t) * 100 - 10));
      break;
    case 10:
      if (t <= 2.1) send(kMachSet, truncate(settled(t) * 100 + 10));
      break;
    default:
      break;
  }
}

// No limits apply to the pilot's settings; the sum wraps in two's
// complement rather than overflowing a signed number.
void add_feet(int32& setting, int32 feet) {
  setting = static_cast<int32>(static_cast<uint32>(setting) + static_cast<uint32>(feet));
}

// A hold button: engaging it releases the other hold and engages the host's
// hold (again, when switching directly from the other); a second press
// releases it.
void hold_click(int32& hold, int32& other) {
  if (hold == 0) {
    other = 0;
    hold = 1;
    send(kHoldEngage, 0);
  } else {
    hold = 0;
    send(kHoldRelease, 0);
  }
}

}  // namespace

double HOSTCALL heading_units(ElementHeader* element) {
  const double airspeed = read(airspeed_hold);
  const double mach = read(mach_hold);
  state.ApSpeedIsMach = airspeed == 0 && mach != 0 ? 1 : 0;
  shown_altitude = state.ApTerrainHold == 1 ? state.ApTerrainClearance : state.ApSelectedAltitude;
  return place_digit<1>(own_y(element));
}

double HOSTCALL altitude_units(ElementHeader*) {
  // A radar height below the reference gives a negative number of feet,
  // kept as its unsigned bits, as the voice warnings compare it.
  state.RadarAltitudeFeet = truncate_as_unsigned(read(radar_height) * kFeetPerMetre);
  if (state.ApTerrainHold == 1) {
    const double ground = read(ground_elevation) * kMetresPerElevationUnit * kFeetPerMetre;
    send(kAltitudeSet, truncate(ground + state.ApTerrainClearance));
  } else {
    send(kAltitudeSet, state.ApSelectedAltitude);
  }
  return altitude_digit(1);
}

// An altitude selected below zero shows the digits of its unsigned bits.
double altitude_digit(uint32 place) { return digit_at(static_cast<uint32>(shown_altitude), place); }

double speed_digit(ElementHeader* element, int place) {
  if (state.ApSpeedIsMach != 1) {
    const double knots = own_y(element);
    return place == 1 ? units_digit(knots) : digit_at(knots, static_cast<double>(place));
  }
  const double m = settled(read(mach_display));
  const double whole = truncate(m);
  if (place == 1) return truncate(m * 100 - 10 * static_cast<double>(truncate(m * 10)));
  if (place == 10) return truncate(m * 10 - 10 * whole);
  return whole;
}

void speed_step(int32 step) {
  if (state.ApSpeedIsMach == 1)
    mach_step(step);
  else
    knots_step(step);
}

void altitude_step(int32 step) {
  const bool coarse = step == 10 || step == -10;
  const int32 sign = step < 0 ? -1 : 1;
  if (state.ApTerrainHold == 1)
    add_feet(state.ApTerrainClearance, sign * (coarse ? 100 : 10));
  else
    add_feet(state.ApSelectedAltitude, sign * (coarse ? 1000 : 100));
}

int32 HOSTCALL altitude_hold_click(uint32, uint32) {
  hold_click(state.ApAltitudeHold, state.ApTerrainHold);
  return 0;
}

int32 HOSTCALL terrain_hold_click(uint32, uint32) {
  hold_click(state.ApTerrainHold, state.ApAltitudeHold);
  return 0;
}

double HOSTCALL altitude_hold_lamp(ElementHeader*) { return state.ApAltitudeHold; }
double HOSTCALL terrain_hold_lamp(ElementHeader*) { return state.ApTerrainHold; }

}  // namespace cockpit::autopilot
