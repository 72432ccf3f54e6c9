// The command protocol of the "Sound" gauge over the scripted class.
#include <cmath>

#include "fixture.h"
#include "sound_gauge.h"

namespace testing_panelaudio {
namespace {

using panelaudio::state;

// Runs commands against four entries: one without a volume, one at -1500, one whose file fails to
// load and one for the voice device.
class SoundGaugeTest : public EngineTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the script and sets dir, both used below.
    EngineTest::SetUp();
    write("s.ini", "[Config]\nMaxSounds=4\n[Sounds]\nSound00=a.wav\nSound01=b.wav,-1500\n"
                   "Sound02=gone.wav\nSound03=v.wav\n");
    // The backslash matters, because the script compares this path exactly with the one the engine
    // builds.
    fake::script().missing.push_back(dir + "\\gone.wav");
    fake::script().lengths[dir + "\\a.wav"] = 3;
  }
  // Looked up afresh on each use; null before the wave is loaded and after it is released.
  cGaugeSoundClass* a() { return fake::find(dir + "\\a.wav"); }
};

TEST_F(SoundGaugeTest, DevicesOpenTenPassesAfterTheConfiguration) {
  place("s.ini");
  // Ten passes are one short: the devices open on the eleventh.
  passes(10);
  EXPECT_EQ(fake::opens(), 0);
  EXPECT_EQ(state().audio, panelaudio::AudioState::Pending);
  passes(1);
  EXPECT_EQ(fake::opens(), 1);
  EXPECT_EQ(var("VoiceAvailable"), 1);
  // No client library and no version: the sound-on key event goes out.
  ASSERT_FALSE(host.key_events().empty());
  EXPECT_EQ(host.key_events().back().event, 0x1020Eu);
}

TEST_F(SoundGaugeTest, FailedDeviceOpenDisablesTheEngine) {
  fake::script().open_result = static_cast<long>(0x88780078);
  place("s.ini");
  passes(11);
  EXPECT_EQ(state().audio, panelaudio::AudioState::Disabled);
  EXPECT_EQ(fake::errors().size(), 1u);
  set("nbx_xml_id_00", 1);
  // A disabled engine neither runs commands nor tries the devices again, so the open count stays
  // at 1.
  passes(5);
  EXPECT_EQ(fake::loads(), 0);
  EXPECT_EQ(fake::opens(), 1);
}

TEST_F(SoundGaugeTest, PlayOnceStartsReportsAndFallsBack) {
  ready("s.ini");
  set("nbx_xml_sound_pan_in", 0);
  set("nbx_xml_id_01", 1);
  passes(1);
  auto* b = fake::find(dir + "\\b.wav");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->playing);
  EXPECT_EQ(var("nbx_volume_played"), -1500);
  EXPECT_EQ(var("nbx_pan_played"), 0);
  EXPECT_EQ(var("nbx_loop_played"), 0);
  EXPECT_EQ(var("nbx_xml_id_01"), 1);
  // The starting pass already moved the position to 1. Two more passes bring it to 3 and end the
  // play; the third sees it stopped and writes 0.
  passes(3);  // the wave ends; the next pass answers
  EXPECT_EQ(var("nbx_xml_id_01"), 0);
  // The variable held 1 throughout the play without starting the wave again.
  EXPECT_EQ(b->starts, 1);
}

TEST_F(SoundGaugeTest, LoopStopRestartAndPlayOnceDuringALoop) {
  ready("s.ini");
  set("nbx_xml_id_00", 2);
  passes(1);
  ASSERT_NE(a(), nullptr);
  EXPECT_TRUE(a()->loop);
  EXPECT_EQ(var("nbx_loop_played"), 1);
  // Five passes exceed the wave's length of 3, so a single play would have ended by now.
  passes(5);
  EXPECT_TRUE(a()->playing);
  set("nbx_xml_id_00", 1);  // a running loop stays a loop
  passes(1);
  // The play-once request is answered with 2, the loop command still in force.
  EXPECT_EQ(var("nbx_xml_id_00"), 2);
  EXPECT_TRUE(a()->loop);
  set("nbx_xml_id_00", 0);
  passes(1);
  EXPECT_FALSE(a()->playing);
  EXPECT_EQ(a()->position, 0);
  EXPECT_EQ(var("nbx_xml_id_00"), 0);  // Stop does not write the variable
  set("nbx_xml_id_00", 2);
  passes(1);
  EXPECT_TRUE(a()->playing);
  // Two starts are the first loop and the restart after Stop; the play-once request added none.
  EXPECT_EQ(a()->starts, 2);
}

