#include "common/convert.h"

#include <gtest/gtest.h>

#include "common/format.h"

#if defined(_WIN32)
#include <float.h>
#endif
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

// Truncated texts are the point of these tests.
#pragma GCC diagnostic ignored "-Wformat-truncation"

namespace {

// The two conversions saturate at different bounds: 2147483648.0 is one too many for the signed
// result, which stays at 2147483647, yet fits the unsigned one exactly. Negative input gives 0
// unsigned, and NaN gives 0 in both.
TEST(Convert, IntegerPartsTruncateTowardZeroAndSaturate) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    std::int32_t signed_out;
    std::uint32_t unsigned_out;
  } cases[] = {
      {3779.76, 3779, 3779},
      {-0.5, 0, 0},
      {-1.5, -1, 0},
      {2147483647.9, 2147483647, 2147483647u},
      {2147483648.0, 2147483647, 2147483648u},
      {-2147483648.5, -2147483647 - 1, 0},
      {4294967296.0, 2147483647, 0xFFFFFFFFu},
      {1e300, 2147483647, 0xFFFFFFFFu},
      {-1e300, -2147483647 - 1, 0},
      {inf, 2147483647, 0xFFFFFFFFu},
      {-inf, -2147483647 - 1, 0},
      {std::nan(""), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::trunc_int32(c.in), c.signed_out) << c.in;
    EXPECT_EQ(common::trunc_uint32(c.in), c.unsigned_out) << c.in;
  }
}

// The 32-bit build converts with the x87 unit in whatever rounding mode the
// host has set; the integer part must not depend on it. Every value is
// checked against the compiler's own truncating conversion, in each mode.
std::int32_t reference_trunc(double d) {
  // NaN has to go first: it fails both range comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(d)) return 0;
  // The bounds leave the cast only values it can represent. 2147483647.9 stops here, while
  // -2147483647.5 passes both tests and is cast to -2147483647.
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(d);
}

std::vector<double> conversion_table() {
  std::vector<double> values;
  // Adds x and the next double on either side, since an error in rounding shows first right beside
  // a whole number or a tie.
  auto around = [&](double x) {
    values.push_back(x);
    values.push_back(std::nextafter(x, 1e308));
    values.push_back(std::nextafter(x, -1e308));
  };
  for (int k = -80; k <= 80; ++k) around(k * 0.5);  // whole numbers, ties, +-0.5 steps
  // These sit around the signed and unsigned limits and where doubles lose their fractions:
  // 4503599627370496 is 2^52, from which the spacing of doubles is at least 1.
  for (double big : {2147483647.0, 2147483648.0, 2147483646.5, 2147483647.5, 4294967295.0,
                     4503599627370496.0, 9007199254740993.0, 1e300}) {
    around(big);
    around(-big);
  }
  around(-2147483647.5);
  around(-2147483648.5);
  around(-2147483649.0);
  // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it rounds up to 1 in
  // nearest mode, so a conversion built on that sum would be caught here.
  for (double x : {0.49999999999999994, 1e-300, 4.9e-324, 3779.76, 99999.99, 359.5}) {
    values.push_back(x);
    values.push_back(-x);
  }
  values.push_back(-0.0);
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(-std::numeric_limits<double>::infinity());
  values.push_back(std::nan(""));
  values.push_back(-std::nan(""));
  // Values over the whole range of magnitudes, with fractions.
  std::uint64_t seed = 0x9E3779B97F4A7C15u;
  // The fixed seed makes the sequence the same on each run. The top 53 bits divided by 2^53 give a
  // fraction in [0, 1), which is scaled by 2^-4 to 2^35, so some values exceed the 32-bit range;
  // bit 7 picks the sign.
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const double magnitude = std::ldexp(unit, static_cast<int>(seed % 40) - 4);
    values.push_back(seed & (1u << 7) ? -magnitude : magnitude);
  }
  return values;
}

struct RoundingMode {
  const char* name;
#if defined(_WIN32)
  unsigned mode;
  // The mask limits the change to the rounding bits; precision and exception settings stay as they
  // are.
  void set() const { _controlfp(mode, _MCW_RC); }
#else
  int mode;
  void set() const { std::fesetround(mode); }
#endif
};

