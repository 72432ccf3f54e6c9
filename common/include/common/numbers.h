#pragma once
// Number texts written to and read from configuration files, independent of
// the C library's locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// 32 significant decimal digits: fixed-point when 0.1 <= |v| < 1e32 (and for
// zero), otherwise one digit, a point, 31 digits, "e", sign and three exponent
// digits. Trailing zeros of the fraction go, the point stays: "2.", "0.25",
// "-1.5e-007". Non-finite values are written "inf", "-inf" and "nan".
std::string format_significant32(double value);

// The longest text format_significant32 produces, without the terminator.
inline constexpr std::size_t kSignificant32MaxLength = 39;

// The leading decimal number of a text (blanks, sign, digits, point, digits,
// exponent), as atof reads it; 0 when there is none. "inf" and "nan" read back
// what format_significant32 wrote for them.
double parse_leading_double(std::string_view text);

}  // namespace common
