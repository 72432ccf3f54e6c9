// The headless mixer, heard through the class: rendered samples show volume,
// pan, looping and frequency as DirectSound would play them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/message_box.h"
#include "sound/panelaudio.h"
#include "wave_builder.h"

namespace {

using namespace soundtest;
using C = cGaugeSoundClass;
namespace mixer = platform::audio::mixer;
namespace fs = std::filesystem;

// Each test runs the class against the built-in mixer instead of a scripted device. Time moves
// only through advance_ms unless a test sets a time source, which makes frame counts exact.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::audio::set_device_factory(nullptr);
    mixer::reset();
    mixer::set_time_source(nullptr);
    platform::clear_message_box_log();
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("mixer_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ::setenv("APPDATA", dir_.c_str(), 1);
  }
  void TearDown() override {
    // The class must let go of its buffers before they are counted. The checks below then make any
    // test fail that leaks a buffer or raises an error box.
    C::FreeDirectSound();
    EXPECT_EQ(mixer::buffer_count(), 0u);
    EXPECT_TRUE(platform::message_box_log().empty());
    mixer::reset();
    fs::remove_all(dir_);
  }
  C* load(const std::string& bytes) {
    const std::string p = (dir_ / ("w" + std::to_string(n_++) + ".wav")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(p, std::ios::binary) << bytes;
    // LoadSoundFile takes a writable character pointer, hence the non-const copy.
    std::string q = p;
    return C::LoadSoundFile(q.data(), 0);
  }
  // Left and right channels of what was mixed since the last clear.
  static void channels(std::vector<int>& l, std::vector<int>& r) {
    // Output is interleaved, left sample first, so each pair makes one frame.
    auto out = mixer::output();
    l.clear();
    r.clear();
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
      l.push_back(out[i]);
      r.push_back(out[i + 1]);
    }
  }
  static int peak(const std::vector<int>& v) {
    int p = 0;
    for (int s : v) p = std::max(p, std::abs(s));
    return p;
  }
  fs::path dir_;
  int n_ = 0;
};

// Volume is in hundredths of a decibel: -600 is -6 dB, a factor of 10^(-6/20) = 0.501, so 20000
// becomes about 10020. Half a second at 22050 Hz gives the 11025 frames.
TEST_F(Mixer, VolumeMinus600IsHalfAmplitude) {
  C* s = load(wave(pcm16(square(22050, 20000))));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->PlayBuffer(0, -600L, 0L), 1);
  mixer::advance_ms(500);
  std::vector<int> l, r;
  channels(l, r);
  ASSERT_EQ(l.size(), 11025u);
  EXPECT_NEAR(peak(l), 20000 * 0.501, 20);
  EXPECT_NEAR(peak(r), 20000 * 0.501, 20);
}

TEST_F(Mixer, PanFullLeftSilencesTheRightChannel) {
  C* s = load(wave(pcm16(square(22050, 12000))));
  s->SetPan(-10000);
  s->PlayBuffer(0);
  mixer::advance_ms(200);
  std::vector<int> l, r;
  channels(l, r);
  // A drop of 100 dB would leave 0.12 of 12000, less than one sample step.
  EXPECT_EQ(peak(r), 0);
  EXPECT_NEAR(peak(l), 12000, 1);
  // Pan to the right attenuates only the left.
  mixer::clear_output();
  s->SetPan(600);
  mixer::advance_ms(200);
  channels(l, r);
  EXPECT_NEAR(peak(r), 12000, 1);
  EXPECT_NEAR(peak(l), 12000 * 0.501, 20);
}

TEST_F(Mixer, LoopRepeatsSeamlesslyAndOneShotEndsRewound) {
  std::vector<std::int16_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<std::int16_t>(i * 100);
  C* s = load(wave(pcm16(ramp)));
  s->PlayBuffer(1);
  // 350 frames are three and a half passes over the 100-sample ramp, so the check crosses the loop
  // point three times.
  mixer::advance_ms(1000.0 * 350 / 22050);
  std::vector<int> l, r;
  channels(l, r);
  ASSERT_EQ(l.size(), 350u);
  for (std::size_t i = 0; i < l.size(); ++i) ASSERT_EQ(l[i], static_cast<int>((i % 100) * 100)) << i;
  EXPECT_EQ(s->GetSoundStatus(), 5);

  // The loop was halfway through the ramp. The argument 1 has to rewind it, or the next play would
  // begin at 5000 instead of 0.
  s->StopSound(1);
  mixer::clear_output();
  s->PlayBuffer(0);
  mixer::advance_ms(1000.0 * 150 / 22050);
  channels(l, r);
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(l[i], static_cast<int>(i * 100));
  for (std::size_t i = 100; i < 150; ++i) ASSERT_EQ(l[i], 0);
  EXPECT_EQ(s->IsSoundPlaying(), 0);
  // A finished one-shot plays whole again from where it stands.
  mixer::clear_output();
  s->PlayBuffer(0);
  mixer::advance_ms(1000.0 * 10 / 22050);
  channels(l, r);
  EXPECT_EQ(l[5], 500);
}

