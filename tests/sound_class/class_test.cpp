// cGaugeSoundClass over the scripted device: the list, find-or-load, release,
// settings, muting, lost buffers, devices and the device file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/riff_wave.h"
#include "fake_device.h"
#include "platform/message_box.h"
#include "sound/panelaudio.h"
#include "sound_errors.h"
#include "wave_builder.h"

namespace {

using namespace soundtest;
using C = cGaugeSoundClass;
namespace fs = std::filesystem;

// These tests drive the sound class against a scripted device. A test puts the results it wants
// into world(), calls the class, then checks the fake's buffers and counters and the log of
// message boxes. The class keeps its list, devices and captions in statics, so SetUp puts the
// shared state back to a known start and TearDown frees the devices and checks that none is left
// alive. Loading a sound opens the devices when needed, so anything scripted about them must be in
// place before the first load.
class SoundClass : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_world();
    install_fake();
    platform::clear_message_box_log();
    // The process id keeps test processes running side by side apart; the removal below clears
    // what an earlier run with the same id left.
    dir_ = fs::temp_directory_path() / ("sound_class_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "appdata");
    ::setenv("APPDATA", (dir_ / "appdata").c_str(), 1);
    // Captions outlive a test. With all three names null the caption is empty, and error boxes
    // then carry the class's own name, as BadWavesFailWithTheirCodesAtTheirLocations expects.
    C::SetGaugeNameString(nullptr, nullptr, nullptr);
    // An instance takes its slot count when it is created, so this must come before any load.
    C::SetMasterUserDataCount(3);
    tone_ = wave(pcm16(square(2000, 8000)));
    write("a.wav", tone_);
    write("b.wav", wave(pcm16(square(1000, 4000))));
  }
  void TearDown() override {
    // The devices go first: the two counts below turn a leaked device or buffer into a failure of
    // whichever test caused it.
    C::FreeDirectSound();
    EXPECT_EQ(world().devices_alive, 0);
    EXPECT_EQ(world().buffers_alive, 0);
    audio::set_device_factory(nullptr);
    audio::clear_registrations();
    fs::remove_all(dir_);
  }
  // The stream is a temporary, closed at the end of the statement, so the whole file is written
  // before a load opens it.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string path(const std::string& name) { return (dir_ / name).string(); }
  // SetUp leaves appdata empty, so a test that does not call this runs without a device file.
  void device_file(const std::string& text) {
    fs::create_directories(dir_ / "appdata" / "nbx_sound");
    std::ofstream(dir_ / "appdata" / "nbx_sound" / "sound.cfg") << text;
  }
  // The text passed in dies on return, so tests that read the file name later also show that the
  // instance holds its own copy.
  C* load(const std::string& name, int device = 0) {
    std::string p = path(name);
    return C::LoadSoundFile(p.data(), device);
  }
  // Sound buffers are numbered in the order they were created, so 0 belongs to the first sound
  // loaded; `at` throws when there is no such buffer.
  FakeBuffer* buffer_of(std::size_t i) { return world().buffers.at(i); }
  std::vector<platform::BoxRecord> boxes() { return platform::message_box_log(); }

  fs::path dir_;
  std::string tone_;
};

TEST_F(SoundClass, SamePathInAnyCaseIsOneInstanceUntilTheLastRelease) {
  C* a = load("a.wav");
  ASSERT_NE(a, nullptr);
  // On a case-sensitive file system there is no A.WAV, so this load can succeed only by finding
  // the instance already in the list.
  std::string upper = (dir_ / "A.WAV").string();
  C* again = C::LoadSoundFile(upper.data(), 0);
  EXPECT_EQ(again, a);
  EXPECT_EQ(a->GetSoundRefCount(), 2);
  EXPECT_STREQ(a->GetFileNameA(), path("a.wav").c_str());
  EXPECT_EQ(audio::to_narrow(a->GetFileNameW()), path("a.wav"));
  // The buffer holds exactly the wave's samples.
  const std::string samples = pcm16(square(2000, 8000));
  ASSERT_EQ(world().buffers.size(), 1u);
  EXPECT_EQ(std::string(buffer_of(0)->data.begin(), buffer_of(0)->data.end()), samples);

  // Starting at -1 shows that the call wrote the count. The first release takes it from 2 to 1 and
  // keeps the instance; the second destroys it, and from then on `a` serves only as an address to
  // look up.
  int left = -1;
  EXPECT_EQ(a->FreeSoundBuffer(&left), nullptr);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(C::IsPointerValid(a), 1);
  a->FreeSoundBuffer();
  EXPECT_EQ(C::IsPointerValid(a), 0);
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
  EXPECT_EQ(C::GetLastInstance(), nullptr);
  EXPECT_EQ(world().buffers_alive, 0);
}

