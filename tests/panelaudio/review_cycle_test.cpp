// The configuration and the update pass checked where the first tests left
// gaps: the file for a null or slash parameter, far-negative percentages,
// every start-failure text, the PB8 volume failure, loads under a mute, and an
// entry whose load failed in the pass of a voice preload.
#include <cstdlib>

#include "fixture.h"
#include "sound_config.h"
#include "sound_gauge.h"

namespace testing_panelaudio {
namespace {

using panelaudio::state;
// Read as a signed 32-bit number this is -2147467259, the form the box text shows; the error
// report prints the same code in hex.
constexpr long kFail = static_cast<long>(0x80004005);

using ReviewConfigTest = EngineTest;

TEST_F(ReviewConfigTest, NullEmptyAndSlashParametersChooseTheirFiles) {
  write("panelaudio.ini", "[Config]\nMaxSounds=2\n");
  std::filesystem::create_directories(dir + "/sub");
  write("sub/x.ini", "[Config]\nMaxSounds=3\n");
  // A null or empty parameter selects the file named after the module. The others are taken
  // relative to the module folder, and the separator style given is kept. The differing MaxSounds
  // values prove which file was read.
  struct Case {
    const char* parameter;
    std::string path;
    int max_sounds;
  } cases[] = {
      {nullptr, dir + "/panelaudio.ini", 2},
      {"", dir + "/panelaudio.ini", 2},
      {"/sub/x.ini", dir + "/sub/x.ini", 3},
      {"sub\\x.ini", dir + "\\sub\\x.ini", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter ? c.parameter : "(null)");
    // Releasing first keeps the previous case's configuration from standing in for this one.
    panelaudio::release_configuration(state());
    panelaudio::load_configuration(state(), host.services(), c.parameter);
    EXPECT_STREQ(state().config_path, c.path.c_str());
    EXPECT_EQ(state().max_sounds, c.max_sounds);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST(ReviewWaveEntry, PercentagesBecomeHundredthsOfADecibel) {
  // In percentage mode (t - 100) x 100, t capped at 100 and truncated toward
  // zero; below silence nothing is clamped until a sound is played. Far
  // negative percentages leave 32 bits and stay at the lowest value: wrapping
  // would make them loud.
  struct Case {
    const char* value;
    int volume;
  } cases[] = {
      {"a.wav,75", -2500},
      {"a.wav,99.9", -100},
      {"a.wav,150", 0},
      {"a.wav,-50", -15000},
      {"a.wav,-30000000", -2147483647 - 1},
      {"a.wav,-1e12", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(panelaudio::wave_entry(c.value, 0, "C:\\Cfg", true).volume, c.volume);
  }
}

class ReviewCycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // ErrorFlag sets the value an entry's variable shows in the error state. Only b.wav has a
    // configured volume, which the mute test relies on.
    write("r.ini", "[Config]\nMaxSounds=4\nErrorFlag=100\n[Sounds]\nSound00=a.wav\n"
                   "Sound01=b.wav,-1500\nSound02=c.wav\nSound03=d.wav\n");
  }
  cGaugeSoundClass* wave(const char* name) { return fake::find(dir + "\\" + name); }
};

// From entry 10 on the keys and default variables carry the number as it is,
// without a leading 0: Sound10, Lvar11, nbx_xml_id_10; below 10 one 0 leads.
TEST_F(EngineTest, EntriesFromTenOnAreNumberedWithoutALeadingZero) {
  write("t.ini",
        "[Config]\nMaxSounds=12\n[Sounds]\nSound09=j.wav\nSound10=k.wav\n"
        "Sound11=l.wav\nSound010=wrong.wav\n[LVars]\nLvar11=gear_horn\n");
  ready("t.ini");
  set("nbx_xml_id_09", 1);
  set("nbx_xml_id_10", 1);
  set("gear_horn", 1);
  passes(1);
  for (const char* name : {"j.wav", "k.wav", "l.wav"}) {
    SCOPED_TRACE(name);
    auto* w = fake::find(dir + "\\" + name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->playing);
  }
  EXPECT_EQ(fake::find(dir + "\\wrong.wav"), nullptr);
  EXPECT_EQ(var("nbx_xml_id_10"), 1);
  EXPECT_EQ(var("gear_horn"), 1);
  EXPECT_FALSE(host.named("nbx_xml_id_010"));
  EXPECT_FALSE(host.named("nbx_xml_id_11"));  // entry 11 has a variable of its own
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ReviewCycleTest, EveryStartFailureNamesItsCommand) {
  ready("r.ini");
  fake::script().start_fails = true;
  set("nbx_xml_id_00", 1);
  set("nbx_xml_id_01", 2);
  set("nbx_xml_id_02", 7);
  set("nbx_xml_id_03", 8);
  passes(1);
  const char* texts[] = {"Play Sound Failed\n", "PL - Play Sound Failed\n",
                         "PB7 - Play Sound Failed\n", "PB8 - Play Sound Failed\n"};
  const char* waves[] = {"a.wav", "b.wav", "c.wav", "d.wav"};
  const char* ids[] = {"nbx_xml_id_00", "nbx_xml_id_01", "nbx_xml_id_02", "nbx_xml_id_03"};
  ASSERT_EQ(boxes().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(waves[i]);
    EXPECT_EQ(boxes()[i].caption, dir + "/panelaudio.gau");
    EXPECT_EQ(boxes()[i].text, texts[i] + dir + "\\" + waves[i]);
    EXPECT_EQ(var(ids[i]), 100);
    EXPECT_EQ(wave(waves[i]), nullptr);  // released
  }
  // In the error state until Unload, which clears the entry.
  fake::script().start_fails = false;
  set("nbx_xml_id_00", 1);
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_00"), 100);
  EXPECT_EQ(boxes().size(), 4u);
  set("nbx_xml_id_00", 10);
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_00"), 0);
  set("nbx_xml_id_00", 1);
  passes(1);
  ASSERT_NE(wave("a.wav"), nullptr);
  EXPECT_TRUE(wave("a.wav")->playing);
}

TEST_F(ReviewCycleTest, LoopWithInputsVolumeFailureShowsBothBoxes) {
  ready("r.ini");
  set("nbx_xml_id_00", 6);  // ReportPan loads the wave without a volume
  passes(1);
  ASSERT_NE(wave("a.wav"), nullptr);
  // Set only after the wave is loaded, so the failure comes from command 8 applying its volume.
  fake::script().set_volume_result = kFail;
  set("nbx_xml_id_00", 8);
  passes(1);
  ASSERT_EQ(fake::errors().size(), 1u);
  EXPECT_EQ(fake::errors()[0], "0x80004005 " + dir + "\\a.wav 8");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "PB8 - Set Volume Failed\n" + dir + "\\a.wav\nDX Error -2147467259\n");
  EXPECT_EQ(wave("a.wav"), nullptr);
  EXPECT_EQ(var("nbx_xml_id_00"), 8);  // an operation failure writes nothing yet
  // The box and the release came in the failing pass; the error value reaches the variable one
  // pass later.
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_00"), 100);
}

TEST_F(ReviewCycleTest, AWaveLoadedUnderAMuteStaysSilentUntilAVolumeIsApplied) {
  ready("r.ini");
  set("NBXGlobals", 2);
  // The mute must be in force before b.wav is loaded by the next command.
  passes(1);
  set("nbx_xml_id_01", 1);
  passes(1);
  auto* b = wave("b.wav");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->volume, -10000);
  // The configured -1500 was not recorded. Unmuting restores the recorded volume, here -10000, so
  // the wave stays silent until command 3 applies a new one.
  EXPECT_EQ(b->volume_var, -10000);
  EXPECT_EQ(var("nbx_volume_played"), -10000);
  set("NBXGlobals", 3);
  passes(1);
  EXPECT_EQ(b->volume, -10000);
  set("nbx_xml_sound_volume_in", -1500);
  set("nbx_xml_id_01", 3);
  passes(1);
  EXPECT_EQ(b->volume, -1500);
}

TEST_F(ReviewCycleTest, VoicePreloadWhoseVolumeFailsKeepsTheError) {
  ready("r.ini");
  fake::script().set_volume_result = kFail;
  set("nbx_xml_id_03", 11);
  passes(1);
  EXPECT_EQ(fake::errors().size(), 1u);
  // The successful end of the preload must not overwrite the error left by the failed volume.
  EXPECT_EQ(state().table[3].error, 1);
  EXPECT_EQ(var("nbx_xml_id_03"), 100);
  fake::script().set_volume_result = 0;
  set("nbx_xml_id_03", 1);
  // The device works again, yet the play command is refused because the entry's error still
  // stands.
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_03"), 100);
  // The instance is still loaded, unlike after a start failure, so the lookup can be dereferenced.
  EXPECT_FALSE(wave("d.wav")->playing);
}

}  // namespace
}  // namespace testing_panelaudio
