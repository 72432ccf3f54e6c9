/*
 * Writes a loaded panel as a JSON array, one object per window with its gauges nested inside. The
 * helpers return finished JSON fragments, either a quoted and escaped value or the bare word null,
 * so panel_json only joins them with keys and separators.
 */
#include <charconv>
#include <cmath>
#include <cstdio>

#include "bench/panel_commands.h"

namespace panels {
namespace {

// Panel files hold bytes of old code pages; tools read UTF-8 JSON.
std::string string_of(std::string_view bytes) {
  std::string out = "\"";
  for (char c : to_utf8(bytes)) {
    // Bytes of UTF-8 letters are 0x80 and up; as a signed char they would be negative and be taken
    // for control characters below.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", u);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// An absent value gives null, an empty one gives "", so readers can tell them apart.
std::string string_or_null(const std::optional<std::string>& s) {
  return s ? string_of(*s) : "null";
}

// JSON has no infinity or NaN, so those become null. to_chars ignores the locale, so the decimal
// sign stays a point, and it writes the shortest text that reads back as the same double.
std::string number_of(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string int_or_null(const std::optional<int>& v) { return v ? std::to_string(*v) : "null"; }

const char* kind_name(const std::optional<ModuleKind>& k) {
  if (!k) return "null";
  return *k == ModuleKind::Dll ? "\"dll\"" : "\"xml\"";
}

}  // namespace

std::string panel_json(const LoadedPanel& p) {
  std::string out = "[";
  for (std::size_t wi = 0; wi < p.panel.windows.size(); ++wi) {
    const Window& w = p.panel.windows[wi];
    const auto& mm = p.size_mm[wi];
    // The separator goes before each item but the first, so no comma trails the last one.
    out += wi ? ",\n  " : "\n  ";
    out += "{\"section\": " + string_of(w.section) + ", \"title\": " + string_or_null(w.title) +
           ", \"ident\": " + string_or_null(w.ident) + ", \"size_mm\": " +
           (mm ? "[" + number_of(mm->first) + ", " + number_of(mm->second) + "]" : "null") +
           ", \"visible\": " + (w.visible ? (*w.visible ? "true" : "false") : "null") +
           ", \"gauges\": [";
    for (std::size_t gi = 0; gi < w.gauges.size(); ++gi) {
      const GaugeLine& g = w.gauges[gi];
      const ResolvedGauge& r = p.gauges[wi][gi];
      out += gi ? ",\n    " : "\n    ";
      out += "{\"index\": " + std::to_string(g.index) + ", \"module\": " + string_of(g.module) +
             ", \"gauge\": " + string_of(g.gauge) + ", \"x\": " + std::to_string(g.x) +
             ", \"y\": " + std::to_string(g.y) + ", \"width\": " + int_or_null(g.width) +
             ", \"height\": " + int_or_null(g.height) +
             ", \"parameter\": " + string_or_null(g.parameter) +
             ", \"found\": " + string_or_null(r.found) + ", \"kind\": " + kind_name(r.kind) + "}";
    }
    out += w.gauges.empty() ? "]}" : "\n  ]}";
  }
  // Without windows the result is "[]" and a newline.
  out += p.panel.windows.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace panels
