// cockpit_main HUD sources at a value no switch produces (an outside hand
// left a variable at 2 or -1): the speed and heading take their second
// source for anything but 0, the altitude takes the sample for anything but
// 1. A source rule written the other way round reads the wrong token here.
#include <gtest/gtest.h>

#include <string>

#include "bench/host.h"
#include "cockpit/shared/gauge.h"
#include "gauge_chain.h"

namespace {

using namespace cockpit;
using test_support::at_depth;

std::string text_at(bench::Placement* p, int depth) {
  return reinterpret_cast<frame::TextString*>(at_depth(p->header, depth))->text;
}

struct SourceCase {
  int32 speed, altitude, heading;
  const char* speed_box;     // sample 123.9 kt, ground speed 0x340 = 100 (194 kt)
  const char* altitude_box;  // sample 4321.5 ft, radar 0x266 = 100 (327 ft)
  const char* heading_box;   // 0x54 = 45, 0x56 = 270
};

TEST(HudSources, OnlyTheNamedValueSelectsItsSource) {
  const SourceCase cases[] = {
      {0, 0, 0, "123", "04321", "045"}, {1, 1, 1, "194", "00327", "270"},
      {2, 2, 2, "194", "04321", "270"}, {-1, -1, -1, "194", "04321", "270"},
      {0, 2, 0, "123", "04321", "045"}, {2, 1, 2, "194", "00327", "270"},
  };
  bench::Host host;
  host.load_in_process("cockpit_main", &Linkage.head, &ImportTable);
  bench::Placement* hud = host.place("cockpit_main", "HUD");
  for (const SourceCase& c : cases) {
    state = {};
    state.HudPower = 1;
    state.AirDataSample.airspeed = 123.9;
    state.AirDataSample.altitude = 4321.5;
    state.HudSpeedSource = c.speed;
    state.HudAltitudeSource = c.altitude;
    state.HudHeadingSource = c.heading;
    host.set_token(0x3D, 250);
    host.set_token(0x340, 100);
    host.set_token(0x266, 100);
    host.set_token(0x54, 45);
    host.set_token(0x56, 270);
    host.frame();
    const std::string label = std::to_string(c.speed) + "/" + std::to_string(c.altitude) + "/" +
                              std::to_string(c.heading);
    // Both sets alike: the bright boxes at 6, 8, 9, the dim ones 15 deeper.
    for (int set : {0, 15}) {
      EXPECT_EQ(text_at(hud, 6 + set), c.speed_box) << label;
      EXPECT_EQ(text_at(hud, 9 + set), c.altitude_box) << label;
      EXPECT_EQ(text_at(hud, 8 + set), c.heading_box) << label;
    }
  }
}

}  // namespace
