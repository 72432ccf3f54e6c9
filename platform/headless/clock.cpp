/*
 * Gives the time in whole seconds from the system clock, unless a held value is set, which stays
 * until replaced or withdrawn with null.
 */
#include <ctime>
#include <optional>

#include "platform/clock.h"

namespace platform {
namespace {

std::optional<std::int64_t>& held() {
  static std::optional<std::int64_t> seconds;
  return seconds;
}

}  // namespace

std::int64_t seconds_since_1970() {
  if (held()) return *held();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void hold_clock_at(const std::int64_t* seconds) {
  if (seconds)
    held() = *seconds;
  else
    held().reset();
}

}  // namespace platform
