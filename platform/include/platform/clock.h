#pragma once
// The calendar clock: whole seconds since 1970, as the C library's time()
// counts them.
#include <cstdint>

namespace platform {

std::int64_t seconds_since_1970();

#if !defined(_WIN32)
// The headless clock stands still at `seconds` from now on, for every module
// file of the process; null lets it follow the system's again. A test of what
// a gauge does with the time cannot otherwise tell which second it read.
void hold_clock_at(const std::int64_t* seconds);
#endif

}  // namespace platform
