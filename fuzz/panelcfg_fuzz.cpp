// The panel reader on arbitrary bytes: every finding and every gauge names a
// line of the text, a gauge line read back from its parts parses to the same
// parts, and the text given to tools is always UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/panelcfg.h"

namespace {

int lines_of(std::string_view text) {
  int n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) {
    const std::size_t nl = text.find('\n', pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  return n;
}

bool is_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

// Random bytes seldom spell a window: the first byte may put one before them.
constexpr const char* kPrefixes[] = {
    "",
    "[Window Titles]\nWindow00=T\n[Window00]\n",
    "[Window Titles]\nWindow00=T\n[Window00]\ngauge00=",
    "[VCockpit01]\nsize_mm=512\ngauge00=",
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = size ? kPrefixes[data[0] % 4] : "";
  if (size) bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view text = bytes;
  const int lines = lines_of(text);
  std::vector<panels::Finding> findings;
  const panels::Panel panel = panels::read_panel(text, findings);
  for (const panels::Finding& f : findings)
    if (f.line < 1 || f.line > lines) __builtin_trap();
  for (const panels::Window& w : panel.windows) {
    if (w.line < 1 || w.line > lines) __builtin_trap();
    for (const panels::GaugeLine& g : w.gauges) {
      if (g.line <= w.line || g.line > lines || g.index < 0) __builtin_trap();
      // Written back in the simplest form, the line reads as the same parts.
      std::string again = g.module + "!" + g.gauge + "," + std::to_string(g.x) + "," +
                          std::to_string(g.y) + "," + (g.width ? std::to_string(*g.width) : "") +
                          "," + (g.height ? std::to_string(*g.height) : "") + "," +
                          g.parameter.value_or("");
      panels::GaugeLine back;
      std::string why;
      if (!panels::parse_gauge_line(again, back, why) || back.module != g.module ||
          back.gauge != g.gauge || back.x != g.x || back.y != g.y || back.width != g.width ||
          back.height != g.height || back.parameter != g.parameter)
        __builtin_trap();
    }
    if (w.title && !is_utf8(panels::to_utf8(*w.title))) __builtin_trap();
  }
  if (!is_utf8(panels::to_utf8(text))) __builtin_trap();
  const panels::PanelChoice choice = panels::choose_panel(text);
  if (choice.folder.rfind("panel", 0) != 0) __builtin_trap();
  return 0;
}