TEST_F(SoundClass, ListLinksFollowLoadsAndReleases) {
  write("c.wav", tone_);
  C* a = load("a.wav");
  C* b = load("b.wav");
  C* c = load("c.wav");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(C::GetFirstInstance(), a);
  EXPECT_EQ(C::GetLastInstance(), c);
  EXPECT_EQ(a->GetNextInstance(), b);
  EXPECT_EQ(c->GetPreviousInstance(), b);
  // The middle instance goes first, which must join a and c directly; then the head goes, which
  // must move the first link to c and clear its back link.
  b->FreeSoundBuffer();
  EXPECT_EQ(a->GetNextInstance(), c);
  EXPECT_EQ(c->GetPreviousInstance(), a);
  a->FreeSoundBuffer();
  EXPECT_EQ(C::GetFirstInstance(), c);
  EXPECT_EQ(c->GetPreviousInstance(), nullptr);
  EXPECT_EQ(C::IsPointerValid(nullptr), 0);
}

TEST_F(SoundClass, ExitingDestroysOnFirstRelease) {
  C* a = load("a.wav");
  load("a.wav");
  ASSERT_EQ(a->GetSoundRefCount(), 2);
  // Two references are held, yet once the class is exiting a single release destroys the instance.
  C::SetExit();
  a->FreeSoundBuffer();
  EXPECT_EQ(C::IsPointerValid(a), 0);
}

TEST_F(SoundClass, VolumeIsClampedForTheBufferButRecordedAsGiven) {
  C* a = load("a.wav");
  long v = 0;
  // DirectSound takes volumes from -10000 to 0. The buffer gets -12000 as -10000 and 500 as 0,
  // while GetVolumeVariable returns the number the caller gave.
  EXPECT_EQ(a->SetVolume(-12000), 0);
  EXPECT_EQ(buffer_of(0)->volume, -10000);
  a->GetVolumeVariable(&v);
  EXPECT_EQ(v, -12000);
  EXPECT_EQ(a->SetVolume(500), 0);
  EXPECT_EQ(buffer_of(0)->volume, 0);
  a->GetVolumeVariable(&v);
  EXPECT_EQ(v, 500);
  a->SetVolume(-2500);
  a->GetVolume(&v);
  EXPECT_EQ(v, -2500);
  EXPECT_EQ(a->SetPan(-20000), 0);
  a->GetPan(&v);
  EXPECT_EQ(v, -10000);
}

TEST_F(SoundClass, PlayWithOutOfRangeVolumeKeepsItAndStillStarts) {
  C* a = load("a.wav");
  a->SetVolume(-3000);
  a->SetPan(2000);
  // Unlike SetVolume, PlayBuffer does not clamp: 20000 is ignored and -3000 stays. The pan of 0 is
  // in range and replaces 2000.
  EXPECT_EQ(a->PlayBuffer(1, 20000, 0), 1);
  long v = 0;
  a->GetVolumeVariable(&v);
  EXPECT_EQ(v, -3000);
  EXPECT_EQ(buffer_of(0)->volume, -3000);
  EXPECT_EQ(buffer_of(0)->pan, 0);
  // The status is 5 for a looping sound; one played once reports 1, as in StaticPlayForms.
  EXPECT_EQ(a->GetSoundStatus(), 5);
  EXPECT_EQ(a->IsSoundPlaying(), 1);
  EXPECT_EQ(buffer_of(0)->play_flags.back(), 1u);

  // A position other than 0 is needed to tell the two stops apart: StopSound(0) leaves it at 100,
  // StopSound(1) rewinds to 0.
  buffer_of(0)->position = 100;
  a->StopSound(0);
  EXPECT_EQ(buffer_of(0)->position, 100u);
  EXPECT_EQ(a->GetSoundStatus(), 0);
  a->StopSound(1);
  EXPECT_EQ(buffer_of(0)->position, 0u);
}

