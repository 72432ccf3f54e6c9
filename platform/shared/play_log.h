#pragma once
// The record of waves played by file name, kept beside each platform's
// play_wave_file, which calls record_played_wave before it plays.
namespace platform {
void record_played_wave(const char* path);
}  // namespace platform
