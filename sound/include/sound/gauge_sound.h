#pragma once
// cGaugeSoundClass: one loaded wave in one static secondary sound buffer.
// Instances form one doubly linked list in static members; loading the same
// file (or resource) again returns the loaded instance with one more
// reference. The class also holds the module-wide audio state: the default
// and voice playback devices, their capabilities, the mute and exit flags.
//
// panelaudio exports every public member and static data member under the
// MinGW names and under the names a caller built with the Microsoft compiler
// binds to (see panelaudio.def). Member functions use thiscall, static ones
// cdecl, in both. The constructor is private: instances come only from the
// static load and play functions.
#include <cstdint>
#include <string>

#include "platform/audio.h"

namespace common {
class WaveSource;
}
namespace panelaudio {
struct ClassAccess;
struct Loader;
}

class cGaugeSoundClass {
 public:
  // ---- loading and playing --------------------------------------------------
  // device: 1 = the voice device when one is open, anything else the default.
  static cGaugeSoundClass* LoadSoundFile(wchar_t* path, int device);
  static cGaugeSoundClass* LoadSoundFile(char* path, int device);
  static cGaugeSoundClass* LoadSoundResource(unsigned int id, HINSTANCE module, int device);
  static cGaugeSoundClass* LoadSoundResource(wchar_t* name, HINSTANCE module, int device);
  static cGaugeSoundClass* LoadSoundResource(char* name, HINSTANCE module, int device);
  static cGaugeSoundClass* PlayBuffer(char* path, int device, int loop);
  static cGaugeSoundClass* PlayBuffer(wchar_t* path, int device, int loop);
  static cGaugeSoundClass* PlayBuffer(char* path, int device, int loop, long volume, long pan);
  static cGaugeSoundClass* PlayBuffer(wchar_t* path, int device, int loop, long volume, long pan);
  static int PlayBufferOnce(char* path, int device);
  static int PlayBufferOnce(wchar_t* path, int device);

  // ---- one instance ---------------------------------------------------------
  int PlayBuffer(int loop);
  int PlayBuffer(int loop, long volume, long pan);
  void StopSound(int rewind);
  cGaugeSoundClass* FreeSoundBuffer();
  cGaugeSoundClass* FreeSoundBuffer(int* references_left);
  long SetVolume(long volume);
  long GetVolume(long* volume);
  long GetVolumeVariable(long* volume);
  long SetPan(long pan);
  long GetPan(long* pan);
  long SetFrequency(unsigned long frequency);
  long GetFrequency(unsigned long* frequency);
  unsigned long GetMinFrequency();
  unsigned long GetMaxFrequency();
  int GetSoundStatus();
  int IsSoundPlaying();
  int GetSoundRefCount();
  int GetDeviceUsed();
  int GetUserDataCount();
  char* GetFileNameA();
  wchar_t* GetFileNameW();
  int SetUserData(int slot, long value);
  int GetUserData(int slot, long* value);
  void SetGSSoundID(const char* label);
  unsigned long GetGSSoundID();
  void SetDeleteStatus(int status);
  int GetDeleteStatus();
  cGaugeSoundClass* GetNextInstance();
  cGaugeSoundClass* GetPreviousInstance();
  cGaugeSoundClass& operator=(const cGaugeSoundClass& other);

  // ---- the list and the module-wide state -------------------------------------
  static cGaugeSoundClass* GetFirstInstance();
  static cGaugeSoundClass* GetLastInstance();
  static int IsPointerValid(cGaugeSoundClass* instance);
  static void StopAllSounds();
  static void MuteAllSounds();
  static void UnMuteAllSounds();
  static int GetMutingStatus();
  static void SetMasterUserDataCount(int count);
  static int GetMasterUserDataCount();
  static unsigned long GetMinFrequency(int device);
  static unsigned long GetMaxFrequency(int device);
  static void SetExit();
  static void SetGaugeNameString(HINSTANCE module, wchar_t* wide_name, char* name);
  static long InitDirectSound();
  static long FreeDirectSound();
  static int IsVoiceAvailable();

  static cGaugeSoundClass* FirstInstance;
  static cGaugeSoundClass* LastInstance;
  static int Exiting;
  static int iInitialized;
  static int iVoice;
  static int iSoundMuted;
  static int iDeleteCount;
  static int iMasterDataCount;
  static platform::audio::Device* g_pDefault;
  static platform::audio::Device* g_pVoice;
  // Two records: [0] the default device, [1] the voice device.
  static platform::audio::Caps* dsCaps;

 private:
  friend struct panelaudio::ClassAccess;
  friend struct panelaudio::Loader;

  cGaugeSoundClass();
  ~cGaugeSoundClass();
  cGaugeSoundClass(const cGaugeSoundClass&) = delete;

  static void AppendInstance(cGaugeSoundClass* instance);
  static void SetFirstInstance(cGaugeSoundClass* instance);
  static void SetLastInstance(cGaugeSoundClass* instance);
  long RestoreBuffers();
  long CreateStaticBuffer(wchar_t* path, int device);
  long CreateStaticBuffer(unsigned int id, HINSTANCE module, int device);
  long CreateStaticBuffer(wchar_t* name, HINSTANCE module, int device);
  long FillBuffer();
  static int GuidFromStringA(char* text, platform::audio::Guid* out);

  long CreateBufferFromSource(const wchar_t* shown, int device, int parse_location);
  long StartBuffer(int loop);
  void Destroy();

  // Fields in the order of the published instance record.
  std::int32_t volume_variable_;
  std::int32_t* user_data_;
  std::int32_t user_data_count_;
  wchar_t* wide_name_;
  char* narrow_name_;
  std::int32_t delete_status_;
  std::int32_t reference_count_;
  std::int32_t device_used_;
  const char* label_;
  cGaugeSoundClass* next_;
  cGaugeSoundClass* previous_;
  platform::audio::Buffer* buffer_;
  common::WaveSource* wave_source_;
  std::uint32_t buffer_bytes_;
  std::intptr_t source_key_;
};

namespace panelaudio {

// Calls the rest of panelaudio needs beyond the exported members: the status
// codes of a restore and of a start, for callers that report them.
struct ClassAccess {
  // Restores a lost buffer and refills it; 0, or the failing status.
  static long Restore(cGaugeSoundClass* sound);
  // The DirectSound play call from the current position; its result
  // (E_FAIL without a buffer).
  static long Start(cGaugeSoundClass* sound, int loop);
  // GuidFromStringA, for tests of the device file.
  static int GuidFromString(char* text, platform::audio::Guid* out);
};

// Where the per-user device file lies: APPDATA + "\\nbx_sound\\sound.cfg";
// empty when APPDATA is not set.
std::string device_file_path();

// Bound on restore calls after lost-buffer answers, 10 ms apart.
inline constexpr int kMaxRestoreAttempts = 50;

}  // namespace panelaudio
