// The wave generator: samples of each shape, envelope, pattern and mix
// against values worked out by hand; the file read back by the host's own
// wave reader; and the sample aircraft's sound configuration against the
// waves the build makes for it.
#include "wavegen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "common/riff_wave.h"

namespace {

using wavegen::Shape;
using wavegen::Tone;
using wavegen::Wave;

// Wraps a single tone in a wave, so that a case states only the tone, its length and the sample
// rate.
Wave one_tone(Tone t, double length_ms, std::uint32_t rate) {
  return {.file = "t.wav", .length_ms = length_ms, .rate = rate, .tones = {t}};
}

// One wave and the samples to look at in it. Only the listed places are checked, so a case names
// the points where a shape or an envelope turns.
struct SampleCase {
  const char* what;
  Wave wave;
  std::vector<std::pair<std::size_t, std::int16_t>> expected;  // sample index, value
};

// A square of 1 Hz at 1000 samples a second is +level for its first 500
// samples: the envelopes and patterns below act on a steady value.
Tone steady(double level) { return {.shape = Shape::Square, .start_hz = 1, .level = level}; }

class Samples : public testing::TestWithParam<SampleCase> {};

// The index is asserted before the sample is read, so a wave rendered too short fails its case
// instead of reading past the vector.
TEST_P(Samples, AtTheirPlaces) {
  const SampleCase& c = GetParam();
  std::vector<std::int16_t> s = wavegen::render(c.wave);
  for (auto [at, value] : c.expected) {
    ASSERT_LT(at, s.size()) << c.what;
    EXPECT_EQ(s[at], value) << c.what << ", sample " << at;
  }
}

// This helper and the two below take the tone by value and hand back the changed copy, so they can
// be wrapped around steady() inside the table.
Tone with_envelope(Tone t, wavegen::Envelope e) {
  t.envelope = e;
  return t;
}
Tone with_gate(Tone t, wavegen::Gate g) {
  t.gate = g;
  return t;
}
Tone placed(Tone t, double start_ms, double length_ms) {
  t.start_ms = start_ms;
  t.length_ms = length_ms;
  return t;
}

// Expected values are level times 32767, with halves rounded away from zero: 0.5 gives 16383.5 and
// so 16384, and the saw's -0.5 gives -16384. At 1000 samples a second an index is also a time in
// milliseconds: five samples into a 10 ms attack at level 0.5 is a quarter of full scale, 8191.75,
// hence 8192.
INSTANTIATE_TEST_SUITE_P(
    Wavegen, Samples,
    testing::Values(
        // sin(k * 45 degrees) at full scale: 0, 0.7071 (23170), 1 (32767) ...
        SampleCase{"sine of 1 kHz at 8 kHz",
                   one_tone({.shape = Shape::Sine, .start_hz = 1000, .level = 1}, 1, 8000),
                   {{0, 0},
                    {1, 23170},
                    {2, 32767},
                    {3, 23170},
                    {4, 0},
                    {5, -23170},
                    {6, -32767},
                    {7, -23170}}},
        SampleCase{"saw at quarter cycles",
                   {.file = "t.wav",
                    .length_ms = 4,
                    .rate = 1000,
                    .tones = {{.shape = Shape::Saw, .start_hz = 250, .level = 1}}},
                   // the saw climbs from -1: -1, -0.5, 0, 0.5
                   {{0, -32767}, {1, -16384}, {2, 0}, {3, 16384}}},
        SampleCase{"triangle",
                   one_tone({.shape = Shape::Triangle, .start_hz = 250, .level = 1}, 4, 1000),
                   // -1 at the start of the cycle, +1 at its middle
                   {{0, -32767}, {1, 0}, {2, 32767}, {3, 0}}},
        SampleCase{"attack of 10 ms: half way is half the level",
                   one_tone(with_envelope(steady(0.5), {.attack_ms = 10}), 20, 1000),
                   {{0, 0}, {5, 8192}, {10, 16384}, {19, 16384}}},
        SampleCase{"hold 10 ms, release 10 ms, then silence",
                   one_tone(with_envelope(steady(1), {.hold_ms = 10, .release_ms = 10}), 30, 1000),
                   {{0, 32767}, {9, 32767}, {15, 16384}, {20, 0}, {29, 0}}},
        SampleCase{"10 ms on, 10 ms off",
                   one_tone(with_gate(steady(0.5), {.on_ms = 10, .off_ms = 10}), 40, 1000),
                   {{9, 16384}, {10, 0}, {19, 0}, {20, 16384}, {30, 0}}},
        SampleCase{"a tone from 5 ms for 5 ms",
                   one_tone(placed(steady(1), 5, 5), 20, 1000),
                   {{4, 0}, {5, 32767}, {9, 32767}, {10, 0}}},
        SampleCase{
            "two tones of 0.8 clip at full scale, both ways",
            {.file = "t.wav", .length_ms = 1000, .rate = 1000, .tones = {steady(0.8), steady(0.8)}},
            {{0, 32767}, {499, 32767}, {500, -32767}, {999, -32767}}}));

TEST(Wavegen, GlideHasTheMeanFrequencyOfItsEnds) {
  // 100 Hz rising to 300 Hz over one second passes 200 cycles.
  Wave w = one_tone({.shape = Shape::Sine, .start_hz = 100, .end_hz = 300, .level = 1}, 1000, 8000);
  std::vector<std::int16_t> s = wavegen::render(w);
  int rising = 0;
  // Counts upward crossings of zero, one to a cycle. The start at zero has no sample before it and
  // the last cycle ends just as the wave does, so the bounds allow one off 200. Multiplying the
  // current frequency by the time, instead of adding up the phase, would reach 300 cycles and
  // fail.
  for (std::size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_GE(rising, 199);
  EXPECT_LE(rising, 201);
}

// Average jump between neighbouring samples, a rough measure of how much high frequency a wave
// holds. The subtraction is done in int, so a swing across the full range does not overflow. The
// wave needs at least two samples, as the divisor is one less than the size.
double mean_step(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
  return sum / static_cast<double>(s.size() - 1);
}

TEST(Wavegen, NoiseIsTheSameEveryRunWithinItsLevelAndDarkerWhenFiltered) {
  Tone hiss{.shape = Shape::Noise, .level = 0.5, .seed = 7};
  Wave a = one_tone(hiss, 200, 22050);
  std::vector<std::int16_t> first = wavegen::render(a);
  EXPECT_EQ(first, wavegen::render(a));
  Tone other = hiss;
  other.seed = 8;
  EXPECT_NE(first, wavegen::render(one_tone(other, 200, 22050)));
  // Level 0.5 of 32767 is 16383.5, so 16384 is the largest rounded size a sample may have.
  for (std::int16_t v : first) ASSERT_LE(std::abs(v), 16384);
  Tone rumble = hiss;
  rumble.lowpass_hz = 300;
  std::vector<std::int16_t> dark = wavegen::render(one_tone(rumble, 200, 22050));
  EXPECT_LT(mean_step(dark), mean_step(first) / 4);
}

TEST(Wavegen, FileReadsBackThroughTheHostsWaveReader) {
  Wave w = one_tone({.shape = Shape::Sine, .start_hz = 440, .level = 0.5}, 100, 22050);
  std::string bytes = wavegen::wave_file(w);
  // 100 ms at 22050 a second is 2205 samples of two bytes each, behind a 44-byte header.
  ASSERT_EQ(bytes.size(), 44u + 2 * 2205);
  common::WaveSource src;
  ASSERT_EQ(src.open_memory(bytes.data(), bytes.size()), 0);
  ASSERT_TRUE(src.has_format());
  EXPECT_EQ(src.format()->wFormatTag, 1);
  EXPECT_EQ(src.format()->nChannels, 1);
  EXPECT_EQ(src.format()->nSamplesPerSec, 22050u);
  EXPECT_EQ(src.format()->nAvgBytesPerSec, 44100u);
  EXPECT_EQ(src.format()->nBlockAlign, 2);
  EXPECT_EQ(src.format()->wBitsPerSample, 16);
  ASSERT_EQ(src.data_remaining(), 2u * 2205);
  std::vector<std::int16_t> back(2205);
  std::uint32_t got = 0;
  ASSERT_EQ(src.read_data(back.data(), 2 * 2205, &got), 0);
  EXPECT_EQ(got, 2u * 2205);
  EXPECT_EQ(back, wavegen::render(w));
}

// The wave file of each SoundNN line of the sample's sound configuration,
// below its sound folder.
std::set<std::string> configured_waves() {
  // If the file cannot be opened the loop makes no turns and the set comes back empty, which the
  // count of 9 in the test below catches.
  std::ifstream in(SAMPLE_PANEL "/petrel_sounds.ini");
  std::set<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Sound", 0) != 0) continue;
    // Without an '=' find gives npos, adding one wraps to 0 and the whole line is kept. It then
    // begins with a capital S, so the prefix check below reports it.
    std::string value = line.substr(line.find('=') + 1);
    value = value.substr(0, value.find(','));
    EXPECT_EQ(value.rfind("sound\\", 0), 0u) << line;
    out.insert(value.substr(6));
  }
  return out;
}

TEST(Wavegen, SampleAircraftMakesEveryWaveItsSoundsNameAndNoOther) {
  const std::vector<Wave>* set = wavegen::wave_set("petrel");
  ASSERT_NE(set, nullptr);
  std::set<std::string> made;
  for (const Wave& w : *set) {
    // insert reports false for a name already in the set; two waves under one file name would
    // otherwise pass the comparison of sets below.
    EXPECT_TRUE(made.insert(w.file).second) << w.file << " made twice";
    EXPECT_FALSE(wavegen::render(w).empty()) << w.file;
  }
  std::set<std::string> named = configured_waves();
  EXPECT_EQ(named.size(), 9u);
  // Equality fails both ways: for a configured wave that is not made and for a made wave that is
  // not configured.
  EXPECT_EQ(made, named);
  EXPECT_EQ(wavegen::wave_set("no such set"), nullptr);
}

}  // namespace
