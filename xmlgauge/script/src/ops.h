#pragma once
// The operations of a compiled script and the table of operator words.
#include <cstdint>
#include <string_view>

namespace xmlgauge::script {

enum class Code : std::uint8_t {
  // literals, variables, registers
  push_number,
  push_string,
  read_number,
  read_string,
  write_number,
  write_string,
  send_event,
  store,      // sN
  store_pop,  // spN
  load,       // lN
  // control
  jump,
  jump_if_false,
  // "x 200 < if{": the comparison with a literal and the jump in one op
  jump_unless_gt,
  jump_unless_lt,
  jump_unless_ge,
  jump_unless_le,
  go,  // gN: a jump that counts toward the limit
  quit,
  // arithmetic
  add,
  sub,
  mul,
  div,
  mod,
  idiv,
  inc,
  dec,
  neg,
  min,
  max,
  abs,
  flr,
  ceil,
  trunc,
  near,
  pow,
  pi,
  eps,
  dgrd,
  rddg,
  dnor,
  d360,
  rnor,
  atg2,
  sin,
  cos,
  tg,
  ctg,
  asin,
  acos,
  atg,
  lg,
  ln,
  log,
  exp,
  sqr,
  sqrt,
  // comparison and logic
  eq,
  ne,
  gt,
  lt,
  ge,
  le,
  land,
  lor,
  lnot,
  lxor,
  band,
  bor,
  bxor,
  bnot,
  shr,
  shl,
  choose,
  select_case,
  rng,
  // stack
  dup,
  swap,
  pop,
  clear,
  back,
  // strings
  slen,
  symb,
  ord,
  chr,
  schr,
  scmp,
  scmi,
  scat,
  sstr,
  ssub,
  lc,
  uc,
  cap,
  // random numbers
  seed,
  rand,
};

// The ops on numbers the evaluator runs without a check where the type pass
// proved it safe, by family: the binary operators (each with its right
// operand on the stack, a literal, or a variable), the unary ones, the rest.
#define XMLSCRIPT_TRUSTED_BINARY(X) \
  X(add)                            \
  X(sub)                            \
  X(mul)                            \
  X(div)                            \
  X(mod)                            \
  X(idiv)                           \
  X(min)                            \
  X(max)                            \
  X(gt)                             \
  X(lt)                             \
  X(ge)                             \
  X(le)                             \
  X(eq)                             \
  X(ne)                             \
  X(land)                           \
  X(lor)
#define XMLSCRIPT_TRUSTED_UNARY(X) \
  X(inc)                           \
  X(dec)                           \
  X(neg)                           \
  X(abs)                           \
  X(flr)                           \
  X(trunc)                         \
  X(near)                          \
  X(dnor)                          \
  X(lnot)
#define XMLSCRIPT_TRUSTED_OTHER(X) \
  X(push_number)                   \
  X(read_number)                   \
  X(write_number)                  \
  X(load)                          \
  X(store)                         \
  X(store_pop)                     \
  X(jump_if_false)                 \
  X(jump_unless_gt)                \
  X(jump_unless_lt)                \
  X(jump_unless_ge)                \
  X(jump_unless_le)                \
  X(dup)                           \
  X(swap)                          \
  X(pop)

// What an op runs as once the type pass has proved that every operand it
// takes is a number the script itself pushed and that the stack has room for
// what it pushes: `none` where it could not, and the op runs as its code says.
enum class Trusted : std::uint8_t {
  none,
#define XMLSCRIPT_TRUSTED_NAME(name) name,
#define XMLSCRIPT_TRUSTED_FORMS(name) name, name##_literal, name##_variable,
  XMLSCRIPT_TRUSTED_OTHER(XMLSCRIPT_TRUSTED_NAME) XMLSCRIPT_TRUSTED_UNARY(XMLSCRIPT_TRUSTED_NAME)
      XMLSCRIPT_TRUSTED_BINARY(XMLSCRIPT_TRUSTED_FORMS)
#undef XMLSCRIPT_TRUSTED_FORMS
#undef XMLSCRIPT_TRUSTED_NAME
};

// The arg of a binary operator says where its right operand comes from: 0
// the stack; kLiteralOperand the literal in the op's number ("200 <" is one
// op); kVariableOperand + i a read of variable i ("(L:a) (L:b) -" is two).
inline constexpr std::uint32_t kLiteralOperand = 1;
inline constexpr std::uint32_t kVariableOperand = 2;

// The comparison a fused jump makes, by the code of the comparison.
constexpr Code jump_unless(Code comparison) {
  switch (comparison) {
    case Code::gt:
      return Code::jump_unless_gt;
    case Code::lt:
      return Code::jump_unless_lt;
    case Code::ge:
      return Code::jump_unless_ge;
    case Code::le:
      return Code::jump_unless_le;
    default:
      return Code::jump_if_false;
  }
}

// The binary operators that take a literal right operand.
constexpr bool takes_literal(Code c) {
  switch (c) {
    case Code::add:
    case Code::sub:
    case Code::mul:
    case Code::div:
    case Code::mod:
    case Code::idiv:
    case Code::pow:
    case Code::atg2:
    case Code::min:
    case Code::max:
    case Code::log:
    case Code::gt:
    case Code::lt:
    case Code::ge:
    case Code::le:
    case Code::band:
    case Code::bor:
    case Code::bxor:
    case Code::shr:
    case Code::shl:
      return true;
    default:
      return false;
  }
}

// The operators that take the string literal or string variable before them
// as their right operand, in the same arg: the literal's index in the
// program's strings is the op's number.
constexpr bool takes_string(Code c) { return c == Code::scat; }

// The comparisons an if{ took in: their literal is in the op's number and
// their arg is the jump's target.
constexpr bool compares_literal(Code c) {
  return c == Code::jump_unless_gt || c == Code::jump_unless_lt || c == Code::jump_unless_ge ||
         c == Code::jump_unless_le;
}

constexpr bool folds_operand(Code c) { return takes_literal(c) || takes_string(c); }

struct OperatorWord {
  std::string_view word;
  Code code;
  // Used by designers but confirmed by no source for these generations: runs
  // with its ordinary meaning and is reported when compiled.
  bool unverified;
};

inline constexpr OperatorWord kOperators[] = {
    {"+", Code::add, false},
    {"-", Code::sub, false},
    {"*", Code::mul, false},
    {"/", Code::div, false},
    {"%", Code::mod, false},
    {"div", Code::idiv, false},
    {"++", Code::inc, false},
    {"--", Code::dec, false},
    {"/-/", Code::neg, false},
    {"neg", Code::neg, false},
    {"==", Code::eq, false},
    {"!=", Code::ne, false},
    {">", Code::gt, false},
    {"<", Code::lt, false},
    {">=", Code::ge, false},
    {"<=", Code::le, false},
    {"&&", Code::land, false},
    {"and", Code::land, false},
    {"||", Code::lor, false},
    {"or", Code::lor, false},
    {"!", Code::lnot, false},
    {"not", Code::lnot, false},
    {"&", Code::band, false},
    {"?", Code::choose, false},
    {"case", Code::select_case, false},
    {"rng", Code::rng, false},
    {"min", Code::min, false},
    {"max", Code::max, false},
    {"abs", Code::abs, false},
    {"flr", Code::flr, false},
    {"int", Code::trunc, false},
    {"near", Code::near, false},
    {"pow", Code::pow, false},
    {"pi", Code::pi, false},
    {"dgrd", Code::dgrd, false},
    {"dnor", Code::dnor, false},
    {"d360", Code::d360, false},
    {"rnor", Code::rnor, false},
    {"atg2", Code::atg2, false},
    {"d", Code::dup, false},
    {"r", Code::swap, false},
    {"p", Code::pop, false},
    {"c", Code::clear, false},
    {"b", Code::back, false},
    {"quit", Code::quit, false},
    {"slen", Code::slen, false},
    {"symb", Code::symb, false},
    {"ord", Code::ord, false},
    {"chr", Code::chr, false},
    {"schr", Code::schr, false},
    {"scmp", Code::scmp, false},
    {"scmi", Code::scmi, false},
    // Used by designers, confirmed by no source for these generations.
    {"sin", Code::sin, true},
    {"cos", Code::cos, true},
    {"tg", Code::tg, true},
    {"ctg", Code::ctg, true},
    {"asin", Code::asin, true},
    {"acos", Code::acos, true},
    {"atg", Code::atg, true},
    {"rddg", Code::rddg, true},
    {"lg", Code::lg, true},
    {"ln", Code::ln, true},
    {"log", Code::log, true},
    {"exp", Code::exp, true},
    {"sqr", Code::sqr, true},
    {"sqrt", Code::sqrt, true},
    {"ceil", Code::ceil, true},
    {"eps", Code::eps, true},
    {"scat", Code::scat, true},
    {"sstr", Code::sstr, true},
    {"ssub", Code::ssub, true},
    {"lc", Code::lc, true},
    {"uc", Code::uc, true},
    {"cap", Code::cap, true},
    {"xor", Code::lxor, true},
    {"|", Code::bor, true},
    {"^", Code::bxor, true},
    {"~", Code::bnot, true},
    {">>", Code::shr, true},
    {"<<", Code::shl, true},
    {"seed", Code::seed, true},
    {"rand", Code::rand, true},
};

}  // namespace xmlgauge::script
