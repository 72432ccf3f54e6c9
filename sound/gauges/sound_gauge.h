#pragma once
// The "Sound" gauge: XML gauges write command numbers into each sound's
// control variable; every update pass carries them out and answers through
// the same variables.
#include "common/convert.h"
#include "engine_state.h"

namespace panelaudio {

enum Command : int32 {
  Stop = 0,
  PlayOnce = 1,
  PlayLoop = 2,
  ApplyVolume = 3,
  ReportVolume = 4,
  ApplyPan = 5,
  ReportPan = 6,
  PlayOnceWithInputs = 7,
  PlayLoopWithInputs = 8,
  ReportLoop = 9,
  Unload = 10,
  PreloadVoice = 11,
};

// Global commands, compared with the variable as exact numbers.
inline constexpr double StopAll = 1.0, MuteAll = 2.0, UnmuteAll = 3.0;

// The key event that turns the simulator's sound on where no client library
// reports its state.
inline constexpr uint32 kKeySoundOnEvent = 0x1020E;

void HOSTCALL sound_callback(frame::GaugeHeader* gauge, int32 message, uint32 extra);

// One update pass (PreUpdate).
void sound_pre_update(frame::GaugeHeader* gauge);

// Conversions at the variables: hundredths of a decibel, or percentages in
// the Old Volume Control mode.
int32 percent_to_volume(double percent);
double volume_to_percent(long volume);
// The integer part, toward zero; values beyond 32 bits saturate.
inline int32 truncate_value(double v) { return common::trunc_int32(v); }

}  // namespace panelaudio
