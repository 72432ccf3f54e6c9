// The AUTO FLAP lamp of cockpit_main's Annunciator reads AutoFlapSchedule:
// lit at 0, dark at 1, and for any other value it keeps the image it showed.
// No gauge of the module writes such a value (the switch only flips 0 and 1),
// so the test writes the state itself.
#include <gtest/gtest.h>

#include "bench/host.h"
#include "cockpit/shared/gauge.h"

namespace {

constexpr size_t kAutoFlapLamp = 6;

TEST(Annunciator, AutoFlapLampKeepsItsImageForValuesOtherThanZeroAndOne) {
  bench::Host host;
  host.load_in_process("cockpit_main", &Linkage.head, &ImportTable);
  bench::Placement* panel = host.place("cockpit_main", "Annunciator");
  ASSERT_NE(panel, nullptr);

  struct Step {
    cockpit::int32 schedule;
    double image;
  };
  const Step steps[] = {{0, 1}, {2, 1}, {-1, 1}, {1, 0}, {2, 0}, {0x7FFFFFFF, 0}, {0, 1}, {1, 0}};
  for (const Step& s : steps) {
    cockpit::state.AutoFlapSchedule = s.schedule;
    host.frame();
    EXPECT_EQ(panel->values.at(kAutoFlapLamp), s.image) << "AutoFlapSchedule " << s.schedule;
  }
  cockpit::state.AutoFlapSchedule = 0;
}

}  // namespace