TEST_F(SoundClass, FrequencyFollowsTheUsedDevicesRates) {
  // These limits have to be set before the load, which opens the devices.
  world().min_rate = 1000;
  world().max_rate = 50000;
  C* a = load("a.wav");
  // Zero is not raised to the minimum: it reaches the buffer as 0, which DirectSound takes as the
  // wave's own rate, and GetFrequency then answers 22050. A frequency of 1 is raised to the
  // minimum and 900000 lowered to the maximum.
  EXPECT_EQ(a->SetFrequency(0), 0);
  EXPECT_EQ(buffer_of(0)->frequency, 0u);
  unsigned long f = 0;
  a->GetFrequency(&f);
  EXPECT_EQ(f, 22050u);
  a->SetFrequency(1);
  EXPECT_EQ(buffer_of(0)->frequency, a->GetMinFrequency());
  a->SetFrequency(900000);
  EXPECT_EQ(buffer_of(0)->frequency, a->GetMaxFrequency());
  // Device 0 is DEF00000 and device 1 DEF00002: the fake tells them apart.
  EXPECT_EQ(C::GetMinFrequency(0), 1000u);
  // Device 1 answers 2 above the scripted limits, 1002 for 1000 and 50002 for 50000, so a mix-up
  // of the two devices would show. A device index outside 0 and 1 gives 0.
  EXPECT_EQ(C::GetMinFrequency(1), 1002u);
  EXPECT_EQ(C::GetMaxFrequency(1), 50002u);
  EXPECT_EQ(C::GetMinFrequency(2), 0u);
  EXPECT_EQ(C::GetMaxFrequency(-1), 0u);
}

TEST_F(SoundClass, UserDataSlotsComeFromTheMasterCountAtCreation) {
  C* a = load("a.wav");
  long v = 0;
  EXPECT_EQ(a->GetUserDataCount(), 3);
  // Three slots are numbered 0 to 2, so 3 and -1 are refused with 0.
  EXPECT_EQ(a->SetUserData(3, 7), 0);
  EXPECT_EQ(a->SetUserData(-1, 7), 0);
  EXPECT_EQ(a->SetUserData(2, 7), 1);
  EXPECT_EQ(a->GetUserData(2, &v), 1);
  EXPECT_EQ(v, 7);
  // A slot that was never set reads as 0; v still holds 7 from the call before, so the 0 must have
  // been written.
  EXPECT_EQ(a->GetUserData(1, &v), 1);
  EXPECT_EQ(v, 0);
  // Counts of zero or less are ignored and leave 3 in force. The later change to 5 reaches only
  // new instances: b accepts slot 3 and a still refuses it.
  C::SetMasterUserDataCount(0);
  C::SetMasterUserDataCount(-4);
  EXPECT_EQ(C::GetMasterUserDataCount(), 3);
  C::SetMasterUserDataCount(5);
  C* b = load("b.wav");
  EXPECT_EQ(b->SetUserData(3, 7), 1);
  EXPECT_EQ(a->SetUserData(3, 7), 0);
}

TEST_F(SoundClass, LabelAndDeleteStatusAreKeptAsGiven) {
  C* a = load("a.wav");
  const char* label = "engine";
  EXPECT_EQ(a->GetGSSoundID(), 0u);
  // What is kept is the address of the label as a number, not its text.
  a->SetGSSoundID(label);
  EXPECT_EQ(a->GetGSSoundID(), static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(label)));
  EXPECT_EQ(a->GetDeleteStatus(), 0);
  std::string p = path("b.wav");
  // A sound started this way is marked for deletion, unlike one that was loaded and has status 0.
  EXPECT_EQ(C::PlayBufferOnce(p.data(), 0), 1);
  C* b = C::GetLastInstance();
  EXPECT_EQ(b->GetDeleteStatus(), 1);
  EXPECT_EQ(b->GetSoundStatus(), 1);
}

TEST_F(SoundClass, UnmuteHandsBackTheRecordedVolumeUnclamped) {
  C* a = load("a.wav");
  C* b = load("b.wav");
  a->SetVolume(-2000);
  b->SetVolume(-12000);
  // Muting lowers the buffers to -10000 but leaves the recorded volumes alone, which is what
  // unmuting goes back to.
  C::MuteAllSounds();
  EXPECT_EQ(C::GetMutingStatus(), 1);
  EXPECT_EQ(buffer_of(0)->volume, -10000);
  EXPECT_EQ(buffer_of(1)->volume, -10000);
  long v = 0;
  a->GetVolumeVariable(&v);
  EXPECT_EQ(v, -2000);
  C::UnMuteAllSounds();
  EXPECT_EQ(C::GetMutingStatus(), 0);
  EXPECT_EQ(buffer_of(0)->volume, -2000);
  // -12000 goes to the device unclamped and is refused: b stays muted.
  EXPECT_EQ(buffer_of(1)->volume, -10000);
}

