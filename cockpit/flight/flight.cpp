/*
 * Converts raw token values into what the AOA strip, needles and drums show, mostly by scaling and
 * then holding to the instrument's range. The G extremes persist in the shared cockpit state.
 * After reset_g, the first call of maximum_g or minimum_g clears the pending flag without
 * recording its reading.
 */
#include "cockpit/flight/flight.h"

#include "cockpit/flight/scales.h"
#include "cockpit/state/cockpit_state.h"

namespace cockpit::flight {
namespace {

constinit TokenVar on_ground = frame::token(0x3C);
constinit TokenVar aoa_airspeed = frame::token(0x3D);

constexpr double kFpmPerRaw = 0.7664009809932557;
constexpr double kGPerRaw = 0.0016025641025641025;

}  // namespace

double angle_of_attack(double ground, double airspeed, double angle) {
  if (ground != 0 && airspeed < 1) return 0;
  return held(angle < 0 ? -angle : angle, 0, kAoaLimit);
}

double aoa_strip(ElementHeader* element) {
  const double ground = read(on_ground);
  const double speed = read(aoa_airspeed);
  return angle_of_attack(ground, speed, own_y(element));
}

double vertical_speed_fpm(double raw) { return held(raw * kFpmPerRaw, -6000, 6000); }

double g_of(double raw) { return raw * kGPerRaw; }
double present_g(double g) { return held(g, -5, 12); }

double maximum_g(double g) {
  if (g > 1 && g > state.GMax && state.GResetPending == 0) {
    // A reading of 12 or more is dropped, not held: with GMax at 6, a 13 leaves 6.
    if (g < 12) {
      state.GMax = g;
      return g;
    }
    return state.GMax;
  }
  if (state.GResetPending == 1) state.GResetPending = 0;
  return state.GMax;
}

double minimum_g(double g) {
  if (g < 1 && g < state.GMin && state.GResetPending == 0) {
    if (g > -5) {
      state.GMin = g;
      return g;
    }
    return state.GMin;
  }
  if (state.GResetPending == 1) state.GResetPending = 0;
  return state.GMin;
}

void reset_g() {
  state.GMax = 1;
  state.GMin = 1;
  state.GResetPending = 1;
}

// 2350 gives 23.5 - 20 - 0.5 = 3. From 0 up, results run from -0.5 to just under 9.5.
double rolling_hundreds(double a) { return a / 100.0 - 10.0 * truncate(a / 1000.0) - 0.5; }

}  // namespace cockpit::flight
