// What gauges asked to play, natively: one bounded record of the process,
// kept by the platform library that the host and every module file share.
#include "platform/play_sound.h"
#include "../shared/play_log.h"

namespace platform {
namespace {

// Enough for the longest scenario between two looks at the record.
constexpr std::size_t kLimit = 16000;

PlayRing<kLimit>& log() {
  static PlayRing<kLimit>* const l = new PlayRing<kLimit>();
  return *l;
}

}  // namespace

void record_played_wave(const char* path) { log().push(path); }

void share_play_log(bool) { log().clear(); }

std::vector<std::string> played_waves() { return log().names(); }

void clear_played_waves() { log().clear(); }

}  // namespace platform
