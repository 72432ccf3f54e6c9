#include "cockpit/hud/hud.h"

namespace cockpit::hud {

void show_one_set(GaugeHeader* gauge, int32 power, int32 selector, int32 first_selector,
                  int set_size) {
  bool hide_first = true, hide_second = true;
  if (power == 1) {
    if (selector == first_selector)
      hide_first = false;
    else if (selector == 1 - first_selector)
      hide_second = false;
    else
      return;
  }
  // This runs before every frame: one walk down the chain sets both sets,
  // where a walk per set would step through the first set twice.
  ElementHeader* e = at_depth(gauge, 1);
  for (int d = 1; d <= 2 * set_size && e != nullptr; ++d, e = next_in_chain(e))
    set_hidden(e, d <= set_size ? hide_first : hide_second);
}

void click_and_toggle(int32& variable) {
  play(kClickWave);
  toggle(variable);
}

}  // namespace cockpit::hud
