// The sound class on the real DirectSound (Wine's, over a null ALSA device).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/message_box.h"
#include "sound/panelaudio.h"
#include "../sound_class/wave_builder.h"

namespace bench {
void start_box_closer();
}

namespace {

using C = cGaugeSoundClass;

// The host's window, on which the devices set their cooperative level.
HWND host_window() {
  // The static initialiser runs once, so the window class is registered a single time and all
  // tests of the process share one window.
  static HWND w = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FS98MAIN";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "FS98MAIN", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
  }();
  return w;
}

// GetTempPathA ends its result with a backslash, so the name is appended directly. From the second
// test on the directory already exists and CreateDirectoryA fails, which does no harm.
std::string temp_dir() {
  char buf[MAX_PATH];
  GetTempPathA(MAX_PATH, buf);
  std::string d = std::string(buf) + "sound_devices_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(d.c_str(), nullptr);
  return d;
}

// Type 10 is RT_RCDATA, raw bytes in the test program's own resources. The number has to exist
// there, as the lookup is not checked; the bytes are copied into the string.
std::string resource_bytes(int id) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  HGLOBAL g = LoadResource(nullptr, r);
  return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(nullptr, r));
}

// The sound class keeps its devices and its list of sounds in static members, so tests could
// disturb each other. Setup therefore starts without a device file and with an empty box log, and
// teardown releases whatever a test left loaded.
class Devices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host_window(), nullptr);
    bench::start_box_closer();
    platform::clear_message_box_log();
    dir_ = temp_dir();
    // CreateDirectoryA makes one level at a time, so the parent has to come first.
    CreateDirectoryA((dir_ + "\\appdata").c_str(), nullptr);
    CreateDirectoryA((dir_ + "\\appdata\\nbx_sound").c_str(), nullptr);
    // Has to be set before a test first opens the devices, so that the device file is looked for
    // in the test's directory and not in the user's own settings.
    SetEnvironmentVariableA("APPDATA", (dir_ + "\\appdata").c_str());
    DeleteFileA(cfg().c_str());
    std::ofstream(wav_path(), std::ios::binary) << resource_bytes(101);
  }
  void TearDown() override {
    // Comes before the deletions because a loaded sound keeps its wave open, and on Windows the
    // name of a deleted file can linger until its last handle closes, in the way of the next
    // setup.
    C::FreeDirectSound();
    DeleteFileA(wav_path().c_str());
    DeleteFileA(cfg().c_str());
  }
  std::string cfg() { return dir_ + "\\appdata\\nbx_sound\\sound.cfg"; }
  std::string wav_path() { return dir_ + "\\tone.wav"; }
  C* load(int device = 0) {
    // The loader takes a non-const char*, so it gets a local copy that it may write to.
    std::string p = wav_path();
    return C::LoadSoundFile(p.data(), device);
  }
  std::string dir_;
};

TEST_F(Devices, OpenPlayLoopStop) {
  ASSERT_EQ(C::InitDirectSound(), 0);
  EXPECT_EQ(C::iInitialized, 1);
  EXPECT_NE(C::g_pDefault, nullptr);
  EXPECT_GT(C::GetMaxFrequency(0), C::GetMinFrequency(0));
  C* s = load();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSoundRefCount(), 1);
  EXPECT_EQ(s->PlayBuffer(1), 1);
  EXPECT_EQ(s->GetSoundStatus(), 5);
  s->StopSound(1);
  EXPECT_EQ(s->GetSoundStatus(), 0);
  EXPECT_EQ(s->PlayBuffer(0), 1);
  EXPECT_EQ(s->IsSoundPlaying(), 1);
  // The tone lasts 2 s, so that it is surely still playing when looked at
  // on a busy machine; a one-shot then ends by itself.
  for (int i = 0; i < 500 && s->IsSoundPlaying(); ++i) Sleep(20);
  EXPECT_EQ(s->IsSoundPlaying(), 0);
  EXPECT_TRUE(platform::message_box_log().empty());
}