// The wave is a constant nonzero level, so the last nonzero frame marks its end. 2205 samples last
// 4410 output frames at half the rate and 1102.5, counted as 1103, at double. Frequency 0 returns
// to the wave's own rate.
TEST_F(Mixer, FrequencyChangesHowLongTheWavePlays) {
  auto played_frames = [&](C* s) {
    mixer::clear_output();
    s->StopSound(1);
    s->PlayBuffer(0);
    mixer::advance_ms(1000);
    std::vector<int> l, r;
    channels(l, r);
    std::size_t last = 0;
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i] != 0) last = i + 1;
    return last;
  };
  C* s = load(wave(pcm16(std::vector<std::int16_t>(2205, 9000))));  // 0.1 s
  EXPECT_EQ(played_frames(s), 2205u);
  s->SetFrequency(11025);
  EXPECT_EQ(played_frames(s), 4410u);
  s->SetFrequency(44100);
  EXPECT_EQ(played_frames(s), 1103u);
  s->SetFrequency(0);
  EXPECT_EQ(played_frames(s), 2205u);
}

TEST_F(Mixer, DeviceRefusesVolumesOutsideItsRange) {
  C* s = load(wave(pcm16(square(100, 100))));
  s->SetVolume(-12000);
  C::MuteAllSounds();
  C::UnMuteAllSounds();
  long v = 0;
  EXPECT_EQ(s->GetVolume(&v), 0);
  // After the mute and unmute the device holds its lower limit, not the requested -12000. The pan
  // of 25000, by contrast, reports success and reads back as 10000.
  EXPECT_EQ(v, -10000);
  EXPECT_EQ(s->SetPan(25000), 0);
  EXPECT_EQ(s->GetPan(&v), 0);
  EXPECT_EQ(v, 10000);
}

TEST_F(Mixer, MixIsWrittenToAWaveFile) {
  const std::string out = (dir_ / "mix.wav").string();
  ASSERT_TRUE(mixer::set_output_file(out));
  C* s = load(wave(pcm16(square(22050, 5000))));
  s->PlayBuffer(1);
  mixer::advance_ms(100);
  mixer::advance_ms(100);
  std::ifstream in(out, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A 44-byte header is followed by two steps of 2205 frames, each frame being two 16-bit samples.
  // The file is read while it is still the mixer's output, so the size in the header must already
  // be right after each step.
  ASSERT_EQ(bytes.size(), 44u + 4410u * 4);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(static_cast<unsigned char>(bytes[40]) | static_cast<unsigned char>(bytes[41]) << 8, (4410 * 4) & 0xFFFF);
  EXPECT_EQ(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44]) | static_cast<unsigned char>(bytes[45]) << 8), 5000);
  mixer::set_output_file("");
}

TEST_F(Mixer, LostBuffersAreRefilledBeforeTheyPlayAgain) {
  C* s = load(wave(pcm16(std::vector<std::int16_t>(22050, 7000))));
  s->PlayBuffer(1);
  mixer::lose_buffers(2);
  EXPECT_EQ(s->IsSoundPlaying(), 0);
  mixer::clear_output();
  ASSERT_EQ(s->PlayBuffer(1), 1);
  mixer::advance_ms(50);
  std::vector<int> l, r;
  channels(l, r);
  // Hearing the full 7000 proves that PlayBuffer wrote the samples back, not merely that it
  // restarted the buffer.
  EXPECT_EQ(peak(l), 7000);
}

TEST_F(Mixer, FollowsItsTimeSource) {
  static double now = 0;
  // The static keeps its value if the test is repeated in one process, so it is reset here.
  now = 0;
  mixer::set_time_source([] { return now; });
  C* s = load(wave(pcm16(square(22050, 3000))));
  s->PlayBuffer(1);
  mixer::clear_output();
  now = 100;
  // No advance_ms is called: asking for the output mixes up to the current time, here 100 ms or
  // 2205 stereo frames.
  EXPECT_EQ(mixer::output().size(), 2u * 2205);
  now = 0;  // a new host: the clock restarts without mixing
  EXPECT_EQ(mixer::output().size(), 2u * 2205);
  mixer::set_time_source(nullptr);
}

}  // namespace
