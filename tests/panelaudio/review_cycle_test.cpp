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

// For -30000000 the product is -3000010000, below the 32-bit minimum; wrapped, it would become
// +1294957296.
TEST(ReviewWaveEntry, FarNegativePercentagesStayBelowSilence) {
  // (t - 100) x 100 leaves 32 bits for these; wrapping would make them loud.
  for (const char* value : {"a.wav,-30000000", "a.wav,-1e12"}) {
    SCOPED_TRACE(value);
    auto wave = panelaudio::wave_entry(value, 0, "C:\\Cfg", true);
    EXPECT_LE(wave.volume, -10000);
    // Skips the six characters of "a.wav," so that only the percentage is parsed.
    EXPECT_EQ(wave.volume, panelaudio::percent_to_volume(std::strtod(value + 6, nullptr)));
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

TEST_F(ReviewCycleTest, EveryStartFailureNamesItsCommand) {
  ready("r.ini");
  fake::script().start_fails = true;
  set("nbx_xml_id_00", 1);
  set("nbx_xml_id_01", 2);
  set("nbx_xml_id_02", 7);
  set("nbx_xml_id_03", 8);
  // Four entries fail in one pass, each through a different play command, so the boxes arrive in
  // table order.
  passes(1);
  const char* texts[] = {"Play Sound Failed\n", "PL - Play Sound Failed\n",
                         "PB7 - Play Sound Failed\n", "PB8 - Play Sound Failed\n"};
  const char* waves[] = {"a.wav", "b.wav", "c.wav", "d.wav"};
  ASSERT_EQ(boxes().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(waves[i]);
    EXPECT_EQ(boxes()[i].caption, dir + "/panelaudio.gau");
    EXPECT_EQ(boxes()[i].text, texts[i] + dir + "\\" + waves[i]);
    EXPECT_EQ(var(panelaudio::indexed_key("nbx_xml_id_", i)), 100);
    EXPECT_EQ(wave(waves[i]), nullptr);  // released
  }
  // In the error state until Unload, which clears the entry.
  fake::script().start_fails = false;
  set("nbx_xml_id_00", 1);
  // Starting would succeed now, but the entry answers 100 again without trying or showing another
  // box.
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
