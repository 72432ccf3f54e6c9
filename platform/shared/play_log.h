#pragma once
// The record of waves played by file name, kept beside each platform's
// play_wave_file, which calls record_played_wave before it plays.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

void record_played_wave(const char* path);

// A bounded record of the latest N names in storage of its own: a gauge plays
// from its frame callbacks, which must not reach for the heap. Names longer
// than a path are kept to their first 259 characters.
template <std::size_t N>
class PlayRing {
 public:
  void push(const char* path) {
    char* slot = names_[(first_ + count_) % N];
    std::size_t i = 0;
    for (; path && path[i] && i + 1 < kChars; ++i) slot[i] = path[i];
    slot[i] = '\0';
    if (count_ < N)
      ++count_;
    else
      first_ = (first_ + 1) % N;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count_; ++i) out.emplace_back(names_[(first_ + i) % N]);
    return out;
  }
  void clear() { first_ = count_ = 0; }

 private:
  static constexpr std::size_t kChars = 260;
  char names_[N][kChars];
  std::size_t first_ = 0, count_ = 0;
};

}  // namespace platform
