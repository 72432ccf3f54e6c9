// The radar gauges driven in-process on the stand-in host: scroll wrap and
// independence of the four offsets, rotation, lamps and their key events,
// switches, gear states, and the virtual-cockpit spots of each build.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "bench/host.h"
#include "platform/play_sound.h"
#include "radar.h"
#include "tables.h"

namespace {

using namespace terrainradar;
using bench::Placement;
using frame::GaugeHeader;

// A step is the token over 16097.08: the legacy build divides, the current
// builds multiply by the reciprocal; the two agree to the last bits.
double step_of(double token) { return kLegacy ? token / 16097.08 : token * 6.212306828319174e-05; }

// A test places gauges, sets tokens, runs an update and then reads two sides: what the host got
// back from the callbacks (the values of the Placement) and what the module kept (the global
// state). The two differ by one update for the scroll offsets.
class Radar : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state is a global of the module and outlives each test. Without this reset, offsets,
    // switch positions, lamp states and the update counter would leak into the next test; the list
    // of played waves is cleared for the same reason.
    state = {};
    platform::clear_played_waves();
    host.load_in_process("terrainradar", &Linkage.head, &ImportTable);
  }
  Placement* place(const char* gauge) {
    placed.push_back(host.place("terrainradar", gauge));
    return placed.back();
  }
  // One panel update of every placed gauge.
  void frame() { host.frame(); }
  // Returns event and value pairs in the order they were sent, leaving out events that did not
  // come from the module. It does not empty the host's log, so a test that wants the events of one
  // update must call clear_key_events before that update.
  std::vector<std::pair<uint32, uint32>> events() {
    std::vector<std::pair<uint32, uint32>> out;
    for (const bench::KeyEvent& k : host.key_events())
      if (k.from_module) out.push_back({k.event, k.value});
    return out;
  }
  bench::Host host;
  std::vector<Placement*> placed;
};

// Where each of the four offsets shows: gauge, element, axis.
struct AxisCase {
  const char* gauge;
  size_t element;
  ScrollAxis axis;
  uint32 token;
  bool y;
};
// Both gauges read the same two tokens, 0x22B for x and 0x22A for y, but each has its own pair of
// offsets. The element number differs because the sprite is third in the threat chain and second
// in the map chain.
const AxisCase kAxes[] = {
    {"threat_warning", 2, ThreatX, 0x22B, false},
    {"threat_warning", 2, ThreatY, 0x22A, true},
    {"map_display", 1, MapX, 0x22B, false},
    {"map_display", 1, MapY, 0x22A, true},
};

double shown(Placement* p, const AxisCase& c) {
  return c.y ? p->values_y[c.element] : p->values[c.element];
}

// Traced with a token of 1000, a step of about 0.0621: the first update shows 149.99 and stores
// about 150.0521, the second shows that and stores -150, the third shows -150 and stores about
// -149.9379. So a value past the limit is shown once before it wraps.
TEST_F(Radar, EachOffsetShowsTheValueBeforeItsStepAndWrapsAbove150) {
  for (const AxisCase& c : kAxes) {
    SCOPED_TRACE(std::string(c.gauge) + (c.y ? " y" : " x"));
    state = {};
    Placement* p = place(c.gauge);
    host.set_token(c.token, 1000);
    state.scroll[c.axis] = 149.99;
    frame();
    // Exact comparison is right here: the callback hands back the stored value before any
    // arithmetic touches it.
    EXPECT_EQ(shown(p, c), 149.99);
    const double after = 149.99 + step_of(1000);
    EXPECT_DOUBLE_EQ(state.scroll[c.axis], after);
    EXPECT_NEAR(state.scroll[c.axis], 149.99 + 1000 / 16097.08, 1e-12);
    frame();
    EXPECT_EQ(shown(p, c), after);
    // The wrap replaces the step of that update. The offset becomes exactly -150, with neither the
    // token's step nor the overshoot of 0.0521 carried over.
    EXPECT_EQ(state.scroll[c.axis], -150.0);
    frame();
    EXPECT_EQ(shown(p, c), -150.0);
    EXPECT_DOUBLE_EQ(state.scroll[c.axis], -150.0 + step_of(1000));
    // Two of the cases place the same gauge. A placement left alive would step the shared offset a
    // second time in each update and spoil the next case.
    host.kill(p);
    host.set_token(c.token, 0);
  }
}

// The mirror of the upper wrap: -149.99 goes to about -150.0521, then to exactly 150. The last
// update also shows that the limits themselves are inside the range, since an offset of exactly
// 150 takes a normal step down and does not wrap again.
TEST_F(Radar, NegativeTokensMoveDownAndWrapFromBelowMinus150) {
  Placement* p = place("map_display");
  host.set_token(0x22A, -1000);
  state.scroll[MapY] = -149.99;
  frame();
  EXPECT_EQ(p->values_y[1], -149.99);
  EXPECT_LT(state.scroll[MapY], -150.0);
  frame();
  EXPECT_EQ(state.scroll[MapY], 150.0);
  frame();
  EXPECT_EQ(p->values_y[1], 150.0);
  EXPECT_DOUBLE_EQ(state.scroll[MapY], 150.0 + step_of(-1000));
}

