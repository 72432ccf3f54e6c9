#pragma once
// printf into a host text buffer, the format read when the module is
// compiled. The gauges format texts on every update, and taking a format
// apart on each call cost more than writing its digits; here a call only
// writes them. The conversions the gauges use ("%3d", "0%2d", "%02x",
// "%1.2f", "%3.0f" ...) are written here, with the C library's digits and the
// same text in both builds (the two C libraries round exact ties of "%.2f"
// differently); a fixed-point value too large for them goes to snprintf.
//
//   common::format_text<"%3.2f NM %3.0f KT">(buffer, length, distance, speed);
//
// A format with a conversion not listed here, or an argument of another type
// than its conversion takes (int for d and i, unsigned for u, x and X, double
// for f), does not compile: no promotion hides a wrong argument.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace common {

namespace format_parts {

enum class Conversion : char { Literal, Signed, Unsigned, Hex, HexUpper, Fixed };

struct Part {
  Conversion conversion = Conversion::Literal;
  bool zero = false;
  bool left = false;
  bool plus = false;
  int width = 0;
  int precision = -1;  // -1: none given
  int first = 0;       // a literal: its characters in the format's text
  int count = 0;
  int argument = 0;  // a conversion: the argument it writes
};

// Reached only by a format this formatter does not write; being no constant
// expression, it stops the compilation there.
inline void conversion_not_supported() {}

inline constexpr int kMaxWidth = 32;
inline constexpr std::uint32_t kPowerOfTen[] = {1, 10, 100, 1000};

// The part with other flags, where a conversion ignores some.
constexpr Part with_flags(Part p, bool zero, bool plus) {
  p.zero = zero;
  p.plus = plus;
  return p;
}

}  // namespace format_parts

template <std::size_t N>
struct Format {
  char text[N] = {};
  format_parts::Part parts[N] = {};
  int part_count = 0;
  int conversions = 0;

  consteval Format(const char (&format)[N]) {
    using format_parts::Conversion;
    for (std::size_t i = 0; i < N; ++i) text[i] = format[i];
    int i = 0;
    const int end = static_cast<int>(N) - 1;
    while (i < end) {
      format_parts::Part p;
      if (text[i] != '%' || (i + 1 < end && text[i + 1] == '%')) {
        if (text[i] == '%') ++i;  // "%%": the second one is the character
        p.first = i;
        do ++i;
        while (i < end && text[i] != '%');
        p.count = i - p.first;
        parts[part_count++] = p;
        continue;
      }
      ++i;
      for (;; ++i) {
        if (text[i] == '0')
          p.zero = true;
        else if (text[i] == '-')
          p.left = true;
        else if (text[i] == '+')
          p.plus = true;
        else
          break;
      }
      while (text[i] >= '0' && text[i] <= '9') p.width = p.width * 10 + (text[i++] - '0');
      if (text[i] == '.') {
        p.precision = 0;
        for (++i; text[i] >= '0' && text[i] <= '9'; ++i)
          p.precision = p.precision * 10 + (text[i] - '0');
      }
      if (p.width > format_parts::kMaxWidth || p.precision > format_parts::kMaxWidth)
        format_parts::conversion_not_supported();
      switch (text[i++]) {
        case 'd':
        case 'i':
          p.conversion = Conversion::Signed;
          break;
        case 'u':
          p.conversion = Conversion::Unsigned;
          break;
        case 'x':
          p.conversion = Conversion::Hex;
          break;
        case 'X':
          p.conversion = Conversion::HexUpper;
          break;
        case 'f':
          p.conversion = Conversion::Fixed;
          break;
        default:
          format_parts::conversion_not_supported();
      }
      p.argument = conversions++;
      parts[part_count++] = p;
    }
  }
};

namespace format_parts {

// The host's buffer: at most `length` characters, then the terminator. Each
// character is checked against the end as it goes, where a copy of the
// digits would be a library call for a few characters.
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
  // Nothing more is written: the digits of what follows need not be worked.
  bool full() const { return left_ == 0; }

 private:
  char* p_;
  std::uint32_t left_;
};

// Two decimal digits of each number below 100.
inline constexpr struct DigitPairs {
  char text[200] = {};
  consteval DigitPairs() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
} kDigitPairs;

