#pragma once
// Nonlinearity tables and turning: shared by every image, shift and rotation.
#include "xmlgauge/gauge/model.h"

namespace xmlgauge::gauge {

// The table's point at `value`: linear between the two neighbouring items,
// the end item beyond either end.
Point table_point(const Nonlinearity& table, double value);

// The table's screen direction at `value`, in degrees clockwise from east.
// Degrees items interpolate as written (a knob past 360 winds on); point
// items give the direction from `centre` to the point, interpolated the short
// way round between neighbours (clockwise when they are exactly opposite).
double table_direction(const Nonlinearity& table, double value, Point centre);

// The angle in radians, clockwise, that a rotation turns its bitmap by.
double rotation_angle(const Rotate& rotate, double value, double points_to_degrees, Point centre);

// A value clamped by an expression's Minimum and Maximum.
double clamp(const Expression& e, double value);

// Degrees into (-180, 180]: exactly opposite directions turn clockwise.
double short_way(double degrees);

}  // namespace xmlgauge::gauge
