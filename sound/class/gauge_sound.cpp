// The instance list, find-or-load, release, playback and the per-instance
// settings of cGaugeSoundClass. Devices and buffer filling: sound/devices.
#include "sound/gauge_sound.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "common/riff_wave.h"
#include "sound_errors.h"

namespace audio = platform::audio;

// The two ends of the doubly linked list that runs through next_ and previous_. Both are null
// while the list is empty.
cGaugeSoundClass* cGaugeSoundClass::FirstInstance = nullptr;
cGaugeSoundClass* cGaugeSoundClass::LastInstance = nullptr;
// Once set, the first release of an instance destroys it, however many references are left.
int cGaugeSoundClass::Exiting = 0;
int cGaugeSoundClass::iInitialized = 0;
int cGaugeSoundClass::iVoice = 0;
int cGaugeSoundClass::iSoundMuted = 0;
int cGaugeSoundClass::iDeleteCount = 0;
// The number of user data slots an instance gets when it is built. A later change reaches only
// instances built after it.
int cGaugeSoundClass::iMasterDataCount = 3;
audio::Device* cGaugeSoundClass::g_pDefault = nullptr;
audio::Device* cGaugeSoundClass::g_pVoice = nullptr;
// Indexed by device number, 0 or 1. While it is null, frequencies are passed on without limits.
audio::Caps* cGaugeSoundClass::dsCaps = nullptr;

namespace {

constexpr long kFail = audio::kFail;
// The source_key_ of every instance loaded from a file. Files share it and are told apart by path,
// while a resource carries a key of its own. 0 belongs to an instance that is not loaded yet.
constexpr std::intptr_t kFileKey = 1;

// The copy includes the closing null and belongs to the caller, who frees it with delete[], as
// Destroy does for the names.
wchar_t* copy_wide(const wchar_t* s) {
  if (!s) return nullptr;
  const std::size_t n = std::wcslen(s);
  auto* out = new wchar_t[n + 1];
  std::wmemcpy(out, s, n + 1);
  return out;
}

char* copy_narrow(const char* s) {
  if (!s) return nullptr;
  const std::size_t n = std::strlen(s);
  auto* out = new char[n + 1];
  std::memcpy(out, s, n + 1);
  return out;
}

// Compares letter by letter without regard to case, so "A.WAV" matches "a.wav". Nothing else is
// evened out: "s/a.wav" and "s\a.wav" count as two paths, and so do a relative and a full path to
// one file. Neither pointer may be null.
bool same_path(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    if (!*a) return true;
  }
}

