// The HUD gauge callback's rule, driven in-process for every pair of power
// and selector values: on with the selector at 0 or 1 shows one set and
// hides the other, any other selector leaves every bit as it was, and power
// other than 1 hides both sets. The glass is never touched.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/host.h"
#include "cockpit/shared/gauge.h"
#include "gauge_chain.h"

namespace {

using namespace cockpit;
using test_support::at_depth;

// cockpit_main: bright (1) shows depths 1-15; cockpit_aux: colour set 0
// shows depths 1-19.
constexpr int kSet = kMain ? 15 : 19;
constexpr int32 kFirstShownBy = kMain ? 1 : 0;
#if defined(COCKPIT_MODULE_MAIN)
int32& selector() { return state.HudBright; }
#else
int32& selector() { return state.HudColourSet; }
#endif

class HudVisibility : public ::testing::Test {
 protected:
  void SetUp() override {
    state = {};
    host.load_in_process(kMain ? "cockpit_main" : "cockpit_aux", &Linkage.head, &ImportTable);
    hud = host.place(kMain ? "cockpit_main" : "cockpit_aux", "HUD");
  }
  std::vector<bool> hidden() {
    std::vector<bool> h;
    for (int d = 0; d <= 2 * kSet; ++d)
      h.push_back((at_depth(hud->header, d)->image_flags & frame::HiddenBit) != 0);
    return h;
  }
  // The bits a PreUpdate leaves after the given state.
  std::vector<bool> after(int32 power, int32 select) {
    state.HudPower = power;
    selector() = select;
    host.frame();
    return hidden();
  }
  static std::vector<bool> expected(bool first, bool second) {
    std::vector<bool> h(1, false);
    for (int d = 1; d <= kSet; ++d) h.push_back(first);
    for (int d = 1; d <= kSet; ++d) h.push_back(second);
    return h;
  }
  bench::Host host;
  bench::Placement* hud = nullptr;
};

TEST_F(HudVisibility, OnShowsTheSetItsSelectorNames) {
  EXPECT_EQ(after(1, kFirstShownBy), expected(false, true));
  EXPECT_EQ(after(1, 1 - kFirstShownBy), expected(true, false));
  EXPECT_EQ(after(1, kFirstShownBy), expected(false, true));
}

TEST_F(HudVisibility, OtherSelectorValuesChangeNothing) {
  for (int32 first : {0, 1}) {
    const std::vector<bool> before = after(1, first);
    for (int32 other : {2, -1, 0x7FFFFFFF}) {
      EXPECT_EQ(after(1, other), before) << "selector " << other;
    }
  }
  // Nor does a selector left at another value turn an off HUD on.
  const std::vector<bool> off = after(0, 0);
  EXPECT_EQ(after(1, 2), off);
}

TEST_F(HudVisibility, PowerOtherThanOneHidesBothSets) {
  for (int32 power : {0, 2, -1})
    for (int32 select : {0, 1, 2}) {
      after(1, 1);
      EXPECT_EQ(after(power, select), expected(true, true)) << power << "/" << select;
    }
}

// Other bits of the image flags stay as the records ship them: 0x1 on the
// glass, 0x3 on every part of both sets, whatever the callback shows or hides.
TEST_F(HudVisibility, OnlyTheHiddenBitChanges) {
  std::vector<uint32> shipped;
  for (int d = 0; d <= 2 * kSet; ++d) shipped.push_back(at_depth(hud->header, d)->image_flags);
  for (auto [power, select] : {std::pair{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 1}}) {
    SCOPED_TRACE(std::to_string(power) + "/" + std::to_string(select));
    after(power, select);
    EXPECT_EQ(at_depth(hud->header, 0)->image_flags, 0x1u);
    for (int d = 1; d <= 2 * kSet; ++d) {
      const uint32 flags = at_depth(hud->header, d)->image_flags;
      EXPECT_EQ(flags & ~frame::HiddenBit, 0x3u) << d;
      EXPECT_EQ(flags & ~frame::HiddenBit, shipped[static_cast<size_t>(d)] & ~frame::HiddenBit)
          << d;
    }
  }
  EXPECT_EQ(at_depth(hud->header, 2 * kSet + 1), nullptr);
}

}  // namespace
