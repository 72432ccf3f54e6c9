#pragma once
// Process-wide state of the headless audio and message-box stand-ins. Module
// files each carry their own copy of the platform library, so the state lives
// in one heap block whose address the process environment holds; every copy
// works on that block with its own (identical) code. The block holds plain
// data only: no copy ever calls code of another through it, so a module file
// unloaded while its buffers live leaves nothing dangling.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/message_box.h"

namespace platform::headless {

struct Voice {
  std::vector<std::uint8_t> data;
  audio::WaveFormat format{};
  std::uint32_t flags = 0;
  bool primary = false;
  bool playing = false;
  bool looping = false;
  bool lost = false;
  double position = 0;  // in frames of the wave
  std::int32_t volume = 0;
  std::int32_t pan = 0;
  std::uint32_t frequency = 0;  // 0: the wave's own rate
};

struct Hub {
  std::uint32_t magic = 0x48554231;
  std::vector<Voice*> voices;
  std::vector<audio::Guid> added_devices;
  int refused_restores = 0;
  double now_ms = 0;
  double carry_frames = 0;
  audio::mixer::TimeSource source = nullptr;
  double source_seen_ms = 0;
  std::vector<std::int16_t> output;
  std::string out_path;
  std::FILE* out = nullptr;
  std::uint64_t out_frames = 0;
  std::uint64_t slept_ms = 0;
  std::vector<BoxRecord> boxes;
};

Hub& hub();

}  // namespace platform::headless
