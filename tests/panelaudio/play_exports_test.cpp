// The four play and stop functions of panelaudio.gau bound by their export
// names, as another gauge module binds them at run time, over Wine's
// DirectSound.
#include <gtest/gtest.h>

#include "common/riff_wave.h"
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace bench {
void start_box_closer();
}

namespace {

class Opaque;
using Play = int(__stdcall*)(char*, char*, int);
using StopByLabel = void(__stdcall*)(char*);
using Terminate = void(__stdcall*)();
using Find = Opaque*(__cdecl*)(const char*);
using Status = int(__thiscall*)(Opaque*);
using RefCount = int(__thiscall*)(Opaque*);
using FreeAll = long(__cdecl*)();

template <typename F>
F bind(HMODULE m, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// A 16-bit mono sine of one second: long enough to be playing when looked at.
std::string write_tone(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".wav";
  const std::uint32_t rate = 22050, samples = rate;
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
  std::ofstream o(path, std::ios::binary);
  o << common::pcm_wave_header(1, rate, 16, samples * 2);
  o.write(reinterpret_cast<char*>(pcm.data()), samples * 2);
  return path;
}

struct Bound {
  HMODULE m = LoadLibraryA(PANELAUDIO_MODULE);
  Play play = bind<Play>(m, "_GaugePlaySound@12");
  StopByLabel stop = bind<StopByLabel>(m, "_GaugeStopSound@4");
  Terminate terminate = bind<Terminate>(m, "_TerminateSounds@0");
  Find find = bind<Find>(m, "?fnGetIDFromGSSoundLabel@@YAPAVcGaugeSoundClass@@PBD@Z");
  Find find_mingw = bind<Find>(m, "_Z23fnGetIDFromGSSoundLabelPKc");
  Status status = bind<Status>(m, "?GetSoundStatus@cGaugeSoundClass@@QAEHXZ");
  RefCount refs = bind<RefCount>(m, "?GetSoundRefCount@cGaugeSoundClass@@QAEHXZ");
  FreeAll free_all = bind<FreeAll>(m, "?FreeDirectSound@cGaugeSoundClass@@SAJXZ");
  ~Bound() {
    if (free_all) free_all();
    if (m) FreeLibrary(m);
  }
};

class PlayExports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(b.m, nullptr) << GetLastError();
    ASSERT_TRUE(b.play && b.stop && b.terminate && b.find && b.find_mingw && b.status && b.refs);
    // The devices need a top-level window of the host's class.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FS98MAIN";
    RegisterClassA(&wc);
    host = CreateWindowExA(0, "FS98MAIN", "host", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                           nullptr);
    path = write_tone("play_exports_");
  }
  void TearDown() override {
    DestroyWindow(host);
    DeleteFileA(path.c_str());
  }
  Bound b;
  HWND host = nullptr;
  std::string path;
};

TEST_F(PlayExports, PlayFindStopByLabelAddress) {
  char p1[] = "engine", p2[] = "engine";
  // Both name styles of the lookup are one function.
  EXPECT_EQ(reinterpret_cast<void*>(b.find), reinterpret_cast<void*>(b.find_mingw));
  // Before any sound gauge exists the first play opens the devices itself.
  ASSERT_EQ(b.play(path.data(), p1, 1), 0);
  Opaque* s = b.find(p1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(b.status(s), 5);  // playing and looping
  // The same wave again under another label: one instance, two references,
  // and only the latest label finds it.
  ASSERT_EQ(b.play(path.data(), p2, 1), 0);
  EXPECT_EQ(b.find(p2), s);
  EXPECT_EQ(b.find(p1), nullptr);
  EXPECT_EQ(b.refs(s), 2);
  // Labels are addresses: the stale one stops nothing.
  b.stop(p1);
  EXPECT_EQ(b.status(s), 5);
  b.stop(p2);
  EXPECT_EQ(b.status(s), 0);
  // Once, not looping; then TerminateSounds stops it.
  ASSERT_EQ(b.play(path.data(), p2, 0), 0);
  EXPECT_EQ(b.status(s), 1);
  b.terminate();
  EXPECT_EQ(b.status(s), 0);
  EXPECT_EQ(b.find(p2), s);  // nothing was released
}

TEST_F(PlayExports, MissingWaveFailsWithoutStoringTheLabel) {
  // The class's error box would wait for a click; the closer presses OK and
  // logs it.
  bench::start_box_closer();
  platform::clear_message_box_log();
  char label[] = "gone";
  std::string missing = path + ".missing.wav";
  EXPECT_NE(b.play(missing.data(), label, 0), 0);
  EXPECT_EQ(b.find(label), nullptr);
  b.stop(label);  // nothing to stop: no effect, no crash
  const auto log = platform::message_box_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find("Location 5"), std::string::npos) << log[0].text;
  EXPECT_NE(log[0].text.find(missing), std::string::npos) << log[0].text;
}

}  // namespace
