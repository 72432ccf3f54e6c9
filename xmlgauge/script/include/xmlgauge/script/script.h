#pragma once
// Reverse-Polish scripts: compiled once into a flat program whose variable
// references are slots of the host, then evaluated as often as the gauge
// runs without a heap allocation after the first run.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/script/host.h"
#include "xmlgauge/script/units.h"

namespace xmlgauge::script {

// A script's text and where it sits in its file. Scripts taken from XML
// start somewhere inside the file: `origin` is the position of the text's
// first character. When the text is the output of expand_macros, `original`
// is the text before expansion and `offsets` gives, for each character of
// `text`, its offset in `original` (characters a macro brought in carry the
// offset of the macro's use), so positions still point into the file.
//
// A part of a source (a %(script) inside a gauge string) is a SourceText
// whose `text` is the part, `original` the whole text, and `start` the
// part's offset in it (or `offsets` the part's slice of the whole's map).
struct SourceText {
  std::string_view text;
  Position origin{};
  std::string_view original{};
  std::span<const std::uint32_t> offsets{};
  std::size_t start = 0;

  // The part of this source from `offset` on, `length` characters long.
  SourceText part(std::size_t offset, std::size_t length) const;

  // The file position of the character at `offset` in `text`.
  Position position_of(std::size_t offset) const;
};

struct CompileError {
  Position at;
  std::string message;  // says what was expected: "expected } to close the if{ at 3:7"
};

// "LINE:COLUMN: MESSAGE", the form every tool prints.
std::string describe(const CompileError& error);

// A value on the stack, in a register or returned by a script. The text of a
// string value stays valid until the stack or register it came from changes.
struct Value {
  ValueType type = ValueType::number;
  double number = 0.0;
  std::string_view text;

  bool is_string() const { return type == ValueType::string; }
};

// Truth of a condition: non-zero numbers, and strings that are not empty.
bool truth(const Value& v);

inline constexpr int kStackDepth = 30;
inline constexpr int kRegisterCount = 50;
// A script (or a gauge string) stops after this many jumps in one run.
inline constexpr int kJumpLimit = 10000;
// A string value, and a gauge string's text, is cut at this many characters:
// a loop that doubles a string with scat would otherwise exhaust memory long
// before its jumps run out.
inline constexpr std::size_t kStringLimit = 65536;

// The evaluation stack. One is shared by a gauge's Update and element
// scripts within a cycle and cleared at the start of each; every mouse area
// and event or key handler has its own. Strings live in per-entry buffers
// that keep their capacity from run to run.
class Stack {
 public:
  Stack();
  void clear() { size_ = 0; }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The top entry; a number 0 when the stack is empty.
  Value top() const;
  // The entry `depth` below the top (0 = top).
  Value at(int depth) const;
  void push_number(double v);
  void push_string(std::string_view s);
  // Removes the top entry and gives it; a number 0 when the stack is empty. A
  // string's text stays valid until the next push.
  Value pop();

 private:
  friend class Evaluator;
  // The index of a new top entry; a full stack drops its bottom entry first.
  int make_room();
  std::array<double, kStackDepth> number_{};
  std::array<std::uint8_t, kStackDepth> is_string_{};
  std::array<std::string, kStackDepth> text_;
  int size_ = 0;
};

// One script instance's registers (sN, spN, lN), zero at load and kept from
// cycle to cycle, with the state of its random numbers. Each script, each
// handler and each gauge string owns one.
class Registers {
 public:
  Registers();
  void reset();
  Value get(int index) const;

 private:
  friend class Evaluator;
  std::array<double, kRegisterCount> number_{};
  std::array<std::uint8_t, kRegisterCount> is_string_{};
  std::array<std::string, kRegisterCount> text_;
  std::uint64_t random_state_ = 0;
  // The string operand "b" brings back, and work buffers of the string
  // operators: kept here so their capacity lasts from run to run.
  std::string back_text_;
  std::string scratch_a_;
  std::string scratch_b_;
};

// A compiled script: a flat array of operations, its literals and its bound
// variables. Immutable once compiled; many instances may run it.
class Program {
 public:
  struct Op {
    std::uint8_t code = 0;
    std::uint8_t trusted = 0;  // the unchecked form the type pass proved safe, or none
    std::uint32_t arg = 0;     // register, string literal, variable or jump target
    double number = 0.0;       // literal value; a folded string literal's index in strings_
  };
  struct Variable {
    Slot slot = 0;
    VarKind kind = VarKind::L;
    ValueType type = ValueType::number;
    Conversion to_script;  // the host's value into the unit the script wrote
    Conversion to_host;    // the script's value into the host's unit
  };

  bool empty() const { return ops_.empty(); }
  std::size_t size() const { return ops_.size(); }

 private:
  friend class Compiler;
  friend class Evaluator;
  friend class TypePass;
  std::vector<Op> ops_;
  std::vector<Position> positions_;  // one per op, for run-time diagnostics
  std::vector<Variable> variables_;
  std::vector<std::string> strings_;
  // Some ops are trusted; the evaluator runs them so when the stack it starts
  // on has room for this many entries more.
  bool trusted_ = false;
  int trusted_room_ = 0;
  bool uses_back_ = false;  // the program holds a b
};

// Either the program or the first error, with its position.
struct CompiledScript {
  Program program;
  std::optional<CompileError> error;

  bool ok() const { return !error.has_value(); }
};

// Lexes and compiles one script (macros already expanded), binding each
// variable reference through the host. Remarks that do not stop the script
// (unverified operators, units of another family) go to `sink`.
CompiledScript compile_script(const SourceText& source, ScriptHost& host, DiagnosticSink& sink);

// Runs a program on `stack` with `registers`. The result is the top of the
// stack when the script ends, at `quit` or after kJumpLimit jumps (reported);
// a number 0 when the stack is empty.
Value run(const Program& program, ScriptHost& host, Stack& stack, Registers& registers,
          DiagnosticSink& sink);

// A program with the registers of one instance of it.
struct Script {
  Program program;
  Registers registers;

  Value run(ScriptHost& host, Stack& stack, DiagnosticSink& sink) {
    return script::run(program, host, stack, registers, sink);
  }
};

}  // namespace xmlgauge::script