// The digits of v, most significant first, written backwards to just before
// `end`; returns the first.
template <unsigned Base, bool Upper = false>
inline char* digits_before(char* end, std::uint32_t v) {
  if constexpr (Base == 10) {
    // Two digits a step: each step is a division that waits on the one
    // before, so halving the steps halves the wait.
    while (v >= 100) {
      const std::uint32_t pair = v % 100;
      v /= 100;
      end -= 2;
      std::memcpy(end, kDigitPairs.text + 2 * pair, 2);
    }
    if (v >= 10) {
      end -= 2;
      std::memcpy(end, kDigitPairs.text + 2 * v, 2);
    } else {
      *--end = static_cast<char>('0' + v);
    }
  } else {
    const char* set = Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
      *--end = set[v % Base];
      v /= Base;
    } while (v != 0);
  }
  return end;
}
// The same for the whole part of a large fixed-point value. The 32-bit build
// divides 64-bit numbers in a library call per digit, so the 32-bit loop
// above takes every number that fits in it.
inline char* decimal_before(char* end, std::uint64_t v) {
  if (v <= 0xFFFFFFFFu) return digits_before<10>(end, static_cast<std::uint32_t>(v));
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return end;
}

// Writes sign and digits padded to the part's width.
template <Part P>
inline void field(Out& out, bool negative, const char* digits, int count) {
  const int sign = negative || P.plus ? 1 : 0;
  int pad = P.width - count - sign;
  if constexpr (!P.left && !P.zero)
    for (; pad > 0; --pad) out.put(' ');
  if (negative)
    out.put('-');
  else if constexpr (P.plus)
    out.put('+');
  if constexpr (!P.left && P.zero)
    for (; pad > 0; --pad) out.put('0');
  for (int i = 0; i < count; ++i) out.put(digits[i]);
  if constexpr (P.left)
    for (; pad > 0; --pad) out.put(' ');
}

// An integer conversion: its precision is the fewest digits, and a
// precision of 0 writes no digit for 0; with a precision the 0 flag pads
// with spaces, as C has it.
template <Part P, unsigned Base, bool Upper>
inline void integer(Out& out, bool negative, std::uint32_t magnitude) {
  if (out.full()) return;
  char digits[kMaxWidth + 12];
  char* const end = digits + sizeof digits;
  char* first =
      P.precision == 0 && magnitude == 0 ? end : digits_before<Base, Upper>(end, magnitude);
  while (end - first < P.precision) *--first = '0';
  field<with_flags(P, P.zero && P.precision < 0, P.plus)>(out, negative, first,
                                                          static_cast<int>(end - first));
}

inline constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;

// |v| times 10^Precision, rounded to nearest with ties to even, computed
// exactly from the double's bits (a finite value); false when it does not
// fit. Integer work only: the x87 unit's classifications and the library's
// frexp cost more than the digits.
template <int Precision>
inline bool scaled(std::uint64_t bits, std::uint64_t& result) {
  // |v| = mantissa * 2^(exponent - 53), the mantissa a 53-bit whole number;
  // a subnormal has no leading 1 and the exponent of the smallest normal.
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t mantissa =
      (bits & kMantissaBits) | (biased != 0 ? std::uint64_t{1} << 52 : 0);
  const int exponent = (biased != 0 ? biased : 1) - 1022;
  const int shift = exponent - 53;
  constexpr std::uint32_t power = kPowerOfTen[Precision];
  // From 2^-11 to 2^21, where the gauges' values are, the product drops 32
  // to 63 bits: worked in 32-bit halves with no shift of a 64-bit number,
  // which the 32-bit build makes a train of double shifts and selects.
  if (const int d = -shift - 32; static_cast<unsigned>(d) < 32u) {
    const std::uint64_t low = std::uint64_t{static_cast<std::uint32_t>(mantissa)} * power;
    const auto x_low = static_cast<std::uint32_t>(low);
    const std::uint32_t x_high =
        static_cast<std::uint32_t>(mantissa >> 32) * power + static_cast<std::uint32_t>(low >> 32);
    const std::uint32_t kept = x_high >> d;
    // The dropped bits from the top: the half-unit bit first, then the rest.
    // A shift by 32 - d is made in two, as d may be 0.
    const std::uint32_t dropped_high = ((x_high << 1) << (31 - d)) | (x_low >> d);
    const std::uint32_t dropped_low = (x_low << 1) << (31 - d);
    const std::uint32_t half = dropped_high >> 31;
    const std::uint32_t beyond = (dropped_high & 0x7FFFFFFFu) | dropped_low;
    // Ties to even: above half a unit, or at it with the kept number odd.
    result = kept + (half & ((beyond != 0 ? 1u : 0u) | (kept & 1u)));
    return true;
  }
  const std::uint64_t x = mantissa * power;  // < 2^63 for precision <= 3
  if (shift >= 0) {
    if (shift > 0 && x > (~std::uint64_t{0} >> 1) >> (shift - 1)) return false;
    result = x << shift;
    return true;
  }
  if (-shift >= 64) {
    result = 0;  // below 2^-11 of a unit: rounds to 0
    return true;
  }
  // Ties to even without a branch on the dropped bits, which the moving
  // values make a coin toss: below half a unit, half less one plus the last
  // kept bit carries nothing; above it, or at it with that bit odd, it carries
  // one (x < 2^63, so the sum cannot overflow).
  const int down = -shift;
  const std::uint64_t half = std::uint64_t{1} << (down - 1);
  result = (x + (half - 1) + (x >> down & 1)) >> down;
  return true;
}