TEST_F(Radar, TheFourOffsetsMoveIndependently) {
  Placement* threat = place("threat_warning");
  host.set_token(0x22B, 16097.08);  // about one unit per update
  host.set_token(0x22A, -2 * 16097.08);
  for (int i = 0; i < 10; ++i) frame();
  // The map joins after ten updates, so the threat offsets take 15 steps and the map offsets only
  // 5. Shared offsets would give equal results for both gauges.
  Placement* map = place("map_display");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_NEAR(state.scroll[ThreatX], 15.0, 1e-9);
  EXPECT_NEAR(state.scroll[ThreatY], -30.0, 1e-9);
  EXPECT_NEAR(state.scroll[MapX], 5.0, 1e-9);
  EXPECT_NEAR(state.scroll[MapY], -10.0, 1e-9);
  // Shown values lag the stored ones by one step: 14 against 15 on x, and for the map's y -8
  // against -10, because that step is two units.
  EXPECT_NEAR(threat->values[2], 14.0, 1e-9);
  EXPECT_NEAR(map->values[1], 4.0, 1e-9);
  EXPECT_NEAR(map->values_y[1], -8.0, 1e-9);
}

// A NaN added to the offset would stay there for good, since each later sum is NaN too and no
// comparison with the limits would be true. The offset must therefore stay at its old value for
// that update.
TEST_F(Radar, AValueTheHostCouldNotComputeDoesNotFreezeTheMap) {
  Placement* p = place("map_display");
  host.set_token(0x22B, NAN);
  frame();
  EXPECT_EQ(state.scroll[MapX], 0.0);
  host.set_token(0x22B, 16097.08);
  frame();
  // The first update with a good token still shows 0 and stores 1; it takes this second one to
  // show the 1.
  frame();
  EXPECT_NEAR(p->values[1], 1.0, 1e-9);
}

TEST_F(Radar, RotationIsTheAngleTokenInDegreesAndTheOverlayStaysOnImage0) {
  Placement* threat = place("threat_warning");
  Placement* map = place("map_display");
  host.set_token(0x342, 1.0);
  host.set_token(0x1B, 1.0);
  frame();
  // The product is compared exactly, so the callback has to use this very constant and not a
  // longer value of 180 over pi.
  EXPECT_EQ(threat->values_angle[2], 57.29577951);
  EXPECT_EQ(map->values_angle[1], 57.29577951);
  EXPECT_EQ(threat->values[1], 0.0);
  EXPECT_EQ(map->values[2], 0.0);
  host.set_token(0x342, -0.5);
  frame();
  EXPECT_EQ(map->values_angle[1], -0.5 * 57.29577951);
}

TEST_F(Radar, LampASendsTheSwitchEventsOnEveryUpdate) {
  Placement* p = place("eyebrow");
  // Each switch clicked once, twice (back off) or not at all.
  for (int clicks1 = 0; clicks1 <= 2; ++clicks1)
    for (int clicks2 = 0; clicks2 <= 2; ++clicks2) {
      SCOPED_TRACE(std::to_string(clicks1) + " and " + std::to_string(clicks2) + " clicks");
      state.switches[0] = state.switches[1] = 0;
      for (int i = 0; i < clicks1; ++i) ASSERT_TRUE(host.click(p, 20, 90));
      for (int i = 0; i < clicks2; ++i) ASSERT_TRUE(host.click(p, 50, 60));
      const auto& want = radar_tables::lamp_a_events(clicks1 % 2, clicks2 % 2);
      ASSERT_FALSE(want.empty());
      host.clear_key_events();
      frame();
      EXPECT_EQ(events(), want);
      EXPECT_EQ(p->values[1], clicks1 % 2);
      EXPECT_EQ(p->values[2], clicks2 % 2);
      host.clear_key_events();
      frame();
      EXPECT_EQ(events(), want) << "repeated on the next update";
    }
  EXPECT_FALSE(host.click(p, 5, 5));  // outside both switches
}

TEST_F(Radar, LampsShowInImage0OnlyPastTheirThresholds) {
  Placement* p = place("eyebrow");
  for (const radar_tables::LampThreshold& c : radar_tables::kWarningLamps) {
    host.set_token(c.token, c.value);
    frame();
    EXPECT_EQ(p->values[c.element], c.image) << "token " << c.token << " at " << c.value;
  }
}

