/*
 * Turns a wave's description into samples and wraps them in a RIFF file. wave_file calls render,
 * which sizes one buffer of doubles to the wave's length and has add_tone sum each tone into it.
 * Clipping and rounding to 16 bits come once, after the last tone, so partial sums may pass full
 * scale. Phase, noise and filter state start afresh for each tone.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "wavegen.h"

namespace wavegen {

namespace {

std::size_t samples_in(double ms, std::uint32_t rate) {
  return ms <= 0 ? 0 : static_cast<std::size_t>(std::llround(ms * rate / 1000.0));
}

double envelope_at(const Envelope& e, double t_ms) {
  if (e.attack_ms > 0 && t_ms < e.attack_ms) return t_ms / e.attack_ms;
  if (e.hold_ms == kSustain) return 1;
  // With attack 8, hold 40 and release 700 ms, a t_ms of 398 gives 350 here and so a level of 0.5.
  double after_hold = t_ms - e.attack_ms - e.hold_ms;
  if (after_hold < 0) return 1;
  if (e.release_ms <= 0 || after_hold >= e.release_ms) return 0;
  return 1 - after_hold / e.release_ms;
}

bool gate_open(const Gate& g, double t_ms) {
  if (g.on_ms <= 0) return true;
  return std::fmod(t_ms, g.on_ms + g.off_ms) < g.on_ms;
}

// The value of a periodic shape at a phase in cycles (0..1).
double shape_at(Shape s, double phase) {
  switch (s) {
    case Shape::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Shape::Square:
      return phase < 0.5 ? 1 : -1;
    case Shape::Saw:
      return 2 * phase - 1;
    case Shape::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Shape::Noise:
      break;
  }
  return 0;
}

// Adds one tone into the mix buffer.
void add_tone(const Tone& tone, std::uint32_t rate, std::vector<double>& mix) {
  std::size_t first = samples_in(tone.start_ms, rate);
  std::size_t count = tone.length_ms > 0 ? samples_in(tone.length_ms, rate)
                                         : (mix.size() > first ? mix.size() - first : 0);
  // A tone running past the wave is cut off; one starting beyond it gets an end below first, so
  // the loop does not run.
  std::size_t end = std::min(mix.size(), first + count);
  double end_hz = tone.end_hz > 0 ? tone.end_hz : tone.start_hz;
  double phase = 0;
  // A small generator of our own: the C library's would differ between the
  // native and the Windows toolchains, and the waves must be the same bytes.
  std::uint32_t state = tone.seed ? tone.seed : 1;
  double smoothed = 0;
  double alpha =
      tone.lowpass_hz > 0 ? 1 - std::exp(-2 * std::numbers::pi * tone.lowpass_hz / rate) : 1;
  for (std::size_t i = first; i < end; ++i) {
    std::size_t n = i - first;
    double t_ms = n * 1000.0 / rate;
    double v;
    if (tone.shape == Shape::Noise) {
      state = state * 1664525u + 1013904223u;
      // The upper 24 bits, 0 to 16777215, map onto -1 to 1; the low bits of such a generator
      // repeat too soon to be good noise.
      double white = static_cast<double>(state >> 8) / 8388607.5 - 1;
      smoothed += alpha * (white - smoothed);
      v = smoothed;
    } else {
      v = shape_at(tone.shape, phase);
      // The glide is spread over count, not end, so a tone cut short by the wave keeps its slope.
      // A count of 1 would divide by zero.
      double hz =
          count > 1 ? tone.start_hz + (end_hz - tone.start_hz) * n / (count - 1) : tone.start_hz;
      phase += hz / rate;
      phase -= std::floor(phase);
    }
    // This comes after phase and noise have moved on, so the tone runs on silently and does not
    // restart when the gate opens again.
    if (!gate_open(tone.gate, t_ms)) continue;
    mix[i] += v * tone.level * envelope_at(tone.envelope, t_ms);
  }
}

void put_le(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> render(const Wave& wave) {
  std::vector<double> mix(samples_in(wave.length_ms, wave.rate), 0.0);
  for (const Tone& t : wave.tones) add_tone(t, wave.rate, mix);
  std::vector<std::int16_t> out(mix.size());
  std::transform(mix.begin(), mix.end(), out.begin(), [](double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  });
  return out;
}

std::string wave_file(const Wave& wave) {
  std::vector<std::int16_t> samples = render(wave);
  std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out the first 8 of the 44 header bytes: 882 samples make 1764 data bytes
  // and 1800 here.
  put_le(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, 1, 2);  // mono
  put_le(out, wave.rate, 4);
  put_le(out, wave.rate * 2, 4);  // bytes per second
  put_le(out, 2, 2);              // block
  put_le(out, 16, 2);             // bits
  out += "data";
  put_le(out, data_bytes, 4);
  for (std::int16_t s : samples) put_le(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace wavegen
