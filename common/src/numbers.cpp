/*
 * Writes a double as text with up to 32 significant digits, and reads a double from the start of a
 * text. Both directions go through std::to_chars and std::from_chars, so the decimal point is '.'
 * whatever the locale. The writer rearranges the library's scientific notation into its own
 * layout; the reader first finds how far the number reaches, then converts just that stretch.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace common {

std::string format_significant32(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Correctly rounded digits of the exact binary value, "d.ddd...e+XX".
  char sci[64];
  auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 31);
  std::string_view s(sci, static_cast<std::size_t>(res.ptr - sci));
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  std::size_t e = s.find('e');
  std::string digits;
  digits += s[0];
  digits.append(s.substr(2, e - 2));  // 32 digits in all
  int exponent = 0;
  // from_chars accepts a minus but no plus, so the '+' of "e+05" has to be stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
  if (value == 0.0) exponent = 0;

  std::string out;
  if (negative) out += '-';
  // Plain notation covers exponents -1 to 31, the last one using all 32 digits for the whole part:
  // 0.5 gives "0.5" and 100 gives "100.", while 0.05 gets an exponent.
  if (value == 0.0 || (exponent >= -1 && exponent < 32)) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      out.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
      // The point stays even when no digit follows, because it stops the removal of zeros; without
      // it 100 would shrink to "1".
      out += '.';
      out.append(digits, static_cast<std::size_t>(exponent) + 1);
    }
    while (out.back() == '0') out.pop_back();
    return out;
  }
  std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
  while (mantissa.back() == '0') mantissa.pop_back();
  out += mantissa;
  out += 'e';
  out += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  char exp[4] = {static_cast<char>('0' + magnitude / 100), static_cast<char>('0' + magnitude / 10 % 10),
                 static_cast<char>('0' + magnitude % 10), '\0'};
  out += exp;
  return out;
}

namespace {
// The word must be in lower case, since only the text is folded. Being a prefix test, it finds
// "inf" in "Infinity" too.
bool starts_with_word(std::string_view s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}
}  // namespace

double parse_leading_double(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  if (starts_with_word(rest, "inf"))
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  if (starts_with_word(rest, "nan")) return std::numeric_limits<double>::quiet_NaN();
  std::size_t j = i, digits = 0;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++digits;
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++digits;
  }
  if (digits == 0) return 0.0;
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    // The exponent counts only if a digit follows; otherwise j stays before the 'e', so "12e+"
    // reads as 12.
    std::size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
      while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
      j = k;
    }
  }
  double v = 0.0;
  // The range starts after the sign, as from_chars rejects a leading plus; the sign is applied on
  // return.
  auto r = std::from_chars(text.data() + i, text.data() + j, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero, as strtod gives.
    bool big = false;
    std::string_view num = text.substr(i, j - i);
    std::size_t e = num.find_first_of("eE");
    big = e == std::string_view::npos || num[e + 1] != '-';
    v = big ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -v : v;
}

}  // namespace common