// A loaded wave stays open for refilling, yet its author can save a new
// version over it and delete it while the sound is loaded; the sound goes on
// playing from its buffer.
TEST_F(Devices, LoadedWaveCanBeSavedAnewAndDeleted) {
  C* s = load();
  ASSERT_NE(s, nullptr);
  // Windows checks sharing both ways: this succeeds only if the loaded sound's handle lets others
  // write, and FILE_SHARE_READ is needed here because that handle reads. CREATE_ALWAYS truncates
  // the file in place.
  HANDLE h = CreateFileA(wav_path().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "saving over the wave: error " << GetLastError();
  const std::string bytes = resource_bytes(101);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  // This handle does not share deletion, so the delete below would fail while it is open.
  CloseHandle(h);
  EXPECT_TRUE(DeleteFileA(wav_path().c_str())) << "deleting the wave: error " << GetLastError();
  // The file has been rewritten and deleted by now, so a refill can only succeed through the
  // handle the sound kept open.
  EXPECT_EQ(panelaudio::ClassAccess::Restore(s), 0);
  EXPECT_EQ(s->PlayBuffer(0), 1);
  s->StopSound(1);
  EXPECT_EQ(s->FreeSoundBuffer(), nullptr);
  // The load took the only reference, so releasing it also removes the sound from the class's
  // list.
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(Devices, VolumePanFrequencyRoundTrips) {
  C* s = load();
  ASSERT_NE(s, nullptr);
  // 1 is no value the volume can have, so a getter that wrote nothing would be noticed.
  long v = 1;
  EXPECT_EQ(s->SetVolume(-2500), 0);
  EXPECT_EQ(s->GetVolume(&v), 0);
  EXPECT_EQ(v, -2500);
  // DirectSound volumes run from -10000 to 0, in hundredths of a decibel. A lower request is
  // accepted and held at the floor on the device.
  EXPECT_EQ(s->SetVolume(-12000), 0);
  EXPECT_EQ(s->GetVolume(&v), 0);
  EXPECT_EQ(v, -10000);
  // Reads the volume as it was requested, which is kept apart from the device's: -12000 here
  // against -10000 from GetVolume.
  s->GetVolumeVariable(&v);
  EXPECT_EQ(v, -12000);
  EXPECT_EQ(s->SetPan(3000), 0);
  EXPECT_EQ(s->GetPan(&v), 0);
  EXPECT_EQ(v, 3000);
  // Pan is limited to the range from -10000 to 10000 in the same way.
  EXPECT_EQ(s->SetPan(-30000), 0);
  EXPECT_EQ(s->GetPan(&v), 0);
  EXPECT_EQ(v, -10000);
  unsigned long f = 0;
  EXPECT_EQ(s->SetFrequency(11025), 0);
  EXPECT_EQ(s->GetFrequency(&f), 0);
  EXPECT_EQ(f, 11025u);
  // 0 is DSBFREQUENCY_ORIGINAL, which returns the buffer to the rate of its wave, 22050 Hz.
  EXPECT_EQ(s->SetFrequency(0), 0);
  EXPECT_EQ(s->GetFrequency(&f), 0);
  EXPECT_EQ(f, 22050u);
}

TEST_F(Devices, MuteAndUnmute) {
  C* s = load();
  ASSERT_NE(s, nullptr);
  s->SetVolume(-1500);
  C::MuteAllSounds();
  long v = 0;
  s->GetVolume(&v);
  EXPECT_EQ(v, -10000);
  // Muting lowers the device only, so the level to return to comes from the recorded volume.
  C::UnMuteAllSounds();
  s->GetVolume(&v);
  EXPECT_EQ(v, -1500);
  s->SetVolume(500);  // recorded as 500, refused by the device at unmute
  C::MuteAllSounds();
  C::UnMuteAllSounds();
  s->GetVolume(&v);
  // DirectSound accepts nothing above 0, so the buffer keeps the level that muting gave it.
  EXPECT_EQ(v, -10000);
}

TEST_F(Devices, WaveResourcesByNumberAndName) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  C* n = C::LoadSoundResource(101u, self, 0);
  ASSERT_NE(n, nullptr);
  std::wstring name = n->GetFileNameW();
  // The resource number appears in hexadecimal in the name: 101 is 0x65.
  EXPECT_NE(name.find(L".exe Res=0x65"), std::wstring::npos);
  // Loading the same resource again hands out the existing sound and raises its count; no second
  // instance is made.
  EXPECT_EQ(C::LoadSoundResource(101u, self, 0), n);
  EXPECT_EQ(n->GetSoundRefCount(), 2);
  EXPECT_EQ(n->PlayBuffer(1), 1);
  // A wide string selects the overload that looks the resource up by name, where an unsigned
  // number selects the one above.
  wchar_t engine[] = L"ENGINE";
  C* w = C::LoadSoundResource(engine, self, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(std::wstring(w->GetFileNameW()).find(L".exe ENGINE"), std::wstring::npos);
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(C::LoadSoundResource(999u, self, 0), nullptr);
  // The log was empty just before the failed load, so its single entry belongs to resource 999.
  auto log = platform::message_box_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find("Location 3"), std::string::npos) << log[0].text;
}

BOOL CALLBACK first_device(LPGUID guid, LPCSTR, LPCSTR, LPVOID context) {
  if (!guid) return TRUE;  // the primary driver entry has no identifier
  *static_cast<GUID*>(context) = *guid;
  // FALSE ends the enumeration, so the context keeps the first real device; it is left untouched
  // if there is none.
  return FALSE;
}

TEST_F(Devices, DeviceFileChoices) {
  GUID real{};
  DirectSoundEnumerateA(first_device, &real);
  // A GUID in braces takes 32 digits, 4 hyphens and 2 braces, 38 characters and a terminator.
  char text[64];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(real.Data1), real.Data2, real.Data3, real.Data4[0],
                real.Data4[1], real.Data4[2], real.Data4[3], real.Data4[4], real.Data4[5],
                real.Data4[6], real.Data4[7]);
  const std::string chosen = real.Data1 ? text : "";
  // In order: an empty file, a well-formed identifier that should match no device, one that is a
  // digit short, and the device found above. Every one of them has to end in working devices,
  // without a box.
  const std::string files[] = {
      "",
      "[DEVICE]\nPrimaryDevice={BAD00000-0001-0002-0304-05060708090A}\nVoiceDevice={BAD00000-0001-0002-0304-05060708090A}\n",
      "[DEVICE]\nPrimaryDevice={BAD00000-0001-0002-0304-05060708090}\n",
      "[DEVICE]\nPrimaryDevice=" + chosen + "\nVoiceDevice=" + chosen + "\n",
  };
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    std::ofstream(cfg()) << f;
    EXPECT_EQ(C::InitDirectSound(), 0);
    EXPECT_EQ(C::IsVoiceAvailable(), 1);
    C* s = load(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetDeviceUsed(), 1);
    EXPECT_EQ(s->PlayBuffer(0), 1);
    // Releases the sound and the devices, so that the next round opens them anew with the next
    // file in place.
    C::FreeDirectSound();
  }
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(Devices, MissingAndBrokenFilesShowTheClassBox) {
  char caption[] = "C:\\Gauges\\panelaudio.gau";
  C::SetGaugeNameString(nullptr, nullptr, caption);
  std::string missing = dir_ + "\\none.wav";
  EXPECT_EQ(C::LoadSoundFile(missing.data(), 0), nullptr);
  // Twelve bytes are enough for a RIFF header, so it is the wrong first tag that is refused and
  // not the length.
  std::ofstream(dir_ + "\\bad.wav", std::ios::binary) << "RIFX0000WAVE";
  std::string bad = dir_ + "\\bad.wav";
  EXPECT_EQ(C::LoadSoundFile(bad.data(), 0), nullptr);
  auto log = platform::message_box_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, caption);
  // 2 is the system's file-not-found code, passed through unchanged.
  EXPECT_NE(log[0].text.find("Facility 0\nError ID 2\n"), std::string::npos) << log[0].text;
  EXPECT_NE(log[0].text.find("Location 5\nFile " + missing), std::string::npos) << log[0].text;
  EXPECT_NE(log[1].text.find("Error ID 272\n"), std::string::npos) << log[1].text;
  EXPECT_NE(log[1].text.find("Full Error Code 0x110\nLocation 5"), std::string::npos) << log[1].text;
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
  DeleteFileA(bad.c_str());
  // The caption is shared by the whole class and the array is local to this test, so it is cleared
  // before the array goes away.
  C::SetGaugeNameString(nullptr, nullptr, nullptr);
}

