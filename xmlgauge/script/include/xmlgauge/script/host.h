#pragma once
// The narrow interface through which the script engine reaches whatever runs
// it. The engine knows no variable store of its own: a host binds every
// variable reference of a script to a slot once, when the script is compiled,
// and evaluation then reads and writes those slots. A slot means whatever the
// host wants; a program compiled against one host may run against another
// whose slots mean the same (a second instance of a gauge with its own G:
// variables).
#include <cstdint>
#include <string>
#include <string_view>

namespace xmlgauge::script {

// The kind letters of these generations' variable references.
enum class VarKind : char {
  A = 'A',  // simulation variable of the aircraft
  L = 'L',  // named variable shared by all gauges and DLL modules
  K = 'K',  // key event (written only)
  G = 'G',  // per-gauge variable
  P = 'P',  // program value (times, simulation rate)
  E = 'E',  // environment value (same values as P:)
  C = 'C',  // value published by a module: name is "module:name"
  M = 'M',  // mouse and key state inside handlers
  R = 'R',  // localised resource string by id
};

enum class Access : std::uint8_t { read, write };

enum class ValueType : std::uint8_t { number, string };

// A variable reference as the script wrote it, e.g. "(>A:GENERAL ENG RPM:1, rpm)"
// gives kind A, name "GENERAL ENG RPM", index 1, unit "rpm", Access::write.
// The texts are trimmed but keep the case the designer wrote: names and units
// match without regard to case.
struct VarRef {
  VarKind kind = VarKind::L;
  std::string_view name;
  int index = 0;  // the ":N" suffix of the name; 0 when there is none
  bool has_index = false;
  std::string_view unit;  // empty when the reference names no unit
  Access access = Access::read;
};

using Slot = std::uint32_t;

// What the host answers for a reference it accepts.
struct Binding {
  Slot slot = 0;
  ValueType type = ValueType::number;
  // The unit the host keeps a numeric variable in (a text of the engine's unit
  // table, "feet", "knots", "percent over 100" ...); the engine converts
  // between it and the unit the script wrote once, at compile time. Empty:
  // the value passes unconverted. Ignored for L: and G: variables, which the
  // engine stores in the base unit of the written unit's family itself.
  std::string_view own_unit;
};

// Either a binding or the reason the host refuses the reference ("unknown
// simulation variable", "A: variables are read-only" ...), which the engine
// reports as a compile error at the reference.
struct BindResult {
  bool ok = false;
  Binding binding;
  std::string error;

  static BindResult accept(Binding b) { return {.ok = true, .binding = b, .error = {}}; }
  static BindResult refuse(std::string why) {
    return {.ok = false, .binding = {}, .error = std::move(why)};
  }
};

// Implemented by the host. Every call returns promptly and allocates nothing
// once a gauge is running (the engine's own evaluation allocates nothing).
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Once per reference, while compiling.
  virtual BindResult bind(const VarRef& ref) = 0;

  // The value of a numeric slot, in the variable's own unit.
  virtual double read_number(Slot slot) = 0;
  // The text of a string slot; the view stays valid until the next call into
  // the host.
  virtual std::string_view read_string(Slot slot) = 0;

  virtual void write_number(Slot slot, double value) = 0;
  virtual void write_string(Slot slot, std::string_view value) = 0;

  // A K: event. `value` is the parameter the script popped; `popped` is false
  // when the stack was empty and the value is the 0 given in its place.
  virtual void send_event(Slot slot, double value, bool popped) = 0;

  // The speed of sound the host's simulation uses, for the "mach" unit;
  // asked while compiling.
  virtual double speed_of_sound_mps() { return 340.294; }
};

// Where something sits in its file: 1-based line and column.
struct Position {
  int line = 1;
  int column = 1;
};

// A remark that does not stop a script: an operator no source confirms for
// these generations, a division by zero, a string where a number was
// expected, a unit of another family. The message is one of the engine's
// constant texts at run time (no allocation while evaluating) and may be a
// composed text at compile time; the view is valid during the call only.
struct Diagnostic {
  Position at;
  std::string_view message;
};

class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void report(const Diagnostic& d) = 0;
};

// A sink that forgets everything.
class NullSink final : public DiagnosticSink {
 public:
  void report(const Diagnostic&) override {}
};

}  // namespace xmlgauge::script
