#pragma once
// The flight instruments' behaviour, written once for both modules. The
// records files wire these to elements: cockpit_main feeds the air-data
// readers from the AOA gauge's sample, cockpit_aux from the tokens.
#include "cockpit/shared/host.h"

namespace cockpit::flight {

// ---- AOA --------------------------------------------------------------------------------
// 0 on the ground at rest (token 0x3C set, airspeed below 1 knot, negative speeds
// included); otherwise |angle| limited to kAoaLimit. The held values below
// read a NaN as 0, so a hostile token never hands the host a value outside
// the element's range.
double angle_of_attack(double on_ground, double airspeed, double angle);
// The strip's y callback body: reads 0x3C and 0x3D, the angle from the
// element's own token 0x315.
double aoa_strip(ElementHeader* element);

// ---- dials ------------------------------------------------------------------------------
// Raw vertical speed to feet per minute, held on the dial's -6000..6000.
double vertical_speed_fpm(double raw);
inline constexpr double kFeetPerMetre = 3.280839895013123;
inline constexpr double kMachPerRaw = 4.901960784313725e-05;

// ---- G ----------------------------------------------------------------------------------
double g_of(double raw);
// g held on the scale's -5..12.
double present_g(double g);
// The maximum and minimum needles keep GMax / GMin. The maximum needle is
// updated first and is the one that clears GResetPending after a reset.
double maximum_g(double g);
double minimum_g(double g);
void reset_g();

// ---- drums ------------------------------------------------------------------------------
// The digits of one counter, computed from the lowest up in one update:
// each digit keeps the integer part it took of the next place, and the next
// digit of the same counter reuses it rather than dividing again.
struct DigitChain {
  double carried = 0;
  // The units digit of v: integer part of (v - 10 x integer part of v/10).
  double units(double v) {
    carried = truncate(v / 10.0);
    return truncate(v - 10.0 * carried);
  }
  // A lowest digit given as integer part of `lower` minus ten times that of
  // `upper` (the Mach hundredths).
  double first(double lower, double upper) {
    const double l = truncate(lower);
    carried = truncate(upper);
    return l - 10.0 * carried;
  }
  // The next digit: the carried integer part minus ten times that of `upper`.
  double next(double upper) {
    const double l = carried;
    carried = truncate(upper);
    return l - 10.0 * carried;
  }
};

// The rolling hundreds drum: a/100 - 10 x integer part of a/1000 - 0.5, so it
// turns continuously between the whole hundreds.
double rolling_hundreds(double altitude);

}  // namespace cockpit::flight
