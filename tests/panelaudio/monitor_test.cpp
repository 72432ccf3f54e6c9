// The simulator-state monitor: pause from the frozen token, the sound key
// events, the mute decision, the version variables and teardown.
#include <cstdlib>
#include <optional>
#include <string>

#include "fixture.h"
#include "monitor.h"
#include "sim_link.h"

namespace testing_panelaudio {
namespace {

using panelaudio::state;

class MonitorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    write("m.ini", "[Config]\nMaxSounds=1\n[Sounds]\nSound00=a.wav,-700\n");
    ready("m.ini");
    set("nbx_xml_id_00", 2);
    passes(1);
    loop = fake::find(dir + "\\a.wav");
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(loop->volume, -700);
  }
  cGaugeSoundClass* loop = nullptr;
};

TEST_F(MonitorTest, FrozenTokenMutesInTheSamePassAndPublishesPauseOnePassLater) {
  running = false;
  passes(1);
  EXPECT_EQ(loop->volume, -10000);
  EXPECT_TRUE(loop->playing);  // muting never pauses
  EXPECT_EQ(var("SoundIsMuted"), 1);
  EXPECT_EQ(var("FSSimIsPaused"), 0);  // published before the detection
  passes(1);
  EXPECT_EQ(var("FSSimIsPaused"), 1);
  running = true;
  passes(1);
  EXPECT_EQ(loop->volume, -700);
  EXPECT_EQ(var("SoundIsMuted"), 0);
}

TEST_F(MonitorTest, SoundKeyEventsDriveMuting) {
  ASSERT_EQ(host.key_handler_count(), 1u);
  struct Step {
    panelaudio::uint32 event, value;
    double sound_on;
    long volume;
  } steps[] = {
      {panelaudio::kKeySoundToggle, 0, 0, -10000}, {panelaudio::kKeySoundToggle, 0, 1, -700},
      {panelaudio::kKeySoundSet, 0, 0, -10000},    {panelaudio::kKeySoundOn, 0, 1, -700},
      {panelaudio::kKeySoundOff, 0, 0, -10000},    {panelaudio::kKeySoundSet, 1, 1, -700},
  };
  for (const Step& s : steps) {
    host.host_key_event(s.event, s.value);
    EXPECT_EQ(var("FSSoundIsOn"), s.sound_on);  // at once
    passes(1);
    EXPECT_EQ(loop->volume, s.volume);
  }
}

TEST_F(MonitorTest, ViewEventWithMessagesOnShowsTheBox) {
  state().view_status.assign("ViewSystemStatus");
  state().view_status.register_with(host.services());
  state().view_messages.assign("ViewSystemMessages");
  state().view_messages.register_with(host.services());
  set("ViewSystemMessages", 1);
  std::uint32_t msg[6] = {24, 1, panelaudio::kSimMessageEvent, 0, panelaudio::kSimEventView, 2};
  panelaudio::on_sim_message(msg, sizeof msg, nullptr);
  EXPECT_EQ(var("ViewSystemStatus"), 2);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "nbx_fsx_xml_sound");
  EXPECT_EQ(boxes()[0].text, "View Status: 2");
  // Pause and sound events; a message shorter than its event data is ignored.
  std::uint32_t pause[6] = {24, 1, 4, 0, panelaudio::kSimEventPause, 1};
  panelaudio::on_sim_message(pause, sizeof pause, nullptr);
  EXPECT_EQ(state().paused, 1);
  std::uint32_t sound[6] = {24, 1, 4, 0, panelaudio::kSimEventSound, 2};
  panelaudio::on_sim_message(sound, sizeof sound, nullptr);
  EXPECT_EQ(state().sound_on, 0);  // bit 0 only
  sound[5] = 1;
  panelaudio::on_sim_message(sound, 20, nullptr);
  EXPECT_EQ(state().sound_on, 0);
}

TEST_F(MonitorTest, TeardownFreesWithdrawsAndStartsAgain) {
  place_debugger();
  ASSERT_TRUE(host.click(host.placement("dbg"), 100, 10));  // the global item
  host.frame();
  ASSERT_TRUE(host.registered_vars().count("SoundStringBase"));
  host.unload("panelaudio");
  EXPECT_TRUE(fake::instances().empty());
  EXPECT_EQ(host.key_handler_count(), 0u);
  EXPECT_FALSE(host.registered_vars().count("SoundStringBase"));
  EXPECT_EQ(state().table, nullptr);
  EXPECT_FALSE(state().loaded);
  EXPECT_EQ(state().audio, panelaudio::AudioState::Pending);
  EXPECT_EQ(state().init_countdown, 10);
  ASSERT_TRUE(host.load_in_process("panelaudio", &Linkage.head, &ImportTable));
  EXPECT_EQ(host.key_handler_count(), 1u);
}

#if !defined(_WIN32)
// The host's version for one test, taken away again (or put back as it was)
// however the test ends: an assertion that stops it early must not leave a
// version behind for the tests after it.
class HostVersion {
 public:
  explicit HostVersion(const char* version) {
    if (const char* old = std::getenv(kName)) before_ = old;
    set(version);
  }
  ~HostVersion() {
    if (before_)
      ::setenv(kName, before_->c_str(), 1);
    else
      ::unsetenv(kName);
  }
  HostVersion(const HostVersion&) = delete;
  HostVersion& operator=(const HostVersion&) = delete;
  void set(const char* version) { ::setenv(kName, version, 1); }

 private:
  static constexpr const char* kName = "PANEL_HOST_FILE_VERSION";
  std::optional<std::string> before_;
};

// Natively the host's version comes from the environment; under Wine the
// stand-in host executables carry real version blocks.
TEST(VersionWords, BuildFallsBackToTheLowHalf) {
  // FSVersionBuild: the high half of the least significant word, or the word
  // itself when that half is 0.
  bench::Host host;
  HostVersion version("9.1.0.30612");
  ASSERT_TRUE(host.load_in_process("panelaudio", &Linkage.head, &ImportTable));
  EXPECT_EQ(host.named("FSVersionMajor").value_or(-1), 9);
  EXPECT_EQ(host.named("FSVersionMinor").value_or(-1), 1);
  EXPECT_EQ(host.named("FSVersionBuild").value_or(-1), 30612);
  EXPECT_TRUE(state().host_v9);
  EXPECT_EQ(host.key_handler_count(), 0u);
  host.unload("panelaudio");
  version.set("10.0.61259.0");
  ASSERT_TRUE(host.load_in_process("panelaudio", &Linkage.head, &ImportTable));
  EXPECT_EQ(host.named("FSVersionBuild").value_or(-1), 61259);
  // No client library beside the test: unconnected, the key handler instead.
  EXPECT_EQ(host.named("SimConnected").value_or(-1), 0);
  EXPECT_EQ(host.key_handler_count(), 1u);
  host.unload("panelaudio");
}
#endif

}  // namespace
}  // namespace testing_panelaudio
