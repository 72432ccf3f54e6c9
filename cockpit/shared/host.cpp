/*
 * Forwards panel toggles to the host's service table and wave names to the platform player.
 */
#include "cockpit/shared/host.h"

#include "platform/play_sound.h"

namespace cockpit {

// ImportTable.services must already be set, since it is dereferenced without a check.
void toggle_panel_window(uint32 ident) { ImportTable.services->toggle_panel_window(ident); }

void play(const char* wave) { platform::play_wave_file(wave); }

double HOSTCALL first_image(ElementHeader*) { return 0; }

}  // namespace cockpit
