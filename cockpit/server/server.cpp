#include "cockpit/server/server.h"

#include "cockpit/state/cockpit_state.h"

namespace cockpit::server {
namespace {

constexpr double kFull = 16384.0;
constexpr double kMachPerRaw = 4.901960784313725e-05;

constinit TokenVar mach_raw = frame::token(0x40);
constinit TokenVar airspeed = frame::token(0x3D);
constinit TokenVar flaps_a = frame::token(0x149);
constinit TokenVar flaps_b = frame::token(0x14A);
constinit TokenVar low_a = frame::token(0x22E);
constinit TokenVar low_b = frame::token(0x238);
constinit TokenVar spoiler_a = frame::token(0x146);
constinit TokenVar spoiler_b = frame::token(0x147);
constinit TokenVar trim = frame::token(0x310);

// Commanded flap and spoiler values stay on the 0 to 16384 scale whatever
// the tokens hold.
int32 on_scale(double v) { return truncate_within(v, 0, 16384); }

// The flap setting below Mach 0.73, by airspeed.
int32 low_mach_flaps(double speed) {
  if (speed >= 250) return 8191;
  if (speed > 220) return 10813;
  const double a = read(low_a);
  const double b = read(low_b);
  return (a > 0.85 && b > 0.85) || speed > 190 ? 13598 : 16384;
}

// Each Mach band is tested as it stands: a Mach number that compares false
// with every limit (NaN) belongs to no band and commands nothing, rather than
// falling through to the low-speed settings.
void flap_schedule(double mach, double speed) {
  if (mach > 0.88)
    send(kFlapSet, 0);
  else if (mach > 0.73)
    send(kFlapSet, 4096);
  else if (mach <= 0.73)
    send(kFlapSet, low_mach_flaps(speed));
}

void paired_commands(double flap_a, double flap_b) {
  if (flap_a < 8191 || flap_b < 8191) {
    send(kPairA, 16384);
    send(kPairB, 16384);
    return;
  }
  const double a = read(spoiler_a);
  const double b = read(spoiler_b);
  const double t = read(trim);
  if (a != 0) {
    send(kPairB, on_scale(kFull - b));
    if (b != 0) send(kPairA, on_scale(kFull - a));
  } else if (b != 0) {
    send(kPairA, 16384);
  } else if (t == 0) {
    send(kPairA, 16384);
    send(kPairB, 16384);
  } else if (t > 0) {
    send(kPairA, 16384);
    send(kPairB, on_scale(kFull - kFull * t));
  } else if (t < 0) {
    send(kPairA, on_scale(kFull - kFull * -t));
    send(kPairB, 16384);
  }
}

}  // namespace

void update(int32 auto_flap_schedule) {
  const double mach = read(mach_raw);
  const double speed = read(airspeed);
  const double flap_a = read(flaps_a);
  const double flap_b = read(flaps_b);
  if (speed >= 45 && auto_flap_schedule == 1) flap_schedule(mach * kMachPerRaw, speed);
  paired_commands(flap_a, flap_b);
}

void HOSTCALL gauge_callback(GaugeHeader*, int32 message, uint32) {
  if (message == frame::PreUpdate) update(state.AutoFlapSchedule);
}

}  // namespace cockpit::server
