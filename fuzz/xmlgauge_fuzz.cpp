// The XML gauge loader on arbitrary bytes as a gauge file, and the gauge it
// loads run for a few cycles, clicked and sent key events: every finding must
// sit inside the file and every draw item's points inside the draw list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/gauge/instance.h"
#include "xmlgauge/gauge/loader.h"

namespace {

using namespace xmlgauge;

// Accepts every variable: L:, A:, P:, C: ... as numbers, K: as events.
class AnyHost final : public script::ScriptHost {
 public:
  script::BindResult bind(const script::VarRef& ref) override {
    if (values_.size() > 4096) return script::BindResult::refuse("too many variables");
    values_.push_back(0.0);
    const bool text = ref.kind == script::VarKind::R;
    return script::BindResult::accept(
        {.slot = static_cast<script::Slot>(values_.size() - 1),
         .type = text ? script::ValueType::string : script::ValueType::number,
         .own_unit = {}});
  }
  double read_number(script::Slot slot) override { return values_[slot]; }
  std::string_view read_string(script::Slot) override { return "text"; }
  void write_number(script::Slot slot, double v) override { values_[slot] = v; }
  void write_string(script::Slot, std::string_view) override {}
  void send_event(script::Slot, double, bool) override {}

 private:
  std::vector<double> values_;
};

class SomeImages final : public gauge::GaugeFiles {
 public:
  std::optional<ImageSize> image(std::string_view name) override {
    if (name.size() % 3 == 0) return std::nullopt;
    return ImageSize{static_cast<int>(name.size() * 7), static_cast<int>(name.size() * 3)};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : file) lines += c == '\n';
  AnyHost host;
  SomeImages images;
  const gauge::LoadResult r = gauge::load_gauge(file, host, &images);
  for (const gauge::Finding& f : r.findings)
    if (f.at.line < 1 || f.at.line > lines || f.at.column < 1 ||
        f.at.column > static_cast<int>(size) + 1)
      __builtin_trap();
  if (!r.loaded()) return 0;
  script::NullSink sink;
  gauge::GaugeInstance g(r.gauge, host, sink);
  for (int cycle = 0; cycle < 3; ++cycle) {
    g.update(cycle * 0.055);
    const gauge::DrawList& d = g.draw_list();
    for (const gauge::DrawItem& item : d.items)
      if (item.first_point + item.point_count > d.points.size()) __builtin_trap();
    const double x = cycle * 17.0;
    const double y = cycle * 11.0;
    (void)g.click(x, y);
    (void)g.click(x, y, gauge::MouseEvent::wheel_up);
    (void)g.tooltip(x, y);
    (void)g.cursor(x, y);
  }
  for (const gauge::EventHandler& h : r.gauge->handlers) (void)g.key_event(h.event);
  (void)g.key('A');
  return 0;
}
