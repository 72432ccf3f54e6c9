#pragma once
// What both modules' head-up displays and their switches share: the rule
// that shows one of the two element sets (or neither), and the click of the
// virtual-cockpit buttons.
#include <span>

#include "cockpit/shared/host.h"

namespace cockpit::hud {

// The gauge callback's rule on PreUpdate. With `power` 1, `selector` equal to
// `first_selector` shows the first set's elements and hides the second's;
// the other of 0 and 1 does the reverse; any other selector changes nothing.
// Without power both sets are hidden. The background is in neither set and
// never touched.
void show_one_set(std::span<ElementHeader* const> first, std::span<ElementHeader* const> second,
                  int32 power, int32 selector, int32 first_selector);

// The click of the virtual-cockpit buttons, then the switch it stands for.
void click_and_toggle(int32& variable);

}  // namespace cockpit::hud
