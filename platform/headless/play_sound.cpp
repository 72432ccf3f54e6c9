// No sound device natively: a request is recorded and answered by whether
// the file is there, as the system player would find it.
#include "platform/files.h"
#include "platform/play_sound.h"
#include "../shared/play_log.h"

namespace platform {

bool play_wave_file(const char* path) {
  record_played_wave(path);
  return path && *path && file_exists(path);
}

// Nothing plays natively, so nothing is left to stop.
void stop_wave_files() {}

}  // namespace platform
