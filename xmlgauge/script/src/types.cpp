#include "types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "ops.h"
#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

namespace {

// What an op leaves on the stack, for the type pass.
enum class Yields : std::uint8_t {
  number,
  string,
  any,
  copy,     // d: the top again
  swap,     // r: the two top entries exchanged
  reg,      // lN: whatever the register holds
  store,    // sN, spN: the register takes the top's type
  choose,   // ?: one of the two values below the condition
  jump,     // an unconditional jump: nothing falls through
  branch,   // a conditional jump: both ways go on
  stop,     // quit: nothing falls through
  unknown,  // the stack is not known after it (c, case, b)
};

struct Effect {
  Code code;
  std::uint8_t pops;
  std::uint8_t pushes;
  Yields yields;
};

// Every op's stack effect, as the evaluator gives it on a stack that holds
// enough entries; an op that finds too few reads zeros from below, which the
// pass does not follow.
constexpr Effect kEffects[] = {
    {Code::push_number, 0, 1, Yields::number},
    {Code::push_string, 0, 1, Yields::string},
    {Code::read_number, 0, 1, Yields::number},
    {Code::read_string, 0, 1, Yields::string},
    {Code::write_number, 1, 0, Yields::number},
    {Code::write_string, 1, 0, Yields::number},
    {Code::send_event, 1, 0, Yields::number},
    {Code::store, 1, 1, Yields::store},
    {Code::store_pop, 1, 0, Yields::store},
    {Code::load, 0, 1, Yields::reg},
    {Code::jump, 0, 0, Yields::jump},
    {Code::jump_if_false, 1, 0, Yields::branch},
    {Code::jump_unless_gt, 1, 0, Yields::branch},
    {Code::jump_unless_lt, 1, 0, Yields::branch},
    {Code::jump_unless_ge, 1, 0, Yields::branch},
    {Code::jump_unless_le, 1, 0, Yields::branch},
    {Code::go, 0, 0, Yields::jump},
    {Code::quit, 0, 0, Yields::stop},
    {Code::add, 2, 1, Yields::number},
    {Code::sub, 2, 1, Yields::number},
    {Code::mul, 2, 1, Yields::number},
    {Code::div, 2, 1, Yields::number},
    {Code::mod, 2, 1, Yields::number},
    {Code::idiv, 2, 1, Yields::number},
    {Code::inc, 1, 1, Yields::number},
    {Code::dec, 1, 1, Yields::number},
    {Code::neg, 1, 1, Yields::number},
    {Code::min, 2, 1, Yields::number},
    {Code::max, 2, 1, Yields::number},
    {Code::abs, 1, 1, Yields::number},
    {Code::flr, 1, 1, Yields::number},
    {Code::ceil, 1, 1, Yields::number},
    {Code::trunc, 1, 1, Yields::number},
    {Code::near, 1, 1, Yields::number},
    {Code::pow, 2, 1, Yields::number},
    {Code::pi, 0, 1, Yields::number},
    {Code::eps, 0, 1, Yields::number},
    {Code::dgrd, 1, 1, Yields::number},
    {Code::rddg, 1, 1, Yields::number},
    {Code::dnor, 1, 1, Yields::number},
    {Code::d360, 1, 1, Yields::number},
    {Code::rnor, 1, 1, Yields::number},
    {Code::atg2, 2, 1, Yields::number},
    {Code::sin, 1, 1, Yields::number},
    {Code::cos, 1, 1, Yields::number},
    {Code::tg, 1, 1, Yields::number},
    {Code::ctg, 1, 1, Yields::number},
    {Code::asin, 1, 1, Yields::number},
    {Code::acos, 1, 1, Yields::number},
    {Code::atg, 1, 1, Yields::number},
    {Code::lg, 1, 1, Yields::number},
    {Code::ln, 1, 1, Yields::number},
    {Code::log, 2, 1, Yields::number},
    {Code::exp, 1, 1, Yields::number},
    {Code::sqr, 1, 1, Yields::number},
    {Code::sqrt, 1, 1, Yields::number},
    {Code::eq, 2, 1, Yields::number},
    {Code::ne, 2, 1, Yields::number},
    {Code::gt, 2, 1, Yields::number},
    {Code::lt, 2, 1, Yields::number},
    {Code::ge, 2, 1, Yields::number},
    {Code::le, 2, 1, Yields::number},
    {Code::land, 2, 1, Yields::number},
    {Code::lor, 2, 1, Yields::number},
    {Code::lnot, 1, 1, Yields::number},
    {Code::lxor, 2, 1, Yields::number},
    {Code::band, 2, 1, Yields::number},
    {Code::bor, 2, 1, Yields::number},
    {Code::bxor, 2, 1, Yields::number},
    {Code::bnot, 1, 1, Yields::number},
    {Code::shr, 2, 1, Yields::number},
    {Code::shl, 2, 1, Yields::number},
    {Code::choose, 3, 1, Yields::choose},
    {Code::select_case, 0, 0, Yields::unknown},
    {Code::rng, 3, 1, Yields::number},
    {Code::dup, 1, 2, Yields::copy},
    {Code::swap, 2, 2, Yields::swap},
    {Code::pop, 1, 0, Yields::number},
    {Code::clear, 0, 0, Yields::unknown},
    {Code::back, 0, 0, Yields::unknown},
    {Code::slen, 1, 1, Yields::number},
    {Code::symb, 2, 1, Yields::string},
    {Code::ord, 1, 1, Yields::number},
    {Code::chr, 1, 1, Yields::string},
    {Code::schr, 2, 1, Yields::number},
    {Code::scmp, 2, 1, Yields::number},
    {Code::scmi, 2, 1, Yields::number},
    {Code::scat, 2, 1, Yields::string},
    {Code::sstr, 2, 1, Yields::number},
    {Code::ssub, 3, 1, Yields::string},
    {Code::lc, 1, 1, Yields::string},
    {Code::uc, 1, 1, Yields::string},
    {Code::cap, 1, 1, Yields::string},
    {Code::seed, 1, 0, Yields::number},
    {Code::rand, 0, 1, Yields::number},
};

constexpr std::array<Effect, 256> effect_table() {
  std::array<Effect, 256> t{};
  for (Effect& e : t) e = {Code::clear, 0, 0, Yields::unknown};
  for (const Effect& e : kEffects) t[static_cast<std::uint8_t>(e.code)] = e;
  return t;
}
constexpr std::array<Effect, 256> kEffectOf = effect_table();

// The unchecked form of an op, where it has one.
constexpr Trusted trusted_form(Code code, std::uint32_t arg) {
  switch (code) {
#define XMLSCRIPT_ONE(name) \
  case Code::name:          \
    return Trusted::name;
#define XMLSCRIPT_FORMS(name)                                 \
  case Code::name:                                            \
    return arg == 0                 ? Trusted::name           \
           : arg == kLiteralOperand ? Trusted::name##_literal \
                                    : Trusted::name##_variable;
    XMLSCRIPT_TRUSTED_OTHER(XMLSCRIPT_ONE)
    XMLSCRIPT_TRUSTED_UNARY(XMLSCRIPT_ONE)
    XMLSCRIPT_TRUSTED_BINARY(XMLSCRIPT_FORMS)
#undef XMLSCRIPT_FORMS
#undef XMLSCRIPT_ONE
    default:
      return Trusted::none;
  }
}

enum class Type : std::uint8_t { number, string, any };

// What the pass knows before an op: whether the op is reached at all, and
// when the stack is known, its entries above where the script started
// (index 0 the first the script pushed) and which registers hold numbers.
struct State {
  bool reached = false;
  bool known = false;
  int depth = 0;
  std::array<Type, kStackDepth> types{};
  std::uint64_t number_registers = 0;

