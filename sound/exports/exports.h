#pragma once
// Play and stop by label for other gauge modules. Labels are compared by
// address: stop and find with the very pointer that was played.
#include "frame/callconv.h"

class cGaugeSoundClass;

// Exported as _GaugePlaySound@12, _GaugeStopSound@4 and _TerminateSounds@0.
extern "C" {
int HOSTCALL GaugePlaySound(char* path, char* label, int loop);
void HOSTCALL GaugeStopSound(char* label);
void HOSTCALL TerminateSounds();
}
// Exported under its type-decorated name.
cGaugeSoundClass* fnGetIDFromGSSoundLabel(const char* label);