// Windows passes numeric resource ids in place of a name pointer, with values below 0x10000. Null
// falls in this range too, so text may be read from a name only after this test has said no.
bool is_number_name(const void* name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

std::wstring base_name(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// Builds the name shown for a resource from the module's file name and the resource's own. Number
// 26 in C:\g\a.dll gives "a.dll Res=0x1A", and the name BELL gives "a.dll BELL". If the module's
// path can't be had, the first part is empty.
std::wstring resource_display_name(HINSTANCE module, const wchar_t* name) {
  std::wstring path;
  audio::module_file_name(module, path);
  std::wstring out = base_name(path);
  if (is_number_name(name)) {
    wchar_t hex[16];
    std::swprintf(hex, 16, L"%X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)));
    out += L" Res=0x";
    out += hex;
  } else {
    out += L" ";
    out += name;
  }
  return out;
}

void set_wide_caption_to_module(HINSTANCE module) {
  std::wstring path;
  // A null module, or one whose path can't be read, leaves the caption as it was.
  if (module && audio::module_file_name(module, path)) panelaudio::set_class_wide_caption(path);
}

// What one find-or-load asks for.
struct LoadRequest {
  // When set, the request is for a file and the resource fields are not looked at. The pointers in
  // a request are borrowed and need to live only until the load returns.
  const wchar_t* path = nullptr;  // files
  const char* narrow = nullptr;   // files, the narrow name as passed (or null)
  // The module handle combined with the id or the name's address. It alone decides whether a
  // resource is already loaded.
  std::intptr_t key = 0;          // resources
  HINSTANCE module = nullptr;
  unsigned int id = 0;
  // Null means that id names the resource.
  const wchar_t* name = nullptr;
};

}  // namespace

// ---- construction and the list ------------------------------------------------

cGaugeSoundClass::cGaugeSoundClass()
    : volume_variable_(0),
      user_data_(nullptr),
      user_data_count_(iMasterDataCount),
      wide_name_(nullptr),
      narrow_name_(nullptr),
      delete_status_(0),
      reference_count_(0),
      device_used_(0),
      label_(nullptr),
      next_(nullptr),
      previous_(nullptr),
      buffer_(nullptr),
      wave_source_(new common::WaveSource()),
      buffer_bytes_(0),
      source_key_(0) {
  // A slot count no memory can hold gives an instance without slots, not an
  // exception thrown into the calling gauge.
  user_data_ = static_cast<std::int32_t*>(
      std::calloc(static_cast<std::size_t>(user_data_count_ > 0 ? user_data_count_ : 1), sizeof(std::int32_t)));
  // With a count of 0, SetUserData and GetUserData refuse every slot.
  if (!user_data_) user_data_count_ = 0;
}

// Frees nothing itself. The buffer, the wave source, the names and the place in the list are given
// up by Destroy, which is the way an instance should end.
cGaugeSoundClass::~cGaugeSoundClass() = default;

void cGaugeSoundClass::SetFirstInstance(cGaugeSoundClass* instance) { FirstInstance = instance; }
void cGaugeSoundClass::SetLastInstance(cGaugeSoundClass* instance) { LastInstance = instance; }

void cGaugeSoundClass::AppendInstance(cGaugeSoundClass* instance) {
  // The old tail is read here, before SetLastInstance replaces it at the end.
  instance->previous_ = LastInstance;
  instance->next_ = nullptr;
  if (LastInstance) LastInstance->next_ = instance;
  else SetFirstInstance(instance);
  SetLastInstance(instance);
}

cGaugeSoundClass* cGaugeSoundClass::GetFirstInstance() { return FirstInstance; }
cGaugeSoundClass* cGaugeSoundClass::GetLastInstance() { return LastInstance; }
cGaugeSoundClass* cGaugeSoundClass::GetNextInstance() { return next_; }
cGaugeSoundClass* cGaugeSoundClass::GetPreviousInstance() { return previous_; }

// Compares addresses only and does not look inside the argument, so a pointer to an instance
// already destroyed may be asked about. A newer instance at the same address would answer for it.
int cGaugeSoundClass::IsPointerValid(cGaugeSoundClass* instance) {
  if (!instance) return 0;
  for (cGaugeSoundClass* p = FirstInstance; p; p = p->next_)
    if (p == instance) return 1;
  return 0;
}

cGaugeSoundClass& cGaugeSoundClass::operator=(const cGaugeSoundClass& o) {
  volume_variable_ = o.volume_variable_;
  user_data_ = o.user_data_;
  user_data_count_ = o.user_data_count_;
  wide_name_ = o.wide_name_;
  narrow_name_ = o.narrow_name_;
  delete_status_ = o.delete_status_;
  reference_count_ = o.reference_count_;
  device_used_ = o.device_used_;
  label_ = o.label_;
  next_ = o.next_;
  previous_ = o.previous_;
  buffer_ = o.buffer_;
  wave_source_ = o.wave_source_;
  buffer_bytes_ = o.buffer_bytes_;
  source_key_ = o.source_key_;
  return *this;
}

// ---- find-or-load -----------------------------------------------------------------

namespace panelaudio {

// The one find-or-load behind every load form.
struct Loader {
  // Walks the list for an instance that already holds the sound, and otherwise fills a blank or
  // new one. A hit adds a reference and returns the same instance, so all users of one sound share
  // its buffer, volume and pan. The device is not part of the comparison: a hit stays on the
  // device it was first loaded for.
  static cGaugeSoundClass* load(const LoadRequest& r, int device) {
    using C = cGaugeSoundClass;
    // Device set-up waits until the first load asks for it.
    if (!C::iInitialized) C::InitDirectSound();
    // A first entry is added to an empty list, and the walk below then takes it as its blank.
    if (!C::FirstInstance) C::AppendInstance(new C());
    C* taken = nullptr;
    for (C* p = C::FirstInstance; p; p = p->next_) {
      // No key and no name mark an instance that was built but not loaded. It is used up before
      // another one is added.
      if (p->source_key_ == 0 && !p->wide_name_) {
        taken = p;
        break;
      }
      // Paths are compared only between files. The wide name of a resource is made for display and
      // must not be taken for a path.
      const bool match = r.path ? (p->source_key_ == kFileKey && p->wide_name_ &&
                                   same_path(p->wide_name_, r.path))
                                : p->source_key_ == r.key;
      if (match) {
        ++p->reference_count_;
        return p;
      }
    }
    if (!taken) {
      taken = new C();
      C::AppendInstance(taken);
    }

    taken->volume_variable_ = 0;
    taken->reference_count_ = 0;
    long hr;
    // The order matters: a file request carries no name, and a resource request without a name
    // falls through to its number.
    if (r.path) hr = taken->CreateStaticBuffer(const_cast<wchar_t*>(r.path), device);
    else if (r.name) hr = taken->CreateStaticBuffer(const_cast<wchar_t*>(r.name), r.module, device);
    else hr = taken->CreateStaticBuffer(r.id, r.module, device);
    // The buffer is filled only when it could be created, and hr keeps the first failure.
    if (hr == 0) hr = taken->FillBuffer();
    if (hr != 0) {
      // Sends the half-loaded instance down the normal release path, which can delete it, so taken
      // must not be touched afterwards.
      taken->FreeSoundBuffer();
      return nullptr;
    }

    if (r.path) {
      taken->wide_name_ = copy_wide(r.path);
      // The narrow name is kept just as the caller wrote it, since a trip through wide text and
      // back could change characters. Only a caller with a wide path gets a converted one.
      taken->narrow_name_ = r.narrow ? copy_narrow(r.narrow)
                                     : copy_narrow(audio::to_narrow(r.path).c_str());
      // The key is set only after a successful load, so a failed one can't be found as a match
      // later.
      taken->source_key_ = kFileKey;
    } else {
      // The number is dressed as a pointer so that resource_display_name takes its number branch.
      const wchar_t* shown = r.name ? r.name : reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(r.id));
      taken->wide_name_ = copy_wide(resource_display_name(r.module, shown).c_str());
      taken->source_key_ = r.key;
    }
    taken->volume_variable_ = 0;
    return taken;
  }
};

}  // namespace panelaudio

cGaugeSoundClass* cGaugeSoundClass::LoadSoundFile(wchar_t* path, int device) {
  if (!path) return nullptr;
  LoadRequest r;
  r.path = path;
  return panelaudio::Loader::load(r, device);
}

cGaugeSoundClass* cGaugeSoundClass::LoadSoundFile(char* path, int device) {
  if (!path) return nullptr;
  // The request points into this string, which therefore has to live until the load returns. The
  // loader makes its own copy.
  const std::wstring wide = audio::to_wide(path);
  LoadRequest r;
  r.path = wide.c_str();
  r.narrow = path;
  return panelaudio::Loader::load(r, device);
}

cGaugeSoundClass* cGaugeSoundClass::LoadSoundResource(unsigned int id, HINSTANCE module, int device) {
  set_wide_caption_to_module(module);
  LoadRequest r;
  // A module handle is an address on a 64 KB boundary, so an id below 0x10000 just fills its low
  // bits: module 0x10000000 with id 5 gives 0x10000005. Different pairs of module and id then give
  // different keys.
  r.key = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(module) ^ id);
  r.module = module;
  r.id = id;
  return panelaudio::Loader::load(r, device);
}