TEST_F(SoundClass, StaticPlayForms) {
  std::string p = path("a.wav");
  C* a = C::PlayBuffer(p.data(), 0, 1, -600, 300);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(buffer_of(0)->volume, -600);
  EXPECT_EQ(buffer_of(0)->pan, 300);
  EXPECT_EQ(a->GetSoundStatus(), 5);
  // The wide form is called without volume and pan, so their defaults apply; not looping, it
  // reports status 1.
  std::wstring w = audio::to_wide(path("b.wav").c_str());
  C* b = C::PlayBuffer(w.data(), 0, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSoundStatus(), 1);
  std::string missing = path("none.wav");
  EXPECT_EQ(C::PlayBuffer(missing.data(), 0, 0), nullptr);
  EXPECT_EQ(C::PlayBufferOnce(missing.data(), 0), 0);
}

TEST_F(SoundClass, LostBufferIsRestoredAndRefilledBeforeStarting) {
  C* a = load("a.wav");
  FakeBuffer* b = buffer_of(0);
  b->lost = true;
  // The samples are wiped as well, so the comparison below holds only if the buffer was refilled
  // from the file and not merely restored.
  std::fill(b->data.begin(), b->data.end(), std::uint8_t{0});
  // Two scripted failures and then success make three calls. Only the two failures are followed by
  // a wait, 10 ms each, hence 20 ms in all.
  world().restores = {audio::kBufferLost, audio::kBufferLost};
  const auto slept = audio::slept_ms();
  EXPECT_EQ(a->PlayBuffer(0), 1);
  EXPECT_EQ(world().restore_calls, 3);
  EXPECT_EQ(audio::slept_ms() - slept, 20u);
  EXPECT_EQ(std::string(b->data.begin(), b->data.end()), pcm16(square(2000, 8000)));
  EXPECT_EQ(panelaudio::ClassAccess::Restore(a), 0);
}

// A loaded wave stays open for refilling, and its author may save a new
// version of it or delete it meanwhile: a lost buffer is then refilled from
// what the file holds, checked as at the first load; what cannot be read is
// reported once (location 8, reading the wave data) and nothing breaks.
TEST_F(SoundClass, RefillAfterTheFileWasRewrittenReadsWhatItHoldsNow) {
  const std::string old_samples = pcm16(square(2000, 8000));
  const std::string same_size = pcm16(square(2000, 3000));
  const std::string longer = pcm16(square(5000, 5000));
  const std::string shorter = pcm16(square(500, 2000));
  struct Case {
    const char* name;
    std::string bytes;  // the new content; empty: the file is only deleted
    std::string heard;  // the start of the buffer after the refill
    bool fails;
  };
  // The buffer keeps the size it got at the first load, so a longer wave is cut to that size, and
  // of a shorter one only the start is compared.
  const Case cases[] = {
      {"deleted only", "", old_samples, false},
      {"new samples", wave(same_size), same_size, false},
      {"longer", wave(longer), longer.substr(0, old_samples.size()), false},
      {"shorter", wave(shorter), shorter, false},
      {"emptied", std::string(), "", true},
      {"not a wave any more", std::string(5000, 'x'), "", true},
      {"header only", wave(same_size).substr(0, 60), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("a.wav", tone_);
    C* a = load("a.wav");
    ASSERT_NE(a, nullptr);
    // Each round loads a new instance, so its buffer is the last one created.
    FakeBuffer* b = world().buffers.back();
    platform::clear_message_box_log();
    // An empty text means two things here: with `fails` set the file is truncated, otherwise it is
    // left as it was. The name is then removed in every case, so only the file the instance
    // already holds open can supply the samples.
    if (c.fails || !c.bytes.empty()) write("a.wav", c.bytes);
    fs::remove(dir_ / "a.wav");
    b->lost = true;
    std::fill(b->data.begin(), b->data.end(), std::uint8_t{0});
    const long restored = panelaudio::ClassAccess::Restore(a);
    if (c.fails) {
      EXPECT_NE(restored, 0);
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_NE(boxes()[0].text.find("\nLocation 8"), std::string::npos) << boxes()[0].text;
    } else {
      EXPECT_EQ(restored, 0);
      EXPECT_TRUE(boxes().empty());
      ASSERT_GE(b->data.size(), c.heard.size());
      EXPECT_EQ(std::memcmp(b->data.data(), c.heard.data(), c.heard.size()), 0)
          << "the buffer does not start with the file's samples";
    }
    // The instance still plays, stops and goes as any other.
    b->lost = false;
    EXPECT_EQ(a->PlayBuffer(0), 1);
    a->StopSound(1);
    EXPECT_EQ(a->FreeSoundBuffer(), nullptr);
  }
}

TEST_F(SoundClass, RestoreGivesUpAfterItsBound) {
  C* a = load("a.wav");
  buffer_of(0)->lost = true;
  // The list of failures must outlast both calls below, since each uses up its share of attempts.
  world().restores.assign(1000, audio::kBufferLost);
  EXPECT_EQ(a->PlayBuffer(1), 0);
  EXPECT_EQ(world().restore_calls, panelaudio::kMaxRestoreAttempts);
  EXPECT_EQ(panelaudio::ClassAccess::Restore(a), audio::kBufferLost);
  // Another failure than "lost" ends the attempts at once.
  world().restores = {audio::kInvalidCall};
  // The counter adds up over calls, so it is cleared to show that this failure took a single
  // attempt.
  world().restore_calls = 0;
  EXPECT_EQ(panelaudio::ClassAccess::Restore(a), audio::kInvalidCall);
  EXPECT_EQ(world().restore_calls, 1);
}

TEST_F(SoundClass, MissingFileShowsLocationFiveAndLoadsNothing) {
  // With no module and no wide name, the narrow name becomes the caption of the box.
  C::SetGaugeNameString(nullptr, nullptr, const_cast<char*>("C:\\Panel\\panelaudio.gau"));
  EXPECT_EQ(load("none.wav"), nullptr);
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "C:\\Panel\\panelaudio.gau");
  EXPECT_EQ(b[0].flags, platform::kBoxIconWarning);
  EXPECT_EQ(b[0].text, "Error Encountered\nFacility 0\nError ID 2\nThe system cannot find the file "
                       "specified.\r\n\nFull Error Code 0x2\nLocation 5\nFile " + path("none.wav"));
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
}

