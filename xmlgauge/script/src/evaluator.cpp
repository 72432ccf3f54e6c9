/*
 * Executes a compiled stack program one op at a time, reading and writing variables through a host
 * and sending diagnostics to a sink. The free function run() builds an Evaluator for a single run,
 * whose loop() handles ops on plain numbers with the stack size, the top value and the position in
 * locals. When an operand is a string, is missing, or would not fit, loop() writes those locals
 * back, calls cold() on the same op, and loads them again afterwards. The two paths must therefore
 * give the same result for the same stack. Stack and Registers are passed in by reference, so
 * their entries, random state and text buffers outlast the run, while the jump count and the
 * operand kept for "b" start afresh.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "common/text.h"
#include "conversion.h"
#include "ops.h"
#include "text.h"
#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

namespace {

constexpr double kPi = std::numbers::pi;

constexpr std::string_view kDivisionByZero = "division by zero gives 0";
// Reported by number_of(), which then goes on with whatever text_number() makes of the string.
constexpr std::string_view kStringAsNumber =
    "a string where a number is expected: its leading number is used, 0 when it has none";
// Unlike a string used in arithmetic, one written to a numeric variable does not have its leading
// number used.
constexpr std::string_view kStringToNumeric = "a string written to a numeric variable: 0 is stored";
// The figure in this text is written out by hand, while the test itself uses kJumpLimit, so the
// two have to be changed together.
constexpr std::string_view kJumpLimitReached = "script stopped after 10000 jumps";
constexpr std::string_view kStringCut = "string cut at 65536 characters";

// Whole numbers for the bit operators, saturating; NaN gives 0.
std::int64_t whole(double v) {
  // NaN is the one value that differs from itself, and it would pass both range tests below
  // unnoticed.
  if (!(v == v)) return 0;
  // Casting a double outside the 64-bit range is undefined. The bounds sit just inside 2^63, about
  // 9.223e18, so whatever gets past both tests can be cast.
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// Brings v into the range from 0 up to but not including period: with a period of 360, -90 gives
// 270 and 720 gives 0. NaN and infinity come out as NaN, since fmod has no remainder for them.
double normalise(double v, double period) {
  double r = std::fmod(v, period);
  if (r < 0) r += period;
  if (r >= period) r = 0.0;  // a tiny negative value rounds up to the period
  // Adding 0.0 turns a negative zero into a plain one: fmod(-360, 360) is -0.0, which the test r <
  // 0 does not catch.
  return r + 0.0;
}

// Orders by the first differing byte, and a string that is a prefix of the other comes first: "ab"
// against "abc" gives -1. The bytes are compared unsigned, since a signed char would put those
// above 127 before the letters. Folding covers A to Z only, so other bytes must match exactly.
int compare_bytes(std::string_view a, std::string_view b, bool fold) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (fold) {
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Changes only a to z and takes no account of the locale, so the bytes of multi-byte characters
// pass through intact.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The comparisons, for the operators and for the jumps that fold them in.
constexpr auto kGreater = [](double a, double b) { return a > b ? 1.0 : 0.0; };
// As with the other three, a NaN on either side gives 0, so a jump that folds the comparison in is
// taken.
constexpr auto kLess = [](double a, double b) { return a < b ? 1.0 : 0.0; };
constexpr auto kGreaterOrEqual = [](double a, double b) { return a >= b ? 1.0 : 0.0; };
constexpr auto kLessOrEqual = [](double a, double b) { return a <= b ? 1.0 : 0.0; };

// The state just moves on by a fixed odd step and the mixing works on a copy, so a state of 0 is
// as good as any other and the same seed replays the same sequence.
std::uint64_t next_random(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Stack::Stack() = default;

// Depth 0 is the top, so with three entries depth 2 is the bottom. A depth that is negative or too
// large gives a default Value.
Value Stack::at(int depth) const {
  const int i = size_ - 1 - depth;
  if (depth < 0 || i < 0) return {};
  if (is_string_[i]) return {.type = ValueType::string, .number = 0.0, .text = text_[i]};
  return {.type = ValueType::number, .number = number_[i], .text = {}};
}

Value Stack::top() const { return at(0); }

// The buffers rotate with the entries so that none is freed or allocated.
int Stack::make_room() {
  // On a full stack the bottom entry is given up: everything moves down one slot and the last slot
  // becomes free. The three arrays must shift together, because slot i of each describes the same
  // entry.
  if (size_ == kStackDepth) {
    std::rotate(text_.begin(), text_.begin() + 1, text_.end());
    std::memmove(number_.data(), number_.data() + 1, (kStackDepth - 1) * sizeof(double));
    std::memmove(is_string_.data(), is_string_.data() + 1, kStackDepth - 1);
    --size_;
  }
  // Returns the index of the new slot, already counted in size_. Its flag and contents are left
  // over from earlier use, so the caller must set them.
  return size_++;
}

void Stack::push_number(double v) {
  const int i = make_room();
  number_[i] = v;
  // The flag decides which array is read, so the old text may stay in its slot, and its buffer
  // serves the next string put there.
  is_string_[i] = 0;
}

void Stack::push_string(std::string_view s) {
  const int i = make_room();
  text_[i].assign(s);
  is_string_[i] = 1;
}

// Only the size changes: the slot keeps its contents until a later push writes over it. An empty
// stack gives a default Value and stays empty.
Value Stack::pop() {
  if (size_ == 0) return {};
  const int i = --size_;
  if (is_string_[i]) return {.type = ValueType::string, .number = 0.0, .text = text_[i]};
  return {.type = ValueType::number, .number = number_[i], .text = {}};
}

Registers::Registers() = default;

// Register texts are not cleared, but with the flags at 0 they are no longer read, and their
// buffers remain for reuse.
void Registers::reset() {
  number_.fill(0.0);
  is_string_.fill(0);
  random_state_ = 0;
}

// An index outside 0 to kRegisterCount - 1 gives a default Value. The evaluator reads the arrays
// directly and does without this check.
Value Registers::get(int index) const {
  if (index < 0 || index >= kRegisterCount) return {};
  if (is_string_[index]) return {.type = ValueType::string, .number = 0.0, .text = text_[index]};
  return {.type = ValueType::number, .number = number_[index], .text = {}};
}

// The ops on numbers with a fast form, by family, with what each computes
// from `a` (below) and `b` (the top, or the operand folded into the op). The
// names are those of the trusted families in ops.h, so a trusted form with no
// handler here does not compile.
#define XMLSCRIPT_BINARY_OPS(X)                          \
  X(add, a + b)                                          \
  X(sub, a - b)                                          \
  X(mul, a* b)                                           \
  X(div, b == 0.0 ? by_zero_at(pc) : a / b)              \
  X(mod, b == 0.0 ? by_zero_at(pc) : std::fmod(a, b))    \
  X(idiv, b == 0.0 ? by_zero_at(pc) : std::floor(a / b)) \
  X(min, b < a ? b : a)                                  \
  X(max, b > a ? b : a)                                  \
  X(gt, a > b ? 1.0 : 0.0)                               \
  X(lt, a < b ? 1.0 : 0.0)                               \
  X(ge, a >= b ? 1.0 : 0.0)                              \
  X(le, a <= b ? 1.0 : 0.0)                              \
  X(eq, a == b ? 1.0 : 0.0)                              \
  X(ne, a != b ? 1.0 : 0.0)                              \
  X(land, a != 0.0 && b != 0.0 ? 1.0 : 0.0)              \
  X(lor, a != 0.0 || b != 0.0 ? 1.0 : 0.0)
// Each expression sees the operand as `a`, and the macro passed as X supplies that local, so one
// table serves the trusted and the checked loop. cold() has its own versions, which must compute
// the same.
#define XMLSCRIPT_UNARY_OPS(X) \
  X(inc, a + 1.0)              \
  X(dec, a - 1.0)              \
  X(neg, -a)                   \
  X(abs, std::fabs(a))         \
  X(flr, std::floor(a))        \
  X(trunc, std::trunc(a))      \
  X(near, std::round(a))       \
  X(dnor, normalise(a, 360.0)) \
  X(lnot, a == 0.0 ? 1.0 : 0.0)
// These are the conditions for going on; the jump is taken when one is false, which includes a NaN
// operand.
#define XMLSCRIPT_COMPARE_JUMPS(X) \
  X(jump_unless_gt, a > b)         \
  X(jump_unless_lt, a < b)         \
  X(jump_unless_ge, a >= b)        \
  X(jump_unless_le, a <= b)

// Holds the state of one run. pc_ and the stack's size_ are up to date only while cold() runs or
// just before a report, because loop() works on its own copies.
class Evaluator {
 public:
  Evaluator(const Program& p, ScriptHost& host, Stack& stack, Registers& regs, DiagnosticSink& sink)
      : p_(p), host_(host), st_(stack), regs_(regs), sink_(sink) {}

  // The common cases on numbers run here with the stack's size and its top
  // value in locals, so that they stay in registers from op to op instead of
  // making every op wait for the store of the one before; everything else
  // (strings, underflow, a full stack) goes to cold() with both written back.
  // While the top entry is a number its value is `top`, not number_[n - 1].
  Value run() {
    // Trusted pushes do not test for a full stack, so the entries already there plus the room the
    // program needs must fit. With 5 entries left from before and a room of 3, the depth must be
    // at least 8; otherwise the checked loop runs the same ops.
    if (p_.trusted_ && st_.size_ + p_.trusted_room_ <= kStackDepth) return loop<true>();
    return loop<false>();
  }

 private:
  // kTrusted: the ops the type pass marked run in their unchecked form, which
  // keeps the stack exactly as the checked one would but tests nothing and
  // records no operand for "b" (the pass trusts nothing in a program with "b").
  template <bool kTrusted>
  Value loop() {
    const Program::Op* ops = p_.ops_.data();
    const Program::Variable* vars = p_.variables_.data();
    const std::uint32_t count = static_cast<std::uint32_t>(p_.ops_.size());
    int jumps = 0;
    double* num = st_.number_.data();
    std::uint8_t* str = st_.is_string_.data();
    int n = st_.size_;
    // On an empty stack this reads slot 0 just to have a value; spill() will not write it back
    // while n is 0.
    double top = num[n > 0 ? n - 1 : 0];
    // Must run before a push replaces `top`, and before anything that reads the stack from memory,
    // since slot n - 1 may be out of date.
    auto spill = [&] {
      if (n > 0) num[n - 1] = top;
    };
    // Must follow each drop in n that uncovers an entry held in memory. If that entry is a string,
    // `top` has no meaning, and the flag tests in the checked ops keep it from being used.
    auto reload = [&] { top = num[n > 0 ? n - 1 : 0]; };
    // A jump sets pc to its target minus one because this increment still follows. For target 0
    // the unsigned value wraps to its maximum and the increment brings it back to 0. A target
    // equal to count ends the script.
    for (std::uint32_t pc = 0; pc < count; ++pc) {
      const Program::Op& op = ops[pc];
      if constexpr (kTrusted) {
        switch (static_cast<Trusted>(op.trusted)) {
          // An unmarked op goes through the checked switch, so both kinds can be mixed in one
          // program. That is why the trusted forms keep the flags and n exact.
          case Trusted::none:
            goto checked;
          case Trusted::push_number:
            // The old top becomes the entry below and has to be in memory before the local is
            // reused.
            spill();
            top = op.number;
            // The flag must be set even though trusted ops never test it: the slot may have held a
            // string, and a checked op or cold() may look at it next.
            str[n++] = 0;
            continue;
          case Trusted::read_number: {
            spill();
            const Program::Variable& v = vars[op.arg];
            top = convert(v.to_script, host_.read_number(v.slot));
            str[n++] = 0;
            continue;
          }
          case Trusted::write_number: {
            const Program::Variable& v = vars[op.arg];
            host_.write_number(v.slot, convert(v.to_host, top));
            --n;
            // The value below becomes the top and is fetched from memory, where it was put when
            // the written value was pushed over it.
            reload();
            continue;
          }
          case Trusted::load:
            spill();
            top = regs_.number_[op.arg];
            str[n++] = 0;
            continue;
          case Trusted::store:
            set_register(op.arg, top);
            continue;
          case Trusted::store_pop:
            set_register(op.arg, top);
            --n;
            reload();
            continue;
          case Trusted::jump_if_false: {
            // The decision is taken before reload(), which overwrites `top` with the next entry.
            const bool go_on = top != 0.0;
            --n;
            reload();
            if (!go_on) pc = op.arg - 1;
            continue;
          }
#define XMLSCRIPT_TRUSTED_JUMP(name, expr) \
  case Trusted::name: {                    \
    const double a = top, b = op.number;   \
    const bool go_on = (expr);             \
    --n;                                   \
    reload();                              \
    if (!go_on) pc = op.arg - 1;           \
    continue;                              \
  }
            XMLSCRIPT_COMPARE_JUMPS(XMLSCRIPT_TRUSTED_JUMP)
#undef XMLSCRIPT_TRUSTED_JUMP
          case Trusted::dup:
            // This is the spill for the lower copy. The upper copy is the unchanged local, and its
            // own slot is written only when it is spilled later.
            num[n - 1] = top;
            str[n++] = 0;
            continue;
          case Trusted::swap: {
            // Only the lower entry is in memory, so the old top goes into its slot and the flags,
            // both 0, need no exchange.
            const double below = num[n - 2];
            num[n - 2] = top;
            top = below;
            continue;
          }
          case Trusted::pop:
            --n;
            reload();
            continue;
// Defines three forms per operator: both operands on the stack, a literal on the right, or a
// variable on the right. In the first, 7 2 sub takes a = 7 from slot n - 2 and b = 2 from `top`;
// the 5 stays in `top`, and slot n - 2 holds the old 7 until the next spill. The folded forms
// consume nothing from below, so n does not change.
#define XMLSCRIPT_TRUSTED2(name, expr)          \
  case Trusted::name: {                         \
    const double a = num[n - 2], b = top;       \
    top = (expr);                               \
    --n;                                        \
    continue;                                   \
  }                                             \
  case Trusted::name##_literal: {               \
    const double a = top, b = op.number;        \
    top = (expr);                               \
    continue;                                   \
  }                                             \
  case Trusted::name##_variable: {              \
    const double a = top, b = variable(op.arg); \
    top = (expr);                               \
    continue;                                   \
  }
// The operand and the result share the top place, so n, the flags and the memory slots are left
// alone.
#define XMLSCRIPT_TRUSTED1(name, expr) \
  case Trusted::name: {                \
    const double a = top;              \
    top = (expr);                      \
    continue;                          \
  }
            XMLSCRIPT_BINARY_OPS(XMLSCRIPT_TRUSTED2)
            XMLSCRIPT_UNARY_OPS(XMLSCRIPT_TRUSTED1)
#undef XMLSCRIPT_TRUSTED1
#undef XMLSCRIPT_TRUSTED2
        }
        // The type pass writes only the values above: the switch need not
        // test for others.
        __builtin_unreachable();
      }
    checked:
      // Only the trusted loop jumps to the label; the attribute stops a warning where loop<false>
      // is built without the goto.
      __attribute__((unused));
      // In this switch `continue` means the op is done and `break` hands it to cold(). A case must
      // therefore make its tests before it changes anything or calls the host, or the op would
      // take effect twice.
      switch (static_cast<Code>(op.code)) {
        case Code::push_number:
          // With a full stack the bottom entry has to go, which means moving all the arrays;
          // cold() does that.
          if (n < kStackDepth) {
            spill();
            top = op.number;
            str[n++] = 0;
            continue;
          }
          break;
        case Code::read_number:
          // Tested before the host is called, so an op that ends up in cold() reads the variable
          // once and not twice.
          if (n < kStackDepth) {
            spill();
            const Program::Variable& v = vars[op.arg];
            top = convert(v.to_script, host_.read_number(v.slot));
            str[n++] = 0;
            continue;
          }
          break;
        case Code::write_number:
          if (n > 0 && !str[n - 1]) {
            const Program::Variable& v = vars[op.arg];
            // Recorded before the conversion, so "b" gives back the value in the script's unit.
            note_number(top);
            host_.write_number(v.slot, convert(v.to_host, top));
            --n;
            reload();
            continue;
          }
          break;
        case Code::load:
          // A register that holds a string needs its text copied, which cold() does.
          if (n < kStackDepth && !regs_.is_string_[op.arg]) {
            spill();
            top = regs_.number_[op.arg];
            str[n++] = 0;
            continue;
          }
          break;
        case Code::store:
          if (n > 0 && !str[n - 1]) {
            // The value stays on the stack, so nothing was consumed and nothing is recorded for
            // "b".
            set_register(op.arg, top);
            continue;
          }
          break;
        case Code::store_pop:
          if (n > 0 && !str[n - 1]) {
            note_number(top);
            set_register(op.arg, top);
            --n;
            reload();
            continue;
          }
          break;
        case Code::jump:
          // Not counted against the jump limit, unlike `go` below.
          pc = op.arg - 1;
          continue;
        case Code::jump_if_false:
          if (n > 0 && !str[n - 1]) {
            note_number(top);
            const bool go_on = top != 0.0;
            --n;
            reload();
            if (!go_on) pc = op.arg - 1;
            continue;
          }
          break;
        case Code::go:
          // The count is raised before the test, so kJumpLimit jumps go through and the next one
          // ends the script. The count belongs to the whole run and is handed to cold() by
          // reference.
          if (++jumps > kJumpLimit) {
            spill();
            st_.size_ = n;
            // report() looks up the position through pc_, which the loop does not otherwise keep
            // up to date.
            pc_ = pc;
            report(kJumpLimitReached);
            return st_.top();
          }
          pc = op.arg - 1;
          continue;
        case Code::quit:
          // The result is read from memory, so the top value and the size have to be written back
          // first.
          spill();
          st_.size_ = n;
          return st_.top();
        case Code::dup:
          if (n > 0 && n < kStackDepth && !str[n - 1]) {
            num[n - 1] = top;
            str[n++] = 0;
            continue;
          }
          break;
        case Code::swap:
          // The flags are joined with a bitwise or, so one test covers both entries.
          if (n >= 2 && !(str[n - 1] | str[n - 2])) {
            const double below = num[n - 2];
            num[n - 2] = top;
            top = below;
            continue;
          }
          break;
        case Code::pop:
          if (n > 0 && !str[n - 1]) {
            note_number(top);
            --n;
            reload();
            continue;
          }
          break;
// op.arg tells where the right operand is: 0 means on the stack, kLiteralOperand means in
// op.number, and a higher value names a variable. The operand is noted before `top` is
// overwritten. In the folded case a full stack is left to cold(), because pushing the operand
// would have cost the bottom entry.
#define XMLSCRIPT_FAST2(name, expr)                                              \
  case Code::name:                                                               \
    if (op.arg == 0) {                                                           \
      if (n >= 2 && !(str[n - 1] | str[n - 2])) {                                \
        const double a = num[n - 2], b = top;                                    \
        note_number(b);                                                          \
        top = (expr);                                                            \
        --n;                                                                     \
        continue;                                                                \
      }                                                                          \
    } else if (n >= 1 && n < kStackDepth && !str[n - 1]) {                       \
      const double a = top;                                                      \
      const double b = op.arg == kLiteralOperand ? op.number : variable(op.arg); \
      note_number(b);                                                            \
      top = (expr);                                                              \
      continue;                                                                  \
    }                                                                            \
    break;
// On a full stack the literal's push would have dropped the bottom entry:
// that case goes to cold(), which drops it.
#define XMLSCRIPT_JUMP_UNLESS(name, expr)          \
  case Code::name:                                 \
    if (n > 0 && n < kStackDepth && !str[n - 1]) { \
      const double a = top, b = op.number;         \
      const bool go_on = (expr);                   \
      note_number(go_on ? 1.0 : 0.0);              \
      --n;                                         \
      reload();                                    \
      if (!go_on) pc = op.arg - 1;                 \
      continue;                                    \
    }                                              \
    break;
          // What is noted for "b" is the result of the comparison, 1 or 0, and not the literal:
          // written as separate ops, the jump would have been the last to take a value off the
          // stack.
          XMLSCRIPT_COMPARE_JUMPS(XMLSCRIPT_JUMP_UNLESS)
#undef XMLSCRIPT_JUMP_UNLESS
#define XMLSCRIPT_FAST1(name, expr) \
  case Code::name:                  \
    if (n > 0 && !str[n - 1]) {     \
      const double a = top;         \
      note_number(a);               \
      top = (expr);                 \
      continue;                     \
    }                               \
    break;
          XMLSCRIPT_BINARY_OPS(XMLSCRIPT_FAST2)
          XMLSCRIPT_UNARY_OPS(XMLSCRIPT_FAST1)
#undef XMLSCRIPT_FAST1
#undef XMLSCRIPT_FAST2
        default:
          // Ops without a fast form, such as the string and trigonometric ones, always take the
          // slow path.
          break;
      }
      // cold() works on the stack in memory and reports through pc_, so the top value, the size
      // and the position are written back before the call.
      spill();
      st_.size_ = n;
      pc_ = pc;
      if (!cold(op, jumps)) return st_.top();
      // cold() may have jumped by changing pc_, and may have changed both the size and the top
      // entry, so all three locals are loaded again.
      pc = pc_;
      n = st_.size_;
      reload();
    }
    // Running off the end gives the same result as `quit`: the top entry, which also stays on the
    // stack.
    spill();
    st_.size_ = n;
    return st_.top();
  }

  // Every op, on the stack as it is in memory; false when the script ends.
  bool cold(const Program::Op& op, int& jumps) {
    double* num = st_.number_.data();
    std::uint8_t* str = st_.is_string_.data();
    {
      // A reference and not a copy: pop() and push_number() change size_ themselves, and the cases
      // here must see it.
      int& n = st_.size_;
      switch (static_cast<Code>(op.code)) {
        case Code::push_number:
          push_number(op.number);
          break;
        case Code::push_string:
          push_string(p_.strings_[op.arg]);
          break;
        case Code::read_number: {
          const Program::Variable& v = p_.variables_[op.arg];
          push_number(convert(v.to_script, host_.read_number(v.slot)));
          break;
        }
        case Code::read_string:
          push_string(host_.read_string(p_.variables_[op.arg].slot));
          break;
        case Code::write_number: {
          const Program::Variable& v = p_.variables_[op.arg];
          double x;
          if (n > 0 && str[n - 1]) {
            report(kStringToNumeric);
            // The zero still goes through the unit conversion, so with a scale of 1.8 and an
            // offset of 32 the host receives 32.
            x = 0.0;
            --n;
          } else {
            x = pop();
          }
          host_.write_number(v.slot, convert(v.to_host, x));
          break;
        }
        case Code::write_string: {
          char buffer[kNumberTextSize];
          if (n == 0) {
            // An empty stack counts as 0 here too, so the host gets the text of that number and
            // not an empty string.
            host_.write_string(p_.variables_[op.arg].slot, number_text(0.0, buffer));
          } else if (str[n - 1]) {
            host_.write_string(p_.variables_[op.arg].slot, st_.text_[n - 1]);
            --n;
          } else {
            host_.write_string(p_.variables_[op.arg].slot, number_text(num[--n], buffer));
          }
          break;
        }
        case Code::send_event: {
          // Taken before pop(), which gives 0 for an empty stack as well; without the flag the
          // host could not tell a missing value from a real 0.
          const bool popped = n > 0;
          const double x = pop();
          host_.send_event(p_.variables_[op.arg].slot, x, popped);
          break;
        }
        case Code::store:
          if (n == 0)
            set_register(op.arg, 0.0);
          else
            copy_to_register(op.arg, n - 1);
          break;
        case Code::store_pop:
          if (n == 0) {
            set_register(op.arg, 0.0);
          } else {
            copy_to_register(op.arg, n - 1);
            // Must come before the size drops, while entry n - 1 is still the one being consumed.
            note_top(n - 1);
            --n;
          }
          break;
        case Code::load:
          if (regs_.is_string_[op.arg])
            push_string(regs_.text_[op.arg]);
          else
            push_number(regs_.number_[op.arg]);
          break;
        case Code::jump:
          pc_ = op.arg - 1;
          break;
        case Code::jump_if_false:
          // The operand is popped first because that may report, and a report needs pc_ to point
          // at this op and not at the jump target.
          if (!pop_truth()) pc_ = op.arg - 1;
          break;
        case Code::jump_unless_gt:
          jump_unless(op, n, num, str, kGreater);
          break;
        case Code::jump_unless_lt:
          jump_unless(op, n, num, str, kLess);
          break;
        case Code::jump_unless_ge:
          jump_unless(op, n, num, str, kGreaterOrEqual);
          break;
        case Code::jump_unless_le:
          jump_unless(op, n, num, str, kLessOrEqual);
          break;
        case Code::go:
          if (++jumps > kJumpLimit) {
            report(kJumpLimitReached);
            return false;
          }
          pc_ = op.arg - 1;
          break;
        case Code::quit:
          return false;

        case Code::add:
          binary(op, n, num, str, [](double a, double b) { return a + b; });
          break;
        case Code::sub:
          binary(op, n, num, str, [](double a, double b) { return a - b; });
          break;
        case Code::mul:
          binary(op, n, num, str, [](double a, double b) { return a * b; });
          break;
        case Code::div:
          binary(op, n, num, str,
                 [this](double a, double b) { return b == 0.0 ? by_zero() : a / b; });
          break;
        case Code::mod:
          binary(op, n, num, str,
                 [this](double a, double b) { return b == 0.0 ? by_zero() : std::fmod(a, b); });
          break;
        case Code::idiv:
          binary(op, n, num, str,
                 [this](double a, double b) { return b == 0.0 ? by_zero() : std::floor(a / b); });
          break;
        case Code::pow:
          // Nothing is reported for operands outside the domain: a negative base with a fractional
          // power gives NaN, and that goes on the stack.
          binary(op, n, num, str, [](double a, double b) { return std::pow(a, b); });
          break;
        case Code::atg2:
          // The lower value is y and the top is x, so 1 0 gives a quarter turn, pi / 2, and the
          // signs of both choose the quadrant.
          binary(op, n, num, str, [](double a, double b) { return std::atan2(a, b); });
          break;
        case Code::min:
          // A comparison with NaN is false, so if either value is NaN the lower one is kept. `max`
          // behaves the same way.
          binary(op, n, num, str, [](double a, double b) { return b < a ? b : a; });
          break;
        case Code::max:
          binary(op, n, num, str, [](double a, double b) { return b > a ? b : a; });
          break;
        case Code::log:
          // The base is on top: 8 2 gives about 3.
          binary(op, n, num, str, [](double a, double b) { return std::log(a) / std::log(b); });
          break;
        case Code::inc:
          unary(n, num, str, [](double a) { return a + 1.0; });
          break;
        case Code::dec:
          unary(n, num, str, [](double a) { return a - 1.0; });
          break;
        case Code::neg:
          unary(n, num, str, [](double a) { return -a; });
          break;
        case Code::abs:
          unary(n, num, str, [](double a) { return std::fabs(a); });
          break;
        case Code::flr:
          unary(n, num, str, [](double a) { return std::floor(a); });
          break;
        case Code::ceil:
          unary(n, num, str, [](double a) { return std::ceil(a); });
          break;
        case Code::trunc:
          // Cuts towards zero, so -2.7 gives -2 where `flr` gives -3.
          unary(n, num, str, [](double a) { return std::trunc(a); });
          break;
        case Code::near:
          // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
          unary(n, num, str, [](double a) { return std::round(a); });
          break;
        case Code::dgrd:
          unary(n, num, str, [](double a) { return a * (kPi / 180.0); });
          break;
        case Code::rddg:
          unary(n, num, str, [](double a) { return a * (180.0 / kPi); });
          break;
        case Code::dnor:
          unary(n, num, str, [](double a) { return normalise(a, 360.0); });
          break;
        case Code::d360:
          // Like `dnor`, but a full turn reads 360 and never 0: 0 and 720 both give 360, and -90
          // gives 270.
          unary(n, num, str, [](double a) {
            const double r = normalise(a, 360.0);
            return r == 0.0 ? 360.0 : r;
          });
          break;
        case Code::rnor:
          unary(n, num, str, [](double a) { return normalise(a, 2.0 * kPi); });
          break;
        case Code::sin:
          unary(n, num, str, [](double a) { return std::sin(a); });
          break;
        case Code::cos:
          unary(n, num, str, [](double a) { return std::cos(a); });
          break;
        case Code::tg:
          unary(n, num, str, [](double a) { return std::tan(a); });
          break;
        case Code::ctg:
          unary(n, num, str, [](double a) { return 1.0 / std::tan(a); });
          break;
        case Code::asin:
          unary(n, num, str, [](double a) { return std::asin(a); });
          break;
        case Code::acos:
          unary(n, num, str, [](double a) { return std::acos(a); });
          break;
        case Code::atg:
          unary(n, num, str, [](double a) { return std::atan(a); });
          break;
        case Code::lg:
          unary(n, num, str, [](double a) { return std::log10(a); });
          break;
        case Code::ln:
          unary(n, num, str, [](double a) { return std::log(a); });
          break;
        case Code::exp:
          unary(n, num, str, [](double a) { return std::exp(a); });
          break;
        case Code::sqr:
          unary(n, num, str, [](double a) { return a * a; });
          break;
        case Code::sqrt:
          unary(n, num, str, [](double a) { return std::sqrt(a); });
          break;
        case Code::bnot:
          // Works on the signed 64-bit value, so 5 gives -6. Results beyond 2^53 may be rounded on
          // the way back to double.
          unary(n, num, str, [](double a) { return static_cast<double>(~whole(a)); });
          break;
        case Code::pi:
          push_number(kPi);
          break;
        case Code::eps:
          push_number(std::numeric_limits<double>::epsilon());
          break;

        // Has its own function because two strings are compared as texts, which binary() would
        // turn into numbers.
        case Code::eq:
          equality(n, false);
          break;
        case Code::ne:
          equality(n, true);
          break;
        case Code::gt:
          binary(op, n, num, str, kGreater);
          break;
        case Code::lt:
          binary(op, n, num, str, kLess);
          break;
        case Code::ge:
          binary(op, n, num, str, kGreaterOrEqual);
          break;
        case Code::le:
          binary(op, n, num, str, kLessOrEqual);
          break;
        case Code::land: {
          // Both values are popped before && is applied; with the pops inside the expression, a
          // false first operand would leave the other on the stack.
          const bool b = pop_truth(), a = pop_truth();
          push_number(a && b ? 1.0 : 0.0);
          break;
        }
        case Code::lor: {
          const bool b = pop_truth(), a = pop_truth();
          push_number(a || b ? 1.0 : 0.0);
          break;
        }
        case Code::lxor: {
          const bool b = pop_truth(), a = pop_truth();
          push_number(a != b ? 1.0 : 0.0);
          break;
        }
        case Code::lnot:
          push_number(pop_truth() ? 0.0 : 1.0);
          break;
        case Code::band:
          binary(op, n, num, str,
                 [](double a, double b) { return static_cast<double>(whole(a) & whole(b)); });
          break;
        case Code::bor:
          binary(op, n, num, str,
                 [](double a, double b) { return static_cast<double>(whole(a) | whole(b)); });
          break;
        case Code::bxor:
          binary(op, n, num, str,
                 [](double a, double b) { return static_cast<double>(whole(a) ^ whole(b)); });
          break;
        case Code::shr:
          // Keeps the sign, so -8 shifted by 1 gives -4. C++ leaves shifts by a negative count or
          // by 64 and more undefined, so those are settled first: a negative count leaves the
          // whole number as it is, and a large one gives -1 or 0 by sign.
          binary(op, n, num, str, [](double a, double b) {
            const std::int64_t s = whole(b);
            return static_cast<double>(s < 0    ? whole(a)
                                       : s > 63 ? (whole(a) < 0 ? -1 : 0)
                                                : whole(a) >> s);
          });
          break;
        case Code::shl:
          binary(op, n, num, str, [](double a, double b) {
            const std::int64_t s = whole(b);
            if (s < 0) return static_cast<double>(whole(a));
            if (s > 63) return 0.0;
            // Shifted as unsigned so that bits moving into or past the sign are simply kept or
            // dropped: 1 shifted by 63 becomes the lowest 64-bit value.
            return static_cast<double>(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(whole(a)) << s));
          });
          break;
        case Code::choose: {
          const bool c = pop_truth();
          // t f: keep t when true, f otherwise
          if (n >= 2) {
            // With 10 20 under a false condition, 20 is moved into the slot of 10 and the size
            // drops by one. Under a true one, 10 is already in place.
            if (!c) move_entry(n - 1, n - 2);
            --n;
          } else if (n == 1) {
            // The only value there is f. A false condition keeps it, so nothing needs doing.
            if (c) set_number(0, 0.0);  // t was missing: popped as 0
          } else {
            push_number(0.0);
          }
          break;
        }
        case Code::select_case:
          select_case();
          break;
        case Code::rng: {
          // The value tested is on top with the limits below it, and both limits count as inside:
          // 5 10 10 gives 1. A NaN anywhere gives 0.
          const double x = pop(), hi = pop(), lo = pop();
          push_number(lo <= x && x <= hi ? 1.0 : 0.0);
          break;
        }

        case Code::dup:
          if (n == 0)
            push_number(0.0);
          else
            duplicate(n - 1);
          break;
        case Code::swap:
          while (n < 2) insert_bottom_zero();
          // A lone 5 has become 0 5 by now, so the exchange leaves 5 0.
          swap_entries(n - 1, n - 2);
          break;
        case Code::pop:
          if (n > 0) {
            note_top(n - 1);
            --n;
          }
          break;
        case Code::clear:
          // Entries are not recorded as consumed, so "b" still gives the operand from before the
          // clear.
          n = 0;
          break;
        case Code::back:
          // Pushing does not record anything, so a second "b" right after the first gives the same
          // value.
          if (back_is_string_)
            push_string(regs_.back_text_);
          else
            push_number(back_);
          break;

        case Code::slen: {
          std::string_view s = pop_text();
          // Counts bytes, so a character encoded in several bytes counts several times. The length
          // is taken before the push that ends the view's lifetime.
          const double len = static_cast<double>(s.size());
          push_number(len);
          break;
        }
        case Code::symb: {
          const double i = pop();
          std::string_view s = pop_text_keep();
          // The position counts from 0 and its fraction is dropped, so 1.9 picks the second byte.
          // A negative, too large or NaN position gives an empty string.
          if (i >= 0 && i < static_cast<double>(s.size()))
            replace_top_with(s.substr(static_cast<std::size_t>(i), 1));
          else
            replace_top_with({});
          break;
        }
        case Code::ord: {
          std::string_view s = pop_text();
          // Through unsigned char, so bytes above 127 give 128 to 255 and not negative numbers. An
          // empty string gives 0.
          push_number(s.empty() ? 0.0 : static_cast<double>(static_cast<unsigned char>(s[0])));
          break;
        }
        case Code::chr: {
          const double c = pop();
          // The range is tested before the cast, which also keeps NaN out. Anything below 1, or
          // 256 and up, becomes 0 and so an empty string.
          const char ch = static_cast<char>(c >= 1 && c < 256 ? static_cast<unsigned>(c) : 0u);
          push_string(ch ? std::string_view(&ch, 1) : std::string_view{});
          break;
        }
        case Code::schr: {
          const double c = pop();
          std::string_view s = pop_text();
          std::size_t at = std::string_view::npos;
          // A code outside the byte range matches nothing and gives -1, the same as a byte that is
          // not found.
          if (c >= 0 && c < 256) at = s.find(static_cast<char>(static_cast<unsigned>(c)));
          push_number(at == std::string_view::npos ? -1.0 : static_cast<double>(at));
          break;
        }
        case Code::scmp:
        case Code::scmi: {
          std::string_view a, b;
          pop_two_texts(a, b);
          // One case serves both ops; the op code decides whether A to Z are folded to lower case.
          push_number(compare_bytes(a, b, static_cast<Code>(op.code) == Code::scmi));
          break;
        }
        case Code::sstr: {
          std::string_view a, b;
          pop_two_texts(a, b);
          // Looks for the top string in the one below and counts from 0: "hello" "lo" gives 3, and
          // an empty top string is found at 0.
          const std::size_t at = a.find(b);
          push_number(at == std::string_view::npos ? -1.0 : static_cast<double>(at));
          break;
        }
        case Code::scat: {
          // For a literal, op.number holds its index in the string table, since op.arg is taken up
          // by the kind of operand.
          if (op.arg != 0) {
            // The string literal or string variable before it, folded in.
            const std::string_view operand =
                op.arg == kLiteralOperand
                    ? std::string_view(p_.strings_[static_cast<std::size_t>(op.number)])
                    : host_.read_string(p_.variables_[op.arg - kVariableOperand].slot);
            if (n >= 1 && n < kStackDepth) {
              note_text(operand);
              // The left value may be a number; it is turned into text in its own slot, so the
              // operand can be appended there without a push.
              make_string(n - 1);
              append_cut(st_.text_[n - 1], operand);
              break;
            }
            push_string(operand);  // a full or empty stack: as the push and scat would
          }
          while (n < 2) insert_bottom_zero();
          const std::string_view b = entry_text(n - 1, scratch_b_);
          // The right text is copied out first, so the append below does not depend on where b
          // points.
          scratch_a_.assign(b);  // b's buffer is the one being popped
          note_top(n - 1);
          --n;
          make_string(n - 1);
          append_cut(st_.text_[n - 1], scratch_a_);
          break;
        }
        case Code::ssub: {
          const double len = pop(), from = pop();
          std::string_view s = pop_text_keep();
          // A NaN position or length reads as 0, like a negative one: no
          // conversion of it to a whole number is defined.
          auto within = [](double v, double most) {
            // NaN fails v > 0 and so ends up at 0. The upper bound keeps the casts below within
            // the string's size.
            return v > 0 ? std::min(std::floor(v), most) : 0.0;
          };
          const double size = static_cast<double>(s.size());
          const double start = within(from, size);
          // The length is limited to what is left after the start: "hello" 1 3 gives "ell", and
          // "hello" 3 10 gives "lo".
          const double count = within(len, size - start);
          replace_top_with(
              s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
          break;
        }
        case Code::lc:
        case Code::uc:
        case Code::cap: {
          if (n == 0) push_number(0.0);
          // A number is turned into text in place, so the result is a string in that case too.
          make_string(n - 1);
          std::string& s = st_.text_[n - 1];
          const auto code = static_cast<Code>(op.code);
          for (std::size_t i = 0; i < s.size(); ++i) {
            if (code == Code::lc)
              s[i] = common::ascii_lower(s[i]);
            else if (code == Code::uc || i == 0)
              s[i] = upper(s[i]);
          }
          break;
        }
        case Code::seed:
          regs_.random_state_ = static_cast<std::uint64_t>(whole(pop()));
          break;
        case Code::rand:
          // The top 53 bits, as many as a double holds exactly, are scaled by 2^-53. The result
          // runs from 0 up to but not including 1.
          push_number(static_cast<double>(next_random(regs_.random_state_) >> 11) * 0x1.0p-53);
          break;
      }
    }
    // Tells the loop to go on at pc_ + 1, which is the next op, or the target if a jump changed
    // pc_.
    return true;
  }

  void report(std::string_view message) {
    // pc_ must still be the index of the running op, so cold() moves it to a jump target only
    // after the operands have been read.
    sink_.report({.at = p_.positions_[pc_], .message = message});
  }
  double by_zero() {
    report(kDivisionByZero);
    return 0.0;
  }
  double by_zero_at(std::uint32_t pc) {
    // loop() keeps its position in a local, so pc_ is brought up to date here, only when there is
    // something to report.
    pc_ = pc;
    return by_zero();
  }

  // The operand an operator took from the top, for "b".
  void note_number(double v) {
    back_ = v;
    back_is_string_ = false;
  }
  // Call it while entry i is still intact, before a push or a move can write over its slot.
  void note_top(int i) {
    if (st_.is_string_[i])
      note_text(st_.text_[i]);
    else
      note_number(st_.number_[i]);
  }
  // Only "b" reads a string operand back: a program without it is spared the
  // copy.
  void note_text(std::string_view s) {
    if (p_.uses_back_) regs_.back_text_.assign(s);
    back_is_string_ = true;
  }
  // `part` appended to a string value, which stops at kStringLimit.
  void append_cut(std::string& joined, std::string_view part) {
    if (joined.size() + part.size() > kStringLimit) {
      report(kStringCut);
      // With a limit of 65536, 65530 bytes joined by 10 more take just the first 6. The inner min
      // keeps the unsigned subtraction from wrapping if the string is already past the limit.
      joined.append(part.substr(0, kStringLimit - std::min(joined.size(), kStringLimit)));
    } else {
      joined.append(part);
    }
  }

  int make_room() { return st_.make_room(); }
  [[gnu::always_inline]] void push_number(double v) {
    int& n = st_.size_;
    if (n < kStackDepth) [[likely]] {
      st_.number_[n] = v;
      st_.is_string_[n] = 0;
      ++n;
      return;
    }
    const int i = make_room();
    st_.number_[i] = v;
    st_.is_string_[i] = 0;
  }
  // `s` is read after make_room(), which on a full stack moves the text buffers, so it must not
  // point into a stack entry.
  void push_string(std::string_view s) {
    const int i = make_room();
    st_.text_[i].assign(s);
    st_.is_string_[i] = 1;
  }
  void set_number(int i, double v) {
    st_.number_[i] = v;
    st_.is_string_[i] = 0;
  }
  // An operator that finds too few values reads 0 for each missing one: a
  // zero slides in under what is there.
  void insert_bottom_zero() {
    const int i = make_room();
    // The new slot is carried down by swaps, which keeps the order above it: a lone 5 becomes 0 5.
    // Callers use this only with fewer than two entries, so making room does not drop one.
    for (int j = i; j > 0; --j) swap_entries(j, j - 1);
    set_number(0, 0.0);
  }
  void swap_entries(int i, int j) {
    std::swap(st_.number_[i], st_.number_[j]);
    std::swap(st_.is_string_[i], st_.is_string_[j]);
    // Exchanges the buffers without copying characters, so moving a long string costs no more than
    // moving a number.
    st_.text_[i].swap(st_.text_[j]);
  }
  // Leaves the old contents of `to` in `from` instead of losing a buffer. Callers then shrink the
  // stack so that `from`, when it differs from `to`, is no longer part of it.
  void move_entry(int from, int to) { swap_entries(from, to); }
  void duplicate(int i) {
    const int j = make_room();
    // On a full stack make_room() returns the last slot, the very index the original had, and the
    // original now sits one below.
    if (j != i + 1) i = j - 1;  // the bottom went: the top moved down one
    st_.number_[j] = st_.number_[i];
    st_.is_string_[j] = st_.is_string_[i];
    if (st_.is_string_[i]) st_.text_[j].assign(st_.text_[i]);
  }

  // Callers may pass a slot just popped, since its contents stay until the next push.
  double number_of(int i) {
    if (!st_.is_string_[i]) return st_.number_[i];
    report(kStringAsNumber);
    return text_number(st_.text_[i]);
  }
  [[gnu::always_inline]] double pop() {
    int& n = st_.size_;
    if (n > 0 && !st_.is_string_[n - 1]) [[likely]] {
      back_ = st_.number_[--n];
      back_is_string_ = false;
      return back_;
    }
    if (n == 0) {
      note_number(0.0);
      return 0.0;
    }
    // Records the entry as it is, so "b" can return the string itself and not the number read from
    // it. An operator that does not want this records again after its pops.
    note_top(n - 1);
    return number_of(--n);
  }
  [[gnu::always_inline]] bool pop_truth() {
    int& n = st_.size_;
    if (n > 0 && !st_.is_string_[n - 1]) [[likely]] {
      back_ = st_.number_[--n];
      back_is_string_ = false;
      return back_ != 0.0;
    }
    if (n == 0) {
      note_number(0.0);
      return false;
    }
    note_top(n - 1);
    --n;
    // A string is true when it is not empty, so "0" as a string is true while the number 0 is
    // false. No diagnostic is sent.
    return st_.is_string_[n] ? !st_.text_[n].empty() : st_.number_[n] != 0.0;
  }
  // The text of entry i: a string's own buffer, or a number written out into
  // `scratch`.
  std::string_view entry_text(int i, std::string& scratch) {
    if (st_.is_string_[i]) return st_.text_[i];
    char buffer[kNumberTextSize];
    scratch.assign(number_text(st_.number_[i], buffer));
    return scratch;
  }
  // Pops the two top entries as texts (a below b); the views stay valid until
  // a string is pushed, since a number's push leaves the text buffers alone.
  void pop_two_texts(std::string_view& a, std::string_view& b) {
    int& n = st_.size_;
    while (n < 2) insert_bottom_zero();
    b = entry_text(n - 1, scratch_b_);
    // Each text has its own scratch buffer: with two numbers on the stack, a shared one would make
    // both views show the same text.
    a = entry_text(n - 2, scratch_a_);
    note_top(n - 1);
    n -= 2;
  }
  // Pops the top as text; valid until the next push.
  std::string_view pop_text() {
    int& n = st_.size_;
    if (n == 0) {
      note_number(0.0);
      return {};
    }
    note_top(n - 1);
    --n;
    return entry_text(n, scratch_a_);
  }
  // The top as text, left in place for replace_top_with (a zero is pushed when
  // the stack is empty).
  std::string_view pop_text_keep() {
    if (st_.size_ == 0) push_number(0.0);
    // Recorded here because replace_top_with() overwrites the entry in its slot.
    note_top(st_.size_ - 1);
    return entry_text(st_.size_ - 1, scratch_a_);
  }
  void replace_top_with(std::string_view part) {
    const int i = st_.size_ - 1;
    // `part` may lie inside the entry's own buffer or in scratch_a_.
    scratch_b_.assign(part);
    // The copy went through scratch_b_ because assigning a string from a changing buffer is risky;
    // the swap then hands the entry its new text and leaves the old buffer for the next use.
    st_.text_[i].swap(scratch_b_);
    st_.is_string_[i] = 1;
  }
  void make_string(int i) {
    if (st_.is_string_[i]) return;
    char buffer[kNumberTextSize];
    st_.text_[i].assign(number_text(st_.number_[i], buffer));
    st_.is_string_[i] = 1;
  }
  // `r` must already be a valid register index. Any text the register held stays in its buffer,
  // hidden by the flag.
  void set_register(std::uint32_t r, double v) {
    regs_.number_[r] = v;
    regs_.is_string_[r] = 0;
  }
  void copy_to_register(std::uint32_t r, int i) {
    regs_.number_[r] = st_.number_[i];
    regs_.is_string_[r] = st_.is_string_[i];
    // The text is copied and not swapped, because a plain `store` leaves the entry on the stack.
    if (st_.is_string_[i]) regs_.text_[r].assign(st_.text_[i]);
  }

  // The value of a binary operator's variable operand, in the script's unit.
  double variable(std::uint32_t arg) {
    // The operand kind and the index share one number: kVariableOperand + 2 stands for
    // variables_[2].
    const Program::Variable& v = p_.variables_[arg - kVariableOperand];
    return convert(v.to_script, host_.read_number(v.slot));
  }

  // A comparison with a literal and the jump of the if{ after it.
  template <class F>
  void jump_unless(const Program::Op& op, int& n, double* num, const std::uint8_t* str, F f) {
    // In a folded jump op.arg is the target, which binary() would take for an operand kind. The
    // comparison therefore gets an op of its own that marks the literal.
    const Program::Op compare{.code = op.code, .arg = kLiteralOperand, .number = op.number};
    binary(compare, n, num, str, f);
    // Popping the result just pushed also records it for "b", as the checked loop does for the
    // same op.
    if (!pop_truth()) pc_ = op.arg - 1;
  }

  // A binary operator; one whose right operand was a literal or a variable in
  // the text carries it and behaves as the push and the operator would, full
  // stack included.
  template <class F>
  [[gnu::always_inline]] void binary(const Program::Op& op, int& n, double* num,
                                     const std::uint8_t* str, F f) {
    // Tested before the literal, since any value from kVariableOperand up names a variable. The
    // value is read and pushed, and the second call, with arg 0, finds both operands on the stack.
    if (op.arg >= kVariableOperand) {
      push_number(variable(op.arg));
      const Program::Op on_stack{.code = op.code, .arg = 0, .number = 0.0};
      binary(on_stack, n, num, str, f);
      return;
    }
    if (op.arg == kLiteralOperand) {
      if (n >= 1 && n < kStackDepth && !str[n - 1]) [[likely]] {
        back_ = op.number;
        back_is_string_ = false;
        num[n - 1] = f(num[n - 1], op.number);
        return;
      }
      if (n == kStackDepth) {  // the literal's push would have dropped the bottom
        // make_room() drops the bottom entry and counts the freed slot as used; the decrement
        // gives it back. The stack ends up one shorter, just as if the literal had been pushed and
        // then consumed.
        make_room();
        --n;
      }
      const double a = pop();
      // pop() has just recorded the left operand, so the literal is recorded after it.
      note_number(op.number);
      push_number(f(a, op.number));
      return;
    }
    if (n >= 2 && !(str[n - 1] | str[n - 2])) [[likely]] {
      back_ = num[n - 1];
      back_is_string_ = false;
      num[n - 2] = f(num[n - 2], num[n - 1]);
      --n;
      return;
    }
    // The top is the right operand, so it is popped first. The second pop overwrites what "b"
    // would return, which is why b is noted again below.
    const double b = pop(), a = pop();
    note_number(b);
    push_number(f(a, b));
  }
  template <class F>
  [[gnu::always_inline]] void unary(int& n, double* num, const std::uint8_t* str, F f) {
    if (n >= 1 && !str[n - 1]) [[likely]] {
      // The operand is saved before the result takes its slot.
      back_ = num[n - 1];
      back_is_string_ = false;
      num[n - 1] = f(num[n - 1]);
      return;
    }
    // An empty stack supplies 0 and the result is still pushed, so `cos` on an empty stack leaves
    // 1.
    const double a = pop();
    push_number(f(a));
  }

  // Two strings compare by content; a string and a number compare as numbers.
  void equality(int& n, bool negate) {
    if (n >= 2 && st_.is_string_[n - 1] && st_.is_string_[n - 2]) {
      note_top(n - 1);
      // `negate` turns the answer round through the != below, so `eq` and `ne` share this code.
      const bool same = st_.text_[n - 1] == st_.text_[n - 2];
      n -= 2;
      push_number(same != negate ? 1.0 : 0.0);
      return;
    }
    // A string paired with a number goes through pop(), which reports it and uses its leading
    // number. A NaN on either side makes `eq` 0 and `ne` 1.
    const double b = pop(), a = pop();
    note_number(b);
    push_number((a == b) != negate ? 1.0 : 0.0);
  }

  // v(n-1) ... v1 v0 n i -> v(i): v0 is the value pushed last before n.
  void select_case() {
    const double index = pop(), count_value = pop();
    int& n = st_.size_;
    // A negative or NaN count is taken as 0. The count stays a double until it is known to be no
    // larger than the stack, so a huge one is never cast to int.
    const double count =
        count_value < 0 || !(count_value == count_value) ? 0.0 : std::floor(count_value);
    const bool in_range = index >= 0 && index < count;
    // The fraction is dropped, so index 1.9 picks v1.
    const double i = in_range ? std::floor(index) : 0.0;
    if (count > static_cast<double>(n)) {
      // Some of the values are missing and read as 0; all that are there go.
      const bool present = in_range && i < static_cast<double>(n);
      // With 7 8 on the stack, a count of 4 and an index of 1, the 7 moves to the bottom and is
      // all that remains. An index of 3 points at a missing value and gives 0.
      if (present) move_entry(n - 1 - static_cast<int>(i), 0);
      n = 0;
      if (present)
        n = 1;
      else
        push_number(0.0);
      return;
    }
    const int c = static_cast<int>(count);
    // No values belong to the choice, so the stack below is left alone and the result is 0.
    if (c == 0) {
      push_number(0.0);
      return;
    }
    if (in_range) {
      // For 10 20 30 with count 3 and index 0, the 30 moves from slot 2 to slot 0, the lowest of
      // the three, and the size drops by two. Entries below the group are not touched.
      move_entry(n - 1 - static_cast<int>(i), n - c);
      n -= c - 1;
    } else {
      n -= c;
      push_number(0.0);
    }
  }

  const Program& p_;
  ScriptHost& host_;
  Stack& st_;
  Registers& regs_;
  DiagnosticSink& sink_;
  std::uint32_t pc_ = 0;
  double back_ = 0.0;
  // Tells whether "b" returns back_ or the text in regs_.back_text_; only the text lives in the
  // registers.
  bool back_is_string_ = false;
  // Bound to buffers in Registers so that their capacity is kept between runs. regs_ must stay
  // declared above these two, as members are initialised in that order.
  std::string& scratch_a_ = regs_.scratch_a_;
  std::string& scratch_b_ = regs_.scratch_b_;
};

// Neither the stack nor the registers are cleared here, so a script starts with what the previous
// run left. A caller that wants a clean start has to see to that first.
Value run(const Program& program, ScriptHost& host, Stack& stack, Registers& registers,
          DiagnosticSink& sink) {
  return Evaluator(program, host, stack, registers, sink).run();
}

}  // namespace xmlgauge::script
