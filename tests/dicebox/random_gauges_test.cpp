// The random-number gauges in process: the generator's sequence, the counts
// a parameter text gives, and which variable each drawing cycle serves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/host.h"
#include "platform/clock.h"
#include "random_gauges.h"

namespace {

using dicebox::Generator;

TEST(Generator, FollowsTheLinearCongruence) {
  Generator g;
  g.seed(1);
  EXPECT_EQ(g.draw(), 41);
  EXPECT_EQ(g.draw(), 18467);
  EXPECT_EQ(g.draw(), 6334);
  EXPECT_EQ(g.state(), 1u * 214013u * 214013u * 214013u + 2531011u * 214013u * 214013u +
                           2531011u * 214013u + 2531011u);
}

// The state before the one whose draw is `bits` (bit 31 and the low half 0).
frame::uint32 state_before(frame::uint32 bits) {
  frame::uint32 inverse = 214013u;  // Newton's iteration for 1/214013 mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  return (bits << 16) * inverse - 2531011u * inverse;
}

TEST(Generator, BothEndsOfTheRangeArePossible) {
  Generator g;
  g.seed(state_before(32767));
  EXPECT_EQ(g.value(), 1.0);
  g.seed(state_before(0));
  EXPECT_EQ(g.value(), 0.0);
  g.seed(state_before(16384));
  EXPECT_DOUBLE_EQ(g.value(), 16384 / 32767.0);
}

// Draws whose quotient, taken first at the x87 unit's extended precision and
// then rounded to a double, lands one step off the double division by 32767.
TEST(Generator, ValueIsTheDoubleNearestToTheDrawOver32767) {
  struct Case {
    frame::uint32 bits;
    double value;
  } cases[] = {{31935, 0x1.f2ffe5ffcbff9p-1}, {32191, 0x1.f6ffedffdbffbp-1},
               {32447, 0x1.fafff5ffebffdp-1}, {32703, 0x1.fefffdfffbfffp-1},
               {1, 0x1.000200040008p-15}, {12345, 0x1.81cb0396072c1p-2}};
  for (const Case& c : cases) {
    Generator g;
    g.seed(state_before(c.bits));
    EXPECT_EQ(g.value(), c.value) << c.bits;
  }
#if defined(__SSE2_MATH__)
  // Where this test's own division is a plain double one, every draw agrees.
  for (int k = 0; k <= 32767; ++k) ASSERT_EQ(dicebox::over_32767(k), k / 32767.0) << k;
#endif
}

TEST(Count, FromParameterText) {
  struct Case {
    const char* text;
    int count;
  } cases[] = {{"12", 12}, {"", 36}, {"0", 36}, {"-5", 36}, {"abc", 36}, {"250", 100},
               {"100", 100}, {"1", 1}, {"  7 dice", 7}, {"+3", 3}, {"99999999999999999999", 100}};
  for (const Case& c : cases) EXPECT_EQ(dicebox::count_from(c.text), c.count) << c.text;
}

struct GaugesTest : ::testing::Test {
  bench::Host host;
  void SetUp() override {
    dicebox::random_state() = {dicebox::kRandomPrefix, false, 0, false, {}, 0, false};
    dicebox::single_state() = {dicebox::kSinglePrefix, true, 0, false, {}, 0, false};
    ASSERT_TRUE(host.load_in_process("dicebox", &Linkage.head, &ImportTable));
  }
  void TearDown() override { host.unload("dicebox"); }
  // What the gauge should have written after `seed`: the congruence worked
  // here on its own (each draw bits 16 to 30 of the next state), each draw
  // over 32767 as the test of over_32767 above pins down.
  static std::vector<double> expected(frame::uint32 seed, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      seed = seed * 214013u + 2531011u;
      v.push_back(dicebox::over_32767(static_cast<int>((seed >> 16) & 0x7FFFu)));
    }
    return v;
  }
};

TEST_F(GaugesTest, RandomNumberServesOneVariablePerCycleInTurn) {
  ASSERT_TRUE(host.place("dicebox", "random_number", "rnd", std::string("3")));
  dicebox::generator().seed(12345);
  const std::vector<double> want = expected(12345, 5);
  host.frame();
  EXPECT_EQ(*host.named("nbx_random_00"), want[0]);
  EXPECT_EQ(*host.named("nbx_random_01"), 0.0);
  EXPECT_FALSE(host.named("nbx_random_03"));
  for (int i = 0; i < 4; ++i) host.frame();
  EXPECT_EQ(*host.named("nbx_random_01"), want[4]);  // cycles 0 1 2 0 1
  EXPECT_EQ(*host.named("nbx_random_02"), want[2]);
  EXPECT_EQ(*host.named("nbx_random_00"), want[3]);
}

