// The multimedia player, by file name and asynchronously. The request is
// recorded first, so a test host sees it whatever the system makes of it.
#include <windows.h>
#include <mmsystem.h>

#include "platform/play_sound.h"
#include "../shared/play_log.h"

namespace platform {
namespace {

// Asynchronous, the name is a file name: exactly these two bits, no others.
// What the player does with a file it cannot find (its default sound, or
// nothing) is left to it, as every gauge that clicks or fires expects.
constexpr DWORD kAsyncByFileName = SND_ASYNC | SND_FILENAME;
static_assert(kAsyncByFileName == 0x20001);

}  // namespace

bool play_wave_file(const char* path) {
  record_played_wave(path);
  if (!path || !*path) return false;
  return PlaySoundA(path, nullptr, kAsyncByFileName) != FALSE;
}

// No sound: the player stops the current one and waits for its thread.
void stop_wave_files() { PlaySoundA(nullptr, nullptr, 0); }

}  // namespace platform
