// ramp: every target moves in a straight line, one step a frame, and stands
// at its value after the last frame; the number of frames follows frame-ms.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/scenario.h"

namespace {

struct Seen {
  std::vector<double> token, named;
};

// Runs the text and notes, at every frame's advance of the clock, the
// airspeed token and the variable "a" as the modules would read them.
bool run(const std::string& text, Seen& seen, std::string* trace = nullptr) {
  bench::Host host;
  host.on_time([&](double) {
    seen.token.push_back(host.token(0x3D));
    seen.named.push_back(host.named("a").value_or(-1));
  });
  std::ostringstream out;
  bench::Scenario s(host, out, {});
  bool ok = s.run_text(text);
  if (trace) *trace = out.str();
  return ok;
}

TEST(Ramp, MovesEveryTargetInStepsToItsValue) {
  Seen seen;
  ASSERT_TRUE(
      run("frame-ms 100\nset T:0x3D 100\nset L:a 50\n"
          "ramp T:0x3D 200 L:a 0 over 500\n",
          seen));
  EXPECT_EQ(seen.token, (std::vector<double>{120, 140, 160, 180, 200}));
  EXPECT_EQ(seen.named, (std::vector<double>{40, 30, 20, 10, 0}));
}

TEST(Ramp, StartsFromZeroForWhatWasNeverSet) {
  Seen seen;
  ASSERT_TRUE(run("frame-ms 250\nramp L:a 1 over 1000\n", seen));
  EXPECT_EQ(seen.named, (std::vector<double>{0.25, 0.5, 0.75, 1}));
  EXPECT_EQ(seen.token, (std::vector<double>{0, 0, 0, 0}));
}

struct FrameCase {
  const char* text;
  size_t frames;
};

class RampFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(RampFrames, FollowFrameMs) {
  Seen seen;
  ASSERT_TRUE(run(GetParam().text, seen)) << GetParam().text;
  EXPECT_EQ(seen.named.size(), GetParam().frames) << GetParam().text;
  EXPECT_EQ(seen.named.back(), 3) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Ramp, RampFrames,
                         testing::Values(FrameCase{"ramp L:a 3 over 550\n", 10},  // 55 ms frames
                                         FrameCase{"frame-ms 100\nramp L:a 3 over 250\n", 3},
                                         FrameCase{"frame-ms 100\nramp L:a 3 over 0\n", 1},
                                         FrameCase{"frame-ms 100\nramp L:a 3 over 20\n", 1}));

TEST(Ramp, RefusesWhatItCannotMove) {
  for (const char* bad :
       {"ramp L:a 3 over\n", "ramp L:a 3 in 500\n", "ramp L:a over 500\n",
        "ramp A:AIRSPEED 3 over 500\n", "ramp L: 3 over 500\n", "ramp L:a 3 over -5\n"}) {
    Seen seen;
    std::string trace;
    EXPECT_FALSE(run(bad, seen, &trace)) << bad;
    EXPECT_TRUE(seen.named.empty()) << bad;
    EXPECT_NE(trace.find("ramp"), std::string::npos) << bad << trace;
  }
}

}  // namespace
