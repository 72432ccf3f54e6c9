// The multimedia player, by file name and asynchronously. The request is
// recorded first, so a test host sees it whatever the system makes of it.
#include <windows.h>
#include <mmsystem.h>

#include "platform/play_sound.h"
#include "../shared/play_log.h"

namespace platform {

bool play_wave_file(const char* path) {
  record_played_wave(path);
  if (!path || !*path) return false;
  return PlaySoundA(path, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
}

}  // namespace platform
