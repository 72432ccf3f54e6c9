// The calculator's flap-load rule needs g strictly above 1.1 (and 3.0), g
// being the acceleration token over 624. 1.1 x 624 rounded to a double gives
// back exactly 1.1 when divided in double arithmetic, which the 32-bit build
// does too once the host has set the x87 unit to double precision, as the
// simulator's process has it.
#include <gtest/gtest.h>

#include <vector>

#include "bench/host.h"
#include "cockpit/shared/gauge.h"

namespace {

constexpr cockpit::uint32 kFlapLoadOn = 0x10201, kFlapLoadOff = 0x10202;

TEST(Calculator, FlapLoadNeedsGStrictlyAboveItsLimits) {
  bench::Host host;
  host.load_in_process("cockpit_main", &Linkage.head, &ImportTable);
  ASSERT_NE(host.place("cockpit_main", "calculator"), nullptr);

  struct Case {
    double flaps, airspeed, acceleration;
    cockpit::uint32 expected;
  };
  const double g11 = 1.1 * 624;  // g exactly 1.1
  ASSERT_EQ(g11 / 624, 1.1);
  const Case cases[] = {
      {1, 200, g11, kFlapLoadOff},        // 1.1 is not above 1.1
      {1, 200, 686.5, kFlapLoadOn},       // 1.1001
      {1, 300, 3.0 * 624, kFlapLoadOff},  // outside 180..230: 3.0 is not above 3.0
      {1, 300, 1872.5, kFlapLoadOn},      // 3.0008
      {0, 200, 1872.5, kFlapLoadOff},     // flaps in
  };
  for (const Case& c : cases) {
    host.set_token(0x149, c.flaps);
    host.set_token(0x3D, c.airspeed);
    host.set_token(0x15F, c.acceleration);
    host.clear_key_events();
    host.frame();
    // Generators, then the flap-load rule: its event comes third.
    const std::vector<bench::KeyEvent>& sent = host.key_events();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[2].event, c.expected)
        << "flaps " << c.flaps << " airspeed " << c.airspeed << " token " << c.acceleration;
  }
}

}  // namespace