TEST_F(SoundClass, BadWavesFailWithTheirCodesAtTheirLocations) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string code_line;
    int location;
  };
  // Fourteen bytes end just before the bits per sample, which a PCM format needs, so this format
  // chunk is two bytes short.
  std::string fmt14 = chunk("fmt ", fmt_body(1, 1, 22050, 16).substr(0, 14));
  // The first three fail while the file is opened and parsed, location 5. The wave with empty data
  // parses, and fails only when a buffer is to be made for it, location 6.
  const Case cases[] = {
      {"not RIFF", "RIFX" + tone_.substr(4), "MMIOERR_INVALIDFILE: default file error\nFull Error Code 0x110", 5},
      {"short fmt", riff(fmt14 + chunk("data", "abcd")), "Full Error Code 0x80004005", 5},
      {"no data", riff(chunk("fmt ", fmt_body(1, 1, 22050, 16))), "Full Error Code 0x109", 5},
      {"empty data", wave(""), "Full Error Code 0x80070057\nLocation 6", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::clear_message_box_log();
    write("bad.wav", c.bytes);
    EXPECT_EQ(load("bad.wav"), nullptr);
    auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(b[0].text.find(c.code_line), std::string::npos) << b[0].text;
    EXPECT_NE(b[0].text.find("Location " + std::to_string(c.location)), std::string::npos);
    EXPECT_EQ(b[0].caption, "cGaugeSoundClass");
    EXPECT_EQ(C::GetFirstInstance(), nullptr);
  }
}

TEST_F(SoundClass, LockAndBufferFailuresAreReportedAndNothingStaysLoaded) {
  // A failed lock comes after the buffer exists, so that buffer has to be released again; the
  // second load fails earlier, at creating the buffer.
  world().lock = audio::kInvalidCall;
  EXPECT_EQ(load("a.wav"), nullptr);
  world().lock = 0;
  world().secondary = audio::kOutOfMemory;
  EXPECT_EQ(load("a.wav"), nullptr);
  auto b = boxes();
  ASSERT_EQ(b.size(), 2u);
  // The box splits a code into facility and error: 0x88780032 gives 0x878 = 2168 and 0x32 = 50,
  // and 0x8007000E gives 7 and 14.
  EXPECT_NE(b[0].text.find("DirectSound Error\nFacility 2168\nError ID 50\n"), std::string::npos);
  EXPECT_NE(b[0].text.find("Location 9\nFile: "), std::string::npos);
  EXPECT_NE(b[1].text.find("Facility 7\nError ID 14\n"), std::string::npos);
  EXPECT_NE(b[1].text.find("Location 6\nFile " + path("a.wav")), std::string::npos);
  EXPECT_EQ(world().buffers_alive, 0);
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
}

