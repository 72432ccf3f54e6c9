// panelaudio.gau bound by name, as a gauge module built with the Microsoft
// compiler binds it: decorated names, thiscall members, cdecl statics.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

namespace {

// Declared but never defined: the test handles sounds only as pointers and depends on no class
// layout. The members below take the object as an explicit first argument, which __thiscall passes
// in a register as the compiled member expects.
class Opaque;
using LoadFile = Opaque*(__cdecl*)(char*, int);
using FreeAll = long(__cdecl*)();
using PlayLoop = int(__thiscall*)(Opaque*, int);
using Status = int(__thiscall*)(Opaque*);
using SetVolume = long(__thiscall*)(Opaque*, long);
using GetVolume = long(__thiscall*)(Opaque*, long*);
using Stop = void(__thiscall*)(Opaque*, int);
using Release = Opaque*(__thiscall*)(Opaque*, int*);

template <typename F>
F bind(HMODULE m, const char* name) {
  // An unknown name gives null, which passes through the casts and is caught by the one assertion
  // after all the lookups.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

TEST(Exports, MicrosoftNamesBindTheSameMembers) {
  HMODULE m = LoadLibraryA(PANELAUDIO_MODULE);
  ASSERT_NE(m, nullptr) << GetLastError();
  auto load = bind<LoadFile>(m, "?LoadSoundFile@cGaugeSoundClass@@SAPAV1@PADH@Z");
  auto play = bind<PlayLoop>(m, "?PlayBuffer@cGaugeSoundClass@@QAEHH@Z");
  auto status = bind<Status>(m, "?GetSoundStatus@cGaugeSoundClass@@QAEHXZ");
  auto set_volume = bind<SetVolume>(m, "?SetVolume@cGaugeSoundClass@@QAEJJ@Z");
  auto get_volume = bind<GetVolume>(m, "?GetVolume@cGaugeSoundClass@@QAEJPAJ@Z");
  auto stop = bind<Stop>(m, "?StopSound@cGaugeSoundClass@@QAEXH@Z");
  auto release = bind<Release>(m, "?FreeSoundBuffer@cGaugeSoundClass@@QAEPAV1@PAH@Z");
  auto free_all = bind<FreeAll>(m, "?FreeDirectSound@cGaugeSoundClass@@SAJXZ");
  // For exported data GetProcAddress returns the variable's address, so later reads through this
  // pointer follow the module's live value.
  auto* initialized = reinterpret_cast<int*>(GetProcAddress(m, "?iInitialized@cGaugeSoundClass@@2HA"));
  auto* master = reinterpret_cast<int*>(GetProcAddress(m, "?iMasterDataCount@cGaugeSoundClass@@2HA"));
  ASSERT_TRUE(load && play && status && set_volume && get_volume && stop && release && free_all &&
              initialized && master);
  // Both name styles name one and the same code and data.
  EXPECT_EQ(reinterpret_cast<void*>(load),
            reinterpret_cast<void*>(GetProcAddress(m, "_ZN16cGaugeSoundClass13LoadSoundFileEPci")));
  EXPECT_EQ(reinterpret_cast<void*>(initialized),
            reinterpret_cast<void*>(GetProcAddress(m, "_ZN16cGaugeSoundClass12iInitializedE")));
  // Read before anything has changed it, so this is the count the module starts with.
  EXPECT_EQ(*master, 3);

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "FS98MAIN";
  RegisterClassA(&wc);
  // Created before the first load, because the devices need a host window for their cooperative
  // level. Without WS_VISIBLE it stays hidden.
  HWND host = CreateWindowExA(0, "FS98MAIN", "host", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);

  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(10));
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string path = std::string(dir) + "exports_tone_" + std::to_string(GetCurrentProcessId()) + ".wav";
  std::ofstream(path, std::ios::binary)
      .write(static_cast<const char*>(LockResource(LoadResource(nullptr, r))), SizeofResource(nullptr, r));

  Opaque* s = load(path.data(), 0);
  ASSERT_NE(s, nullptr);
  // Nothing opened the devices explicitly; the first load did it.
  EXPECT_EQ(*initialized, 1);
  EXPECT_EQ(play(s, 1), 1);
  // Playing (1) plus looping (4), as the sound was started with 1.
  EXPECT_EQ(status(s), 5);
  EXPECT_EQ(set_volume(s, -700), 0);
  long v = 0;
  EXPECT_EQ(get_volume(s, &v), 0);
  EXPECT_EQ(v, -700);
  stop(s, 1);
  EXPECT_EQ(status(s), 0);
  // The same path returns the same sound and brings its count to 2, so the release below leaves 1.
  EXPECT_EQ(load(path.data(), 0), s);
  int left = -1;
  // The result is null even though a reference remains; the number left is reported only through
  // the pointer.
  EXPECT_EQ(release(s, &left), nullptr);
  EXPECT_EQ(left, 1);
  // Closes the devices while one reference is still held, so the sound is not used after this.
  EXPECT_EQ(free_all(), 0);
  EXPECT_EQ(*initialized, 0);
  DestroyWindow(host);
  DeleteFileA(path.c_str());
  // Comes last because every bound function and both data pointers lead into the module and die
  // with it.
  FreeLibrary(m);
}

}  // namespace
