// The eyebrow's system switches turn on from 0 and off from any other value.
// No gauge of the module writes anything but 0 and 1, so the test writes the
// state itself.
#include <gtest/gtest.h>

#include "bench/host.h"
#include "cockpit/shared/gauge.h"

namespace {

TEST(Eyebrow, ASwitchTurnsOnFromZeroAndOffFromAnythingElse) {
  bench::Host host;
  host.load_in_process("cockpit_main", &Linkage.head, &ImportTable);
  bench::Placement* eyebrow = host.place("cockpit_main", "eyebrow");
  ASSERT_NE(eyebrow, nullptr);

  struct Step {
    cockpit::int32 before, after;
  };
  const Step steps[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}, {0x7FFFFFFF, 0}};
  for (const Step& s : steps) {
    cockpit::state.SystemSwitch1 = s.before;
    cockpit::state.SystemSwitch2 = s.before;
    ASSERT_TRUE(host.click(eyebrow, 11, 56));
    ASSERT_TRUE(host.click(eyebrow, 45, 56));
    EXPECT_EQ(cockpit::state.SystemSwitch1, s.after) << "switch 1 from " << s.before;
    EXPECT_EQ(cockpit::state.SystemSwitch2, s.after) << "switch 2 from " << s.before;
  }
  cockpit::state.SystemSwitch1 = 0;
  cockpit::state.SystemSwitch2 = 0;
}

}  // namespace
