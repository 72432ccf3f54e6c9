#pragma once
// The chief header of panelaudio for its own code and for gauge modules that
// link the class: cGaugeSoundClass and the module-wide audio state.
#include "sound/gauge_sound.h"
