#pragma once
// The program and environment values (P: and E: in scripts, either letter)
// that come from the host's virtual clock. The clock starts at a fixed moment
// so that every run, in either build, reads the same times.
#include <span>
#include <string_view>

namespace bench::scripts {

// 21 June 2004, 12:00:00 zulu: midsummer noon, so a panel starts in daylight.
inline constexpr int kStartYear = 2004, kStartMonth = 6, kStartDay = 21;
inline constexpr double kStartSecondOfDay = 12 * 3600.0;
// Local time is zulu time: the stand-in host flies on the zero meridian.
inline constexpr double kTimeZoneOffset = 0.0;

struct ClockVar {
  std::string_view name;  // upper case
  std::string_view unit;  // the unit the value is given in
  // The value after `elapsed_ms` of virtual time.
  double (*value)(double elapsed_ms);
};

std::span<const ClockVar> clock_vars();
const ClockVar* find_clock_var(std::string_view name);

}  // namespace bench::scripts
