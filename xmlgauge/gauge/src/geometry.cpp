/*
 * Turns script values into positions and angles through a gauge's nonlinearity table. Point and
 * direction lookups share one search, which holds the end items outside the table's range and
 * interpolates linearly between neighbours.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

#include "common/angles.h"

namespace xmlgauge::gauge {

namespace {

constexpr double kDegrees = 180.0 / common::kPi;

// The index of the item at or below `value` and the fraction towards the
// next; items are sorted ascending.
struct Between {
  std::size_t low = 0;
  std::size_t high = 0;
  double t = 0.0;
};

// Needs at least one item, as the last index of an empty list would wrap; both callers check
// first. With items at 0, 10 and 30, a value of 15 gives items 1 and 2 and t = 0.25.
Between locate(const std::vector<NonlinearityItem>& items, double value) {
  const std::size_t last = items.size() - 1;
  if (!(value > items.front().value)) return {0, 0, 0.0};  // NaN holds the first item too
  if (value >= items[last].value) return {last, last, 0.0};
  std::size_t i = 0;
  while (items[i + 1].value < value) ++i;
  const double span = items[i + 1].value - items[i].value;
  return {i, i + 1, span > 0.0 ? (value - items[i].value) / span : 0.0};
}

double direction_to(Point p, Point centre) {
  return common::atan2_deg(p.y - centre.y, p.x - centre.x);
}

}  // namespace

// Brings a difference into (-180, 180]: from 170 to -170 is -340, which becomes 20.
double short_way(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

Point table_point(const Nonlinearity& table, double value) {
  if (table.items.empty()) return {};
  const Between b = locate(table.items, value);
  const Point lo = table.items[b.low].point;
  const Point hi = table.items[b.high].point;
  return {lo.x + (hi.x - lo.x) * b.t, lo.y + (hi.y - lo.y) * b.t};
}

double table_direction(const Nonlinearity& table, double value, Point centre) {
  if (table.items.empty()) return 0.0;
  const Between b = locate(table.items, value);
  // Listed degrees are interpolated as written, so 0 to 350 passes 175 halfway instead of turning
  // back 10.
  if (table.kind == Nonlinearity::Kind::degrees) {
    const double lo = table.items[b.low].degrees;
    return lo + (table.items[b.high].degrees - lo) * b.t;
  }
  const double lo = direction_to(table.items[b.low].point, centre);
  const double hi = direction_to(table.items[b.high].point, centre);
  return lo + short_way(hi - lo) * b.t;
}

// Without a table the value passes through as radians; a table's direction is in degrees and is
// converted.
double rotation_angle(const Rotate& rotate, double value, double points_to_degrees, Point centre) {
  if (rotate.nonlinearity.items.empty()) return value;
  return (table_direction(rotate.nonlinearity, value, centre) - points_to_degrees) / kDegrees;
}

// The maximum is applied last, so it wins when the bounds cross; NaN passes unchanged.
double clamp(const Expression& e, double value) {
  if (e.minimum && value < *e.minimum) value = *e.minimum;
  if (e.maximum && value > *e.maximum) value = *e.maximum;
  return value;
}

}  // namespace xmlgauge::gauge
