// The audio seam on DirectSound: every result passes through unchanged.
#include "platform/audio.h"

namespace platform::audio {

// A null out is refused before DirectSound is asked. Otherwise *out is cleared first, so a failed
// creation leaves null behind. A null id asks for the default device.
Result create_device(const Guid* id, Device** out) {
  if (!out) return kInvalidParam;
  *out = nullptr;
  return DirectSoundCreate(id, out, nullptr);
}

// Gives the reference count left after the release, and 0 for a null device.
u32 release(Device* d) { return d ? d->Release() : 0; }
Result set_cooperative_level(Device* d, void* w, u32 level) {
  return d->SetCooperativeLevel(static_cast<HWND>(w), level);
}
// The buffer comes back holding one reference, which the matching release below gives up.
Result create_buffer(Device* d, const BufferDesc* desc, Buffer** out) {
  return d->CreateSoundBuffer(desc, out, nullptr);
}
Result get_caps(Device* d, Caps* caps) { return d->GetCaps(caps); }

u32 release(Buffer* b) { return b ? b->Release() : 0; }
// The value goes through a local because DirectSound writes a DWORD, which is another type than
// u32. A null s is handed on as null, so the answer to it is DirectSound's own. *s is written even
// when the call fails.
Result get_status(Buffer* b, u32* s) {
  DWORD v = 0;
  Result r = b->GetStatus(s ? &v : nullptr);
  if (s) *s = v;
  return r;
}
Result play(Buffer* b, u32 reserved, u32 priority, u32 flags) { return b->Play(reserved, priority, flags); }
Result stop(Buffer* b) { return b->Stop(); }
Result set_position(Buffer* b, u32 p) { return b->SetCurrentPosition(p); }
Result get_position(Buffer* b, u32* play, u32* write) {
  DWORD p = 0, w = 0;
  Result r = b->GetCurrentPosition(play ? &p : nullptr, write ? &w : nullptr);
  if (play) *play = p;
  if (write) *write = w;
  return r;
}
Result set_volume(Buffer* b, std::int32_t v) { return b->SetVolume(v); }
Result get_volume(Buffer* b, std::int32_t* v) {
  LONG x = 0;
  Result r = b->GetVolume(v ? &x : nullptr);
  if (v) *v = x;
  return r;
}
Result set_pan(Buffer* b, std::int32_t p) { return b->SetPan(p); }
Result get_pan(Buffer* b, std::int32_t* p) {
  LONG x = 0;
  Result r = b->GetPan(p ? &x : nullptr);
  if (p) *p = x;
  return r;
}
Result set_frequency(Buffer* b, u32 f) { return b->SetFrequency(f); }
Result get_frequency(Buffer* b, u32* f) {
  DWORD x = 0;
  Result r = b->GetFrequency(f ? &x : nullptr);
  if (f) *f = x;
  return r;
}
Result set_format(Buffer* b, const WaveFormat* f) { return b->SetFormat(f); }
// A range that runs past the end of the buffer wraps and comes back in two parts. Locking 300
// bytes at offset 900 of a 1000-byte buffer gives 100 bytes at p1 and 200 at p2. Both parts and
// both sizes go back to unlock.
Result lock(Buffer* b, u32 offset, u32 bytes, void** p1, u32* n1, void** p2, u32* n2, u32 flags) {
  DWORD a = 0, c = 0;
  Result r = b->Lock(offset, bytes, p1, n1 ? &a : nullptr, p2, n2 ? &c : nullptr, flags);
  if (n1) *n1 = a;
  if (n2) *n2 = c;
  return r;
}
Result unlock(Buffer* b, void* p1, u32 n1, void* p2, u32 n2) { return b->Unlock(p1, n1, p2, n2); }
Result restore(Buffer* b) { return b->Restore(); }

void* host_window() { return FindWindowW(L"FS98MAIN", nullptr); }

}  // namespace platform::audio