// A fixed-point conversion; false when the value does not fit the 64 bits
// written here (or the precision is past 3), which snprintf then writes.
template <Part P>
inline bool fixed(Out& out, double v) {
  constexpr int precision = P.precision < 0 ? 6 : P.precision;
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = bits >> 63 != 0;  // "-0.00" for a small negative value, as C writes it
  if ((bits >> 52 & 0x7FF) == 0x7FF) {    // infinite, or not a number whatever its sign
    const bool nan = (bits & kMantissaBits) != 0;
    field<with_flags(P, false, P.plus)>(out, negative && !nan, nan ? "nan" : "inf", 3);
    return true;
  }
  if constexpr (precision > 3) {
    return false;
  } else {
    std::uint64_t n;
    if (!scaled<precision>(bits, n)) return false;
    if (out.full()) return true;  // only whether snprintf must write the text was wanted
    constexpr std::uint32_t power = kPowerOfTen[precision];
    // Split with a 32-bit division where the number allows: the 32-bit build
    // divides 64-bit numbers in a library call.
    std::uint64_t whole;
    std::uint32_t fraction;
    if (n <= 0xFFFFFFFFu) {
      const auto small = static_cast<std::uint32_t>(n);
      whole = small / power;
      fraction = small % power;
    } else {
      whole = n / power;
      fraction = static_cast<std::uint32_t>(n % power);
    }
    char digits[24];
    char* first = digits + sizeof digits - precision;
    if constexpr (precision == 1) {
      first[0] = static_cast<char>('0' + fraction);
    } else if constexpr (precision == 2) {
      std::memcpy(first, kDigitPairs.text + 2 * fraction, 2);
    } else if constexpr (precision == 3) {
      first[0] = static_cast<char>('0' + fraction / 100);
      std::memcpy(first + 1, kDigitPairs.text + 2 * (fraction % 100), 2);
    }
    if constexpr (precision > 0) *--first = '.';
    first = decimal_before(first, whole);
    field<P>(out, negative, first, static_cast<int>(digits + sizeof digits - first));
    return true;
  }
}

template <Format F, int I, typename Values>
inline bool put(Out& out, const Values& values) {
  constexpr Part P = F.parts[I];
  if constexpr (P.conversion == Conversion::Literal) {
    for (int k = 0; k < P.count; ++k) out.put(F.text[P.first + k]);
    return true;
  } else {
    using T = std::tuple_element_t<P.argument, Values>;
    const T v = std::get<P.argument>(values);
    if constexpr (P.conversion == Conversion::Signed) {
      static_assert(std::is_same_v<T, int>, "%d and %i write an int");
      const std::uint32_t magnitude =
          v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
      integer<P, 10, false>(out, v < 0, magnitude);
      return true;
    } else if constexpr (P.conversion == Conversion::Fixed) {
      static_assert(std::is_same_v<T, double>, "%f writes a double");
      return fixed<P>(out, v);
    } else {
      static_assert(std::is_same_v<T, unsigned>, "%u, %x and %X write an unsigned");
      constexpr unsigned base = P.conversion == Conversion::Unsigned ? 10 : 16;
      integer<with_flags(P, P.zero, false), base, P.conversion == Conversion::HexUpper>(out, false,
                                                                                        v);
      return true;
    }
  }
}

template <Format F, typename... Args>
inline void write(char* buffer, std::uint32_t length, Args... args) {
  if (buffer == nullptr) return;
  Out out(buffer, length);
  const std::tuple<Args...> values(args...);
  const bool written = [&]<int... I>(std::integer_sequence<int, I...>) {
    return (... && put<F, I>(out, values));
  }
  (std::make_integer_sequence<int, F.part_count>{});
  if (written)
    out.end();
  else
    std::snprintf(buffer, static_cast<std::size_t>(length) + 1, F.text, args...);
}

}  // namespace format_parts

// The formatted text into a host buffer that holds `length` characters and
// the terminator: the text is cut at `length` characters however long the
// formatted value would be. A null buffer is left alone.
template <Format F, typename... Args>
inline void format_text(char* buffer, std::uint32_t length, Args... args) {
  static_assert(sizeof...(Args) == static_cast<std::size_t>(F.conversions),
                "one argument for each conversion of the format");
  format_parts::write<F>(buffer, length, args...);
}

// One of several formats chosen while the gauge runs (the first for
// `which` 0), all taking the same arguments.
template <Format... F, typename... Args>
inline void format_text_of(int which, char* buffer, std::uint32_t length, Args... args) {
  int i = 0;
  ((i++ == which ? format_text<F>(buffer, length, args...) : void()), ...);
}

}  // namespace common
