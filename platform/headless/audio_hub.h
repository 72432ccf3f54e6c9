#pragma once
// Process-wide state of the headless audio and message-box stand-ins: one
// per process, in the one platform library that the host and every module
// file share. Buffers that a module file created live here, with their code,
// so a module unloaded while its buffers play leaves nothing dangling.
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
