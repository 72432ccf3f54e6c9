#pragma once
// The sound class as the gauges use it. One thin layer over cGaugeSoundClass
// keeps the gauge logic testable natively against a scripted stand-in.
#include "engine_state.h"

namespace panelaudio::audio {

using Sound = cGaugeSoundClass;

// LoadSoundFile(char*, device): find or load; null on failure.
Sound* load_file(const char* path, int device);
// IsPointerValid: the instance is in the class's list.
bool in_list(Sound* s);
int playing(Sound* s);  // IsSoundPlaying
int status(Sound* s);   // GetSoundStatus: 0, 1 or 5
long get_volume(Sound* s, long* out);
long get_pan(Sound* s, long* out);
long set_volume(Sound* s, long v);
long set_pan(Sound* s, long p);
// Restores a lost buffer and starts from the current position; false when the
// restore or the start failed.
bool start(Sound* s, bool loop);
void stop(Sound* s, bool rewind);
void release(Sound* s);  // FreeSoundBuffer
void mute_all();
void unmute_all();
long open_devices();  // InitDirectSound
int voice_available();
void close_devices();  // FreeDirectSound
void set_captions(void* module);  // SetGaugeNameString with the module handle
// ReportSoundError: the box for a failure of the update pass, naming the
// entry's wave and command.
void report_sound_error(long code, const char* wave_path, int32 command);

}  // namespace panelaudio::audio
