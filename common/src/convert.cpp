#include "common/convert.h"

#include <cmath>
#include <cstdio>

namespace common {

// Out of line and through memory: the 32-bit build may hold the argument at
// x87 extended precision, where a product just below a whole number would be
// cut one unit lower than the same product in doubles.
std::int32_t trunc_int32(double value) {
  volatile double v = value;
  const double d = v;
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(d);
}

std::uint32_t trunc_uint32(double value) {
  volatile double v = value;
  const double d = v;
  if (!(d > 0.0)) return 0;
  if (d >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(d);
}

void format_text(char* buffer, std::uint32_t length, const char* format, ...) {
  if (buffer == nullptr) return;
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, static_cast<std::size_t>(length) + 1, format, args);
  va_end(args);
}

}  // namespace common
