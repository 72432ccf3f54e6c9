#pragma once
// Drum counters: a row of moving images, one per digit, each sliding a strip
// of digits. For a value v the units drum shows the integer part of
// (v - 10 x integer part of v/10), the tens drum integer part of v/10 - 10 x
// integer part of v/100, and so on; every integer part truncates toward zero
// and saturates, so negative values give negative digits and hostile values
// stay finite.
#include <cmath>

#include "cockpit/shared/host.h"

namespace cockpit {

// Within +-2^31 the rule is the digit of v's integer part. For a whole
// `place`, the double quotient v / place never rounds up onto a whole number
// the true quotient is below: v is then at least a unit of its last binary
// place short of that multiple of `place`, which divided by `place` is more
// than half a unit of the quotient's last place. So the integer part of the
// quotient is the integer division's, and the units' subtraction is exact.
// One integer part and integer arithmetic take the place of two divisions
// and two integer parts on every drum of every update; beyond 2^31, and for
// NaN, the rule is taken as written.
inline constexpr double kWholeDrumRange = 2147483648.0;

// The units digit of v.
inline double units_digit(double v) {
  if (std::fabs(v) < kWholeDrumRange) return truncate(v) % 10;
  return truncate(v - 10.0 * static_cast<double>(truncate(v / 10.0)));
}
// The digit at `place` (10, 100, ...): integer part of v/place minus ten
// times that of v/(10 place).
inline double digit_at(double v, double place) {
  if (std::fabs(v) < kWholeDrumRange) return truncate(v) / static_cast<int32>(place) % 10;
  return static_cast<double>(truncate(v / place)) -
         10.0 * static_cast<double>(truncate(v / (10.0 * place)));
}
// The same for a whole number, digit by digit, as the drums of unsigned
// display values take them.
inline double digit_at(uint32 v, uint32 place) { return static_cast<double>((v / place) % 10u); }

}  // namespace cockpit
