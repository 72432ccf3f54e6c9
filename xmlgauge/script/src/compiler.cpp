/*
 * Turns the text of one script into a flat array of operations in a single pass from left to
 * right, with no syntax tree. compile() cuts the text into references, quoted strings, closing
 * braces and words; reference() and word() append operations through emit(), or fold a value into
 * the operator after it. Jumps are emitted before their targets are known: close_block() fills in
 * those of if{ and els{, and compile() those of gN once the whole text is read. The first error
 * ends the pass; remarks go to the sink.
 */
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ops.h"
#include "types.h"
#include "xmlgauge/script/script.h"
#include "xmlgauge/script/units.h"

namespace xmlgauge::script {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!digit(c)) return false;
  return true;
}
std::string_view trim(std::string_view s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number ("12", "-0.002", "1.5e3", ".5") or a hexadecimal one
// ("0x503030"), the whole token; false for anything else.
bool parse_number(std::string_view t, double& out) {
  // The sign comes off first, so "-0x10" reads as -16. A lone "-" leaves nothing and is refused,
  // which lets word() look it up as an operator.
  bool negative = false;
  if (!t.empty() && t.front() == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  std::from_chars_result r;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    std::uint64_t v = 0;
    r = std::from_chars(t.data() + 2, t.data() + t.size(), v, 16);
    out = static_cast<double>(v);
  } else {
    // from_chars would also take "inf", "nan" or a second minus sign, so the first character must
    // be a digit, or a point with a digit after it.
    if (!digit(t[0]) && !(t[0] == '.' && t.size() > 1 && digit(t[1]))) return false;
    r = std::from_chars(t.data(), t.data() + t.size(), out, std::chars_format::general);
  }
  // The number must fill the token: "12ft" stops at the f and is refused, as is a value out of
  // range.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  if (negative) out = -out;
  return true;
}

// Register and label numbers: a few digits.
bool small_number(std::string_view s, std::uint32_t& out) {
  // Six digits keep the sum far below the 32-bit limit and hold labels_, which is indexed by label
  // number, to a million entries. Leading zeros do not matter: ":05" and ":5" are one label.
  if (!all_digits(s) || s.size() > 6) return false;
  out = 0;
  for (char c : s) out = out * 10 + static_cast<std::uint32_t>(c - '0');
  return true;
}

const OperatorWord* find_operator(std::string_view word) {
  for (const OperatorWord& o : kOperators)
    if (o.word == word) return &o;
  return nullptr;
}

// Capitals only. reference() casts the letter straight to VarKind, so this list must agree with
// that enum.
constexpr std::string_view kKinds = "ALKGPECMR";

}  // namespace

// The state of one compilation. run() moves the program or the error out, so an object serves for
// a single call.
class Compiler {
 public:
  Compiler(const SourceText& source, ScriptHost& host, DiagnosticSink& sink)
      : src_(source), text_(source.text), host_(host), sink_(sink) {}

  CompiledScript run() {
    CompiledScript out;
    if (!compile()) {
      out.error = std::move(error_);
      return out;
    }
    // Comes after compile() has succeeded, when folding is over and the jumps have their final
    // targets.
    prove_numbers(program_);
    out.program = std::move(program_);
    return out;
  }

 private:
  // An open if{ or els{, the innermost at the back of blocks_. `jump` is an index because ops_ may
  // move as it grows.
  struct Block {
    std::size_t jump;    // the op that jumps over this block
    std::size_t offset;  // where "if{" or "els{" stands
    bool is_else;
  };
  struct Goto {
    std::size_t op;
    std::uint32_t label;
    std::size_t offset;
  };

  // Ops are emitted left to right, so an unmapped source's positions are
  // found by walking on from the last one asked for: a long script compiles in
  // time proportional to its length, not to its length times its ops.
  Position position(std::size_t offset) {
    // An earlier offset cannot be reached by walking on: reference() may remark at the kind letter
    // and then emit at the parenthesis before it.
    if (!src_.offsets.empty() || offset < walked_) return src_.position_of(offset);
    const std::string_view whole = src_.original.empty() ? text_ : src_.original;
    // Offsets count from the start of this part, but its characters are read from the whole text,
    // where the part begins at `start`.
    const std::size_t base = src_.original.empty() ? 0 : src_.start;
    if (walked_ == 0) walk_ = src_.position_of(0);
    for (std::size_t i = base + walked_; i < base + offset && i < whole.size(); ++i) {
      if (whole[i] == '\n') {
        ++walk_.line;
        walk_.column = 1;
      } else {
        ++walk_.column;
      }
    }
    walked_ = offset;
    return walk_;
  }