TEST_F(SoundClass, ResourcesByNumberAndName) {
  // The handle is a made-up number that serves only as a key to the registrations.
  auto* module = reinterpret_cast<HINSTANCE>(0x10000000);
  audio::register_module_file(module, L"C:\\Panel\\Gauges\\cockpit.gau");
  // A small number in place of a name pointer is how Windows passes resource ids.
  audio::register_wave_resource(module, reinterpret_cast<const wchar_t*>(0x65), tone_);
  audio::register_wave_resource(module, L"ENGINE", wave(pcm16(square(100, 10))));
  C* n = C::LoadSoundResource(0x65u, module, 0);
  ASSERT_NE(n, nullptr);
  // The name joins the module's file name, without its directory, and the id in hex; sounds from
  // resources have no narrow name.
  EXPECT_EQ(audio::to_narrow(n->GetFileNameW()), "cockpit.gau Res=0x65");
  EXPECT_EQ(n->GetFileNameA(), nullptr);
  EXPECT_EQ(C::LoadSoundResource(0x65u, module, 0), n);
  EXPECT_EQ(n->GetSoundRefCount(), 2);
  // Nobody set a caption in this test: loading the resource took it from the module's path.
  EXPECT_EQ(audio::to_narrow(panelaudio::class_wide_caption().c_str()), "C:\\Panel\\Gauges\\cockpit.gau");

  // Arrays are used because addresses matter below: the compiler may merge two equal literals into
  // one. The lookup ignores case, so this finds ENGINE.
  wchar_t name[] = L"engine";
  C* w = C::LoadSoundResource(name, module, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(audio::to_narrow(w->GetFileNameW()), "cockpit.gau engine");
  EXPECT_EQ(C::LoadSoundResource(name, module, 0), w);
  // The same text at another address is another key.
  wchar_t copy[] = L"engine";
  C* other = C::LoadSoundResource(copy, module, 0);
  EXPECT_NE(other, w);
  // The narrow form shares by the address of the caller's text.
  char narrow[] = "engine";
  C* x = C::LoadSoundResource(narrow, module, 0);
  EXPECT_EQ(C::LoadSoundResource(narrow, module, 0), x);
  EXPECT_EQ(x->GetSoundRefCount(), 2);
  EXPECT_TRUE(boxes().empty());

  C::LoadSoundResource(0x66u, module, 0);
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].text.find("Error ID 1814"), std::string::npos);
  EXPECT_NE(b[0].text.find("Location 3\nFile Res=0x66"), std::string::npos);
}

TEST_F(SoundClass, NullResourceArgumentsShowTheWideBox) {
  panelaudio::set_class_captions("", L"");
  wchar_t name[] = L"engine";
  EXPECT_EQ(C::LoadSoundResource(name, nullptr, 0), nullptr);
  // The cast selects the wide form among the overloads, which a bare nullptr could not do.
  EXPECT_EQ(C::LoadSoundResource(static_cast<wchar_t*>(nullptr), reinterpret_cast<HINSTANCE>(0x20000000), 0), nullptr);
  auto b = boxes();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].text, "Invalid NULL parameter specified.");
  EXPECT_EQ(b[0].caption, "cGaugeSoundClass");
  EXPECT_EQ(audio::to_narrow(panelaudio::class_wide_caption().c_str()), "cGaugeSoundClass");
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
}

TEST_F(SoundClass, CaptionsChosenByModuleThenWideThenNarrowName) {
  auto* module = reinterpret_cast<HINSTANCE>(0x30000000);
  audio::register_module_file(module, L"C:\\FS\\Gauges\\panelaudio.gau");
  wchar_t wide[] = L"wide caption";
  char narrow[] = "narrow caption";
  // A module whose file is known wins over both names. The second call gives a handle that is not
  // registered, so the wide name is next; the narrow one counts only when the others are missing.
  C::SetGaugeNameString(module, wide, narrow);
  EXPECT_EQ(panelaudio::class_caption(), "C:\\FS\\Gauges\\panelaudio.gau");
  C::SetGaugeNameString(reinterpret_cast<HINSTANCE>(0x40000000), wide, narrow);
  EXPECT_EQ(panelaudio::class_caption(), "wide caption");
  C::SetGaugeNameString(nullptr, nullptr, narrow);
  EXPECT_EQ(audio::to_narrow(panelaudio::class_wide_caption().c_str()), "narrow caption");
  C::SetGaugeNameString(nullptr, nullptr, nullptr);
  EXPECT_EQ(panelaudio::class_caption(), "");
}

