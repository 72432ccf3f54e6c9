/*
 * Builds wave files as byte strings from the inside out: integers are appended low byte first, a
 * format body is made of them, chunks wrap bodies, and the RIFF header wraps the joined chunks.
 * Sizes are taken from the strings at each step, so a piece has to be complete before it is
 * wrapped. Nothing checks that the pieces agree, which lets a test cut, replace or misstate any of
 * them to make a damaged file.
 */
#pragma once
// Wave files built in memory for the tests: well-formed ones and every kind
// of damage the reader must survive.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

// Shifting keeps the byte order independent of the machine: 0x12345678 is stored as 78 56 34 12.
inline void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

inline std::string chunk(const std::string& id, const std::string& body, bool pad = true) {
  std::string s = id;
  // The size leaves out the pad byte: a 3-byte body is recorded as 3 but takes 8 + 3 + 1 = 12
  // bytes.
  put32(s, static_cast<std::uint32_t>(body.size()));
  s += body;
  if (pad && (body.size() & 1)) s += '\0';
  return s;
}

inline std::string fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                            std::uint16_t bits) {
  std::string f;
  put16(f, tag);
  put16(f, channels);
  put32(f, rate);
  // Stereo 16-bit at 44100 Hz gives 176400 bytes a second here and 4 bytes a frame in the next
  // field.
  put32(f, rate * channels * bits / 8);
  put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  put16(f, bits);
  return f;
}

inline std::string riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The RIFF size counts the WAVE tag but not the 8 bytes before it: 36 bytes of chunks give 40 in
  // a file of 48.
  put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

// 16-bit PCM samples (interleaved when stereo).
inline std::string pcm16(const std::vector<std::int16_t>& samples) {
  std::string s;
  for (std::int16_t v : samples) put16(s, static_cast<std::uint16_t>(v));
  return s;
}

inline std::string wave(const std::string& data, std::uint16_t channels = 1, std::uint32_t rate = 22050,
                        std::uint16_t bits = 16) {
  return riff(chunk("fmt ", fmt_body(1, channels, rate, bits)) + chunk("data", data));
}

// A constant-amplitude square tone, mono 16-bit at 22050 Hz.
inline std::vector<std::int16_t> square(std::size_t frames, std::int16_t amplitude, std::size_t period = 50) {
  // With the default period of 50, samples 0 to 24 are high and 25 to 49 low, a tone of 22050 / 50
  // = 441 Hz.
  std::vector<std::int16_t> v(frames);
  for (std::size_t i = 0; i < frames; ++i) v[i] = (i % period) < period / 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
  return v;
}

}  // namespace soundtest