cGaugeSoundClass* cGaugeSoundClass::LoadSoundResource(wchar_t* name, HINSTANCE module, int device) {
  // Numbers passed as names (and a null name, refused with its box there)
  // take the number form.
  if (is_number_name(name))
    return LoadSoundResource(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(name)), module,
                             device);
  set_wide_caption_to_module(module);
  LoadRequest r;
  // The address of the name goes into the key, not its text. The same pointer finds the loaded
  // sound again, while equal text at another address loads a second instance.
  r.key = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(module) ^
                                     reinterpret_cast<std::uintptr_t>(name));
  r.module = module;
  r.name = name;
  return panelaudio::Loader::load(r, device);
}

cGaugeSoundClass* cGaugeSoundClass::LoadSoundResource(char* name, HINSTANCE module, int device) {
  // A null name goes the same way as a number, as id 0, before anything tries to read it as text.
  if (!name || is_number_name(name))
    return LoadSoundResource(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(name)), module,
                             device);
  // Keyed by the address of the caller's own text: a converted copy lives
  // only for this call, and its address could be handed out again.
  set_wide_caption_to_module(module);
  const std::wstring wide = audio::to_wide(name);
  LoadRequest r;
  r.key = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(module) ^
                                     reinterpret_cast<std::uintptr_t>(name));
  r.module = module;
  // The resource is looked up by the converted text, while the key above stays with the caller's
  // pointer.
  r.name = wide.c_str();
  return panelaudio::Loader::load(r, device);
}

