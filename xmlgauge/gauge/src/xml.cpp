/*
 * Finds elements, attributes and values in a pugixml tree by name, and turns their text into
 * numbers, points, flags and colours. Every name comparison goes through same(), so lookups and
 * keyword parsing match alike. A failed lookup gives a null handle or nullopt, and the numeric,
 * point and colour parsers also give nullopt for text they cannot read, which leaves defaults to
 * the caller. text_of() stands apart: it pairs decoded text with positions in the source file.
 */
#include "xml.h"

#include <cstdlib>
#include <cstring>

#include "common/text.h"

namespace xmlgauge::gauge::xml {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes an entity reference at `s` decodes to, as the XML library decodes
// it; 0 when `s` holds no entity the library knows (it keeps such text).
std::size_t entity(std::string_view s, std::size_t& raw_length) {
  const std::size_t semi = s.find(';');
  // Rejects "&;" and limits the name to 11 bytes, so a bare ampersand is not joined to a distant
  // semicolon.
  if (semi == std::string_view::npos || semi < 2 || semi > 12) return 0;
  const std::string_view name = s.substr(1, semi - 1);
  raw_length = semi + 1;
  static constexpr std::string_view kNamed[] = {"lt", "gt", "amp", "quot", "apos"};
  for (std::string_view n : kNamed)
    if (name == n) return 1;
  if (name[0] != '#') return 0;
  const bool hex = name.size() > 1 && (name[1] == 'x');
  const std::string digits(name.substr(hex ? 2 : 1));
  if (digits.empty()) return 0;
  char* end = nullptr;
  const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
  // strtoul stops at the first character that is not a digit of the base; anything left over means
  // this is no valid reference.
  if (*end != '\0') return 0;
  // The length of the code point in UTF-8: "&#233;" is 6 bytes in the file and 2 in the text.
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

struct Named {
  std::string_view name;
  std::uint32_t rgb;
};
constexpr Named kColours[] = {
    {"black", 0x000000},    {"white", 0xFFFFFF},     {"red", 0xFF0000},       {"green", 0x00FF00},
    {"blue", 0x0000FF},     {"yellow", 0xFFFF00},    {"cyan", 0x00FFFF},      {"magenta", 0xFF00FF},
    {"gray", 0x808080},     {"grey", 0x808080},      {"silver", 0xC0C0C0},    {"orange", 0xFFA500},
    {"lime", 0x00FF00},     {"aqua", 0x00FFFF},      {"fuchsia", 0xFF00FF},   {"maroon", 0x800000},
    {"navy", 0x000080},     {"olive", 0x808000},     {"purple", 0x800080},    {"teal", 0x008080},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"lightgray", 0xD3D3D3},
};

}  // namespace

bool same(std::string_view a, std::string_view b) { return common::same_name(a, b); }

bool is(pugi::xml_node n, std::string_view name) { return same(n.name(), name); }

pugi::xml_node child(pugi::xml_node n, std::string_view name) {
  // The type test matters because processing instructions have names too.
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && is(c, name)) return c;
  return {};
}

// Order in `names` is priority: an earlier name wins even if a later one comes first in the
// document.
pugi::xml_node child(pugi::xml_node n, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (pugi::xml_node c = child(n, name)) return c;
  return {};
}

pugi::xml_attribute attribute(pugi::xml_node n, std::string_view name) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    if (same(a.name(), name)) return a;
  return {};
}

// An attribute wins over a child element of the same name. Only child text is trimmed, and a child
// without text gives an empty view, which differs from nullopt for absent. The view points into
// the document's memory, so the document must outlive it.
std::optional<std::string_view> value(pugi::xml_node n, std::string_view name) {
  if (pugi::xml_attribute a = attribute(n, name)) return std::string_view(a.value());
  if (pugi::xml_node c = child(n, name)) {
    for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
      if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) return trim(t.value());
    return std::string_view();
  }
  return std::nullopt;
}

std::optional<std::string_view> value(pugi::xml_node n,
                                      std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (auto v = value(n, name)) return v;
  return std::nullopt;
}

