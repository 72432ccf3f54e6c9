#pragma once
// The wave generator: sounds described as data (tones, noise, envelopes,
// on/off patterns, mixed) rendered into 16-bit mono PCM RIFF wave files. The
// sample aircraft's waves are made with it at build time, so every sound we
// ship is ours and the repository holds no binary.
#include <cstdint>
#include <string>
#include <vector>

namespace wavegen {

enum class Shape { Sine, Square, Saw, Triangle, Noise };

// Linear rise from silence over attack_ms, full level for hold_ms, linear fall
// to silence over release_ms; after that the tone is silent. A hold of
// kSustain keeps the level to the end of the tone (a loop must not fade, or
// the seam would pulse).
inline constexpr double kSustain = -1;
struct Envelope {
  double attack_ms = 0;
  double hold_ms = kSustain;
  double release_ms = 0;
};

// An on/off pattern inside the tone (a horn's beeps, a chime's strokes):
// on_ms sounding, off_ms silent, over and over. on_ms 0: always on.
struct Gate {
  double on_ms = 0;
  double off_ms = 0;
};

struct Tone {
  Shape shape = Shape::Sine;
  // The frequency glides linearly from start_hz to end_hz over the tone's
  // length (end_hz 0: no glide). Noise ignores it.
  double start_hz = 440;
  double end_hz = 0;
  double level = 0.5;  // of full scale, before the mix is clipped
  double start_ms = 0;
  double length_ms = 0;  // 0: to the end of the wave
  Envelope envelope{};
  Gate gate{};
  // Noise only: a one-pole low-pass that turns hiss into rumble (0: none),
  // and the seed that makes every build render the same bytes.
  double lowpass_hz = 0;
  std::uint32_t seed = 1;
};

struct Wave {
  std::string file;  // the file name the wave is written as
  double length_ms = 0;
  std::uint32_t rate = 22050;
  std::vector<Tone> tones;
};

// The samples of a wave: every tone summed, clipped to full scale.
std::vector<std::int16_t> render(const Wave& wave);
// A whole RIFF wave file (44-byte header, then the samples, little-endian).
std::string wave_file(const Wave& wave);

// The named sets of waves the build makes ("petrel": the sample aircraft).
const std::vector<Wave>* wave_set(const std::string& name);

}  // namespace wavegen
