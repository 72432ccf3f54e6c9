#include "common/convert.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/format.h"

namespace common {

namespace {

// The gauges format texts on every update, so the conversions their formats
// use ("%3d", "0%2d", "%02x", "%1.2f", "%3.0f" ...) are written here: a
// fraction of the C library's cost, and the same digits in both builds (the
// two C libraries round exact ties of "%.2f" differently). Anything else goes
// to vsnprintf.
using format_parts::Out;

struct Conversion {
  bool zero = false;
  bool left = false;
  bool plus = false;
  int width = 0;
  int precision = -1;
};

// Writes sign and digits (most significant first) padded to the width.
void field(Out& out, const Conversion& s, bool negative, const char* digits, int count) {
  const int sign = negative || s.plus ? 1 : 0;
  int pad = s.width - count - sign;
  if (!s.left && !s.zero)
    for (; pad > 0; --pad) out.put(' ');
  if (negative)
    out.put('-');
  else if (s.plus)
    out.put('+');
  if (!s.left && s.zero)
    for (; pad > 0; --pad) out.put('0');
  for (int i = 0; i < count; ++i) out.put(digits[i]);
  for (; pad > 0; --pad) out.put(' ');
}

// The compiled formats' digit writers, so both write the same digits.
int to_digits(std::uint64_t v, unsigned base, bool upper, int min_digits, char* out) {
  char tmp[24];
  char* const end = tmp + sizeof tmp;
  // A hex conversion takes an unsigned int; only a fixed value's whole part
  // passes 32 bits.
  const auto narrow = static_cast<std::uint32_t>(v);
  char* first = base == 10 ? format_parts::decimal_before(end, v)
                : upper    ? format_parts::digits_before<16, true>(end, narrow)
                           : format_parts::digits_before<16>(end, narrow);
  while (end - first < min_digits && first > tmp) *--first = '0';
  const int n = static_cast<int>(end - first);
  std::memcpy(out, first, static_cast<std::size_t>(n));
  return n;
}

// |v| times 10^precision, rounded to nearest with ties to even; false when
// it does not fit or the precision is past 3.
bool scaled(double v, int precision, std::uint64_t& result) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  switch (precision) {
    case 0:
      return format_parts::scaled<0>(bits, result);
    case 1:
      return format_parts::scaled<1>(bits, result);
    case 2:
      return format_parts::scaled<2>(bits, result);
    case 3:
      return format_parts::scaled<3>(bits, result);
    default:
      return false;
  }
}

bool fixed(Out& out, const Conversion& s, double v) {
  const int precision = s.precision < 0 ? 6 : s.precision;
  if (std::isnan(v) || std::isinf(v)) {
    const char* word = std::isnan(v) ? "nan" : "inf";
    Conversion plain = s;
    plain.zero = false;
    field(out, plain, std::signbit(v) && !std::isnan(v), word, 3);
    return true;
  }
  std::uint64_t n;
  if (!scaled(v, precision, n)) return false;
  const std::uint32_t power = format_parts::kPowerOfTen[precision];
  char digits[48];
  // Split with a 32-bit division where the number allows: the 32-bit build
  // divides 64-bit numbers in a library call.
  const std::uint64_t whole =
      n <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(n) / static_cast<std::uint32_t>(power)
                       : n / power;
  const std::uint64_t fraction = n - whole * power;
  int count = to_digits(whole, 10, false, 1, digits);
  if (precision > 0) {
    digits[count++] = '.';
    count += to_digits(fraction, 10, false, precision, digits + count);
  }
  field(out, s, std::signbit(v), digits, count);  // "-0.00", as C writes it
  return true;
}

// The formats above; false (nothing usable written) for anything else.
bool format_fast(char* buffer, std::uint32_t length, const char* f, std::va_list args) {
  Out out(buffer, length);
  while (*f) {
    if (*f != '%') {
      out.put(*f++);
      continue;
    }
    ++f;
    if (*f == '%') {
      out.put(*f++);
      continue;
    }
    Conversion s;
    for (;; ++f) {
      if (*f == '0')
        s.zero = true;
      else if (*f == '-')
        s.left = true;
      else if (*f == '+')
        s.plus = true;
      else
        break;
    }
    while (*f >= '0' && *f <= '9') s.width = s.width * 10 + (*f++ - '0');
    if (*f == '.') {
      ++f;
      s.precision = 0;
      while (*f >= '0' && *f <= '9') s.precision = s.precision * 10 + (*f++ - '0');
    }
    if (s.width > format_parts::kMaxWidth || s.precision > format_parts::kMaxWidth) return false;
    char digits[24];
    switch (*f++) {
      case 'd':
      case 'i': {
        const int v = va_arg(args, int);
        const std::uint64_t magnitude =
            v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                  : static_cast<std::uint64_t>(v);
        Conversion d = s;
        d.zero = s.zero && s.precision < 0;
        const int count = s.precision == 0 && v == 0 ? 0 : to_digits(magnitude, 10, false, s.precision, digits);
        field(out, d, v < 0, digits, count);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const unsigned v = va_arg(args, unsigned);
        const char c = f[-1];
        Conversion d = s;
        d.zero = s.zero && s.precision < 0;
        d.plus = false;
        const int count =
            s.precision == 0 && v == 0 ? 0 : to_digits(v, c == 'u' ? 10 : 16, c == 'X', s.precision, digits);
        field(out, d, false, digits, count);
        break;
      }
      case 'f':
        if (!fixed(out, s, va_arg(args, double))) return false;
        break;
      default:
        return false;
    }
  }
  out.end();
  return true;
}

}  // namespace

void format_text(char* buffer, std::uint32_t length, const char* format, ...) {
  if (buffer == nullptr) return;
  std::va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  if (!format_fast(buffer, length, format, args))
    std::vsnprintf(buffer, static_cast<std::size_t>(length) + 1, format, again);
  va_end(again);
  va_end(args);
}

}  // namespace common