// Waves the reader accepts beyond plain PCM, and damaged ones, on the real
// device: each damaged file gives one box with its code and location and
// leaves nothing loaded.
TEST_F(Devices, ExtensibleWavesPlayAndDamagedOnesAreRefused) {
  using namespace soundtest;
  // 4000 samples last about 0.18 s, long enough for the sound to be still playing when it is
  // checked right after the start.
  const std::string samples = pcm16(square(4000, 6000));
  // WAVE_FORMAT_EXTENSIBLE: 22 extra bytes (valid bits, channel mask, PCM sub-format).
  std::string ext = fmt_body(0xFFFE, 1, 22050, 16);
  // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format.
  put16(ext, 22);
  put16(ext, 16);
  put32(ext, 0x4);
  put32(ext, 0x00000001);
  put16(ext, 0x0000);
  put16(ext, 0x0010);
  // The length is given explicitly because the bytes include zeros, at which a plain literal would
  // end.
  ext += std::string("\x80\x00\x00\xaa\x00\x38\x9b\x71", 8);
  std::string huge_data = "data";
  put32(huge_data, 0x7FFFFFF0u);
  huge_data += "abcd";
  std::string ext_too_big = fmt_body(2, 1, 22050, 4);
  put16(ext_too_big, 4000);
  const std::string fmt = chunk("fmt ", fmt_body(1, 1, 22050, 16));
  // The uneven stereo case has 8001 bytes in frames of 4, so 2000 frames and one byte left over.
  // The wave without samples parses, so it is refused later than the damaged ones, at location 6
  // and not 5.
  const struct {
    const char* name;
    std::string bytes;
    const char* code_line;  // null: loads and plays
  } cases[] = {
      {"extensible PCM", riff(chunk("fmt ", ext) + chunk("data", samples)), nullptr},
      {"data not a whole number of frames", wave(pcm16(square(4000, 6000)) + "x", 2), nullptr},
      {"odd LIST chunk before fmt", riff(chunk("LIST", "odd") + fmt + chunk("data", samples)), nullptr},
      {"fmt of 14 bytes", riff(chunk("fmt ", fmt_body(1, 1, 22050, 16).substr(0, 14)) + chunk("data", samples)),
       "Full Error Code 0x80004005\nLocation 5\nFile "},
      {"no data chunk", riff(fmt), "Full Error Code 0x109\nLocation 5\nFile "},
      {"data past the end", riff(fmt + huge_data), "Full Error Code 0x80004005\nLocation 5\nFile "},
      {"extra size past its chunk", riff(chunk("fmt ", ext_too_big) + chunk("data", samples)),
       "Full Error Code 0x80004005\nLocation 5\nFile "},
      {"no samples", wave(""), "\nLocation 6\nFile"},
  };
  const std::string path = dir_ + "\\case.wav";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty log, or the count of one box below would include those of earlier
    // cases.
    platform::clear_message_box_log();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string p = path;
    C* s = C::LoadSoundFile(p.data(), 0);
    auto log = platform::message_box_log();
    if (!c.code_line) {
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(s->PlayBuffer(0), 1);
      EXPECT_EQ(s->IsSoundPlaying(), 1);
      // Released within the loop so that the check for an empty list holds after good waves as
      // well as refused ones.
      s->FreeSoundBuffer();
    } else {
      EXPECT_EQ(s, nullptr);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].text.find(c.code_line), std::string::npos) << log[0].text;
    }
    EXPECT_EQ(C::GetFirstInstance(), nullptr);
  }
  DeleteFileA(path.c_str());
}

// A slot count no memory can hold leaves new instances without slots; the
// load itself still works (and nothing is thrown into the caller).
TEST_F(Devices, UnreasonableSlotCountGivesInstancesWithoutSlots) {
  C::SetMasterUserDataCount(0x7FFFFFFF);
  C* s = load();
  // Put back right after the load and before any assertion can leave the test, since the count is
  // static and later sounds would take it. 3 is the value the class starts with.
  C::SetMasterUserDataCount(3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetUserDataCount(), 0);
  // With no slots, index 0 is already out of range: both calls return 0 and the 5 stays as it was.
  long v = 5;
  EXPECT_EQ(s->SetUserData(0, 1), 0);
  EXPECT_EQ(s->GetUserData(0, &v), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(s->PlayBuffer(0), 1);
}

}  // namespace