TEST_F(SoundGaugeTest, LoopWithInputsBecomesALoopOnePassLater) {
  ready("s.ini");
  set("nbx_xml_sound_volume_in", -20000);
  set("nbx_xml_sound_pan_in", 4000);
  set("nbx_xml_id_00", 8);
  passes(1);
  ASSERT_NE(a(), nullptr);
  EXPECT_EQ(a()->volume, -10000);
  EXPECT_EQ(a()->pan, 4000);
  EXPECT_TRUE(a()->loop);
  // The variable keeps 8 in the pass that applies the inputs and turns into 2 in the next.
  EXPECT_EQ(var("nbx_xml_id_00"), 8);
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_00"), 2);
  passes(3);
  EXPECT_TRUE(a()->playing);
  // Changing from 8 to 2 does not start the wave a second time.
  EXPECT_EQ(a()->starts, 1);
}

TEST_F(SoundGaugeTest, VolumeAndPanCommandsInBothUnits) {
  ready("s.ini");
  set("nbx_xml_sound_volume_in", -20000);
  set("nbx_xml_id_00", 3);
  // The volume command loads the wave itself, so a() is valid although nothing was played.
  passes(1);
  EXPECT_EQ(a()->volume, -10000);
  EXPECT_EQ(var("nbx_xml_id_00"), 0);  // back to the active command
  set("Old Volume Control", 1);
  set("nbx_xml_sound_volume_in", 80);
  set("nbx_xml_id_00", 3);
  passes(1);
  // With the old control on, the input is a percentage: (80 - 100) x 100 = -2000.
  EXPECT_EQ(a()->volume, -2000);
  set("nbx_xml_id_00", 4);
  passes(1);
  // Converted back the same way: -2000 / 100 + 100 = 80.
  EXPECT_EQ(var("nbx_xml_sound_volume_out"), 80);
  set("nbx_xml_sound_pan_in", 20000);
  set("nbx_xml_id_00", 5);
  passes(1);
  EXPECT_EQ(a()->pan, 10000);
  set("nbx_xml_id_00", 6);
  passes(1);
  // Pan is not converted to a percentage even while the old volume control is on.
  EXPECT_EQ(var("nbx_xml_sound_pan_out"), 10000);
  EXPECT_EQ(var("nbx_xml_id_00"), 0);
}

TEST_F(SoundGaugeTest, MissingWaveErrorStateUntilUnload) {
  ready("s.ini");
  set("nbx_xml_id_02", 1);
  passes(1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "LSF - Load Sound File Failed\n" + dir + "\\gone.wav");
  // This configuration sets no ErrorFlag, and the error value is then -1.
  EXPECT_EQ(var("nbx_xml_id_02"), -1);
  set("nbx_xml_id_02", 1);
  // Further requests are turned back to -1 without a second box.
  passes(2);
  EXPECT_EQ(var("nbx_xml_id_02"), -1);
  EXPECT_EQ(boxes().size(), 1u);
  set("nbx_xml_id_02", 10);
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_02"), 0);
  // Taken after Unload, so the next load is counted alone. The fake counts failed loads too, which
  // shows the retry although the file is still missing.
  const int loads = fake::loads();
  set("nbx_xml_id_02", 1);
  passes(1);
  EXPECT_EQ(fake::loads(), loads + 1);  // tried again
}

