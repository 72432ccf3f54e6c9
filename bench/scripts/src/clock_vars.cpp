/*
 * Turns elapsed virtual milliseconds into the clock values scripts read. Each table row ties a
 * name and unit to a plain function. The date and time rows go through absolute seconds since year
 * 1, split into whole days, which become a calendar date, and the seconds left over. No state is
 * kept, so a value depends on the elapsed time alone.
 */
#include "bench/clock_vars.h"

#include <cmath>

#include "text.h"

namespace bench::scripts {
namespace {

// Days from 1 January of year 1 (proleptic Gregorian calendar) to the date.
constexpr long days_from_year_one(long y, int m, int d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of a year.
  y -= m <= 2;
  const long era = y / 400;
  const long yoe = y - era * 400;
  // Days since 1 March: for 21 June the month term is (153 * 3 + 2) / 5 = 92, plus 20 gives 112.
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 of this count is 1 March of year 0; 1 January of year 1 is day 306.
  return era * 146097 + doe - 306;
}

struct Civil {
  long year;
  int month, day, day_of_year, day_of_week;  // day_of_week 0 = Sunday
};

// Inverse of days_from_year_one; z must not be negative, since the divisions truncate toward zero.
constexpr Civil civil_from_days(long z) {
  const long shifted = z + 306;
  const long era = shifted / 146097;
  const long doe = shifted - era * 146097;
  // Leap days are taken out before dividing by 365. For 29 February 2004 doe is 1460: plain
  // division would give year 4, but (1460 - 1) / 365 gives 3, leaving doy 365.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long y = yoe + era * 400 + (m <= 2);
  const int jan1 = static_cast<int>(days_from_year_one(y, 1, 1));
  // 1 January of year 1 was a Monday.
  return {y, m, d, static_cast<int>(z - jan1) + 1, static_cast<int>((z + 1) % 7)};
}

static_assert(days_from_year_one(1, 1, 1) == 0);
static_assert(civil_from_days(days_from_year_one(2004, 2, 29)).day == 29);
static_assert(civil_from_days(days_from_year_one(2004, 6, 21)).day_of_week == 1);

// Seconds from 1 January of year 1, 00:00 zulu, to the moment `ms` after the
// start.
double absolute(double ms) {
  return static_cast<double>(days_from_year_one(kStartYear, kStartMonth, kStartDay)) * 86400.0 +
         kStartSecondOfDay + ms / 1000.0;
}
double zulu_absolute(double ms) { return absolute(ms); }
double local_absolute(double ms) { return absolute(ms) + kTimeZoneOffset; }

// The zulu or local choice is a template argument, so each instantiation still fits the plain
// function pointer in ClockVar.
template <double (*Abs)(double)>
Civil date(double ms) {
  return civil_from_days(static_cast<long>(std::floor(Abs(ms) / 86400.0)));
}
template <double (*Abs)(double)>
double time_of(double ms) {
  const double a = Abs(ms);
  // Stays within 0 to 86400: 13 hours after the noon start this gives 3600, and date has moved on
  // to the 22nd.
  return a - std::floor(a / 86400.0) * 86400.0;
}
// One field of the calendar date at the moment.
template <double (*Abs)(double), auto Field>
double date_field(double ms) {
  return static_cast<double>(date<Abs>(ms).*Field);
}

// Dawn from 6 to 7 and dusk from 19 to 20 local; day between, night outside.
double time_of_day(double ms) {
  const double hour = time_of<local_absolute>(ms) / 3600.0;
  if (hour >= 7 && hour < 19) return 1;
  if ((hour >= 6 && hour < 7) || (hour >= 19 && hour < 20)) return 2;
  return 3;
}
double zone_offset(double) { return kTimeZoneOffset; }
double one(double) { return 1; }
double zero(double) { return 0; }

constexpr ClockVar kTable[] = {
    {"ABSOLUTE TIME", "seconds", absolute},
    {"ZULU TIME", "seconds", time_of<zulu_absolute>},
    {"LOCAL TIME", "seconds", time_of<local_absolute>},
    {"ZULU DAY OF MONTH", "number", date_field<zulu_absolute, &Civil::day>},
    {"ZULU MONTH OF YEAR", "number", date_field<zulu_absolute, &Civil::month>},
    {"ZULU YEAR", "number", date_field<zulu_absolute, &Civil::year>},
    {"ZULU DAY OF WEEK", "number", date_field<zulu_absolute, &Civil::day_of_week>},
    {"ZULU DAY OF YEAR", "number", date_field<zulu_absolute, &Civil::day_of_year>},
    {"LOCAL DAY OF MONTH", "number", date_field<local_absolute, &Civil::day>},
    {"LOCAL MONTH OF YEAR", "number", date_field<local_absolute, &Civil::month>},
    {"LOCAL YEAR", "number", date_field<local_absolute, &Civil::year>},
    {"LOCAL DAY OF WEEK", "number", date_field<local_absolute, &Civil::day_of_week>},
    {"LOCAL DAY OF YEAR", "number", date_field<local_absolute, &Civil::day_of_year>},
    {"TIME ZONE OFFSET", "seconds", zone_offset},
    {"TIME OF DAY", "enum", time_of_day},
    {"SIMULATION RATE", "number", one},
    // 0: English measures.
    {"UNITS OF MEASURE", "enum", zero},
};

}  // namespace

std::span<const ClockVar> clock_vars() { return kTable; }

const ClockVar* find_clock_var(std::string_view name) {
  for (const ClockVar& v : kTable)
    if (same_name(v.name, name)) return &v;
  return nullptr;
}

}  // namespace bench::scripts
