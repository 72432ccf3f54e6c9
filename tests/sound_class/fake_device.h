/*
 * Declares the shared state and the buffer through which tests steer and observe the sound class.
 * A test fills the result fields of FakeWorld, installs the fake and runs the class; device and
 * buffer calls then read those fields and update the counters and lists. Buffers hold plain state
 * with no clock behind it, so a playing buffer stays playing and its position stays fixed until a
 * call changes them.
 */
#pragma once
// A scripted DirectSound stand-in for the class tests: every call answers
// what the test set, and what the class asked of it is recorded.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace soundtest {

namespace audio = platform::audio;

struct FakeBuffer;

struct FakeWorld {
  // Results by device identifier's first part (0 = any).
  std::map<std::uint32_t, audio::Result> create_device;
  std::map<std::uint32_t, audio::Result> cooperative;  // by device's first part
  std::map<std::uint32_t, std::vector<audio::Result>> primary;  // answers in order
  std::map<std::uint32_t, audio::Result> primary_format;
  // Nonzero makes every secondary creation fail with this value, before the description is
  // checked.
  audio::Result secondary = 0;
  audio::Result lock = 0;
  std::vector<audio::Result> restores;  // answers in order, then 0
  std::uint32_t min_rate = 100, max_rate = 100000;

  std::vector<std::uint32_t> devices_created;  // first parts, in order
  int devices_alive = 0;
  int buffers_alive = 0;
  int restore_calls = 0;
  // An entry turns null when its buffer is released, so check it before use.
  std::vector<FakeBuffer*> buffers;  // secondaries created, in order
};

FakeWorld& world();
void reset_world();
// Installs the fake as the device factory.
void install_fake();

struct FakeBuffer final : audio::Buffer {
  std::uint32_t device = 0;
  std::vector<std::uint8_t> data;
  audio::WaveFormat format{};
  bool primary = false;
  bool playing = false, looping = false, lost = false, released = false;
  std::uint32_t position = 0;
  std::int32_t volume = 0, pan = 0;
  std::uint32_t frequency = 0;
  // Holds accepted volumes only; a refused one leaves no trace here.
  std::vector<std::int32_t> volumes_set;
  std::vector<std::uint32_t> play_flags;

  audio::u32 release() override;
  // Bit 1 is playing, 2 lost and 4 looping. Looping counts only while playing, so a looped sound
  // reads 5 and drops to 0 after stop, although the looping flag itself stays set.
  audio::Result get_status(audio::u32* s) override {
    *s = (playing ? 1u : 0u) | (playing && looping ? 4u : 0u) | (lost ? 2u : 0u);
    return 0;
  }
  audio::Result play(audio::u32, audio::u32, audio::u32 flags) override {
    // A lost buffer refuses to play until restore succeeds, and the refused call is not added to
    // play_flags.
    if (lost) return audio::kBufferLost;
    play_flags.push_back(flags);
    playing = true;
    looping = flags & 1;
    return 0;
  }
  audio::Result stop() override {
    playing = false;
    return 0;
  }
  audio::Result set_position(audio::u32 p) override {
    position = p;
    return 0;
  }
  audio::Result get_position(audio::u32* p, audio::u32* w) override {
    if (p) *p = position;
    if (w) *w = position;
    return 0;
  }
  audio::Result set_volume(std::int32_t v) override {
    // Out-of-range values are refused, not clamped, so the caller has to bring them into range
    // first.
    if (v < -10000 || v > 0) return audio::kInvalidParam;
    volume = v;
    volumes_set.push_back(v);
    return 0;
  }
  audio::Result get_volume(std::int32_t* v) override {
    *v = volume;
    return 0;
  }
  audio::Result set_pan(std::int32_t p) override {
    if (p < -10000 || p > 10000) return audio::kInvalidParam;
    pan = p;
    return 0;
  }
  audio::Result get_pan(std::int32_t* p) override {
    *p = pan;
    return 0;
  }
  audio::Result set_frequency(audio::u32 f) override {
    frequency = f;
    return 0;
  }
  audio::Result get_frequency(audio::u32* f) override {
    *f = frequency ? frequency : format.nSamplesPerSec;
    return 0;
  }
  audio::Result set_format(const audio::WaveFormat* f) override;
  audio::Result lock(audio::u32 offset, audio::u32 bytes, void** p1, audio::u32* n1, void** p2,
                     audio::u32* n2, audio::u32) override {
    if (world().lock != 0) return world().lock;
    if (lost) return audio::kBufferLost;
    // A range past the end is refused rather than wrapped to the start, which is why the second
    // region is always null and empty.
    if (offset + bytes > data.size()) return audio::kInvalidParam;
    *p1 = data.data() + offset;
    *n1 = bytes;
    if (p2) *p2 = nullptr;
    if (n2) *n2 = 0;
    return 0;
  }
  // Nothing to commit, because lock hands out pointers straight into data.
  audio::Result unlock(void*, audio::u32, void*, audio::u32) override { return 0; }
  audio::Result restore() override;
};

}  // namespace soundtest
