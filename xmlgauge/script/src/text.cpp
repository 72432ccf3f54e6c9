#include "text.h"

#include <charconv>
#include <cmath>

#include "common/numbers.h"

namespace xmlgauge::script {

std::string_view number_text(double v, char (&buffer)[kNumberTextSize]) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0.0) v = 0.0;  // no "-0" on a display
  // to_chars gives the shortest round-trip form, the same in both builds.
  const auto r = std::to_chars(buffer, buffer + kNumberTextSize, v);
  return {buffer, static_cast<std::size_t>(r.ptr - buffer)};
}

double text_number(std::string_view s) { return common::parse_leading_double(s); }

}  // namespace xmlgauge::script
