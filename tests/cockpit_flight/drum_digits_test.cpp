// The drums' digits against their rule as the instruments state it: integer
// parts of double quotients. The drums take them from the value's integer
// part instead, which must give the same digit for every value, at and
// beside every multiple of a place, negative ones, and past 2^31.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "cockpit/shared/drum.h"

namespace {

using cockpit::truncate;

double units_by_rule(double v) {
  return truncate(v - 10.0 * static_cast<double>(truncate(v / 10.0)));
}
double digit_by_rule(double v, double place) {
  return static_cast<double>(truncate(v / place)) -
         10.0 * static_cast<double>(truncate(v / (10.0 * place)));
}

std::vector<double> drum_values() {
  std::vector<double> values;
  auto around = [&](double x) {
    for (double s : {x, -x}) {
      values.push_back(s);
      values.push_back(std::nextafter(s, 1e308));
      values.push_back(std::nextafter(s, -1e308));
    }
  };
  for (double place = 1; place <= 1e6; place *= 10)
    for (double m : {1.0, 2.0, 3.0, 7.0, 9.0, 10.0, 11.0, 19.0, 99.0, 100.0, 999.0, 12345.0})
      around(m * place);
  for (double x : {0.0, 0.5, 0.9999999999999999, 29.999999999999996, 99999.99, 2147483647.0,
                   2147483647.5, 2147483648.0, 2147483649.0, 4294967296.0, 1e15, 1e300, 4.9e-324})
    around(x);
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(-std::numeric_limits<double>::infinity());
  values.push_back(std::nan(""));
  // Fractions over the magnitudes the drums show, and past 2^31.
  std::uint64_t seed = 0x2545F4914F6CDD1Du;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const double v = std::ldexp(unit, static_cast<int>(seed % 38) - 4);
    values.push_back(seed & (1u << 7) ? -v : v);
  }
  return values;
}

TEST(DrumDigits, AreTheRulesDigitsForEveryValue) {
  std::size_t wrong = 0;
  for (double v : drum_values()) {
    if (cockpit::units_digit(v) != units_by_rule(v) && ++wrong <= 5)
      ADD_FAILURE() << "units of " << v << ": " << cockpit::units_digit(v);
    for (double place = 10; place <= 1e5; place *= 10)
      if (cockpit::digit_at(v, place) != digit_by_rule(v, place) && ++wrong <= 5)
        ADD_FAILURE() << place << "s of " << v << ": " << cockpit::digit_at(v, place);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(DrumDigits, ReadTheValueAsTheCounterShowsIt) {
  struct Case {
    double v;
    double units, tens, hundreds, thousands;
  } cases[] = {
      {1234.5, 4, 3, 2, 1},
      {-1234.5, -4, -3, -2, -1},
      {29.999999999999996, 9, 2, 0, 0},  // just below 30: the drums still show 29
      {30.0, 0, 3, 0, 0},
      {99999.99, 9, 9, 9, 9},
      {0.75, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cockpit::units_digit(c.v), c.units) << c.v;
    EXPECT_EQ(cockpit::digit_at(c.v, 10.0), c.tens) << c.v;
    EXPECT_EQ(cockpit::digit_at(c.v, 100.0), c.hundreds) << c.v;
    EXPECT_EQ(cockpit::digit_at(c.v, 1000.0), c.thousands) << c.v;
  }
}

}  // namespace