  // Gives false so that a caller can record the error and leave in one return statement.
  bool fail(std::size_t offset, std::string message) {
    error_ = CompileError{.at = src_.position_of(offset), .message = std::move(message)};
    return false;
  }
  void note(std::size_t offset, const std::string& message) {
    sink_.report({.at = position(offset), .message = message});
  }
  std::string where(std::size_t offset) const {
    const Position p = src_.position_of(offset);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
  }

  // ops_ and positions_ grow together, one entry each, so an op's index also finds its position. A
  // jump is emitted with arg 0, to be filled in later.
  void emit(Code code, std::size_t offset, std::uint32_t arg = 0, double number = 0.0) {
    program_.ops_.push_back(
        {.code = static_cast<std::uint8_t>(code), .arg = arg, .number = number});
    program_.positions_.push_back(position(offset));
  }
  std::uint32_t here() const { return static_cast<std::uint32_t>(program_.ops_.size()); }

  bool compile() {
    std::size_t i = 0;
    while (true) {
      while (i < text_.size() && space(text_[i])) ++i;
      if (i >= text_.size()) break;
      const char c = text_[i];
      if (c == '(') {
        if (!reference(i)) return false;
      } else if (c == '\'') {
        // There is no escape: the next ' closes the string, even on a later line, and '' gives an
        // empty literal.
        const std::size_t close = text_.find('\'', i + 1);
        if (close == std::string_view::npos) return fail(i, "expected ' to close the string");
        emit(Code::push_string, i, static_cast<std::uint32_t>(program_.strings_.size()));
        program_.strings_.emplace_back(text_.substr(i + 1, close - i - 1));
        i = close + 1;
      } else if (c == ')') {
        return fail(i, "unexpected ), expected an operator or a value");
      } else if (c == '}') {
        if (!close_block(i)) return false;
        ++i;
      } else {
        // A { ends a word and belongs to it, so "if{1" gives "if{" and then "1". The character at
        // i has passed the tests above, so the word is never empty, which word() relies on when it
        // reads w[0] and w.back().
        std::size_t end = i;
        while (end < text_.size() && !space(text_[end]) && text_[end] != '(' &&
               text_[end] != '\'' && text_[end] != '}') {
          if (text_[end++] == '{') break;
        }
        if (!word(text_.substr(i, end - i), i)) return false;
        i = end;
      }
    }
    if (!blocks_.empty()) {
      const Block& b = blocks_.back();
      return fail(text_.size(), std::string("expected } to close the ") +
                                    (b.is_else ? "els{" : "if{") + " at " + where(b.offset));
    }
    // Done last because a label may stand after its jump. A label at the very end of the text has
    // the index one past the last op.
    for (const Goto& g : gotos_) {
      if (g.label >= labels_.size() || labels_[g.label] == kNoLabel)
        return fail(g.offset, "expected a label :" + std::to_string(g.label) + " for g" +
                                  std::to_string(g.label));
      program_.ops_[g.op].arg = labels_[g.label];
    }
    return true;
  }

  bool close_block(std::size_t offset) {
    if (blocks_.empty()) return fail(offset, "unexpected }, no if{ or els{ is open");
    const Block b = blocks_.back();
    blocks_.pop_back();
    // "els{" belongs to the "}" right before it, blanks between.
    std::size_t next = offset + 1;
    while (next < text_.size() && space(text_[next])) ++next;
    // Only the } of an if{ can take an els{; a second els{ in a row reaches word() and is refused.
    const bool else_follows = !b.is_else && text_.substr(next, 4) == "els{";
    if (else_follows) {
      // This jump must be emitted before the if's own target is set, so that a false condition
      // lands behind it. In "l0 if{ 1 } els{ 2 }" the ops are 0 load, 1 conditional jump, 2 push
      // 1, 3 jump, 4 push 2: op 1 gets target 4 and op 3 later gets 5.
      blocks_.push_back({.jump = here(), .offset = next, .is_else = true});
      emit(Code::jump, next);
    }
    program_.ops_[b.jump].arg = here();
    // Bars folding across the brace. In "l0 if{ 5 } +" the + must not absorb the 5, which is
    // pushed on one path only.
    target_ = here();
    if (else_follows) skip_else_ = next;
    return true;
  }

