#pragma once
// A dial scale as the instrument tables give it: values at clock angles
// (degrees clockwise from twelve o'clock about the needle's pivot). The
// needle records and the artwork generator both read these tables, so a
// printed numeral and the needle that points at it cannot disagree.
//
// Header only and free of the host records: the artwork generator includes it.
#include <cstddef>

namespace cockpit {

struct ScalePoint {
  double value;
  double angle;
};

struct DialPoint {
  int x;
  int y;
};

// Needle points lie this far from the pivot: rounding them to whole pixels
// moves no angle by more than 0.21 degrees.
inline constexpr double kDialRadius = 200.0;

namespace dial_math {
inline constexpr double kPi = 3.14159265358979323846;
// Taylor series after reduction to [-180, 180] degrees: std::sin is not a
// constant expression, and the tables are built at compile time.
constexpr double sin_deg(double deg) {
  while (deg > 180.0) deg -= 360.0;
  while (deg < -180.0) deg += 360.0;
  const double x = deg * kPi / 180.0;
  double term = x, sum = x;
  for (int n = 1; n < 16; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}
constexpr double cos_deg(double deg) { return sin_deg(deg + 90.0); }
constexpr int round_half_away(double v) {
  return v < 0 ? -static_cast<int>(-v + 0.5) : static_cast<int>(v + 0.5);
}
}  // namespace dial_math

// The pixel at a clock angle about a pivot, at the given distance (screen y
// grows downwards, so twelve o'clock is -y).
constexpr DialPoint dial_point(int pivot_x, int pivot_y, double angle,
                               double radius = kDialRadius) {
  return {pivot_x + dial_math::round_half_away(radius * dial_math::sin_deg(angle)),
          pivot_y - dial_math::round_half_away(radius * dial_math::cos_deg(angle))};
}

// The clock angle at which a scale shows a value, interpolated linearly
// between points as the host does, held at the ends.
template <std::size_t N>
constexpr double angle_of(const ScalePoint (&scale)[N], double value) {
  if (value <= scale[0].value) return scale[0].angle;
  for (std::size_t i = 1; i < N; ++i) {
    if (value <= scale[i].value) {
      const ScalePoint& a = scale[i - 1];
      const ScalePoint& b = scale[i];
      if (b.value == a.value) return b.angle;
      return a.angle + (b.angle - a.angle) * (value - a.value) / (b.value - a.value);
    }
  }
  return scale[N - 1].angle;
}

}  // namespace cockpit
