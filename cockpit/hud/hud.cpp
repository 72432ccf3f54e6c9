#include "cockpit/hud/hud.h"

#include <cmath>

namespace cockpit::hud {

void show_one_set(GaugeHeader* gauge, int32 power, int32 selector, int32 first_selector,
                  int set_size) {
  const int last = 2 * set_size;
  if (power != 1) {
    set_hidden(gauge, 1, last, true);
  } else if (selector == first_selector) {
    set_hidden(gauge, 1, set_size, false);
    set_hidden(gauge, set_size + 1, last, true);
  } else if (selector == 1 - first_selector) {
    set_hidden(gauge, 1, set_size, true);
    set_hidden(gauge, set_size + 1, last, false);
  }
}

double bounded(double v, double low, double high) {
  if (std::isnan(v)) v = 0;
  return v < low ? low : v > high ? high : v;
}

void click_and_toggle(int32& variable) {
  play(kClickWave);
  toggle(variable);
}

}  // namespace cockpit::hud