  // The next op may be folded into the last one: there is one, and no jump
  // lands between them.
  bool fusable_with_last() const { return !program_.ops_.empty() && target_ != here(); }

  bool word(std::string_view w, std::size_t offset) {
    if (skip_else_ == offset) {  // the "els{" close_block already opened
      skip_else_ = kNone;
      return true;
    }
    double number;
    // Numbers are tried before operators, so "-5" is a literal while "- 5" is an operator and a
    // number.
    if (parse_number(w, number)) {
      emit(Code::push_number, offset, 0, number);
      return true;
    }
    if (w == "if{") {
      if (fusable_with_last()) {
        Program::Op& last = program_.ops_.back();
        const Code fused = jump_unless(static_cast<Code>(last.code));
        // Only a comparison that has already absorbed a literal can become the jump itself: the
        // literal sits in `number`, which leaves `arg` free for the target close_block() writes. A
        // variable operand needs `arg` for its index, so it gets a separate jump.
        if (fused != Code::jump_if_false && last.arg == kLiteralOperand) {
          last.code = static_cast<std::uint8_t>(fused);
          blocks_.push_back({.jump = here() - 1, .offset = offset, .is_else = false});
          return true;
        }
      }
      blocks_.push_back({.jump = here(), .offset = offset, .is_else = false});
      emit(Code::jump_if_false, offset);
      return true;
    }
    if (w == "els{")
      return fail(offset, "unexpected els{, expected it right after the } of an if{");
    if (w.back() == '{')
      return fail(offset, "unknown block '" + std::string(w) + "', expected if{ or els{");
    if (const OperatorWord* op = find_operator(w)) {
      if (op->unverified)
        note(offset, "operator '" + std::string(w) +
                         "' is not confirmed for this host; it runs with its ordinary meaning");
      // Folding turns the pushed value into the operator's right operand: "l0 2 +" becomes a load
      // and one + holding 2, if + takes a literal. The last op is rewritten in place and none is
      // removed, so indices already kept in blocks_, gotos_ and labels_ stay valid.
      if (takes_literal(op->code) && fusable_with_last()) {
        Program::Op& last = program_.ops_.back();
        const auto code = static_cast<Code>(last.code);
        if (code == Code::push_number || code == Code::read_number) {
          // `arg` tells the two operands apart: the marker alone for a literal, whose value is
          // already in `number`, or a base plus the index in variables_.
          last.arg = code == Code::push_number ? kLiteralOperand : kVariableOperand + last.arg;
          last.code = static_cast<std::uint8_t>(op->code);
          // A run-time diagnostic should point at the operator, not at the operand it absorbed.
          program_.positions_.back() = position(offset);
          return true;
        }
      }
      if (takes_string(op->code) && fusable_with_last()) {
        Program::Op& last = program_.ops_.back();
        const auto code = static_cast<Code>(last.code);
        if (code == Code::push_string || code == Code::read_string) {
          if (code == Code::push_string) {
            // The index in strings_ moves to `number` because `arg` now holds the marker; a double
            // holds any 32-bit index exactly.
            last.number = static_cast<double>(last.arg);
            last.arg = kLiteralOperand;
          } else {
            last.arg = kVariableOperand + last.arg;
          }
          last.code = static_cast<std::uint8_t>(op->code);
          program_.positions_.back() = position(offset);
          return true;
        }
      }
      emit(op->code, offset);
      return true;
    }
    std::uint32_t n;
    if (w.size() > 1 && w[0] == ':' && small_number(w.substr(1), n)) {
      // Numbers skipped in between stay kNoLabel, which is how compile() spots a jump to an
      // undefined label.
      if (n >= labels_.size()) labels_.resize(n + 1, kNoLabel);
      if (labels_[n] != kNoLabel)
        return fail(offset, "label " + std::string(w) + " is defined twice");
      labels_[n] = here();
      // A jump may arrive here without having run the op before the label, so that op must not be
      // folded into the next one.
      target_ = here();
      return true;
    }
    if (w.size() > 1 && w[0] == 'g' && small_number(w.substr(1), n)) {
      if (n == 0)
        note(offset, "jump 'g0' is not confirmed for this host; it jumps to the label :0");
      gotos_.push_back({.op = here(), .label = n, .offset = offset});
      emit(Code::go, offset);
      return true;
    }
    struct RegisterWord {
      std::string_view prefix;
      Code code;
    };
    static constexpr RegisterWord kRegisterWords[] = {
        {"sp", Code::store_pop}, {"s", Code::store}, {"l", Code::load}};
    for (const RegisterWord& r : kRegisterWords) {
      if (w.size() > r.prefix.size() && w.substr(0, r.prefix.size()) == r.prefix &&
          all_digits(w.substr(r.prefix.size()))) {
        // A prefix followed by digits is taken as a register, so "s50" and "s1234567" report the
        // range and not an unknown operator.
        if (!small_number(w.substr(r.prefix.size()), n) || n >= kRegisterCount)
          return fail(offset, "expected a register from 0 to " +
                                  std::to_string(kRegisterCount - 1) + " in '" + std::string(w) +
                                  "'");
        emit(r.code, offset, n);
        return true;
      }
    }
    if (digit(w[0]) || (w.size() > 1 && w[0] == '-' && (digit(w[1]) || w[1] == '.')))
      return fail(offset, "malformed number '" + std::string(w) + "'");
    return fail(offset, "unknown operator '" + std::string(w) + "'");
  }

