#include "cockpit/shared/host.h"

#include "platform/play_sound.h"

namespace cockpit {

void toggle_panel_window(uint32 ident) { ImportTable.services->toggle_panel_window(ident); }

void play(const char* wave) { platform::play_wave_file(wave); }

double HOSTCALL first_image(ElementHeader*) { return 0; }

ElementHeader* at_depth(GaugeHeader* gauge, int depth) {
  ElementHeader* e = gauge->element_list[0];
  for (int d = 0; d < depth && e != nullptr; ++d) e = next_in_chain(e);
  return e;
}

}  // namespace cockpit