TEST_F(Radar, GearLampsFollowTheirTokensAndHoldOnNegativeValues) {
  Placement* p = place("gear");
  const auto& tokens = radar_tables::kGearLampTokens;
  const std::pair<double, double> steps[] = {
      {8000, 1}, {16383, 2}, {-1, 2}, {0, 0}, {-1, 0}, {0.5, 1}, {16382.9, 1},
      {NAN, 1},  {1e9, 2},   {-5000, 2},
  };
  for (int g = 0; g < 3; ++g) {
    for (const auto& [value, image] : steps) {
      host.set_token(tokens[g], value);
      frame();
      EXPECT_EQ(p->values[1 + g], image) << "gear " << g << " at " << value;
    }
  }
  // Each lamp keeps its own state: the last step left all three at 2.
  host.set_token(tokens[1], 0);
  frame();
  EXPECT_EQ(p->values[1], 2);
  EXPECT_EQ(p->values[2], 0);
  EXPECT_EQ(p->values[3], 2);
}

#if !defined(TERRAINRADAR_BUILD_LEGACY)
TEST_F(Radar, VirtualCockpitClicksSendTheirEventsAndTheLightClick) {
  Placement* gear = place("VCgear");
  Placement* lights = place("VCll");
  ASSERT_TRUE(host.click(gear, 50, 25));
  EXPECT_EQ(events(), (std::vector<std::pair<uint32, uint32>>{{0x10022, 0}}));
  EXPECT_TRUE(platform::played_waves().empty());
  host.clear_key_events();
  ASSERT_TRUE(host.click(lights, 99, 49));
  EXPECT_EQ(events(), (std::vector<std::pair<uint32, uint32>>{{0x100D7, 0}}));
  EXPECT_EQ(platform::played_waves(),
            std::vector<std::string>{"sound\\Korvo\\Korvo_Single_Click.wav"});
}

// The counter goes back to 0 on the 25th update and reads 10 after the 60th, which takes it
// through two full cycles.
TEST_F(Radar, TheGearIconCountsUpdatesInACycleOf25) {
  Placement* p = place("VCgear");
  for (int n = 1; n <= 60; ++n) {
    frame();
    ASSERT_EQ(state.vc_counter, n % 25) << "update " << n;
    ASSERT_EQ(p->values[1], 0.0);
  }
}
#endif

#if defined(TERRAINRADAR_BUILD_STANDARD)
TEST_F(Radar, TheStandardGearIconSendsAndPlaysNothing) {
  place("VCgear");
  host.set_token(0x266, 10);
  host.set_token(0x142, 1);
  host.set_token(0x170, 0);
  // These tokens make the gun build fire, and 30 updates cover more than a whole counter cycle, so
  // any shot would show up here.
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(platform::played_waves().empty());
}
#endif

#if defined(TERRAINRADAR_BUILD_GUN)
TEST_F(Radar, TheGunFiresOnceEvery25UpdatesInsteadOfTheFirstEvent) {
  place("VCgear");
  host.set_token(0x266, 10);  // A
  host.set_token(0x142, 1);   // B
  host.set_token(0x170, 0);   // C
  size_t shots = 0;
  for (int n = 1; n <= 55; ++n) {
    host.clear_key_events();
    frame();
    // The shot falls on the update that brings the counter to 5, thus on updates 5, 30 and 55,
    // which makes the three shots expected below.
    const bool fires = n % 25 == 5;
    std::vector<std::pair<uint32, uint32>> want;
    if (!fires) want.push_back({0x10000, 0});
    want.push_back({0x102BF, 0});
    ASSERT_EQ(events(), want) << "update " << n;
    shots += fires;
    ASSERT_EQ(platform::played_waves().size(), shots) << "update " << n;
  }
  EXPECT_EQ(shots, 3u);
  for (const std::string& w : platform::played_waves()) EXPECT_EQ(w, "sound\\Korvo\\KestrixGun.wav");
}

TEST_F(Radar, TheGunHoldsFireUnlessBIsPositiveAndAAbove5) {
  place("VCgear");
  for (const radar_tables::GunCase& c : radar_tables::kGunCases) {
    if (c.fires) continue;
    host.set_token(0x266, c.a);
    host.set_token(0x142, c.b);
    host.set_token(0x170, c.c);
    host.clear_key_events();
    for (int n = 0; n < 25; ++n) frame();
    EXPECT_TRUE(platform::played_waves().empty()) << "A " << c.a << ", B " << c.b;
    EXPECT_EQ(events().size(), 50u) << "two events on every update";
  }
}

TEST(GunEvents, TheSecondEventFollowsABAndC) {
  for (const radar_tables::GunCase& c : radar_tables::kGunCases)
    EXPECT_EQ(gun_second_event(c.a, c.b, c.c), c.second)
        << "A " << c.a << ", B " << c.b << ", C " << c.c;
}
#endif

}  // namespace
