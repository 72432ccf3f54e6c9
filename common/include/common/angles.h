#pragma once
// Angles both builds compute alike. The C libraries of the two builds round
// sin, cos and atan2 differently; these series use only the four operations,
// which IEEE arithmetic rounds alike (where the caller is compiled without
// x87 extended precision or fused operations, as the drawing and the XML
// gauges are).
#include <cmath>

namespace common {

inline constexpr double kPi = 3.14159265358979323846;

inline double sin_rad(double x) {
  // x in [-pi, pi]: the series converges to the last bit within 17 terms.
  double term = x, sum = x;
  for (int n = 1; n < 17; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

inline double wrap_degrees(double deg) { return deg - 360.0 * std::floor(deg / 360.0 + 0.5); }
inline double sin_deg(double deg) { return sin_rad(wrap_degrees(deg) * kPi / 180.0); }
inline double cos_deg(double deg) { return sin_deg(deg + 90.0); }

inline double atan_small(double t) {  // |t| <= tan(15 degrees)
  double power = t, sum = t;
  for (int n = 1; n < 24; ++n) {
    power *= -t * t;
    sum += power / (2.0 * n + 1.0);
  }
  return sum;
}

// Degrees, as atan2 gives them: (-180, 180].
inline double atan2_deg(double y, double x) {
  if (x == 0 && y == 0) return 0;
  const double ax = std::fabs(x), ay = std::fabs(y);
  const bool swap = ay > ax;
  const double a = swap ? ax / ay : ay / ax;  // [0, 1]
  constexpr double kTan15 = 0.26794919243112270647, kInvSqrt3 = 0.57735026918962576451;
  double r =
      a > kTan15 ? kPi / 6 + atan_small((a - kInvSqrt3) / (1 + a * kInvSqrt3)) : atan_small(a);
  if (swap) r = kPi / 2 - r;
  if (x < 0) r = kPi - r;
  if (y < 0) r = -r;
  return r * 180.0 / kPi;
}

}  // namespace common
