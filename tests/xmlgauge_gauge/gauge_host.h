/*
 * Stands in for the simulator in gauge tests. Loading a gauge calls bind for the variables its
 * scripts name, and the slots handed out there are what later reads, writes and events come back
 * with. Tests change inputs through set, run the instance and look at get, sent or the draw list.
 * Running ties these together, so a test needs only the gauge's text.
 */
#pragma once
// A host for gauge tests: L: variables created on first use, a few
// simulation variables the test sets, key events logged by name, and image
// files of given sizes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xmlgauge/gauge/instance.h"
#include "xmlgauge/gauge/loader.h"

namespace gauge_test {

using namespace xmlgauge::gauge;
using xmlgauge::script::Access;
using xmlgauge::script::BindResult;
using xmlgauge::script::Slot;
using xmlgauge::script::ValueType;
using xmlgauge::script::VarKind;
using xmlgauge::script::VarRef;

struct Event {
  std::string name;
  double value;
};

class PanelHost : public xmlgauge::script::ScriptHost {
 public:
  PanelHost() {
    vars_.reserve(64);
    add("A:AIRSPEED INDICATED", "knots", 0.0, true);
    add("A:INDICATED ALTITUDE", "feet", 0.0, true);
    add("P:ABSOLUTE TIME", "seconds", 0.0, true);
  }

  // Keys are the kind's letter, a colon and the name in upper case, so "Indicated altitude" of
  // kind A finds "A:INDICATED ALTITUDE".
  BindResult bind(const VarRef& ref) override {
    std::string key(1, static_cast<char>(ref.kind));
    key += ':';
    for (char c : ref.name) key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    // K: slots index events_ and not vars_, and binding the same event twice gives two slots with
    // the same name.
    if (ref.kind == VarKind::K) {
      events_.push_back(key.substr(2));
      return BindResult::accept({.slot = static_cast<Slot>(events_.size() - 1),
                                 .type = ValueType::number,
                                 .own_unit = {}});
    }
    for (std::size_t i = 0; i < vars_.size(); ++i) {
      if (vars_[i].key != key) continue;
      // Refusing here is the only guard: write_number does not look at read_only.
      if (vars_[i].read_only && ref.access == Access::write)
        return BindResult::refuse("read-only variable " + key);
      return BindResult::accept(
          {.slot = static_cast<Slot>(i), .type = ValueType::number, .own_unit = vars_[i].unit});
    }
    // Only L: variables come into being by being named; the loader tests rely on this refusal for
    // an unknown A: name.
    if (ref.kind != VarKind::L) return BindResult::refuse("unknown variable " + key);
    add(key, "", 0.0, false);
    return BindResult::accept(
        {.slot = static_cast<Slot>(vars_.size() - 1), .type = ValueType::number, .own_unit = {}});
  }
  double read_number(Slot slot) override { return vars_[slot].value; }
  std::string_view read_string(Slot) override { return {}; }
  void write_number(Slot slot, double value) override { vars_[slot].value = value; }
  void write_string(Slot, std::string_view) override {}
  void send_event(Slot slot, double value, bool) override {
    if (log_events) sent.push_back({events_[slot], value});
  }

  // A variable's value by key ("L:FLAPS"), -1 when no script named it.
  double get(const std::string& key) const {
    for (const Var& v : vars_)
      if (v.key == key) return v.value;
    return -1.0;
  }
  // Does nothing for a key that is not there, so load the gauge before setting its L: variables.
  // Read-only variables can be set this way.
  void set(const std::string& key, double value) {
    for (Var& v : vars_)
      if (v.key == key) v.value = value;
  }

  std::vector<Event> sent;
  bool log_events = true;

 private:
  struct Var {
    std::string key;
    std::string unit;
    double value;
    bool read_only;
  };
  void add(std::string key, std::string unit, double value, bool read_only) {
    vars_.push_back({std::move(key), std::move(unit), value, read_only});
  }
  std::vector<Var> vars_;
  std::vector<std::string> events_;
};

// The names given must be in lower case, because only the name asked for is lowered: "FACE.BMP"
// finds "face.bmp".
class Images : public GaugeFiles {
 public:
  Images(std::initializer_list<std::pair<const std::string, ImageSize>> sizes) : sizes_(sizes) {}
  std::optional<ImageSize> image(std::string_view name) override {
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    auto it = sizes_.find(lower);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, ImageSize> sizes_;
};

// A loaded gauge with one instance, for tests that run it.
struct Running {
  // Members are destroyed in reverse order, so the instance goes before the sink and host it was
  // given.
  PanelHost host;
  xmlgauge::script::NullSink sink;
  LoadResult loaded;
  std::unique_ptr<GaugeInstance> gauge;

  // When loading yields no gauge the pointer stays null, so assert loaded() before calling
  // anything that goes through it.
  explicit Running(const std::string& xml, GaugeFiles* files = nullptr) {
    loaded = load_gauge(xml, host, files);
    if (loaded.gauge) gauge = std::make_unique<GaugeInstance>(loaded.gauge, host, sink);
  }
  std::string findings() const {
    std::string all;
    for (const Finding& f : loaded.findings) all += describe(f) + "\n";
    return all;
  }
  // The names of the images drawn this cycle, in draw order.
  std::vector<std::string> images() const {
    std::vector<std::string> names;
    for (const DrawItem& d : gauge->draw_list().items)
      if (d.kind == DrawKind::image) names.emplace_back(d.name);
    return names;
  }
  // Gives the first match in draw order, or null. Fetch it again after each update, since it
  // points into the draw list.
  const DrawItem* image(const std::string& name) const {
    for (const DrawItem& d : gauge->draw_list().items)
      if (d.kind == DrawKind::image && d.name == name) return &d;
    return nullptr;
  }
};

}  // namespace gauge_test
