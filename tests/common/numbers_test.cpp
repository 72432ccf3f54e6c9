/*
 * Checks the pair of functions that turn a double into text with up to 32 significant digits and
 * read the number at the start of a text back. Fixed tables pin the spelling and the parser's
 * stopping rules, and a round trip ties the two together: what the formatter writes must parse to
 * the identical double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/numbers.h"

namespace {

struct FormatCase {
  double value;
  const char* text;
};

// Trailing zeros are dropped but the decimal point stays, as in "2.". Magnitudes from 0.1 up to
// but not including 1e32 are written plainly, others with a signed exponent of three digits; zero
// is plain and keeps its sign.
TEST(Significant32, FormatsAsTheConfigurationFileStoresValues) {
  const FormatCase cases[] = {
      {0.0, "0."},
      {-0.0, "-0."},
      {2.0, "2."},
      {0.25, "0.25"},
      {-1.5, "-1.5"},
      {100.0, "100."},
      {0.1, "0.10000000000000000555111512312578"},
      {1.0 / 3.0, "0.33333333333333331482961625624739"},
      {123456.789, "123456.78900000000430736690759659"},
      {1e31, "9999999999999999635896294965248."},
      {1e32, "1.0000000000000000536616220439347e+032"},
      {0.09, "8.999999999999999666933092612453e-002"},
      {0.05, "5.0000000000000002775557561562891e-002"},
      {1e-5, "1.0000000000000000818030539140313e-005"},
      {-2e-7, "-1.9999999999999999094962236517725e-007"},
      {1e300, "1.0000000000000000525047602552044e+300"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(common::format_significant32(c.value), c.text) << c.text;
}

// The doubles just below 0.1 and 1e32 fall on the other side of each switch from 0.1 and 1e32
// themselves in the table above.
TEST(Significant32, NotationChangesExactlyAtTheStatedMagnitudes) {
  EXPECT_EQ(common::format_significant32(std::nextafter(0.1, 0.0)),
            "9.9999999999999991673327315311326e-002");
  EXPECT_EQ(common::format_significant32(std::nextafter(1e32, 0.0)),
            "99999999999999987351763694911488.");
  EXPECT_EQ(common::format_significant32(std::ldexp(1.0, -20)), "9.5367431640625e-007");
}

// With no trailing zero to drop, the sign, one digit, the point, 31 more digits and the five
// characters of the exponent make 39.
TEST(Significant32, LongestTextFitsTheStatedBound) {
  const double longest = -1.2345678901234567e-100;
  std::string t = common::format_significant32(longest);
  EXPECT_EQ(t.size(), common::kSignificant32MaxLength);
  EXPECT_EQ(t.substr(t.size() - 5), "e-100");
}

// Seventeen significant digits already identify a double, so equality is exact here, even for the
// subnormals 1e-310 and 5e-324.
TEST(Significant32, EveryTextReadsBackAsTheSameDouble) {
  const double values[] = {0.1, -7.25, 1e-310, 5e-324, 1.7976931348623157e308, 299792458.0,
                           -0.000123456789, 3.0e31, 9.999999999999999e31};
  for (double v : values)
    EXPECT_EQ(common::parse_leading_double(common::format_significant32(v)), v) << v;
}

struct ParseCase {
  const char* text;
  double value;
};

// Reading stops at the first character that cannot continue the number: "0x10" ends after the 0,
// "1,5" after the 1, and an exponent without digits is ignored. Overflow gives infinity, underflow
// 0.
TEST(LeadingDouble, ReadsTheLeadingNumberOrZero) {
  const ParseCase cases[] = {
      {"12.5", 12.5},      {"  -3", -3.0},       {"+4.", 4.0},         {".5", 0.5},
      {"1e3", 1000.0},     {"1e", 1.0},          {"1e+", 1.0},         {"2.5kg", 2.5},
      {"abc", 0.0},        {"", 0.0},            {"-", 0.0},           {".", 0.0},
      {"0x10", 0.0},       {"1,5", 1.0},         {"1e400", HUGE_VAL},  {"-1e400", -HUGE_VAL},
      {"1e-400", 0.0},     {"7.e-002", 0.07},    {"\t 9", 9.0},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(common::parse_leading_double(c.text), c.value) << c.text;
  // NaN differs from itself, so it cannot stand in the table compared with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(common::parse_leading_double("nan")));
  EXPECT_EQ(common::parse_leading_double("-inf"), -HUGE_VAL);
}

}  // namespace
