#include "cockpit/hud/hud.h"

namespace cockpit::hud {

void show_one_set(std::span<ElementHeader* const> first, std::span<ElementHeader* const> second,
                  int32 power, int32 selector, int32 first_selector) {
  bool hide_first = true, hide_second = true;
  if (power == 1) {
    if (selector == first_selector)
      hide_first = false;
    else if (selector == 1 - first_selector)
      hide_second = false;
    else
      return;
  }
  // This runs before every frame, so the sets are lists of their elements: a
  // walk down the chain would wait at every step on the load before it.
  for (ElementHeader* e : first) set_hidden(e, hide_first);
  for (ElementHeader* e : second) set_hidden(e, hide_second);
}

void click_and_toggle(int32& variable) {
  play(kClickWave);
  toggle(variable);
}

}  // namespace cockpit::hud
