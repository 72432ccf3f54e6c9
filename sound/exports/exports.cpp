#include "exports.h"

#include <cstdint>

#include "sound/panelaudio.h"

namespace {

// The failure status of a play whose wave could not be loaded.
constexpr int kLoadFailed = static_cast<int>(0x80004005);

bool holds(cGaugeSoundClass* s, const char* label) {
  return s->GetGSSoundID() ==
         static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(label));
}

}  // namespace

extern "C" {

int HOSTCALL GaugePlaySound(char* path, char* label, int loop) {
  cGaugeSoundClass* s = cGaugeSoundClass::LoadSoundFile(path, 0);
  if (!s) return kLoadFailed;
  s->SetGSSoundID(label);
  // Callers read the device's own answer: a failed restore as it came, else
  // the start from the current position.
  const long restored = panelaudio::ClassAccess::Restore(s);
  if (restored != 0) return static_cast<int>(restored);
  return static_cast<int>(panelaudio::ClassAccess::Start(s, loop));
}

void HOSTCALL GaugeStopSound(char* label) {
  for (cGaugeSoundClass* s = cGaugeSoundClass::GetFirstInstance(); s; s = s->GetNextInstance())
    if (holds(s, label)) {
      s->StopSound(1);
      return;
    }
}

void HOSTCALL TerminateSounds() { cGaugeSoundClass::StopAllSounds(); }

}  // extern "C"

cGaugeSoundClass* fnGetIDFromGSSoundLabel(const char* label) {
  for (cGaugeSoundClass* s = cGaugeSoundClass::GetFirstInstance(); s; s = s->GetNextInstance())
    if (holds(s, label)) return s;
  return nullptr;
}
