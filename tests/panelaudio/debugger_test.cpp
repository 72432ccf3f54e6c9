// The "Debugger" read-out: items, lines, clicks and the published table.
#include "debugger_gauge.h"
#include "fixture.h"

namespace testing_panelaudio {
namespace {

using panelaudio::state;

// Steps a second gauge, the debugger, through its items by mouse clicks and reads the result from
// its text elements. SetUp loads a configuration and readies the sound gauge before placing the
// debugger, since the read-out shows that gauge's state. Items form a ring: the ten sounds, then
// the configuration file it starts on, the global variable and the shared names.
class DebuggerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    write("d.ini", "[Config]\n[Sounds]\nSound00=" + std::string(150, 'w') + ".wav\n");
    ready("d.ini");
    dbg = place_debugger();
    ASSERT_NE(dbg, nullptr);
    host.frame();
  }
  std::string line(int i) {
    auto chain = bench::chain_of(dbg->header->element_list[0]);
    auto* t = reinterpret_cast<frame::TextString*>(chain[static_cast<size_t>(i)]);
    return t->text ? t->text : "";
  }
  bool hidden(int i) {
    auto chain = bench::chain_of(dbg->header->element_list[0]);
    return chain[static_cast<size_t>(i)]->image_flags & frame::HiddenBit;
  }
  // Clicks at x = 10 step back and at x = 100 forward; the text is looked at only after a further
  // frame has redrawn it.
  void previous(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(host.click(dbg, 10, 10));
    host.frame();
  }
  void next(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(host.click(dbg, 100, 10));
    host.frame();
  }
  bench::Placement* dbg = nullptr;
};

TEST_F(DebuggerTest, StartsOnTheConfigurationAndStepsThroughTheItems) {
  EXPECT_EQ(line(3), std::string("CFG = ") + state().config_path);
  EXPECT_EQ(line(2), "Configuration File");
  EXPECT_TRUE(hidden(1));
  // The table is not published while the configuration item shows; the first step registers it.
  EXPECT_FALSE(host.registered_vars().count("SoundStringBase"));
  next(1);
  EXPECT_EQ(line(3), "Global: NBXGlobals = 0");
  ASSERT_TRUE(host.registered_vars().count("SoundStringBase"));
  EXPECT_EQ(host.registered_vars().at("SoundStringBase").type, 30);
  set("nbx_xml_sound_pan_in", -250.7);
  next(2);
  // The value is cut toward zero, so -250.7 reads -250.
  EXPECT_EQ(line(3), "PanIn: nbx_xml_sound_pan_in = -250");
  next(6);
  EXPECT_EQ(line(3), "LoopPlayed: nbx_loop_played = 0");
  next(1);  // wraps to sound 0
  EXPECT_EQ(line(2), "L:Var=nbx_xml_id_00");
  EXPECT_FALSE(hidden(1));
  EXPECT_EQ(line(1), "ID=0");
  EXPECT_EQ(line(3).size(), 130u);  // the long path is cut
}

TEST_F(DebuggerTest, TenPreviousClicksShowSoundZeroAndTheLoopCommand) {
  // The start item has index 10, after sounds 0 to 9, so ten steps back reach sound 0.
  previous(10);
  EXPECT_EQ(line(2), "L:Var=nbx_xml_id_00");
  set("nbx_xml_id_01", 2);
  next(1);  // sound 1
  EXPECT_EQ(line(2), "L:Var=nbx_xml_id_01");
  host.frame();
  EXPECT_EQ(line(1), "ID=2");
  previous(1);
  EXPECT_EQ(line(2), "L:Var=nbx_xml_id_00");
  previous(1);  // below 0: the last item, with sound 1 looping
  EXPECT_EQ(line(3), "LoopPlayed: nbx_loop_played = 1");
  EXPECT_TRUE(hidden(1));
}

}  // namespace
}  // namespace testing_panelaudio
