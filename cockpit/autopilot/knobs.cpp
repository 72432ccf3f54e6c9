#include "cockpit/autopilot/autopilot.h"

namespace cockpit::autopilot {
namespace {

constinit TokenVar knots_setting = frame::token(0x74);
constinit TokenVar heading_setting = frame::token(0x6B);

}  // namespace

void knots_step(int32 step) {
  const double t = read(knots_setting);
  // The comparisons bound the result on one side; the saturating integer
  // part keeps a hostile token's on the other side a finite 32-bit value.
  const bool may = step < 0 ? t >= 100 - step : t <= 900 - step;
  if (may) send(kAirspeedSet, truncate(t + step));
}

void heading_step(int32 step) {
  const double t = read(heading_setting);
  int32 h = truncate(t + step);
  if (step < 0 && h < 0) h += 360;
  send(kHeadingSet, h);
}

double HOSTCALL climb_sign(ElementHeader* element) {
  const double v = own<frame::Icon>(element);
  return v > 0 ? 0 : v < 0 ? 1 : 2;
}

}  // namespace cockpit::autopilot