bool Text::blank() const {
  for (char c : text)
    if (!xml::blank(c)) return false;
  return true;
}

// Keeps `offsets` parallel to `text`, one file offset per byte. `file` must be the buffer the tree
// was parsed from, or the offsets mean nothing.
Text text_of(pugi::xml_node n, std::string_view file) {
  Text out;
  for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling()) {
    const bool cdata = t.type() == pugi::node_cdata;
    if (t.type() != pugi::node_pcdata && !cdata) continue;
    const std::string_view v = t.value();
    std::size_t raw = static_cast<std::size_t>(t.offset_debug());
    // offset_debug() gives -1 when it has no position; the cast makes that huge, and it is clamped
    // here to the end of the file.
    if (raw > file.size()) raw = file.size();
    // Walk the file beside the decoded text: an entity is one reference in
    // the file and one or more bytes in the text.
    for (std::size_t i = 0; i < v.size();) {
      const std::uint32_t at = static_cast<std::uint32_t>(raw < file.size() ? raw : file.size());
      std::size_t raw_length = 1;
      std::size_t decoded = 1;
      if (!cdata && raw < file.size() && file[raw] == '&') {
        std::size_t length = 0;
        const std::size_t n_bytes = entity(file.substr(raw), length);
        if (n_bytes > 0) {
          raw_length = length;
          decoded = n_bytes;
        }
      }
      // All bytes of one reference share the offset of its ampersand: "a&lt;b" starting at 10
      // gives offsets 10, 11 and 15.
      for (std::size_t k = 0; k < decoded && i < v.size(); ++k, ++i) {
        out.text += v[i];
        out.offsets.push_back(at);
      }
      raw += raw_length;
    }
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> number(std::string_view s) {
  s = trim(s);
  // Leaves room for the terminator that strtod needs and a string_view lacks.
  if (s.empty() || s.size() > 63) return std::nullopt;
  char buffer[64];
  std::memcpy(buffer, s.data(), s.size());
  buffer[s.size()] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buffer, &end);
  // Fails only if nothing was converted; trailing text is ignored, so "12px" gives 12.
  if (end == buffer) return std::nullopt;
  return v;
}

double number_or(std::optional<std::string_view> s, double fallback) {
  if (!s) return fallback;
  return number(*s).value_or(fallback);
}

std::optional<Point> pair(std::string_view s) {
  s = trim(s);
  std::size_t cut = s.find(',');
  // Blanks separate only when there is no comma, so "3 , 4" still splits at the comma.
  if (cut == std::string_view::npos) cut = s.find_first_of(" \t");
  if (cut == std::string_view::npos) return std::nullopt;
  const auto x = number(s.substr(0, cut));
  const auto y = number(s.substr(cut + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

bool yes(std::string_view s) {
  s = trim(s);
  return same(s, "yes") || same(s, "y") || same(s, "true") || s == "1";
}

std::optional<std::uint32_t> colour(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  std::string_view hex;
  if (s[0] == '#')
    hex = s.substr(1);
  else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    hex = s.substr(2);
  if (!hex.empty()) {
    std::uint32_t v = 0;
    // Eight hex digits fill 32 bits exactly, so `v` cannot overflow.
    if (hex.size() > 8) return std::nullopt;
    for (char c : hex) {
      const char l = common::ascii_lower(c);
      const int d = l >= '0' && l <= '9' ? l - '0' : l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    // Drops the top byte of an eight-digit value: "#80FF0000" gives 0xFF0000.
    return v & 0xFFFFFF;
  }
  // A leading digit means a decimal value up to 0xFFFFFF, so "255" is pure blue.
  if (s[0] >= '0' && s[0] <= '9') {
    const auto v = number(s);
    if (!v || !(*v >= 0.0 && *v <= 16777215.0)) return std::nullopt;
    return static_cast<std::uint32_t>(*v);
  }
  for (const Named& n : kColours)
    if (same(n.name, s)) return n.rgb;
  return std::nullopt;
}

}  // namespace xmlgauge::gauge::xml
