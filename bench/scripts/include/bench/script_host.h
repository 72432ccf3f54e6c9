#pragma once
// The stand-in host as the script engine sees it. Two parts:
//   SimValues         one per host: the simulation variables no token holds,
//                     and the numbers of key events by name;
//   ScriptEnvironment one per gauge instance: the slots its scripts were
//                     bound to, its G: variables and its M: state.
// L: variables are the host's named variables, A: variables with a token are
// the host's token cells, K: events go into the host's key-event log and to
// the modules' key handlers, P:/E: come from the host's virtual clock.
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host.h"
#include "bench/key_events.h"
#include "bench/sim_vars.h"
#include "xmlgauge/script/host.h"
#include "xmlgauge/script/script.h"

namespace bench::scripts {

namespace xs = xmlgauge::script;

// The speed of sound of the stand-in host's simulation (standard sea level),
// for the "mach" unit.
inline constexpr double kSpeedOfSound = 340.294;

class SimValues {
 public:
  explicit SimValues(Host& host);
  Host& host() { return host_; }

  // A variable's value in its own unit: its token cell divided by the scale,
  // or the host's own value for rows without a token.
  double number(const SimVar& v) const;
  std::string_view text(const SimVar& v) const;
  // Sets the value (own unit); false with `why` when a token cell that keeps
  // whole numbers cannot hold it.
  bool set_number(const SimVar& v, double value, std::string& why);
  void set_text(const SimVar& v, std::string_view value);

  KeyEventNumbers& events() { return events_; }

 private:
  size_t row(const SimVar& v) const;
  Host& host_;
  std::vector<double> numbers_;
  std::vector<std::string> texts_;
  KeyEventNumbers events_;
};

// What a script did, in the order it did it: the lines `panelbench calc` and
// the scenario word print.
struct ScriptAction {
  enum Kind { write, event } kind = write;
  std::string target = {};  // "L:name", "K:EVENT" as the script wrote the name
  xs::ValueType type = xs::ValueType::number;
  double number = 0.0;  // the value as stored; for an event, the parameter sent
  std::string text = {};
  bool popped = true;  // events: whether the script gave a parameter
};

// One line for an action: "L:name = 5", "C:module:name = \"text\"", "K:EVENT",
// "K:EVENT 3". Numbers as %.17g.
std::string describe(const ScriptAction& a);
// A value as calc prints it: %.17g, strings in double quotes.
std::string describe(const xs::Value& v);

// Remarks that do not stop a script, one a line: PREFIX LINE:COLUMN: message.
class StreamSink final : public xs::DiagnosticSink {
 public:
  StreamSink(std::ostream& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}
  void report(const xs::Diagnostic& d) override {
    out_ << prefix_ << d.at.line << ":" << d.at.column << ": " << d.message << "\n";
  }

 private:
  std::ostream& out_;
  std::string prefix_;
};

class ScriptEnvironment final : public xs::ScriptHost {
 public:
  explicit ScriptEnvironment(SimValues& sim);

  xs::BindResult bind(const xs::VarRef& ref) override;
  double read_number(xs::Slot slot) override;
  std::string_view read_string(xs::Slot slot) override;
  void write_number(xs::Slot slot, double value) override;
  void write_string(xs::Slot slot, std::string_view value) override;
  void send_event(xs::Slot slot, double value, bool popped) override;
  double speed_of_sound_mps() override { return kSpeedOfSound; }

  // Receives every write and event as it happens (null: nobody listens).
  void on_action(std::function<void(const ScriptAction&)> f) { on_action_ = std::move(f); }

  // The mouse and key state of a handler (M:).
  void set_mouse(std::string_view event, double x, double y, double key);

  // Sets a variable from outside a script, named as a script names it inside
  // its parentheses ("L:name, knots", "A:AIRSPEED INDICATED, knots",
  // "G:Var1"), to a number or, for string variables, a text: what
  // `panelbench calc --var` and the scenario's `set A:` do. False with `why`
  // when the name or the value does not fit.
  bool set_from_outside(std::string_view reference, std::string_view value, std::string& why);

 private:
  enum class Target {
    named,
    token,
    sim,
    sim_text,
    event,
    gauge,
    clock,
    zero,
    mouse_event,
    mouse_number,
    resource
  };
  struct Entry {
    Target target = Target::zero;
    std::string label = {};  // "L:name" as written, for the actions
    const SimVar* sim = nullptr;
    frame::NamedVarId named = 0;
    uint32_t number = 0;  // token or event number, G:/M: cell
    double scale = 1.0;
    bool integer_cell = false;
    double (*clock)(double) = nullptr;
    std::string text = {};  // R: the id text
  };
  xs::BindResult accept(Entry e, xs::ValueType type, std::string_view own_unit);
  xs::BindResult bind_sim(const xs::VarRef& ref, bool from_outside);
  xs::BindResult bind_reference(const xs::VarRef& ref, bool from_outside);
  uint32_t gauge_cell(std::string_view name);
  void report(const Entry& e, xs::ValueType type, double number, std::string_view text);

  SimValues& sim_;
  Host& host_;
  std::deque<Entry> entries_;                          // index = slot
  std::vector<std::pair<std::string, double>> gauge_;  // G: by upper-case name
  std::string mouse_event_;
  double mouse_[3] = {0, 0, 0};  // X, Y, Key
  std::function<void(const ScriptAction&)> on_action_;
};

// Splits "A:NAME:2, unit" into a reference as the engine's lexer would hand it
// over: kind letter, name, index, unit after the last comma. False with `why`
// for a text that names no kind of these generations.
bool parse_reference(std::string_view text, xs::VarRef& ref, std::string& why);

}  // namespace bench::scripts