cGaugeSoundClass* cGaugeSoundClass::PlayBuffer(char* path, int device, int loop) {
  cGaugeSoundClass* p = LoadSoundFile(path, device);
  if (!p) return nullptr;
  // Null means that the load or the start failed. After a failed start the instance remains in the
  // list, and the next load of the same path finds it there.
  return p->PlayBuffer(loop) ? p : nullptr;
}

cGaugeSoundClass* cGaugeSoundClass::PlayBuffer(wchar_t* path, int device, int loop) {
  cGaugeSoundClass* p = LoadSoundFile(path, device);
  if (!p) return nullptr;
  return p->PlayBuffer(loop) ? p : nullptr;
}

cGaugeSoundClass* cGaugeSoundClass::PlayBuffer(char* path, int device, int loop, long volume, long pan) {
  cGaugeSoundClass* p = LoadSoundFile(path, device);
  if (!p) return nullptr;
  // Volume or pan outside its range does not make this fail. Such a value is left out, and the
  // sound starts with the setting it had.
  return p->PlayBuffer(loop, volume, pan) == 1 ? p : nullptr;
}

cGaugeSoundClass* cGaugeSoundClass::PlayBuffer(wchar_t* path, int device, int loop, long volume,
                                               long pan) {
  cGaugeSoundClass* p = LoadSoundFile(path, device);
  if (!p) return nullptr;
  return p->PlayBuffer(loop, volume, pan) == 1 ? p : nullptr;
}

int cGaugeSoundClass::PlayBufferOnce(char* path, int device) {
  if (!path) return 0;
  // A named copy is needed because the wide form takes a pointer to writable text.
  std::wstring wide = audio::to_wide(path);
  return PlayBufferOnce(wide.data(), device);
}

int cGaugeSoundClass::PlayBufferOnce(wchar_t* path, int device) {
  cGaugeSoundClass* p = LoadSoundFile(path, device);
  if (!p) return 0;
  // Marks the instance for callers of GetDeleteStatus; the mark itself frees nothing here.
  p->delete_status_ = 1;
  p->RestoreBuffers();
  p->StartBuffer(0);
  // 1 says that the sound was loaded. The results of the restore and the start are not part of the
  // answer.
  return 1;
}

// ---- release ------------------------------------------------------------------------

cGaugeSoundClass* cGaugeSoundClass::FreeSoundBuffer() { return FreeSoundBuffer(nullptr); }

cGaugeSoundClass* cGaugeSoundClass::FreeSoundBuffer(int* references_left) {
  // Gives up one reference. With 3 held, the count falls to 2 and the instance stays; when it
  // reaches 0 or less, or SetExit was called, the instance is destroyed.
  --reference_count_;
  // Written before Destroy, because the member is gone after it.
  if (references_left) *references_left = reference_count_;
  if (reference_count_ > 0 && !Exiting) return nullptr;
  Destroy();
  // Null comes back in either case, so a caller can overwrite its own pointer with the result.
  return nullptr;
}