  // "(A:NAME:1, unit)", "(>L:name, unit)", "(> K:EVENT)".
  bool reference(std::size_t& at) {
    const std::size_t open = at;
    std::size_t close = open + 1;
    while (close < text_.size() && text_[close] != ')' && text_[close] != '(') ++close;
    // Stopping at a second ( puts the error on the reference that lacks its ), instead of
    // swallowing the next one.
    if (close >= text_.size() || text_[close] == '(')
      return fail(open, "expected ) to close the variable reference");
    std::size_t i = open + 1;
    VarRef ref;
    while (i < close && space(text_[i])) ++i;
    if (i < close && text_[i] == '>') {
      ref.access = Access::write;
      ++i;
      while (i < close && space(text_[i])) ++i;
    }
    while (i < close && space(text_[i])) ++i;
    const std::size_t kind_at = i;
    if (i + 1 >= close || text_[i + 1] != ':')
      return fail(kind_at, "expected a variable kind (A: L: K: G: P: E: C: M: R:) after (");
    if (kKinds.find(text_[i]) == std::string_view::npos)
      return fail(kind_at, std::string("unknown variable kind '") + text_[i] +
                               ":', expected one of A: L: K: G: P: E: C: M: R:");
    ref.kind = static_cast<VarKind>(text_[i]);
    std::string_view body = text_.substr(i + 2, close - i - 2);
    // The last comma splits off the unit, so a name may itself hold commas. Without a comma the
    // whole body is the name.
    const std::size_t comma = body.rfind(',');
    std::string_view name = trim(body.substr(0, comma));
    if (comma != std::string_view::npos) ref.unit = trim(body.substr(comma + 1));
    const std::size_t colon = name.rfind(':');
    // Only digits after the last colon make an index; in "C:module:name" the colon stays part of
    // the name.
    if (colon != std::string_view::npos && all_digits(name.substr(colon + 1))) {
      std::uint32_t index;
      if (!small_number(name.substr(colon + 1), index))
        return fail(kind_at, "expected an index of at most six digits");
      ref.index = static_cast<int>(index);
      ref.has_index = true;
      name = trim(name.substr(0, colon));
    }
    ref.name = name;
    if (name.empty())
      return fail(kind_at, std::string("expected a variable name after '") + text_[i] + ":'");
    if (ref.kind == VarKind::K) {
      const std::size_t c = name.find(':');
      if (c != std::string_view::npos && all_digits(name.substr(0, c)))
        return fail(kind_at, "numbered K: events belong to a later host, expected (>K:EVENT)");
      if (ref.access == Access::read)
        return fail(open, "K: events are sent, not read: expected (>K:" + std::string(name) + ")");
    }
    const Unit* unit = nullptr;
    if (!ref.unit.empty()) {
      // The name and unit are checked before the host is asked, so bind() sees only well-formed
      // references with a known unit or none.
      unit = find_unit(ref.unit);
      if (!unit) return fail(kind_at, "unknown unit '" + std::string(ref.unit) + "'");
    }
    BindResult bound = host_.bind(ref);
    if (!bound.ok) return fail(kind_at, bound.error);
    Program::Variable var{.slot = bound.binding.slot,
                          .kind = ref.kind,
                          .type = bound.binding.type,
                          .to_script = {},
                          .to_host = {}};
    // Events and string variables keep the default conversions, which change nothing.
    if (var.type == ValueType::number && ref.kind != VarKind::K)
      conversions(ref, unit, bound.binding, var, kind_at);
    // Each reference gets an entry of its own, even for a variable used before, since its unit and
    // direction may differ.
    const auto index = static_cast<std::uint32_t>(program_.variables_.size());
    program_.variables_.push_back(var);
    Code code;
    if (ref.kind == VarKind::K)
      code = Code::send_event;
    else if (ref.access == Access::write)
      code = var.type == ValueType::string ? Code::write_string : Code::write_number;
    else
      code = var.type == ValueType::string ? Code::read_string : Code::read_number;
    emit(code, open, index);
    // Moves the caller on only after success; on failure compile() stops anyway.
    at = close + 1;
    return true;
  }

