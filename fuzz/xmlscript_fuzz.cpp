// The script engine on arbitrary text: macro expansion, the lexer and
// compiler of scripts and gauge strings, and evaluation. Nothing may crash or
// hang, the stack never holds more than its depth, a second fresh run gives
// the same result as the first, and the ops the compiler trusts leave the
// stack as their checked forms do.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "xmlgauge/script/gauge_string.h"
#include "xmlgauge/script/macros.h"
#include "xmlgauge/script/script.h"

namespace {

using namespace xmlgauge::script;

// Accepts every reference: numbers for most, strings where the unit says so,
// a few refusals so that error paths run too.
class FuzzHost : public ScriptHost {
 public:
  BindResult bind(const VarRef& ref) override {
    if (ref.name == "x") return BindResult::refuse("refused");
    const bool text = find_unit(ref.unit) == find_unit("string") && !ref.unit.empty();
    const Slot slot = static_cast<Slot>(numbers_.size());
    numbers_.push_back(static_cast<double>(ref.name.size()) - 3.5);
    return BindResult::accept({.slot = slot,
                               .type = text ? ValueType::string : ValueType::number,
                               .own_unit = ref.kind == VarKind::A ? "feet" : ""});
  }
  double read_number(Slot slot) override { return numbers_[slot]; }
  std::string_view read_string(Slot) override { return text_; }
  void write_number(Slot slot, double value) override { numbers_[slot] = value; }
  void write_string(Slot, std::string_view value) override { text_.assign(value.substr(0, 64)); }
  void send_event(Slot, double, bool) override {}

  void reset() {
    for (double& n : numbers_) n = 1.0;
    text_ = "KSEA";
  }

 private:
  std::vector<double> numbers_;
  std::string text_ = "KSEA";
};

bool same(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  if (a.is_string()) return a.text == b.text;
  return std::memcmp(&a.number, &b.number, sizeof a.number) == 0 ||
         (a.number != a.number && b.number != b.number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0] % 3;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  FuzzHost host;
  NullSink sink;
  const std::vector<Macro> macros = {
      {"a", "1 +"}, {"b", "@1 @2 @a"}, {"c", "(L:@1, number)"}, {"r", "@r@r"}};

  SourceText source{.text = text};
  Expansion e = expand_macros(source, macros);
  if (e.ok()) {
    if (e.offsets.size() != e.text.size()) __builtin_trap();
    for (std::uint32_t o : e.offsets)
      if (o > text.size()) __builtin_trap();
    source = e.source(text, {.line = 3, .column = 9});
  }

  if (mode == 2) {
    CompiledString s = compile_string(source, host, sink);
    if (!s.ok()) return 0;
    host.reset();
    GaugeStringInstance a(s.string);
    const std::string first(a.evaluate(host, sink));
    host.reset();
    GaugeStringInstance b(s.string);
    if (b.evaluate(host, sink) != first) __builtin_trap();
    return 0;
  }
  CompiledScript c = compile_script(source, host, sink);
  if (!c.ok()) {
    if (c.error->message.empty() || (e.ok() && c.error->at.line < 3)) __builtin_trap();
    return 0;
  }
  Stack stack;
  Registers registers;
  host.reset();
  const Value v1 = run(c.program, host, stack, registers, sink);
  if (stack.size() > kStackDepth || stack.size() < 0) __builtin_trap();
  const std::string t1(v1.text);
  const Value first{.type = v1.type, .number = v1.number, .text = t1};
  Stack stack2;
  Registers registers2;
  host.reset();
  const Value v2 = run(c.program, host, stack2, registers2, sink);
  if (!same(first, v2)) __builtin_trap();

  // The same script with a "b" after it runs every op checked (nothing is
  // trusted in a program with "b"): below what the b pushes, its stack must
  // be the one the first run left.
  const std::string checked_text = std::string(source.text) + " b";
  CompiledScript checked = compile_script({.text = checked_text}, host, sink);
  if (!checked.ok() || stack.size() == kStackDepth) return 0;
  Stack stack3;
  Registers registers3;
  host.reset();
  run(checked.program, host, stack3, registers3, sink);
  if (stack3.size() != stack.size() && stack3.size() != stack.size() + 1) __builtin_trap();
  for (int i = 0; i < stack.size(); ++i)
    if (!same(stack.at(stack.size() - 1 - i), stack3.at(stack3.size() - 1 - i))) __builtin_trap();
  return 0;
}