TEST_F(GaugesTest, SingleInstanceServesEachVariableOnceAndKeepsItsStateOverKills) {
  bench::Placement* one = host.place("dicebox", "single_instance", "one", std::string("3"));
  ASSERT_TRUE(one);
  dicebox::generator().seed(777);
  const std::vector<double> want = expected(777, 3);
  for (int i = 0; i < 3; ++i) host.frame();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(*host.named("nbx_single_random_0" + std::to_string(i)), want[i]);
  for (int i = 0; i < 3; ++i) host.set_named("nbx_single_random_0" + std::to_string(i), -1.0);
  host.kill(one);
  ASSERT_TRUE(host.place("dicebox", "single_instance", "again", std::string("8")));
  for (int i = 0; i < 5; ++i) host.frame();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(*host.named("nbx_single_random_0" + std::to_string(i)), -1.0);
  EXPECT_FALSE(host.named("nbx_single_random_03"));  // the count stays 3
}

TEST_F(GaugesTest, BothGaugesShareOneGenerator) {
  ASSERT_TRUE(host.place("dicebox", "random_number", "rnd", std::string("1")));
  ASSERT_TRUE(host.place("dicebox", "single_instance", "one", std::string("1")));
  dicebox::generator().seed(1);
  host.frame();
  // Draws in drawing order, from the one sequence: random_number takes the
  // first (41), single_instance the second (18467), each over 32767.
  EXPECT_EQ(*host.named("nbx_random_00"), 0x1.48029005200a4p-10);
  EXPECT_EQ(*host.named("nbx_single_random_00"), 0x1.208e411c82390p-1);
}

#if !defined(_WIN32)
// The headless clock held at one second, and let go however the test ends.
class HeldClock {
 public:
  explicit HeldClock(std::int64_t seconds) { at(seconds); }
  ~HeldClock() { platform::hold_clock_at(nullptr); }
  HeldClock(const HeldClock&) = delete;
  HeldClock& operator=(const HeldClock&) = delete;
  void at(std::int64_t seconds) { platform::hold_clock_at(&seconds); }
};

// ConnectToWindow seeds the generator with the time in seconds: within one
// second every connection restarts the same sequence, a later second another.
TEST_F(GaugesTest, ConnectingSeedsWithTheSecond) {
  HeldClock clock(1234567);
  bench::Placement* rnd = host.place("dicebox", "random_number", "rnd", std::string("2"));
  ASSERT_TRUE(rnd);
  EXPECT_EQ(dicebox::generator().state(), 1234567u);
  host.frame();
  host.frame();
  // The draws after 1234567: 1150 and 4571, over 32767.
  EXPECT_EQ(*host.named("nbx_random_00"), 0x1.1f823f047e090p-5);
  EXPECT_EQ(*host.named("nbx_random_01"), 0x1.1db23b6476c8fp-3);
  host.send(rnd, frame::ConnectToWindow);
  EXPECT_EQ(dicebox::generator().state(), 1234567u);
  host.frame();
  EXPECT_EQ(*host.named("nbx_random_00"), 0x1.1f823f047e090p-5);
  clock.at(1234568);
  host.send(rnd, frame::ConnectToWindow);
  EXPECT_EQ(dicebox::generator().state(), 1234568u);
  host.frame();
  EXPECT_EQ(*host.named("nbx_random_01"), 0x1.2082410482090p-5);  // 1154
}
#endif

TEST_F(GaugesTest, EarlyDrawFinishesSingleInstanceAtOnce) {
  bench::Placement* one = host.place("dicebox", "single_instance", "one");  // no parameters yet
  host.frame();
  EXPECT_TRUE(dicebox::single_state().finished);
  host.set_parameters(one, "2");
  for (int i = 0; i < 3; ++i) host.frame();
  EXPECT_EQ(*host.named("nbx_single_random_00"), 0.0);
  EXPECT_EQ(*host.named("nbx_single_random_01"), 0.0);
}

}  // namespace
