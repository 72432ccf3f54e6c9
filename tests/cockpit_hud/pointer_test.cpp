// cockpit_aux HUD: the altitude pointer of each set turns once per 1000 feet
// between its two dial points, entry k standing for 500 k feet, up to 99500.
#include <gtest/gtest.h>

#include "cockpit/shared/gauge.h"
#include "gauge_chain.h"

namespace {

using namespace cockpit;
using test_support::at_depth;

TEST(AltitudePointer, AlternatesBetweenItsTwoPointsEvery500Feet) {
  for (int depth : {8, 26}) {
    auto* n = reinterpret_cast<frame::Needle*>(at_depth(&HUD_gauge, depth));
    ASSERT_EQ(n->head.kind, frame::KindNeedle) << depth;
    EXPECT_EQ(n->head.x, 444);
    EXPECT_EQ(n->head.y, 138);
    EXPECT_EQ(n->turn_limit, 6u);
    ASSERT_EQ(n->entries, 200u);
    for (uint32 k = 0; k < n->entries; ++k) {
      const frame::NonlinearityEntry& e = n->table[k];
      EXPECT_EQ(e.value, 500.0 * k) << k;
      EXPECT_EQ(e.x, 661) << k;
      EXPECT_EQ(e.y, k % 2 == 0 ? 66 : 210) << k;
    }
  }
  // Each set's pointer has a table of its own: the host writes into entries.
  EXPECT_NE(reinterpret_cast<frame::Needle*>(at_depth(&HUD_gauge, 8))->table,
            reinterpret_cast<frame::Needle*>(at_depth(&HUD_gauge, 26))->table);
}

// The second set's altitude-source legend sits after its pointer.
TEST(AltitudePointer, SecondSetLegendFollowsThePointer) {
  const ElementHeader* first = at_depth(&HUD_gauge, 1);
  const ElementHeader* second = at_depth(&HUD_gauge, 27);
  EXPECT_EQ(first->kind, frame::KindIcon);
  EXPECT_EQ(first->x, 296);
  EXPECT_EQ(first->y, 42);
  EXPECT_EQ(second->kind, frame::KindIcon);
  EXPECT_EQ(second->x, 136);
  EXPECT_EQ(second->y, 53);
  EXPECT_EQ(at_depth(&HUD_gauge, 20)->bitmap, at_depth(&HUD_gauge, 2)->bitmap + 0x30);
}

}  // namespace
