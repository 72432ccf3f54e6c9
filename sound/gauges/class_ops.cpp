// The audio layer over cGaugeSoundClass: what the gauges ask of a sound,
// passed straight to the exported class.
#include "audio_ops.h"
#include "sound/panelaudio.h"
#include "sound_errors.h"

namespace panelaudio::audio {

// The cast is needed because the class takes a non-const path. Device 1 asks for the voice device,
// 0 for the default one.
Sound* load_file(const char* path, int device) {
  return cGaugeSoundClass::LoadSoundFile(const_cast<char*>(path), device);
}
// Callers ask this before using a pointer they have kept, since a sound may have been freed
// elsewhere.
bool in_list(Sound* s) { return cGaugeSoundClass::IsPointerValid(s) != 0; }
int playing(Sound* s) { return s ? s->IsSoundPlaying() : 0; }
int status(Sound* s) { return s ? s->GetSoundStatus() : 0; }
// Unlike playing and status, the getters and setters do not test for null, so the caller must hold
// a loaded sound.
long get_volume(Sound* s, long* out) { return s->GetVolume(out); }
long get_pan(Sound* s, long* out) { return s->GetPan(out); }
long set_volume(Sound* s, long v) { return s->SetVolume(v); }
long set_pan(Sound* s, long p) { return s->SetPan(p); }
// Only a PlayBuffer result of exactly 1 counts as started; error codes, though non-zero, give
// false.
bool start(Sound* s, bool loop) { return s->PlayBuffer(loop ? 1 : 0) == 1; }
void stop(Sound* s, bool rewind) { s->StopSound(rewind ? 1 : 0); }
void release(Sound* s) {
  if (s) s->FreeSoundBuffer();
}
void mute_all() { cGaugeSoundClass::MuteAllSounds(); }
void unmute_all() { cGaugeSoundClass::UnMuteAllSounds(); }
long open_devices() { return cGaugeSoundClass::InitDirectSound(); }
int voice_available() { return cGaugeSoundClass::IsVoiceAvailable(); }
void close_devices() { cGaugeSoundClass::FreeDirectSound(); }
void set_captions(void* module) {
  cGaugeSoundClass::SetGaugeNameString(static_cast<HINSTANCE>(module), nullptr, nullptr);
}
// The caption is the module's path, so the box shows which gauge module failed.
void report_sound_error(long code, const char* wave_path, int32 command) {
  ReportSoundError(code, wave_path, command, state().module_path.c_str());
}

}  // namespace panelaudio::audio