void cGaugeSoundClass::Destroy() {
  // Playback ends first, before the wave source and the buffer are taken away.
  if (buffer_) audio::stop(buffer_);
  delete wave_source_;  // closes the wave file and frees the format
  wave_source_ = nullptr;
  if (buffer_) audio::release(buffer_);
  buffer_ = nullptr;
  // The slots came from calloc and so go back through free, while the names further down came from
  // new[] and need delete[].
  std::free(user_data_);
  user_data_ = nullptr;
  // Closes the gap in the list. Taking B out of A, B, C links A to C in both directions; at either
  // end the static end pointer moves instead. This must come before the delete, while next_ and
  // previous_ can still be read.
  if (previous_) previous_->next_ = next_;
  else SetFirstInstance(next_);
  if (next_) next_->previous_ = previous_;
  else SetLastInstance(previous_);
  if (FirstInstance) FirstInstance->previous_ = nullptr;
  if (LastInstance) LastInstance->next_ = nullptr;
  delete[] wide_name_;
  delete[] narrow_name_;
  // No member may be used from here on, and FreeSoundBuffer touches none after this call.
  delete this;
}

// ---- playback -----------------------------------------------------------------------

long cGaugeSoundClass::RestoreBuffers() {
  // Makes the buffer ready to play and returns 0 on success. Every start in this class runs it
  // first, because DirectSound can take a buffer's memory away, for instance when another program
  // gains the device.
  if (!buffer_) return kFail;
  audio::u32 status = 0;
  long hr = audio::get_status(buffer_, &status);
  if (hr != 0) return hr;
  // In the usual case the samples are still there, and neither the buffer nor the file is touched.
  if (!(status & audio::kStatusBufferLost)) return 0;
  // A device that keeps answering "lost" is given half a second, then the
  // start fails with that answer instead of blocking the gauge thread.
  for (int attempt = 0; attempt < panelaudio::kMaxRestoreAttempts; ++attempt) {
    hr = audio::restore(buffer_);
    // Only a repeated "lost" is worth another try. Success and every other error end the loop.
    if (hr != audio::kBufferLost) break;
    audio::sleep_ms(10);
  }
  if (hr != 0) return hr;
  // The wave file may have been saved anew or deleted since it was loaded
  // (it is shared for that): the refill reads what it holds now, found and
  // bounded as at the first load.
  hr = wave_source_->refresh();
  if (hr != 0) {
    panelaudio::ReportClassError(nullptr, hr, 8);
    return hr;
  }
  // Restoring brings back the memory but not the samples, so they have to be written again before
  // the sound may start.
  return FillBuffer();
}

long cGaugeSoundClass::StartBuffer(int loop) {
  if (!buffer_) return kFail;
  // Plays from the current position and does not rewind. Returns 0 on success, the reverse of
  // PlayBuffer.
  return audio::play(buffer_, 0, 0, loop ? audio::kPlayLooping : 0);
}

// Returns 1 when the sound was started and 0 for any failure. A lost buffer is restored and
// refilled first; if that fails, nothing is played.
int cGaugeSoundClass::PlayBuffer(int loop) {
  if (!buffer_) return 0;
  if (RestoreBuffers() != 0) return 0;
  return StartBuffer(loop) == 0 ? 1 : 0;
}

int cGaugeSoundClass::PlayBuffer(int loop, long volume, long pan) {
  if (!buffer_) return 0;
  if (RestoreBuffers() != 0) return 0;
  // Here a volume outside the range is skipped, not clamped as in SetVolume: 500 leaves both the
  // buffer and the recorded value alone. The unit is hundredths of a decibel, so 0 is full volume
  // and -10000 is silence.
  if (volume >= -10000 && volume <= 0) {
    audio::set_volume(buffer_, static_cast<std::int32_t>(volume));
    volume_variable_ = static_cast<std::int32_t>(volume);
  }
  // Pan runs from -10000 (left) through 0 (centre) to 10000 (right), and a value outside is
  // likewise skipped.
  if (pan >= -10000 && pan <= 10000) audio::set_pan(buffer_, static_cast<std::int32_t>(pan));
  return StartBuffer(loop) == 0 ? 1 : 0;
}

void cGaugeSoundClass::StopSound(int rewind) {
  if (!buffer_) return;
  audio::stop(buffer_);
  // Stopping keeps the position, so without rewind the next start carries on from where the sound
  // broke off.
  if (rewind) audio::set_position(buffer_, 0);
}

// ---- settings -----------------------------------------------------------------------

