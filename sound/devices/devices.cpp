// The two playback devices of cGaugeSoundClass, the per-user device file,
// and turning a wave file or wave resource into a filled static buffer.
#include <cstring>
#include <new>
#include <string>

#include "common/profile.h"
#include "common/riff_wave.h"
#include "platform/environment.h"
#include "sound/gauge_sound.h"
#include "sound_errors.h"

namespace audio = platform::audio;

namespace {

// A value longer than this limit could not be an identifier anyway, since GuidFromStringA accepts
// exactly 38 characters.
constexpr std::size_t kDeviceValueChars = 259;
// The wait follows each failed try, the last one included, so a device that refuses all three
// holds the calling thread for about three seconds before the error is shown.
constexpr audio::u32 kPrimaryAttempts = 3;
constexpr audio::u32 kPrimaryRetryMs = 1000;
// DirectSound allows volume, pan and frequency changes only on a buffer created with the matching
// control flag, so dropping one here makes the later setter fail.
constexpr audio::u32 kSecondaryFlags =
    audio::kCtrlVolume | audio::kCtrlPan | audio::kCtrlFrequency | audio::kLocSoftware;  // 0xE8

// kNoVirtualization is a non-zero status that still comes with a usable buffer, so a plain test
// for zero would reject it.
bool primary_created(long hr) { return hr == 0 || hr == audio::kNoVirtualization; }

// Size and format stay zero because DirectSound refuses a primary buffer description that sets
// them; the format is applied afterwards with set_format.
audio::BufferDesc primary_desc() {
  audio::BufferDesc d{};
  d.dwSize = sizeof(audio::BufferDesc);
  d.dwFlags = audio::kPrimaryBuffer;
  return d;
}

// The derived fields must follow the others: 2 channels of 16 bits make a block of 4 bytes, and
// 22050 blocks a second make 88200 bytes.
audio::WaveFormat primary_format() {
  audio::WaveFormat f{};
  f.wFormatTag = 1;
  f.nChannels = 2;
  f.nSamplesPerSec = 22050;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 4;
  f.nAvgBytesPerSec = 88200;
  f.cbSize = 0;
  return f;
}

// Both letter cases are accepted: 'b' and 'B' each give 11.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // a stray character counts as zero
}

// Each digit shifts the earlier ones up by four bits, so "1F" gives 1, then 16 | 15 = 31. The
// caller guarantees that first + count stays inside the text; eight digits fill 32 bits.
unsigned long hex_field(const char* text, int first, int count) {
  unsigned long v = 0;
  for (int i = 0; i < count; ++i) v = (v << 4) | static_cast<unsigned long>(hex_digit(text[first + i]));
  return v;
}

// The pointer is taken by reference and cleared, so a second call does nothing and later null
// tests see that the device is gone.
void release_device(audio::Device*& device) {
  if (device) audio::release(device);
  device = nullptr;
}

}  // namespace

namespace panelaudio {

// Returns an empty path when APPDATA is missing or empty; InitDirectSound then works with an empty
// profile instead of loading a file.
std::string device_file_path() {
  const std::string appdata = platform::environment_variable("APPDATA").value_or("");
  if (appdata.empty()) return "";
  return appdata + "\\nbx_sound\\sound.cfg";
}

namespace {

// The identifier a device-file key selects: the value when it is a
// 38-character identifier with a non-zero first part, else the fallback.
audio::Guid chosen_device(const common::ProfileText& file, const char* key, const audio::Guid& fallback) {
  std::string value = file.get_string("DEVICE", key, "", kDeviceValueChars);
  audio::Guid id{};
  // The test for a zero first part also turns away 38 characters of ordinary text that begin
  // without hex digits, because hex_digit reads those as zero instead of failing.
  if (panelaudio::ClassAccess::GuidFromString(value.data(), &id) && id.Data1 != 0) return id;
  return fallback;
}

}  // namespace
}  // namespace panelaudio

