#pragma once
// The audio seam: playback devices and their static buffers, with
// DirectSound's calls, result codes and records. On Windows the types are
// DirectSound's own (so the sound class exports the very types a caller of
// the class expects) and every call passes DirectSound's result through
// unchanged. Natively the same calls go to abstract device and buffer objects:
// the headless software mixer, or a fake that a test installs.
//
// Also here: the few system services that wave loading needs (files opened
// for reading by wide path, wave resources of a module, the module's file
// name, the per-user folder, sleeping, the host's window, code-page texts).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#else
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
#endif

namespace platform::audio {

using Result = std::int32_t;
using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kFail = static_cast<Result>(0x80004005);          // E_FAIL
inline constexpr Result kOutOfMemory = static_cast<Result>(0x8007000E);   // E_OUTOFMEMORY
inline constexpr Result kInvalidParam = static_cast<Result>(0x80070057);  // E_INVALIDARG
inline constexpr Result kNoVirtualization = 0x0878000A;
inline constexpr Result kAllocated = static_cast<Result>(0x8878000A);
inline constexpr Result kControlUnavail = static_cast<Result>(0x8878001E);
inline constexpr Result kInvalidCall = static_cast<Result>(0x88780032);
inline constexpr Result kPrioLevelNeeded = static_cast<Result>(0x88780046);
inline constexpr Result kBadFormat = static_cast<Result>(0x88780064);
inline constexpr Result kNoDriver = static_cast<Result>(0x88780078);
inline constexpr Result kBufferLost = static_cast<Result>(0x88780096);

// Buffer-description flags and status bits, as DirectSound numbers them.
inline constexpr u32 kPrimaryBuffer = 0x1;
inline constexpr u32 kCtrlFrequency = 0x20;
inline constexpr u32 kCtrlPan = 0x40;
inline constexpr u32 kCtrlVolume = 0x80;
inline constexpr u32 kLocSoftware = 0x8;
inline constexpr u32 kStatusPlaying = 0x1;
inline constexpr u32 kStatusBufferLost = 0x2;
inline constexpr u32 kStatusLooping = 0x4;
inline constexpr u32 kPlayLooping = 0x1;
inline constexpr u32 kPriorityLevel = 2;

#if defined(_WIN32)
using Guid = ::GUID;
using WaveFormat = ::WAVEFORMATEX;
using BufferDesc = ::DSBUFFERDESC;
using Caps = ::DSCAPS;
using Device = ::IDirectSound;
using Buffer = ::IDirectSoundBuffer;
#else
struct Guid {
  u32 Data1;
  u16 Data2;
  u16 Data3;
  u8 Data4[8];
};

#pragma pack(push, 2)
struct WaveFormat {
  u16 wFormatTag;
  u16 nChannels;
  u32 nSamplesPerSec;
  u32 nAvgBytesPerSec;
  u16 nBlockAlign;
  u16 wBitsPerSample;
  u16 cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

struct BufferDesc {
  u32 dwSize;
  u32 dwFlags;
  u32 dwBufferBytes;
  u32 dwReserved;
  WaveFormat* lpwfxFormat;
  Guid guid3DAlgorithm;
};

// The 96-byte capability record.
struct Caps {
  u32 dwSize;
  u32 dwFlags;
  u32 dwMinSecondarySampleRate;
  u32 dwMaxSecondarySampleRate;
  u32 dwPrimaryBuffers;
  u32 hardware[16];
  u32 dwPlayCpuOverheadSwBuffers;
  u32 dwReserved1;
  u32 dwReserved2;
};
static_assert(sizeof(Caps) == 96);

class Buffer {
 public:
  virtual u32 release() = 0;
  virtual Result get_status(u32* status) = 0;
  virtual Result play(u32 reserved, u32 priority, u32 flags) = 0;
  virtual Result stop() = 0;
  virtual Result set_position(u32 position) = 0;
  virtual Result get_position(u32* play, u32* write) = 0;
  virtual Result set_volume(std::int32_t volume) = 0;
  virtual Result get_volume(std::int32_t* volume) = 0;
  virtual Result set_pan(std::int32_t pan) = 0;
  virtual Result get_pan(std::int32_t* pan) = 0;
  virtual Result set_frequency(u32 frequency) = 0;
  virtual Result get_frequency(u32* frequency) = 0;
  virtual Result set_format(const WaveFormat* format) = 0;
  virtual Result lock(u32 offset, u32 bytes, void** first, u32* first_bytes, void** second,
                      u32* second_bytes, u32 flags) = 0;
  virtual Result unlock(void* first, u32 first_bytes, void* second, u32 second_bytes) = 0;
  virtual Result restore() = 0;

 protected:
  virtual ~Buffer() = default;
};

class Device {
 public:
  virtual u32 release() = 0;
  virtual Result set_cooperative_level(void* window, u32 level) = 0;
  virtual Result create_buffer(const BufferDesc* desc, Buffer** out) = 0;
  virtual Result get_caps(Caps* caps) = 0;