  static State unknown() { return {.reached = true, .known = false}; }
};

State merge(const State& a, const State& b) {
  if (!a.reached) return b;
  if (!b.reached) return a;
  if (!a.known || !b.known || a.depth != b.depth) return State::unknown();
  State m = a;
  for (int i = 0; i < a.depth; ++i)
    if (a.types[i] != b.types[i]) m.types[i] = Type::any;
  m.number_registers = a.number_registers & b.number_registers;
  return m;
}

bool jumps(Code c) {
  const Yields y = kEffectOf[static_cast<std::uint8_t>(c)].yields;
  return y == Yields::jump || y == Yields::branch;
}

}  // namespace

// Marks the ops that may run unchecked. The stack a script starts on is
// shared with the scripts before it and may hold anything, so only what the
// script pushes itself is known: an op is trusted when every entry it takes
// is a number the script pushed on every path to it. The evaluator trusts
// them only when the stack has room for the deepest known point
// (`trusted_room_`), so that no push on the way drops the bottom entry, and
// never in a program with "b", whose operand record the unchecked ops skip.
class TypePass {
 public:
  static void run(Program& p) {
    std::vector<Program::Op>& ops = p.ops_;
    p.trusted_room_ = 0;
    p.trusted_ = false;
    p.uses_back_ = false;
    for (const Program::Op& op : ops)
      if (static_cast<Code>(op.code) == Code::back) p.uses_back_ = true;
    if (p.uses_back_) return;

    const std::size_t count = ops.size();
    std::vector<State> before(count + 1);
    before[0] = {.reached = true, .known = true};
    // A label a gN reaches, or any backward jump, is entered from ops the
    // pass has not followed yet: nothing is known there.
    for (std::size_t i = 0; i < count; ++i) {
      const auto code = static_cast<Code>(ops[i].code);
      if (code == Code::go || (jumps(code) && ops[i].arg <= i))
        if (ops[i].arg <= count) before[ops[i].arg] = State::unknown();
    }

    int room = 0;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
      Program::Op& op = ops[i];
      op.trusted = static_cast<std::uint8_t>(Trusted::none);
      const State& s = before[i];
      if (!s.reached) continue;
      const auto code = static_cast<Code>(op.code);
      const Effect& e = kEffectOf[op.code];
      // The operand is in the op. A comparison folded into a jump holds its
      // literal whatever its arg: its push counts toward the deepest point, or
      // on a stack one short of full the bottom entry it drops would stay.
      const bool folded = (folds_operand(code) && op.arg != 0) || compares_literal(code);
      const int pops = folded ? 1 : e.pops;
      State next = s;
      if (e.yields == Yields::unknown || !s.known || s.depth < pops) {
        next = State::unknown();
      } else {
        bool numbers = true;
        for (int k = 1; k <= pops; ++k) numbers = numbers && s.types[s.depth - k] == Type::number;
        const int peak = s.depth + (folded ? 1 : 0) + (e.pushes > e.pops ? e.pushes - e.pops : 0);
        if (peak > kStackDepth) {
          next = State::unknown();
        } else {
          room = std::max(room, peak);
          const Type top = s.depth > 0 ? s.types[s.depth - 1] : Type::any;
          const Type below = s.depth > 1 ? s.types[s.depth - 2] : Type::any;
          const bool reg_number = op.arg < 64 && (s.number_registers >> op.arg & 1u);
          Type result = Type::number;
          switch (e.yields) {
            case Yields::string:
              result = Type::string;
              break;
            case Yields::any:
              result = Type::any;
              break;
            case Yields::reg:
              result = reg_number ? Type::number : Type::any;
              numbers = reg_number;
              break;
            case Yields::choose: {
              const Type t = s.types[s.depth - 3], f = s.types[s.depth - 2];
              result = t == f ? t : Type::any;
              break;
            }
            default:
              break;
          }
          next.depth = s.depth - pops;
          if (e.yields == Yields::store) {
            if (top == Type::number)
              next.number_registers |= std::uint64_t{1} << op.arg;
            else
              next.number_registers &= ~(std::uint64_t{1} << op.arg);
          }
          if (e.yields == Yields::copy) {
            next.types[next.depth++] = top;
            next.types[next.depth++] = top;
          } else if (e.yields == Yields::swap) {
            next.types[next.depth++] = top;
            next.types[next.depth++] = below;
          } else if (e.yields == Yields::store && e.pushes == 1) {
            next.types[next.depth++] = top;
          } else {
            for (int k = 0; k < e.pushes; ++k) next.types[next.depth++] = result;
          }
          const Trusted t = trusted_form(code, op.arg);
          if (numbers && t != Trusted::none) {
            op.trusted = static_cast<std::uint8_t>(t);
            any = true;
          }
        }
      }
      if (e.yields == Yields::jump || e.yields == Yields::branch) {
        if (op.arg > i && op.arg <= count) before[op.arg] = merge(before[op.arg], next);
      }
      if (e.yields != Yields::jump && e.yields != Yields::stop)
        before[i + 1] = merge(before[i + 1], next);
    }
    p.trusted_ = any;
    p.trusted_room_ = room;
  }
};

void prove_numbers(Program& program) { TypePass::run(program); }

}  // namespace xmlgauge::script