// Expects the form {8-4-4-4-12}. Only the length is tested: the braces at 0 and 37 and the dashes
// at 9, 14, 19 and 24 are skipped by the fixed offsets. The last loop reads pairs from 25 up to
// 35, so it ends just before the closing brace. Returns 1 when out was filled, 0 when it was left
// alone.
int cGaugeSoundClass::GuidFromStringA(char* text, audio::Guid* out) {
  if (!text || !out || std::strlen(text) != 38) return 0;
  out->Data1 = static_cast<audio::u32>(hex_field(text, 1, 8));
  out->Data2 = static_cast<audio::u16>(hex_field(text, 10, 4));
  out->Data3 = static_cast<audio::u16>(hex_field(text, 15, 4));
  out->Data4[0] = static_cast<audio::u8>(hex_field(text, 20, 2));
  out->Data4[1] = static_cast<audio::u8>(hex_field(text, 22, 2));
  for (int i = 0; i < 6; ++i) out->Data4[2 + i] = static_cast<audio::u8>(hex_field(text, 25 + 2 * i, 2));
  return 1;
}

// Opens the default device first and the voice device second. A failure on the default device ends
// the call with its status. On the voice device, a refused cooperative level or primary buffer is
// tolerated and the call still returns 0, while a failed creation or format is returned as an
// error. iInitialized is set only when the end is reached.
long cGaugeSoundClass::InitDirectSound() {
  Exiting = 0;
  delete[] dsCaps;
  // Element 0 belongs to the default device and element 1 to the voice device; the trailing
  // parentheses zero both, so element 1 stays zero when no voice device comes up.
  dsCaps = new audio::Caps[2]();

  const std::string path = panelaudio::device_file_path();
  const common::ProfileText file = path.empty() ? common::ProfileText() : common::ProfileText::load(path);
  void* window = audio::host_window();

  // The default device: the chosen one, else the system default.
  audio::Guid id = panelaudio::chosen_device(file, "PrimaryDevice", audio::kDefaultPlayback);
  // A repeated call replaces the device, so the old one is released before its pointer is
  // overwritten.
  release_device(g_pDefault);
  long hr = audio::create_device(&id, &g_pDefault);
  // The identifier in the file may name a device that can no longer be opened, so the system
  // default gets a second chance before the call fails.
  if (hr != 0) hr = audio::create_device(&audio::kDefaultPlayback, &g_pDefault);
  if (hr != 0) {
    g_pDefault = nullptr;
    panelaudio::ReportClassError(nullptr, hr, 10);
    return hr;
  }
  // DirectSound lets an application change the primary buffer's format only at priority level or
  // above, so this must come before set_format.
  hr = audio::set_cooperative_level(g_pDefault, window, audio::kPriorityLevel);
  if (hr != 0) {
    panelaudio::ReportClassError(nullptr, hr, 11);
    return hr;
  }
  audio::BufferDesc desc = primary_desc();
  audio::Buffer* primary = nullptr;
  for (audio::u32 attempt = 0; attempt < kPrimaryAttempts; ++attempt) {
    primary = nullptr;
    hr = audio::create_buffer(g_pDefault, &desc, &primary);
    if (primary_created(hr)) break;
    audio::sleep_ms(kPrimaryRetryMs);
  }
  if (!primary_created(hr)) {
    panelaudio::ReportClassError(nullptr, hr, 12);
    return hr;
  }
  const audio::WaveFormat format = primary_format();
  hr = audio::set_format(primary, &format);
  if (hr != 0) {
    audio::release(primary);
    panelaudio::ReportClassError(nullptr, hr, 120);
    return hr;
  }
  // DirectSound checks dwSize before it fills the structure, so it has to be set before the call.
  dsCaps[0].dwSize = sizeof(audio::Caps);
  audio::get_caps(g_pDefault, &dsCaps[0]);
  audio::release(primary);
  // The release near the end goes by this pointer. If the voice device refuses the cooperative
  // level, no new buffer is created, and an old value would be released twice.
  primary = nullptr;

  // The voice device: the chosen one, else the system default voice device.
  id = panelaudio::chosen_device(file, "VoiceDevice", audio::kDefaultVoicePlayback);
  release_device(g_pVoice);
  hr = audio::create_device(&id, &g_pVoice);
  if (hr != 0) hr = audio::create_device(&audio::kDefaultVoicePlayback, &g_pVoice);
  if (hr != 0) {
    g_pVoice = nullptr;
    iVoice = 0;
    panelaudio::ReportClassError(nullptr, hr, 13);
    return hr;
  }
  hr = audio::set_cooperative_level(g_pVoice, window, audio::kPriorityLevel);
  if (hr == 0) {
    hr = audio::create_buffer(g_pVoice, &desc, &primary);
    if (!primary_created(hr)) primary = nullptr;
  }
  // hr comes from whichever step ran last, so this one test covers both a refused cooperative
  // level and a failed primary buffer.
  if (hr != 0 && !primary_created(hr)) {
    // No usable voice device: voice requests play on the default device.
    release_device(g_pVoice);
    iVoice = 0;
  } else {
    hr = audio::set_format(primary, &format);
    if (hr != 0) {
      audio::release(primary);
      panelaudio::ReportClassError(nullptr, hr, 130);
      return hr;
    }
    // CreateBufferFromSource and IsVoiceAvailable both go by this flag together with g_pVoice.
    iVoice = 1;
    dsCaps[1].dwSize = sizeof(audio::Caps);
    audio::get_caps(g_pVoice, &dsCaps[1]);
  }
  if (primary) audio::release(primary);
  iInitialized = 1;
  return 0;
}

