#include "audio_hub.h"

#include <unistd.h>

#include <cstdlib>

namespace platform::headless {
namespace {
constexpr const char* kHubVariable = "PANEL_HEADLESS_AUDIO_HUB";
}

Hub& hub() {
  static Hub* cached = nullptr;
  static long cached_pid = 0;
  if (cached && cached_pid == static_cast<long>(::getpid())) return *cached;
  // The pid marks the address, so a child that inherits the text never takes
  // an address from another address space.
  const char* text = std::getenv(kHubVariable);
  long pid = 0;
  unsigned long long address = 0;
  if (text && std::sscanf(text, "%ld:%llx", &pid, &address) == 2 &&
      pid == static_cast<long>(::getpid()) && address != 0) {
    cached = reinterpret_cast<Hub*>(static_cast<std::uintptr_t>(address));
  } else {
    cached = new Hub();  // lives as long as the process
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld:%llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(cached)));
    ::setenv(kHubVariable, buf, 1);
  }
  cached_pid = static_cast<long>(::getpid());
  return *cached;
}

}  // namespace platform::headless