TEST_F(SoundGaugeTest, StartFailureAndOperationFailureEnterTheErrorState) {
  // ErrorFlag=100 replaces the -1 seen with the other configuration.
  write("e.ini", "[Config]\nMaxSounds=2\nErrorFlag=100\n[Sounds]\nSound00=a.wav\n"
                 "Sound01=b.wav\n");
  ready("e.ini");
  fake::script().start_fails = true;
  set("nbx_xml_id_00", 1);
  passes(1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Play Sound Failed\n" + dir + "\\a.wav");
  EXPECT_EQ(var("nbx_xml_id_00"), 100);
  EXPECT_EQ(a(), nullptr);  // released
  fake::script().start_fails = false;
  fake::script().set_pan_result = static_cast<long>(0x80004005);
  set("nbx_xml_id_01", 5);
  // A failed pan is reported at once, but the variable shows the error only on the following pass,
  // whereas a failed start writes it immediately.
  passes(1);
  EXPECT_EQ(fake::errors().size(), 1u);
  passes(1);
  EXPECT_EQ(var("nbx_xml_id_01"), 100);
}

TEST_F(SoundGaugeTest, ReportLoopOnAnUnloadedEntryLoadsNothing) {
  ready("s.ini");
  set("nbx_xml_id_00", 9);
  passes(1);
  // The answer is -1 because no wave is loaded; asking does not load one.
  EXPECT_EQ(var("nbx_xml_id_00"), -1);
  EXPECT_EQ(fake::loads(), 0);
}

TEST_F(SoundGaugeTest, UnknownCommandsAndGlobalValuesStay) {
  ready("s.ini");
  set("nbx_xml_id_00", 12);
  set("nbx_xml_id_01", -3);
  set("NBXGlobals", 1.5);
  passes(2);
  EXPECT_EQ(var("nbx_xml_id_00"), 12);
  EXPECT_EQ(var("nbx_xml_id_01"), -3);
  // Truncated to 1, this value would have run the global stop and been set back to 0.
  EXPECT_EQ(var("NBXGlobals"), 1.5);
  EXPECT_EQ(fake::loads(), 0);
}

TEST_F(SoundGaugeTest, GlobalStopMuteAndUnmute) {
  ready("s.ini");
  set("nbx_xml_id_00", 2);
  set("nbx_xml_id_01", 2);
  passes(1);
  set("NBXGlobals", 1);
  // The global stop clears the entry variables as well as its own, so the loops are not started
  // again by a leftover 2.
  passes(1);
  EXPECT_FALSE(a()->playing);
  EXPECT_EQ(var("nbx_xml_id_00"), 0);
  EXPECT_EQ(var("nbx_xml_id_01"), 0);
  EXPECT_EQ(var("NBXGlobals"), 0);

  set("nbx_xml_id_00", 2);
  passes(1);
  set("NBXGlobals", 2);
  passes(1);
  EXPECT_EQ(a()->volume, -10000);
  EXPECT_EQ(var("SoundIsMuted"), 1);
  EXPECT_EQ(var("UserMutedSounds"), 1);
  passes(1);  // running, but the user's mute holds
  EXPECT_EQ(a()->volume, -10000);
  set("NBXGlobals", 3);
  passes(1);
  // a.wav has no configured volume, so unmuting brings it back to 0, full volume.
  EXPECT_EQ(a()->volume, 0);
  EXPECT_EQ(var("SoundIsMuted"), 0);
  EXPECT_EQ(var("UserMutedSounds"), 0);
}

TEST_F(SoundGaugeTest, PreloadVoiceLoadsOnTheVoiceDevice) {
  ready("s.ini");
  set("nbx_xml_id_03", 11);
  passes(1);
  auto* v = fake::find(dir + "\\v.wav");
  ASSERT_NE(v, nullptr);
  // Device 1 is the voice device. The preload only loads, then clears its command.
  EXPECT_EQ(v->device, 1);
  EXPECT_FALSE(v->playing);
  EXPECT_EQ(var("nbx_xml_id_03"), 0);
}

TEST(Units, Conversions) {
  EXPECT_EQ(panelaudio::percent_to_volume(75), -2500);
  // Anything above 100 percent is held at 0, the loudest volume.
  EXPECT_EQ(panelaudio::percent_to_volume(150), 0);
  // The fraction is dropped before scaling: 50 gives -5000, where 50.9 would give -4910.
  EXPECT_EQ(panelaudio::percent_to_volume(50.9), -5000);
  // No lower limit at -10000 is applied here; silence is enforced when the volume is set.
  EXPECT_EQ(panelaudio::percent_to_volume(-20), -12000);
  // An XML gauge may write anything a double holds.
  EXPECT_EQ(panelaudio::percent_to_volume(std::nan("")), 0);
  // Saturates at the 32-bit minimum, written as a subtraction because 2147483648 does not fit an
  // int literal.
  EXPECT_EQ(panelaudio::percent_to_volume(-1e300), -2147483647 - 1);
  EXPECT_DOUBLE_EQ(panelaudio::volume_to_percent(-2050), 79.5);
  // Rounds toward zero; rounding down would give -3.
  EXPECT_EQ(panelaudio::truncate_value(-2.7), -2);
  EXPECT_EQ(panelaudio::truncate_value(1e300), 2147483647);
  EXPECT_EQ(panelaudio::truncate_value(std::nan("")), 0);
}

}  // namespace
}  // namespace testing_panelaudio