long cGaugeSoundClass::SetVolume(long volume) {
  if (!buffer_) return kFail;
  const long applied = volume < -10000 ? -10000 : volume > 0 ? 0 : volume;
  // The value is recorded as it was passed, while the buffer gets the clamped one. SetVolume(500)
  // plays at 0, yet GetVolumeVariable reports 500.
  volume_variable_ = static_cast<std::int32_t>(volume);
  return audio::set_volume(buffer_, static_cast<std::int32_t>(applied));
}

long cGaugeSoundClass::GetVolume(long* volume) {
  if (!buffer_) return kFail;
  std::int32_t v = 0;
  long hr = audio::get_volume(buffer_, volume ? &v : nullptr);
  // On failure the caller's variable stays as it was.
  if (volume && hr == 0) *volume = v;
  return hr;
}

// Gives the value recorded by the class without asking the device. While the sounds are muted,
// GetVolume reads the muted level and this still gives the recorded one.
long cGaugeSoundClass::GetVolumeVariable(long* volume) {
  if (volume) *volume = volume_variable_;
  return 0;
}

long cGaugeSoundClass::SetPan(long pan) {
  if (!buffer_) return kFail;
  // Out-of-range values are pulled to the nearest end, so 12000 becomes 10000.
  const long applied = pan < -10000 ? -10000 : pan > 10000 ? 10000 : pan;
  return audio::set_pan(buffer_, static_cast<std::int32_t>(applied));
}

long cGaugeSoundClass::GetPan(long* pan) {
  if (!buffer_) return kFail;
  std::int32_t v = 0;
  long hr = audio::get_pan(buffer_, pan ? &v : nullptr);
  if (pan && hr == 0) *pan = v;
  return hr;
}

long cGaugeSoundClass::SetFrequency(unsigned long frequency) {
  if (!buffer_) return kFail;
  // 0 asks DirectSound for the buffer's original rate, so it must not be raised to the minimum.
  if (frequency != 0 && dsCaps) {
    const unsigned long lo = GetMinFrequency();
    const unsigned long hi = GetMaxFrequency();
    if (frequency < lo) frequency = lo;
    // A maximum of 0 means that no limit is known, so it must not pull the frequency down. With
    // limits of 100 and 200000, a request for 50 becomes 100 and one for 300000 becomes 200000.
    if (hi && frequency > hi) frequency = hi;
  }
  return audio::set_frequency(buffer_, static_cast<audio::u32>(frequency));
}

long cGaugeSoundClass::GetFrequency(unsigned long* frequency) {
  if (!buffer_) return kFail;
  audio::u32 v = 0;
  long hr = audio::get_frequency(buffer_, frequency ? &v : nullptr);
  if (frequency && hr == 0) *frequency = v;
  return hr;
}

// Without an argument, the limits are those of the device this instance was loaded on.
unsigned long cGaugeSoundClass::GetMinFrequency() { return GetMinFrequency(device_used_); }
unsigned long cGaugeSoundClass::GetMaxFrequency() { return GetMaxFrequency(device_used_); }

unsigned long cGaugeSoundClass::GetMinFrequency(int device) {
  // The table has entries for devices 0 and 1 only. Any other number, or a missing table, gives 0.
  if (!dsCaps || device < 0 || device > 1) return 0;
  return dsCaps[device].dwMinSecondarySampleRate;
}

unsigned long cGaugeSoundClass::GetMaxFrequency(int device) {
  if (!dsCaps || device < 0 || device > 1) return 0;
  return dsCaps[device].dwMaxSecondarySampleRate;
}

int cGaugeSoundClass::GetSoundStatus() {
  if (!buffer_) return 0;
  audio::u32 status = 0;
  if (audio::get_status(buffer_, &status) != 0) return 0;
  // Keeps just the playing and looping bits, so a lost buffer is not reported here. 0 can mean
  // stopped, no buffer or a failed query.
  return static_cast<int>(status & (audio::kStatusPlaying | audio::kStatusLooping));
}

int cGaugeSoundClass::IsSoundPlaying() {
  if (!buffer_) return 0;
  audio::u32 status = 0;
  if (audio::get_status(buffer_, &status) != 0) return 0;
  return (status & audio::kStatusPlaying) ? 1 : 0;
}

