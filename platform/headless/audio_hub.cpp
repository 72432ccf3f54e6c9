#include "audio_hub.h"

namespace platform::headless {

Hub& hub() {
  // Never destroyed: module files and the host may still release buffers
  // while the process runs its exit handlers.
  static Hub* const h = new Hub();
  return *h;
}

}  // namespace platform::headless
