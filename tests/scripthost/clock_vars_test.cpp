// The clock values scripts read, at moments whose calendar is known.
#include "bench/clock_vars.h"

#include <gtest/gtest.h>

namespace {

using bench::scripts::find_clock_var;

constexpr double kHour = 3600e3, kDay = 24 * kHour;

struct ClockCase {
  const char* name;
  double elapsed_ms;
  double want;
};

// The clock starts on Monday 21 June 2004 at noon; 731752 days lie between
// 1 January of year 1 and that date.
constexpr ClockCase kCases[] = {
    {"ABSOLUTE TIME", 0, 731752.0 * 86400 + 43200},
    {"ABSOLUTE TIME", 1500, 731752.0 * 86400 + 43201.5},
    {"ZULU TIME", 0, 43200},
    {"local time", 2 * kHour + 250, 50400.25},
    {"ZULU TIME", 12 * kHour, 0},  // midnight starts the next day
    {"ZULU DAY OF MONTH", 12 * kHour - 1, 21},
    {"ZULU DAY OF MONTH", 12 * kHour, 22},
    {"ZULU MONTH OF YEAR", 0, 6},
    {"ZULU MONTH OF YEAR", 10 * kDay, 7},
    {"ZULU YEAR", 0, 2004},
    {"ZULU DAY OF YEAR", 0, 173},           // 2004 is a leap year
    {"ZULU DAY OF YEAR", 193 * kDay, 366},  // 31 December
    {"LOCAL YEAR", 194 * kDay, 2005},
    {"LOCAL DAY OF YEAR", 194 * kDay, 1},
    {"ZULU DAY OF WEEK", 0, 1},            // Monday
    {"LOCAL DAY OF WEEK", 194 * kDay, 6},  // 1 January 2005 was a Saturday
    {"TIME OF DAY", 0, 1},
    {"TIME OF DAY", 6.5 * kHour, 1},   // 18:30
    {"TIME OF DAY", 7.5 * kHour, 2},   // 19:30 dusk
    {"TIME OF DAY", 8 * kHour, 3},     // 20:00 night
    {"TIME OF DAY", 18.5 * kHour, 2},  // 06:30 dawn
    {"TIME OF DAY", 19 * kHour, 1},    // 07:00 day
    {"TIME ZONE OFFSET", 0, 0},
    {"SIMULATION RATE", 5 * kHour, 1},
    {"UNITS OF MEASURE", 0, 0},
};

TEST(ClockVars, ValuesAtKnownMoments) {
  for (const ClockCase& c : kCases) {
    const auto* v = find_clock_var(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(v->value(c.elapsed_ms), c.want)
        << c.name << " after " << c.elapsed_ms << " ms";
  }
  EXPECT_EQ(find_clock_var("LOCAL TIMES"), nullptr);
}

}  // namespace
