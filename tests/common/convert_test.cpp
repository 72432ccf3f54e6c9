#include "common/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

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

TEST(Convert, FormattedTextStopsAtTheBufferLength) {
  // The host's buffer holds the length and the terminator; guard bytes after it.
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  common::format_text(buf, 4, "%d", -2147483647 - 1);
  EXPECT_STREQ(buf, "-214");
  EXPECT_EQ(buf[5], '#');
  common::format_text(buf, 4, "00%1d", 7);
  EXPECT_STREQ(buf, "007");
  common::format_text(nullptr, 4, "%d", 1);  // no buffer yet: nothing happens
}

}  // namespace
