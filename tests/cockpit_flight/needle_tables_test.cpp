// Every needle of the flight instruments, read from the module's own
// records: where it turns, the pixel of its bitmap it turns about, its turn
// limit, and its table, whose every entry must stand at the clock angle the
// instrument's scale gives for that value (within half a degree). The
// scales here are written out from the instrument tables, not taken from
// the sources, so a mistyped angle or value in either shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/shared/gauge.h"
#include "dial_scales.h"
#include "gauge_chain.h"

namespace {

using namespace cockpit;
using test_support::at_depth;

using Point = dial_scales::Mark;

struct NeedleCase {
  const char* gauge;
  int depth;
  int x, y;              // where it turns on the dial
  int pivot_x, pivot_y;  // the pixel of its bitmap
  uint32 turn_limit;
  uint32 token;
  std::vector<Point> scale;
};

using dial_scales::altimeter;
using dial_scales::kAccelerometer;
using dial_scales::kAirspeed;

std::vector<NeedleCase> cases() {
  const uint32 g_limit = kMain ? 1 : 18;
  // cockpit_main's air-data readers take the sample, not a token.
  const uint32 vsi_token = kMain ? 0 : 0x41, speed_token = kMain ? 0 : 0x3D;
  std::vector<NeedleCase> c = {
      {"VSI", 1, 38, 38, 8, 3, 18, vsi_token, dial_scales::kVerticalSpeed},
      {"G", 1, 33, 33, 8, 3, g_limit, 0x15F, kAccelerometer},
      {"G", 2, 33, 33, 8, 3, g_limit, 0x15F, kAccelerometer},
      {"G", 3, 33, 33, 8, 3, g_limit, 0x15F, kAccelerometer},
      {kMain ? "airspeed" : "Airspeed", 4, 38, 38, 8, 3, 0, speed_token, kAirspeed},
      {"Radalt", 1, 38, 37, 8, 3, 3, 0x266, dial_scales::kRadarAltitude},
  };
  // The bank pointer turns about the ball's centre, which cockpit_aux draws
  // at twice the scale.
  if (kMain) {
    c.push_back({"Altimeter", 8, 38, 38, 8, 3, 0, 0, altimeter(14)});
    c.push_back({"Ai", 3, 56, 49, 0, 4, 0, 0x4F, dial_scales::kBank});
  } else {
    c.push_back({"Altimeter", 8, 76, 75, 10, 4, 0, 0x4A, altimeter(42)});
    c.push_back({"Ai", 3, 112, 98, 0, 4, 0, 0x4F, dial_scales::kBank});
    c.push_back({"Trims", 1, 23, 44, 7, 3, 0, 0x30F, dial_scales::kElevatorTrim});
    c.push_back({"Trims", 2, 22, 10, 0, 1, 0, 0x14A, dial_scales::kTrimLeft});
    c.push_back({"Trims", 3, 41, 8, 0, 2, 0, 0x14A, dial_scales::kTrimRight});
  }
  return c;
}

GaugeHeader* gauge_named(const char* name) {
  for (GaugeHeader* const* g = Linkage.gauges; *g != nullptr; ++g)
    if (std::strcmp((*g)->name, name) == 0) return *g;
  return nullptr;
}

// The clock angle (degrees clockwise from twelve o'clock) of a dial point
// about the needle's position, and its distance from a wanted angle.
double clock_angle(int px, int py, int x, int y) {
  const double a = std::atan2(x - px, -(y - py)) * 180.0 / 3.14159265358979323846;
  return a < 0 ? a + 360 : a;
}
double off_by(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

TEST(FlightNeedles, StandAtTheirScalesClockAngles) {
  for (const NeedleCase& c : cases()) {
    SCOPED_TRACE(std::string(c.gauge) + " depth " + std::to_string(c.depth));
    GaugeHeader* g = gauge_named(c.gauge);
    ASSERT_NE(g, nullptr);
    ElementHeader* e = at_depth(g, c.depth);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->kind, frame::KindNeedle);
    auto* n = reinterpret_cast<frame::Needle*>(e);
    EXPECT_EQ(e->x, c.x);
    EXPECT_EQ(e->y, c.y);
    EXPECT_EQ(e->pivot_x, c.pivot_x);
    EXPECT_EQ(e->pivot_y, c.pivot_y);
    EXPECT_EQ(n->turn_limit, c.turn_limit);
    EXPECT_EQ(n->var.id, c.token);
    ASSERT_EQ(n->entries, c.scale.size());
    for (size_t i = 0; i < c.scale.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      const frame::NonlinearityEntry& p = n->table[i];
      EXPECT_EQ(p.value, c.scale[i].value);
      EXPECT_LE(off_by(clock_angle(c.x, c.y, p.x, p.y), c.scale[i].angle), 0.5);
      // Far enough out that whole pixels keep the angle.
      EXPECT_GE(std::hypot(p.x - c.x, p.y - c.y), 100.0);
    }
  }
}

}  // namespace