int cGaugeSoundClass::GetSoundRefCount() { return reference_count_; }
int cGaugeSoundClass::GetDeviceUsed() { return device_used_; }
int cGaugeSoundClass::GetUserDataCount() { return user_data_count_; }
// An empty name is reported as null. The pointer belongs to the instance and ends with it.
char* cGaugeSoundClass::GetFileNameA() { return narrow_name_ && *narrow_name_ ? narrow_name_ : nullptr; }
wchar_t* cGaugeSoundClass::GetFileNameW() { return wide_name_ && *wide_name_ ? wide_name_ : nullptr; }

int cGaugeSoundClass::SetUserData(int slot, long value) {
  // Slots count from 0: with the default of 3, slots 0 to 2 are accepted and 3 is refused.
  if (slot < 0 || slot >= user_data_count_ || !user_data_) return 0;
  user_data_[slot] = static_cast<std::int32_t>(value);
  return 1;
}

int cGaugeSoundClass::GetUserData(int slot, long* value) {
  if (slot < 0 || slot >= user_data_count_ || !user_data_) return 0;
  // With a null value the call only tells whether the slot exists.
  if (value) *value = user_data_[slot];
  return 1;
}

// Keeps the pointer and not a copy, so the text must outlive its use here.
void cGaugeSoundClass::SetGSSoundID(const char* label) { label_ = label; }
unsigned long cGaugeSoundClass::GetGSSoundID() {
  // The id is the address of the label as a number, so equal texts at different addresses give
  // different ids.
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(label_));
}
void cGaugeSoundClass::SetDeleteStatus(int status) { delete_status_ = status; }
int cGaugeSoundClass::GetDeleteStatus() { return delete_status_; }

// ---- all instances ----------------------------------------------------------------

void cGaugeSoundClass::StopAllSounds() {
  // Rewinds each sound as well, so a later start begins at the front.
  for (cGaugeSoundClass* p = FirstInstance; p; p = p->next_) p->StopSound(1);
}

void cGaugeSoundClass::MuteAllSounds() {
  for (cGaugeSoundClass* p = FirstInstance; p; p = p->next_)
    if (p->buffer_) audio::set_volume(p->buffer_, -10000);
  iSoundMuted = 1;
}

void cGaugeSoundClass::UnMuteAllSounds() {
  // The recorded value goes to the device as it is: one recorded outside
  // -10000..0 is refused there and that buffer stays at the muted level.
  for (cGaugeSoundClass* p = FirstInstance; p; p = p->next_)
    if (p->buffer_) audio::set_volume(p->buffer_, p->volume_variable_);
  iSoundMuted = 0;
}

int cGaugeSoundClass::GetMutingStatus() { return iSoundMuted; }

void cGaugeSoundClass::SetMasterUserDataCount(int count) {
  // 0 and negative counts are ignored.
  if (count > 0) iMasterDataCount = count;
}
int cGaugeSoundClass::GetMasterUserDataCount() { return iMasterDataCount; }

// Nothing in this class's code here takes this back, so every release after it destroys its
// instance.
void cGaugeSoundClass::SetExit() { Exiting = 1; }

void cGaugeSoundClass::SetGaugeNameString(HINSTANCE module, wchar_t* wide_name, char* name) {
  std::wstring path;
  // The sources are tried in order: the module's file path, the wide name, the narrow name, then
  // empty text. Whichever is used, the other width is converted from it, so both captions say the
  // same.
  if (module && audio::module_file_name(module, path)) {
    panelaudio::set_class_captions(audio::to_narrow(path.c_str()), path);
  } else if (wide_name) {
    panelaudio::set_class_captions(audio::to_narrow(wide_name), wide_name);
  } else if (name) {
    panelaudio::set_class_captions(name, audio::to_wide(name));
  } else {
    panelaudio::set_class_captions("", L"");
  }
}

// ---- access for the rest of panelaudio ------------------------------------------------

namespace panelaudio {

// A null sound gives the failure code, so callers need not test for it first.
long ClassAccess::Restore(cGaugeSoundClass* sound) { return sound ? sound->RestoreBuffers() : kFail; }
long ClassAccess::Start(cGaugeSoundClass* sound, int loop) { return sound ? sound->StartBuffer(loop) : kFail; }
int ClassAccess::GuidFromString(char* text, audio::Guid* out) {
  return cGaugeSoundClass::GuidFromStringA(text, out);
}

}  // namespace panelaudio
