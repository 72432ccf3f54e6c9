#pragma once
// Whole numbers taken from doubles the host, an ini file or an XML gauge
// handed over. Such a value may be anything a double holds, and a C++
// conversion of a value outside the target range is undefined behaviour, so
// every "integer part" in the modules goes through these.
#include <cstdint>
#include <cstring>

namespace common {

// Truncation toward zero, saturating at the int32 bounds; NaN gives 0.
// Inline (the gauges take integer parts on every update) and through memory:
// the 32-bit build may hold the argument at x87 extended precision, where a
// product just below a whole number would be cut one unit lower than the
// same product in doubles.
inline std::int32_t trunc_int32(double value) {
#if defined(__i386__) && !defined(__SSE2_MATH__)
  // The x87 unit converts in its current rounding mode: a C++ conversion sets
  // the control word to truncation and back around each one, and rounding in
  // the host's mode and correcting takes the number through the unit and
  // back twice; either costs more than the rest of a drum's callback. The
  // integer part is read from the double's bits instead, which truncates in
  // every rounding mode. Copying the bits stores the argument as a double, so
  // a value held at extended precision is rounded to the double first.
  std::uint32_t half[2];  // low, high: the 32-bit build is little-endian
  std::memcpy(half, &value, sizeof half);
  const std::uint32_t high = half[1];
  const int exponent = static_cast<int>(high >> 20 & 0x7FF) - 1023;
  if (exponent < 0) return 0;  // below 1 in magnitude: zero and the subnormals too
  const bool negative = high >> 31 != 0;
  if (exponent >= 31) {
    if (exponent == 1024 && ((high & 0xFFFFF) | half[0]) != 0) return 0;  // NaN
    return negative ? -2147483647 - 1 : 2147483647;
  }
  // The 32 highest bits of the mantissa with its leading 1, shifted down to
  // the whole part.
  const std::uint32_t top = 0x80000000u | (high & 0xFFFFF) << 11 | half[0] >> 21;
  const std::uint32_t magnitude = top >> (31 - exponent);
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
#else
  volatile double v = value;
  const double d = v;
  if (d != d) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(d);
#endif
}
// Truncation toward zero, saturating at 0 and 0xFFFFFFFF; NaN gives 0.
inline std::uint32_t trunc_uint32(double value) {
  volatile double v = value;
  const double d = v;
  if (!(d > 0.0)) return 0;
  if (d >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(d);
}

// printf into a host text buffer that holds `length` characters and the
// terminator: the text is cut at `length` characters however long the
// formatted value would be. A null buffer is left alone. For formats read
// while a gauge runs (an XML gauge string's %!fmt!); a format the module is
// compiled with goes through format_text<F> in common/format.h.
void format_text(char* buffer, std::uint32_t length, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace common