// ---- devices -------------------------------------------------------------------------

TEST_F(SoundClass, WithoutDeviceFileTheSystemDefaultsOpen) {
  EXPECT_EQ(C::InitDirectSound(), 0);
  EXPECT_EQ(world().devices_created, (std::vector<std::uint32_t>{0xDEF00000, 0xDEF00002}));
  EXPECT_EQ(C::iInitialized, 1);
  EXPECT_EQ(C::IsVoiceAvailable(), 1);
  EXPECT_NE(C::g_pVoice, C::g_pDefault);
  C* v = load("a.wav", 1);
  EXPECT_EQ(v->GetDeviceUsed(), 1);
  EXPECT_EQ(buffer_of(0)->device, 0xDEF00002u);
  // Opening again replaces the devices rather than adding to them.
  EXPECT_EQ(C::InitDirectSound(), 0);
  // Two and not four: the first pair was released when the second was opened. The loaded sound
  // keeps its buffer.
  EXPECT_EQ(world().devices_alive, 2);
  EXPECT_EQ(world().buffers_alive, 1);
}

TEST_F(SoundClass, DeviceFileChoices) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::uint32_t> created;
  };
  // The first eight digits of each id are the number the fake records. An id one character short,
  // or one whose first part reads as zero, counts as no choice. A device that refuses is tried
  // first and then replaced by the default, so it shows up in the list too.
  const Case cases[] = {
      {"empty file", "", {0xDEF00000, 0xDEF00002}},
      {"chosen devices",
       "[DEVICE]\nPrimaryDevice={1234ABCD-0001-0002-0304-05060708090A}\n"
       "VoiceDevice={00C0FFEE-0001-0002-0304-05060708090A}\n",
       {0x1234ABCD, 0x00C0FFEE}},
      {"37 characters", "[DEVICE]\nPrimaryDevice={1234ABCD-0001-0002-0304-05060708090}\n", {0xDEF00000, 0xDEF00002}},
      {"zero first part", "[DEVICE]\nPrimaryDevice={0000000G-0001-0002-0304-05060708090A}\n", {0xDEF00000, 0xDEF00002}},
      {"unknown device falls back", "[device]\nprimarydevice={BAD00000-0001-0002-0304-05060708090A}\n",
       {0xBAD00000, 0xDEF00000, 0xDEF00002}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The devices are closed first, so that each case opens them afresh, and the record of created
    // devices is cleared after that.
    C::FreeDirectSound();
    world().devices_created.clear();
    world().create_device = {{0xBAD00000, audio::kNoDriver}};
    device_file(c.file);
    EXPECT_EQ(C::InitDirectSound(), 0);
    EXPECT_EQ(world().devices_created, c.created);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundClass, GuidTextIsReadAtFixedPlaces) {
  audio::Guid g{};
  char good[] = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
  ASSERT_EQ(panelaudio::ClassAccess::GuidFromString(good, &g), 1);
  EXPECT_EQ(g.Data1, 0x01234567u);
  EXPECT_EQ(g.Data2, 0x89ABu);
  EXPECT_EQ(g.Data3, 0xCDEFu);
  const std::uint8_t tail[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(std::memcmp(g.Data4, tail, 8), 0);
  char odd[] = "{0123456Z-89AB-CDEF-0123-456789ABCDEF}";
  ASSERT_EQ(panelaudio::ClassAccess::GuidFromString(odd, &g), 1);
  // A character that is no hex digit counts as 0 in its own place: 0123456Z gives 0x01234560, not
  // the shorter 0x0123456.
  EXPECT_EQ(g.Data1, 0x01234560u);
  // Text of the wrong length must be refused before anything is written, so the whole structure is
  // compared with this copy.
  audio::Guid untouched = g;
  char short_text[] = "{01234567-89AB-CDEF-0123-456789ABCDE}";
  EXPECT_EQ(panelaudio::ClassAccess::GuidFromString(short_text, &g), 0);
  EXPECT_EQ(std::memcmp(&g, &untouched, sizeof g), 0);
}

TEST_F(SoundClass, VoiceDeviceThatRefusesItsLevelIsAbsent) {
  // For the voice device this refusal is no error: opening succeeds without it, and a sound asked
  // for on device 1 is loaded on device 0. The same refusal by the default device fails, at
  // location 11.
  world().cooperative = {{0xDEF00002, audio::kAllocated}};
  EXPECT_EQ(C::InitDirectSound(), 0);
  EXPECT_EQ(C::IsVoiceAvailable(), 0);
  EXPECT_EQ(C::g_pVoice, nullptr);
  C* v = load("a.wav", 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetDeviceUsed(), 0);
  EXPECT_EQ(buffer_of(0)->device, 0xDEF00000u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundClass, PrimaryBufferIsTriedThreeTimesASecondApart) {
  // The first answer costs one wait of a second; the second ends the attempts and opening still
  // succeeds.
  world().primary[0xDEF00000] = {audio::kAllocated, audio::kNoVirtualization};
  const auto slept = audio::slept_ms();
  EXPECT_EQ(C::InitDirectSound(), 0);
  EXPECT_EQ(audio::slept_ms() - slept, 1000u);

  C::FreeDirectSound();
  world().primary[0xDEF00000] = {audio::kAllocated, audio::kAllocated, audio::kAllocated};
  const auto before = audio::slept_ms();
  EXPECT_EQ(C::InitDirectSound(), audio::kAllocated);
  // Three refusals sleep three times, so there is a wait after the last attempt as well.
  EXPECT_EQ(audio::slept_ms() - before, 3000u);
  EXPECT_EQ(C::iInitialized, 0);
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].text.find("Location 12\nFile: "), std::string::npos);
}

TEST_F(SoundClass, DeviceFailuresReportTheirLocations) {
  struct Case {
    const char* name;
    void (*script)();
    audio::Result result;
    int location;
  };
  const Case cases[] = {
      {"no default device", [] { world().create_device = {{0xDEF00000, audio::kNoDriver}}; }, audio::kNoDriver, 10},
      {"default level", [] { world().cooperative = {{0xDEF00000, audio::kInvalidParam}}; }, audio::kInvalidParam, 11},
      {"default format", [] { world().primary_format = {{0xDEF00000, audio::kBadFormat}}; }, audio::kBadFormat, 120},
      {"no voice device", [] { world().create_device = {{0xDEF00002, audio::kNoDriver}}; }, audio::kNoDriver, 13},
      {"voice format", [] { world().primary_format = {{0xDEF00002, audio::kBadFormat}}; }, audio::kBadFormat, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The devices are freed before the world is reset, so that they are released while their
    // counts still stand; the reset then drops the script of the case before.
    C::FreeDirectSound();
    reset_world();
    platform::clear_message_box_log();
    c.script();
    EXPECT_EQ(C::InitDirectSound(), c.result);
    EXPECT_EQ(C::iInitialized, 0);
    auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    // The line break matters: without it location 12 would also match 120, and 13 would match 130.
    EXPECT_NE(b[0].text.find("Location " + std::to_string(c.location) + "\n"), std::string::npos) << b[0].text;
  }
  // Without a default device a load fails and leaves nothing behind.
  C::FreeDirectSound();
  reset_world();
  world().create_device = {{0xDEF00000, audio::kNoDriver}};
  // The load opens the devices itself and meets the same failure.
  EXPECT_EQ(load("a.wav"), nullptr);
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
}

TEST_F(SoundClass, FreeDirectSoundReleasesEverything) {
  load("a.wav");
  load("a.wav");
  load("b.wav");
  // a.wav is held twice, but freeing the devices ignores reference counts and destroys every
  // instance. It also leaves the class marked as exiting, which the next load clears.
  EXPECT_EQ(C::FreeDirectSound(), 0);
  EXPECT_EQ(C::GetFirstInstance(), nullptr);
  EXPECT_EQ(C::iInitialized, 0);
  EXPECT_EQ(C::Exiting, 1);
  EXPECT_EQ(C::dsCaps, nullptr);
  EXPECT_EQ(world().devices_alive, 0);
  EXPECT_EQ(world().buffers_alive, 0);
  // The next load opens the devices again.
  EXPECT_NE(load("a.wav"), nullptr);
  EXPECT_EQ(C::Exiting, 0);
}

}  // namespace