TEST(Convert, IntegerPartsDoNotDependOnTheRoundingMode) {
  const std::vector<double> values = conversion_table();
  std::vector<std::int32_t> expected;
  // The expected values are fixed before any mode is changed; the cast in reference_trunc
  // truncates by the rules of the language.
  for (double v : values) expected.push_back(reference_trunc(v));
#if defined(_WIN32)
  const RoundingMode modes[] = {
      {"nearest", _RC_NEAR}, {"down", _RC_DOWN}, {"up", _RC_UP}, {"toward zero", _RC_CHOP}};
#else
  const RoundingMode modes[] = {{"nearest", FE_TONEAREST},
                                {"down", FE_DOWNWARD},
                                {"up", FE_UPWARD},
                                {"toward zero", FE_TOWARDZERO}};
#endif
  for (const RoundingMode& m : modes) {
    m.set();
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::int32_t got = common::trunc_int32(values[i]);
      // The counter goes up only on a mismatch, and only the first five are printed, so a broken
      // mode does not flood the log with thousands of lines.
      if (got != expected[i] && ++wrong <= 5)
        ADD_FAILURE() << m.name << ": " << values[i] << " gave " << got << ", not " << expected[i];
    }
    // Back to nearest, which must therefore stay the first entry; otherwise the last mode would
    // leak into the tests that run afterwards.
    modes[0].set();
    EXPECT_EQ(wrong, 0u) << m.name;
  }
}

// Three times the double nearest a third is just below 1 at the x87 unit's
// extended precision, which a test process on the 32-bit build runs at, and
// exactly 1 as a double: the integer part is that of the double.
TEST(Convert, TheIntegerPartIsTheDoublesNotThatOfAWiderProduct) {
  volatile double third = 1.0 / 3.0, three = 3.0;
  EXPECT_EQ(common::trunc_int32(three * third), 1);
  EXPECT_EQ(common::trunc_int32(-three * third), -1);
}

TEST(Convert, FormattedTextStopsAtTheBufferLength) {
  // The host's buffer holds the length and the terminator; guard bytes after it.
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  common::format_text<"%d">(buf, 4, -2147483647 - 1);
  EXPECT_STREQ(buf, "-214");
  EXPECT_EQ(buf[5], '#');
  common::format_text<"00%1d">(buf, 4, 7);
  EXPECT_STREQ(buf, "007");
  common::format_text<"%d">(nullptr, 4, 1);  // no buffer yet: nothing happens
  // A value too large for the gauges' own digits goes to the C library,
  // which stops at the length too.
  std::memset(buf, '#', sizeof buf);
  common::format_text<"%1.2f">(buf, 4, 1e300);
  EXPECT_STREQ(buf, "1000");
  EXPECT_EQ(buf[5], '#');
}

TEST(Convert, OneOfSeveralFormatsIsTheOneChosen) {
  char buf[8];
  common::format_text_of<"00%1d", "0%2d", "%3d">(0, buf, 4, 7);
  EXPECT_STREQ(buf, "007");
  common::format_text_of<"00%1d", "0%2d", "%3d">(1, buf, 4, 42);
  EXPECT_STREQ(buf, "042");
  common::format_text_of<"00%1d", "0%2d", "%3d">(2, buf, 4, 42);
  EXPECT_STREQ(buf, " 42");
  std::memset(buf, '#', sizeof buf);
  common::format_text_of<"00%1d", "0%2d", "%3d">(3, buf, 4, 42);  // none: nothing written
  EXPECT_EQ(buf[0], '#');
}

}  // namespace

