#pragma once
// Drum counters: a row of moving images, one per digit, each sliding a strip
// of digits. For a value v the units drum shows the integer part of
// (v - 10 x integer part of v/10), the tens drum integer part of v/10 - 10 x
// integer part of v/100, and so on; every integer part truncates toward zero
// and saturates, so negative values give negative digits and hostile values
// stay finite.
#include "cockpit/shared/host.h"

namespace cockpit {

// The units digit of v.
inline double units_digit(double v) {
  return truncate(v - 10.0 * static_cast<double>(truncate(v / 10.0)));
}
// The digit at `place` (10, 100, ...): integer part of v/place minus ten
// times that of v/(10 place).
inline double digit_at(double v, double place) {
  return static_cast<double>(truncate(v / place)) -
         10.0 * static_cast<double>(truncate(v / (10.0 * place)));
}
// The same for a whole number, digit by digit, as the drums of unsigned
// display values take them.
inline double digit_at(uint32 v, uint32 place) { return static_cast<double>((v / place) % 10u); }

}  // namespace cockpit
