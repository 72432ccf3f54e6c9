#pragma once
// Whole numbers taken from doubles the host, an ini file or an XML gauge
// handed over. Such a value may be anything a double holds, and a C++
// conversion of a value outside the target range is undefined behaviour, so
// every "integer part" in the modules goes through these.
#include <cstdint>

namespace common {

// Truncation toward zero, saturating at the int32 bounds; NaN gives 0.
// Inline (the gauges take integer parts on every update) and through memory:
// the 32-bit build may hold the argument at x87 extended precision, where a
// product just below a whole number would be cut one unit lower than the
// same product in doubles.
inline std::int32_t trunc_int32(double value) {
  volatile double v = value;
  const double d = v;
  if (d != d) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
#if defined(__i386__) && !defined(__SSE2_MATH__)
  // The x87 unit converts in its current rounding mode, so a C++ conversion
  // sets the control word to truncation and back around each one, which costs
  // more than the rest of a drum's callback. Rounding in whatever mode the host
  // left and stepping one toward zero where that went past the argument gives
  // the truncation in every mode; within the bounds above the rounded value
  // always fits.
  std::int32_t r;
  __asm__("fistpl %0" : "=m"(r) : "t"(d) : "st");
  const double back = r;
  if (d >= 0) {
    if (back > d) --r;
  } else if (back < d) {
    ++r;
  }
  return r;
#else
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

}  // namespace common
