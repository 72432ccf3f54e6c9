#pragma once
// The ground-proximity and fuel voice of cockpit_main: a gear-up altitude
// warning, a low-fuel warning and two pull-up warnings, spoken from wave
// files once in every 19 updates of the bitching_betty gauge while a
// condition holds and the pilot has not silenced them.
#include "cockpit/shared/host.h"

namespace cockpit::voice {

inline constexpr const char* kGearUpWave = "sound\\Korvo\\VRN_GPWS_ALT.wav";
inline constexpr const char* kBingoWave = "sound\\Korvo\\VRN_GPWS_BINGO.wav";
inline constexpr const char* kPullUpWave = "sound\\Korvo\\VRN_GPWS_PULL-UP.wav";

// A warning may sound only on this phase of the 19-update cycle, and only
// once the quiet count has passed kQuietUpdates since the last silencing.
inline constexpr uint32 kArmedPhase = 5;
inline constexpr uint32 kLastPhase = 18;
inline constexpr uint32 kQuietUpdates = 1080;

// One update of the warnings; returns the icon's image (always the first).
double HOSTCALL warning_update(ElementHeader* element);

// The Warning lamp's click: the next kQuietUpdates updates stay silent.
int32 HOSTCALL silence(uint32, uint32);

}  // namespace cockpit::voice
