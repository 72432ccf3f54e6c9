#include "audio_hub.h"

#include <unistd.h>

#include "process_shared.h"

namespace platform::headless {
namespace {
constexpr const char* kHubVariable = "PANEL_HEADLESS_AUDIO_HUB";
}

Hub& hub() {
  static Hub* cached = nullptr;
  static long cached_pid = 0;
  if (cached && cached_pid == static_cast<long>(::getpid())) return *cached;
  cached = static_cast<Hub*>(published_address(kHubVariable));
  if (!cached) {
    cached = new Hub();  // lives as long as the process
    publish_address(kHubVariable, cached);
  }
  cached_pid = static_cast<long>(::getpid());
  return *cached;
}

}  // namespace platform::headless
