#include "common/convert.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace common {

namespace {

// The gauges format texts on every update, so the conversions their formats
// use ("%3d", "0%2d", "%02x", "%1.2f", "%3.0f" ...) are written here: a
// fraction of the C library's cost, and the same digits in both builds (the
// two C libraries round exact ties of "%.2f" differently). Anything else goes
// to vsnprintf.
class Out {
 public:
  Out(char* buffer, std::uint32_t length) : p_(buffer), left_(length) {}
  void put(char c) {
    if (left_ > 0) {
      *p_++ = c;
      --left_;
    }
  }
  void end() { *p_ = '\0'; }

 private:
  char* p_;
  std::uint32_t left_;
};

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

int to_digits(std::uint64_t v, unsigned base, bool upper, int min_digits, char* out) {
  char tmp[24];
  int n = 0;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  if (v <= 0xFFFFFFFFu) {
    // The 32-bit build divides a 64-bit number in a library call per digit;
    // nearly every value a gauge formats fits in 32 bits.
    std::uint32_t w = static_cast<std::uint32_t>(v);
    if (base == 10) {
      do {
        tmp[n++] = static_cast<char>('0' + w % 10u);
        w /= 10u;
      } while (w != 0);
    } else {
      do {
        tmp[n++] = set[w % base];
        w /= base;
      } while (w != 0);
    }
  } else {
    do {
      tmp[n++] = set[v % base];
      v /= base;
    } while (v != 0);
  }
  while (n < min_digits && n < 24) tmp[n++] = '0';
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

// |v| times 10^precision, rounded to nearest with ties to even, computed
// exactly from the double's bits; false when it does not fit.
bool scaled(double v, int precision, std::uint64_t& result) {
  // |v| = mantissa * 2^(exponent - 53), the mantissa a 53-bit whole number,
  // taken from the bits: frexp and ldexp are library calls.
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa;
  int exponent;
  if (biased != 0) {
    mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    exponent = biased - 1022;
  } else {  // zero and the subnormals
    const double m = std::frexp(std::fabs(v), &exponent);
    mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  }
  std::uint64_t power = 1;
  for (int i = 0; i < precision; ++i) power *= 10;
  const std::uint64_t x = mantissa * power;  // < 2^63 for precision <= 3
  const int shift = exponent - 53;
  if (shift >= 0) {
    if (shift > 0 && x > (~std::uint64_t{0} >> 1) >> (shift - 1)) return false;
    result = x << shift;
    return true;
  }
  if (-shift >= 64) {
    result = 0;  // below 2^-11 of a unit: rounds to 0
    return true;
  }
  const int down = -shift;
  const std::uint64_t q = x >> down;
  const std::uint64_t r = x & ((std::uint64_t{1} << down) - 1);
  const std::uint64_t half = std::uint64_t{1} << (down - 1);
  result = q + ((r > half || (r == half && (q & 1))) ? 1 : 0);
  return true;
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
  if (precision > 3 || !scaled(v, precision, n)) return false;
  std::uint64_t power = 1;
  for (int i = 0; i < precision; ++i) power *= 10;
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
    if (s.width > 32 || s.precision > 32) return false;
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
