#include "cockpit/autopilot/aux_panel.h"

namespace cockpit::autopilot {
namespace {

constexpr int32 kTopAltitude = 99999;

constinit TokenVar master = frame::token(0x67);
constinit TokenVar altitude_setting = frame::token(0x6D);

// What the limits read, in the order they read it.
constinit TokenVar limit_airspeed_hold = frame::token(0x73);
constinit TokenVar limit_mach_hold = frame::token(0x75);
constinit TokenVar limit_airspeed = frame::token(0x74);
constinit TokenVar limit_mach = frame::token(0x76);
constinit TokenVar limit_heading = frame::token(0x6B);
constinit TokenVar limit_altitude = frame::token(0x6D);
constinit TokenVar limit_vertical_speed = frame::token(0x78);

void limits() {
  // The Mach mode tokens are read with the rest, but this panel always
  // works in knots.
  read(limit_airspeed_hold);
  read(limit_mach_hold);
  const double airspeed = read(limit_airspeed);
  read(limit_mach);
  const double heading = read(limit_heading);
  const double altitude = read(limit_altitude);
  const double vertical_speed = read(limit_vertical_speed);
  if (airspeed > 900) send(kAirspeedSet, 900);
  if (airspeed < 100) send(kAirspeedSet, 100);
  if (heading == 0) send(kHeadingSet, 360);
  if (altitude > 99000) send(kAltitudeSet, 99000);
  if (altitude < 0) send(kAltitudeSet, 0);
  if (vertical_speed > 9000) send(kVerticalSpeedSet, 9000);
  if (vertical_speed < -9000) send(kVerticalSpeedSet, -9000);
}

}  // namespace

int32 HOSTCALL master_click(uint32, uint32) {
  if (read(master) == 0) {
    send(kMaster, 1);
  } else {
    send(kMaster, 0);
    send(kAirspeedHold, 0);
  }
  return 0;
}

void altitude_step(int32 feet) {
  const double t = read(altitude_setting);
  // Down steps stop at 0 and up steps go to 99999 near the top; the same
  // bounds hold a hostile token's result, which the rule alone would leave
  // at the ends of the 32-bit range.
  if (feet < 0) {
    send(kAltitudeSet, t >= -feet ? truncate_within(t + feet, 0, kTopAltitude) : 0);
  } else {
    const double below = feet == 100 ? 98900 : 99000;
    send(kAltitudeSet, t < below ? truncate_within(t + feet, 0, kTopAltitude) : kTopAltitude);
  }
}

void HOSTCALL limits_callback(GaugeHeader*, int32 message, uint32) {
  if (message == frame::PreUpdate) limits();
}

}  // namespace cockpit::autopilot
