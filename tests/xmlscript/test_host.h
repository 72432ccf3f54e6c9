/*
 * Gives the tests a host and the run_script helpers, which compile a text, run it on a new stack
 * and copy the result into an Outcome. While a script is compiled, TestHost::bind turns each
 * variable reference into a slot, an index into one of its vectors, and the read, write and event
 * calls then use that slot without looking at names again. Writes and events are logged for the
 * tests to inspect, and RecordingSink does the same for diagnostics.
 */
#pragma once
// A map-backed host for the script engine's tests: a few simulation
// variables with their own units, named variables created on first use,
// key events logged in order.
#include <map>
#include <string>
#include <vector>

#include "xmlgauge/script/gauge_string.h"
#include "xmlgauge/script/script.h"

namespace xmlscript_test {

using namespace xmlgauge::script;

struct Event {
  std::string name;
  double value;
  bool popped;
};

struct Remark {
  Position at;
  std::string message;
};

class RecordingSink : public DiagnosticSink {
 public:
  // The message is copied, so a remark remains readable after the diagnostic is gone.
  void report(const Diagnostic& d) override { remarks.push_back({d.at, std::string(d.message)}); }
  bool mentions(const std::string& part) const {
    for (const Remark& r : remarks)
      if (r.message.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<Remark> remarks;
};

class TestHost : public ScriptHost {
 public:
  struct Variable {
    std::string key;  // kind letter, colon, upper-case name, index
    ValueType type = ValueType::number;
    // Unit in which number is held. Reads hand the number out as it is, and bind passes this unit
    // to the engine.
    std::string own_unit;
    double number = 0.0;
    std::string text;
    bool read_only = false;
  };

  TestHost() {
    // Simulation variables as a host keeps them.
    add("A:AIRSPEED INDICATED", "knots", 120.0);
    add("A:INDICATED ALTITUDE", "feet", 5000.0);
    add("A:RADIO HEIGHT", "feet", 350.0);
    add("A:PLANE HEADING DEGREES MAGNETIC", "radians", 1.5707963267948966);
    add("A:GENERAL ENG RPM:1", "rpm", 2400.0);
    add("A:GENERAL ENG RPM:2", "rpm", 2300.0);
    add("A:FUEL TANK LEFT MAIN LEVEL", "percent over 100", 0.75);
    add("A:AMBIENT TEMPERATURE", "celsius", 15.0);
    add("A:COM ACTIVE FREQUENCY:1", "megahertz", 118.5);
    add("A:GPS IS DIRECTTO FLIGHTPLAN", "bool", 1.0);
    add("A:GPS WP DISTANCE", "meters", 55560.0);
    add("P:ABSOLUTE TIME", "seconds", 1000.25);
    add("P:ZULU TIME", "seconds", 3601.0);
    Variable& id = add("A:GPS WP NEXT ID", "", 0.0);
    id.type = ValueType::string;
    id.text = "KSEA";
    Variable& event = add("M:EVENT", "", 0.0);
    event.type = ValueType::string;
    event.text = "LeftSingle";
  }

  // The key must already be upper-case, because bind compares it with an upper-cased name. Use the
  // returned reference before the next add, which may grow the vector and move its entries; the
  // constructor fills in each string variable that way.
  Variable& add(const std::string& key, const std::string& unit, double value) {
    vars_.push_back({.key = key,
                     .type = ValueType::number,
                     .own_unit = unit,
                     .number = value,
                     .text = {},
                     .read_only = key[0] != 'L' && key[0] != 'G'});
    return vars_.back();
  }

  // Builds the key first: kind A, name "General Eng RPM" and index 2 become "A:GENERAL ENG RPM:2",
  // found at slot 5. The kind's numeric value is its letter.
  BindResult bind(const VarRef& ref) override {
    std::string key(1, static_cast<char>(ref.kind));
    key += ':';
    for (char c : ref.name) key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (ref.has_index) key += ":" + std::to_string(ref.index);
    // Event slots index event_names_, not vars_, so an event and a variable may have the same slot
    // number. A repeated event name gets its earlier slot back.
    if (ref.kind == VarKind::K) {
      for (std::size_t i = 0; i < event_names_.size(); ++i)
        if (event_names_[i] == key)
          return BindResult::accept(
              {.slot = static_cast<Slot>(i), .type = ValueType::number, .own_unit = {}});
      event_names_.push_back(key);
      return BindResult::accept({.slot = static_cast<Slot>(event_names_.size() - 1),
                                 .type = ValueType::number,
                                 .own_unit = {}});
    }
    for (std::size_t i = 0; i < vars_.size(); ++i) {
      Variable& v = vars_[i];
      if (v.key != key) continue;
      // Read-only is enforced here alone; write_number and write_string do not check it.
      if (ref.access == Access::write && v.read_only)
        return BindResult::refuse(key.substr(0, 2) + " variables are read-only");
      return BindResult::accept(
          {.slot = static_cast<Slot>(i), .type = v.type, .own_unit = v.own_unit});
    }
    // Reading is enough to create these, with value 0 and no unit. The constructor adds 15
    // variables, so the first new one gets slot 15.
    if (ref.kind == VarKind::L || ref.kind == VarKind::G) {
      Variable& v = add(key, "", 0.0);
      // A string-typed L: variable does not exist; C: ones would.
      return BindResult::accept(
          {.slot = static_cast<Slot>(vars_.size() - 1), .type = v.type, .own_unit = {}});
    }
    return BindResult::refuse("unknown variable " + key);
  }

  double read_number(Slot slot) override { return vars_[slot].number; }
  std::string_view read_string(Slot slot) override { return vars_[slot].text; }
  void write_number(Slot slot, double value) override {
    vars_[slot].number = value;
    writes.push_back(vars_[slot].key);
  }
  void write_string(Slot slot, std::string_view value) override {
    vars_[slot].text.assign(value);
    writes.push_back(vars_[slot].key);
  }
  void send_event(Slot slot, double value, bool popped) override {
    // The logged name keeps its "K:" prefix.
    events.push_back({event_names_[slot], value, popped});
  }

  // The stored value of a variable, by its key ("L:FLAPS").
  double number(const std::string& key) const {
    for (const Variable& v : vars_)
      if (v.key == key) return v.number;
    return -12345.0;
  }
  // Works on read-only variables too and leaves no entry in writes. An unknown key changes
  // nothing.
  void set(const std::string& key, double value) {
    for (Variable& v : vars_)
      if (v.key == key) v.number = value;
  }

  // Keys of the variables written by scripts, in order, one entry per write.
  std::vector<std::string> writes;
  std::vector<Event> events;

 private:
  std::vector<Variable> vars_;  // kept small; references stay valid while tests run
  std::vector<std::string> event_names_;
};

// Compiles and runs a script once on a fresh stack.
struct Outcome {
  bool ok = false;
  std::string error;  // "LINE:COLUMN: message"
  ValueType type = ValueType::number;
  double number = 0.0;
  std::string text;
  int depth = 0;
};

// If compiling fails, only error is filled in and ok stays false. The depth is taken after the run
// and includes the result when it is still on the stack. Named variables persist in the host, but
// stack and registers start anew on each call.
inline Outcome run_script(TestHost& host, const std::string& text, DiagnosticSink& sink) {
  Outcome r;
  CompiledScript c = compile_script({.text = text}, host, sink);
  if (!c.ok()) {
    r.error = describe(*c.error);
    return r;
  }
  Stack stack;
  Registers registers;
  const Value v = run(c.program, host, stack, registers, sink);
  r.ok = true;
  r.type = v.type;
  r.number = v.number;
  r.text.assign(v.text);
  r.depth = stack.size();
  return r;
}

// For scripts whose remarks and side effects do not matter, since the host and sink end with the
// call.
inline Outcome run_script(const std::string& text) {
  TestHost host;
  RecordingSink sink;
  return run_script(host, text, sink);
}

}  // namespace xmlscript_test
