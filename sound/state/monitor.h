#pragma once
// Module lifetime and the simulator-state monitor: host version, published
// state variables, the client-library connection or its fallbacks, and the
// mute decision that ends every update pass of the sound gauge.
#include "engine_state.h"

namespace panelaudio {

// The module's init and deinit routines.
void HOSTCALL module_init();
void HOSTCALL module_deinit();

// Called at the end of every update pass with the sound table and the engine
// Ready.
void state_step();

// MuteAllSounds, MuteState 1, "SoundIsMuted" 1 (and the reverse).
void mute_everything();
void unmute_everything();

// Whether the client-library connection is open (read by the device opening).
bool sim_connected();

uint32 HOSTCALL sound_key_handler(uint32 event, uint32 value, uint32 user);

// Host key events the handler follows.
inline constexpr uint32 kKeySoundToggle = 0x10010;
inline constexpr uint32 kKeySoundSet = 0x1009C;
inline constexpr uint32 kKeySoundOn = 0x1020E;
inline constexpr uint32 kKeySoundOff = 0x1020F;
// The token variable whose value freezes while the simulation is paused.
inline constexpr uint32 kPauseToken = 604;

}  // namespace panelaudio