namespace {

// The gauges' own formatter must write exactly what the C library writes
// for the formats the gauges use (and for their neighbours), however large,
// small, negative or tied the values are.
template <common::Format F, typename... T>
void same_as_c(std::uint32_t length, T... values) {
  char ours[64], theirs[64];
  std::memset(ours, '#', sizeof ours);
  common::format_text<F>(ours, length, values...);
  std::snprintf(theirs, length + 1, F.text, values...);
  EXPECT_STREQ(ours, theirs) << F.text << " length " << length;
  EXPECT_EQ(ours[length + 1], '#') << F.text;
  // The same format read while running, as an XML gauge's formats are.
  char read_late[64];
  std::memset(read_late, '#', sizeof read_late);
  common::format_text(read_late, length, F.text, values...);
  EXPECT_STREQ(read_late, theirs) << F.text << " read while running, length " << length;
  EXPECT_EQ(read_late[length + 1], '#') << F.text;
}
// Each format of the list with each value.
template <common::Format... F, typename T, std::size_t N>
void same_as_c_for_each(std::uint32_t length, const T (&values)[N]) {
  for (T v : values) (same_as_c<F>(length, v), ...);
}

TEST(Convert, FormattedTextMatchesTheCLibrary) {
  const int ints[] = {0,
                      1,
                      7,
                      9,
                      10,
                      99,
                      100,
                      999,
                      12345,
                      99999,
                      123456,
                      -1,
                      -7,
                      -10,
                      -123,
                      2147483647,
                      -2147483647 - 1};
  unsigned unsigned_ints[std::size(ints)];
  for (std::size_t i = 0; i < std::size(ints); ++i)
    unsigned_ints[i] = static_cast<unsigned>(ints[i]);
  const double doubles[] = {0.0,
                            -0.0,
                            0.125,
                            0.375,
                            2.675,
                            1.005,
                            0.05,
                            0.15,
                            0.25,
                            0.35,
                            0.45,
                            2.5,
                            3.5,
                            -2.5,
                            0.855,
                            1.7442,
                            12.345,
                            99.995,
                            123.456,
                            4294967295.5,
                            1e15,
                            9.999999e18,
                            1e19,
                            1e300,
                            -1e300,
                            1e-300,
                            -0.004,
                            -0.005,
                            0.0049999999,
                            57.2958,
                            -57.2958,
                            1.0 / 3.0,
                            4.9e-324,
                            4294967.2955,
                            4294967.2965,
                            42949672.955,
                            429496.7295,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  struct Length {
    std::uint32_t chars;
  } lengths[] = {{3}, {4}, {6}, {14}, {40}};
  for (const Length& l : lengths) {
    same_as_c_for_each<"%3d", "0%2d", "00%1d", "%4d", "%5d", "0000%1d", "%d", "%-4d|", "%+3d",
                       "%.0d", "%.3d", "%05d">(l.chars, ints);
    same_as_c_for_each<"%02x", "1%02x.", "%x", "%X", "%04x", "%u">(l.chars, unsigned_ints);
    same_as_c_for_each<"%1.2f", "%1.1f", "%3.2f", "%3.0f", "%2.1f", "%+5.1f", "%-6.2f|", "%06.1f",
                       "%.3f", "%f", "%10.4f">(l.chars, doubles);
  }
  // A pseudo-random sweep of the ranges the gauges show.
  unsigned seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double v = (static_cast<double>(seed) / 4294967296.0 - 0.5) * 2e5 / (1 + i % 7);
    const double vs[] = {v};
    same_as_c_for_each<"%1.2f", "%1.1f", "%3.2f", "%3.0f", "%2.1f", "%+5.1f", "%-6.2f|", "%06.1f",
                       "%.3f", "%f", "%10.4f">(40, vs);
    same_as_c<"%3.2f NM %3.0f KT">(14, v, v / 3);
    same_as_c<"1%02x.%02x">(6, seed >> 8 & 0xFFFFFFu, seed & 0xFFu);
    same_as_c<"%x.%d">(6, seed, static_cast<int>(seed));
  }
  // Every binade around those the gauges show, with the ties of each
  // precision in it (an odd number of (p+1)-th halves): the digits are worked
  // differently below 2^-11, from there to 2^21, and above.
  for (int e = -16; e <= 26; ++e) {
    for (int k = 0; k < 64; ++k) {
      seed = seed * 1664525u + 1013904223u;
      const double v = std::ldexp(1.0 + static_cast<double>(seed) / 4294967296.0, e);
      double vs[] = {v, -v, std::nextafter(v, 0.0), 0, 0, 0, 0};
      for (int p = 0; p <= 3; ++p) {
        const double halves = std::ldexp(1.0, p + 1);
        vs[3 + p] = (std::floor(v * halves / 2) * 2 + 1) / halves;
      }
      same_as_c_for_each<"%.0f", "%.1f", "%.2f", "%.3f", "%3.2f", "%1.1f">(40, vs);
    }
  }
  // Not a number: written as "nan" in both builds, whatever its sign bit.
  char buf[16];
  common::format_text<"%3.2f">(buf, 8, std::nan(""));
  EXPECT_STREQ(buf, "nan");
}

}  // namespace