// Sounds go before the devices because their buffers were created on them. The loop relies on
// FreeSoundBuffer taking the instance off the head of the list; without that it would not end.
long cGaugeSoundClass::FreeDirectSound() {
  Exiting = 1;
  while (FirstInstance) FirstInstance->FreeSoundBuffer();
  release_device(g_pDefault);
  release_device(g_pVoice);
  delete[] dsCaps;
  dsCaps = nullptr;
  iInitialized = 0;
  iVoice = 0;
  return 0;
}

// Opens the devices on first use. The status of that attempt is not passed on; a failure shows
// only as the answer 0.
int cGaugeSoundClass::IsVoiceAvailable() {
  if (!iInitialized) InitDirectSound();
  return iVoice && g_pVoice && g_pVoice != g_pDefault ? 1 : 0;
}

// ---- buffers ----------------------------------------------------------------------------

// Steps after the wave is parsed: back to the start of the data, the buffer
// on the chosen device, the reference and the size recorded.
long cGaugeSoundClass::CreateBufferFromSource(const wchar_t* shown, int device, int parse_location) {
  // The rewind must come first because data_remaining below supplies the buffer size. Error boxes
  // use parse_location for this step and the next number for buffer creation: 1 and 2 for a named
  // resource, 3 and 4 for a numbered one, 5 and 6 for a file.
  long hr = wave_source_->reset_to_data();
  if (hr != 0) {
    panelaudio::ReportClassError(shown, hr, parse_location);
    return hr;
  }
  // Any device value other than 1, or a voice request without a working voice device, ends up on
  // the default device.
  const bool voice = device == 1 && iVoice && g_pVoice;
  audio::Device* target = voice ? g_pVoice : g_pDefault;
  audio::BufferDesc desc{};
  desc.dwSize = sizeof(audio::BufferDesc);
  desc.dwFlags = kSecondaryFlags;
  desc.dwBufferBytes = wave_source_->data_remaining();
  desc.lpwfxFormat = const_cast<audio::WaveFormat*>(wave_source_->format());
  audio::Buffer* created = nullptr;
  hr = target ? audio::create_buffer(target, &desc, &created) : audio::kFail;
  if (hr != 0 || !created) {
    // A zero status without a buffer must not reach the caller as success.
    if (hr == 0) hr = audio::kFail;
    panelaudio::ReportClassError(shown, hr, parse_location + 1);
    return hr;
  }
  // The members change only after creation has succeeded, so a failed call leaves them as they
  // were.
  buffer_ = created;
  device_used_ = voice ? 1 : 0;
  ++reference_count_;
  buffer_bytes_ = desc.dwBufferBytes;
  return 0;
}