 protected:
  virtual ~Device() = default;
};

// Replaces device creation (tests' fake devices); null restores the mixer.
using DeviceFactory = Result (*)(const Guid* id, Device** out);
void set_device_factory(DeviceFactory factory);
#endif

// The system's default playback and default voice playback identifiers.
inline constexpr Guid kDefaultPlayback = {0xDEF00000, 0x9C6D, 0x47ED,
                                          {0xAA, 0xF1, 0x4D, 0xDA, 0x8F, 0x2B, 0x5C, 0x03}};
inline constexpr Guid kDefaultVoicePlayback = {0xDEF00002, 0x9C6D, 0x47ED,
                                               {0xAA, 0xF1, 0x4D, 0xDA, 0x8F, 0x2B, 0x5C, 0x03}};

// ---- devices and buffers --------------------------------------------------
Result create_device(const Guid* id, Device** out);
u32 release(Device* device);
Result set_cooperative_level(Device* device, void* window, u32 level);
Result create_buffer(Device* device, const BufferDesc* desc, Buffer** out);
Result get_caps(Device* device, Caps* caps);

u32 release(Buffer* buffer);
Result get_status(Buffer* buffer, u32* status);
Result play(Buffer* buffer, u32 reserved, u32 priority, u32 flags);
Result stop(Buffer* buffer);
Result set_position(Buffer* buffer, u32 position);
Result get_position(Buffer* buffer, u32* play, u32* write);
Result set_volume(Buffer* buffer, std::int32_t volume);
Result get_volume(Buffer* buffer, std::int32_t* volume);
Result set_pan(Buffer* buffer, std::int32_t pan);
Result get_pan(Buffer* buffer, std::int32_t* pan);
Result set_frequency(Buffer* buffer, u32 frequency);
Result get_frequency(Buffer* buffer, u32* frequency);
Result set_format(Buffer* buffer, const WaveFormat* format);
Result lock(Buffer* buffer, u32 offset, u32 bytes, void** first, u32* first_bytes, void** second,
            u32* second_bytes, u32 flags);
Result unlock(Buffer* buffer, void* first, u32 first_bytes, void* second, u32 second_bytes);
Result restore(Buffer* buffer);

// The host's main window (class "FS98MAIN"), or null.
void* host_window();

// ---- files and resources for the wave reader ---------------------------------
struct File;  // an open file, read by offset

// The system error of a failed existence check (0 when the file exists).
u32 check_file_exists(const wchar_t* path);
// Opens for reading, leaving others free to write, replace or delete the
// file meanwhile; null and the system error when it fails.
File* open_file(const wchar_t* path, u32* error);
// The size the file has now (it may have been rewritten since it was opened).
std::uint64_t file_size(File* file);
// Reads up to `bytes` at `offset` (fewer at the end of the file); false on a
// read error.
bool read_file_at(File* file, std::uint64_t offset, void* out, u32 bytes, u32* got);
void close_file(File* file);

// A wave resource (type 10) of a module: by number when `name` is a small
// integer (below 0x10000), else by name. The bytes stay valid while the
// module is loaded. 0, or the system error.
u32 find_wave_resource(HINSTANCE module, const wchar_t* name, const void** data,
                       std::size_t* size);
#if !defined(_WIN32)
// Natively modules carry no resources: tests register them per handle.
void register_wave_resource(HINSTANCE module, const wchar_t* name, std::string bytes);
void register_module_file(HINSTANCE module, const std::wstring& path);
void clear_registrations();
#endif

// The module's file path; false when it cannot be read.
bool module_file_name(HINSTANCE module, std::wstring& path);

// ---- small system services -------------------------------------------------
void sleep_ms(u32 ms);
u32 last_error();
// Texts in the system code page and wide texts.
std::wstring to_wide(const char* text);
std::string to_narrow(const wchar_t* text);

#if !defined(_WIN32)
// The headless platform does not block: sleeps are counted, not slept.
std::uint64_t slept_ms();

// The headless software mixer: every playing buffer of every device, mixed
// into 22050 Hz 16-bit stereo on a virtual clock. The clock follows a time
// source (the stand-in host's) whenever the mixer is used, or moves by
// advance_ms. The state is one per process, so buffers created inside
// module files are heard by the host.
namespace mixer {
inline constexpr u32 kRate = 22050;
using TimeSource = double (*)();
void set_time_source(TimeSource source);
void advance_ms(double ms);
double now_ms();
// Catches up with the time source.
void sync();
// Writes the mix from now on to a WAV file (empty path: stop writing).
bool set_output_file(const std::string& path);
// Interleaved left/right samples mixed since the last clear (the first
// minutes only).
std::vector<std::int16_t> output();
void clear_output();
// Marks every secondary buffer lost; the next `count` restores are refused.
void lose_buffers(int refused_restores = 0);
void add_device(const Guid& id);
std::size_t buffer_count();
// Forgets devices added, buffers, output and the clock (between tests).
void reset();
}  // namespace mixer
#endif

}  // namespace platform::audio