  // L: and G: values are kept in the base unit of the family they are
  // written in, so a value written in knots reads back in metres per second
  // too; other kinds are kept in the unit the host names.
  void conversions(const VarRef& ref, const Unit* unit, const Binding& b, Program::Variable& var,
                   std::size_t at) {
    if (!unit) return;
    if (unit->unscaled)
      note(at, "no figure is known for the unit '" + std::string(ref.unit) +
                   "'; the value passes unconverted");
    const Unit* own;
    if (ref.kind == VarKind::L || ref.kind == VarKind::G) {
      // The host's own_unit plays no part here: 10 written in feet is kept as 3.048 and reads back
      // as 3.048 in metres.
      own = base_unit(unit->family);
    } else {
      if (b.own_unit.empty()) return;
      own = find_unit(b.own_unit);
      if (!own) {
        note(at, "the host keeps this variable in the unit '" + std::string(b.own_unit) +
                     "', which the unit table does not hold; the value passes unconverted");
        return;
      }
    }
    const double sound = host_.speed_of_sound_mps();
    bool mismatch = false;
    // Both directions are built whatever the access is. One mismatch flag is enough, as the second
    // call has the same two units.
    var.to_script = make_conversion(own, unit, sound, &mismatch);
    var.to_host = make_conversion(unit, own, sound);
    if (mismatch)
      note(at, "the unit '" + std::string(ref.unit) + "' (" +
                   std::string(family_name(unit->family)) +
                   ") does not fit this variable's unit '" + std::string(b.own_unit) + "' (" +
                   std::string(family_name(own->family)) + "); the value passes unconverted");
  }

  // Marks an undefined label and, in target_, that no jump target has been set yet.
  static constexpr std::uint32_t kNoLabel = 0xFFFFFFFFu;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const SourceText& src_;
  std::string_view text_;
  ScriptHost& host_;
  DiagnosticSink& sink_;
  Program program_;
  CompileError error_;
  std::vector<Block> blocks_;
  std::vector<std::uint32_t> labels_;
  std::vector<Goto> gotos_;
  // Offset of the els{ that close_block() has already opened; word() passes over it once and
  // resets this.
  std::size_t skip_else_ = kNone;
  // The op a jump lands on last: the op there must stay on its own (a
  // literal before it is not its operand on every path).
  std::uint32_t target_ = kNoLabel;
  // walk_ is the position of offset walked_; position() must update the two together.
  std::size_t walked_ = 0;
  Position walk_;
};

// The result holds copies of the string literals and no view of the source, so the text may go
// once this returns.
CompiledScript compile_script(const SourceText& source, ScriptHost& host, DiagnosticSink& sink) {
  return Compiler(source, host, sink).run();
}

}  // namespace xmlgauge::script