// Leaves an empty buffer; FillBuffer then copies the samples. A source that already has a format
// has parsed a wave before, so a fresh one replaces it.
long cGaugeSoundClass::CreateStaticBuffer(wchar_t* path, int device) {
  if (wave_source_->has_format()) {
    delete wave_source_;
    wave_source_ = new common::WaveSource();
  }
  long hr = wave_source_->open_file(path);
  if (hr != 0) {
    panelaudio::ReportClassError(path, hr, 5);
    return hr;
  }
  return CreateBufferFromSource(path, device, 5);
}

namespace {

// Returns 0 on success, otherwise the system's code when the resource is not found or the parser's
// code when its bytes are not a usable wave.
long open_resource(common::WaveSource& source, HINSTANCE module, const wchar_t* name) {
  const void* data = nullptr;
  std::size_t size = 0;
  if (audio::u32 e = audio::find_wave_resource(module, name, &data, &size))
    return static_cast<long>(e);
  // The parser's own code tells what is wrong with the bytes; the system's
  // last error would say nothing about them (and could even read as success).
  return source.open_memory(data, size);
}

}  // namespace

long cGaugeSoundClass::CreateStaticBuffer(unsigned int id, HINSTANCE module, int device) {
  if (id == 0 || !module) {
    panelaudio::ReportNullParameter();
    return audio::kFail;
  }
  if (wave_source_->has_format()) {
    delete wave_source_;
    wave_source_ = new common::WaveSource();
  }
  // Windows takes a resource name whose value is a small integer as a numeric identifier, so this
  // pointer must not be read as text. Error boxes get the printed form instead: 31 becomes
  // "Res=0x1F".
  const wchar_t* name = reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(id));
  wchar_t shown[24];
  std::swprintf(shown, 24, L"Res=0x%X", id);
  long hr = open_resource(*wave_source_, module, name);
  if (hr != 0) {
    panelaudio::ReportClassError(shown, hr, 3);
    return hr;
  }
  return CreateBufferFromSource(shown, device, 3);
}

long cGaugeSoundClass::CreateStaticBuffer(wchar_t* name, HINSTANCE module, int device) {
  if (!name || !module) {
    panelaudio::ReportNullParameter();
    return audio::kFail;
  }
  if (wave_source_->has_format()) {
    delete wave_source_;
    wave_source_ = new common::WaveSource();
  }
  long hr = open_resource(*wave_source_, module, name);
  if (hr != 0) {
    panelaudio::ReportClassError(name, hr, 1);
    return hr;
  }
  return CreateBufferFromSource(name, device, 1);
}

// Needs the buffer and the rewound source that CreateBufferFromSource leaves. The samples go
// through a temporary block, so the device buffer is locked only for the copy and not during the
// read. Each exit after the allocation frees the block.
long cGaugeSoundClass::FillBuffer() {
  if (!buffer_) return audio::kFail;
  const audio::u32 size = wave_source_->data_remaining();
  auto* block = new (std::nothrow) std::uint8_t[size ? size : 1];
  if (!block) {
    panelaudio::ReportClassError(nullptr, audio::kOutOfMemory, 7);
    return audio::kOutOfMemory;
  }
  audio::u32 got = 0;
  long hr = wave_source_->read_data(block, size, &got);
  if (hr != 0) {
    delete[] block;
    panelaudio::ReportClassError(nullptr, hr, 8);
    return hr;
  }
  // Rewinds so that a later call finds the whole data again.
  wave_source_->reset_to_data();
  void* first = nullptr;
  void* second = nullptr;
  audio::u32 first_bytes = 0, second_bytes = 0;
  // Locking the whole buffer from offset 0 cannot wrap round its end, so all of it arrives in the
  // first part.
  hr = audio::lock(buffer_, 0, buffer_bytes_, &first, &first_bytes, &second, &second_bytes, 0);
  if (hr != 0) {
    delete[] block;
    panelaudio::ReportClassError(nullptr, hr, 9);
    return hr;
  }
  // Takes the smallest of buffer size, locked size and bytes read: with 1000, 1000 and 900, it
  // copies 900 and stays inside both blocks.
  audio::u32 n = buffer_bytes_;
  if (n > first_bytes) n = first_bytes;
  if (n > got) n = got;
  std::memcpy(first, block, n);
  audio::unlock(buffer_, first, first_bytes, second, second_bytes);
  delete[] block;
  return 0;
}
