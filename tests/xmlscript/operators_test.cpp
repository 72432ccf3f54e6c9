/*
 * Runs short postfix scripts through the script engine and checks the value each one ends with,
 * its type and the number of entries left on the stack. Tables of rows go through expect_numbers,
 * which compiles and runs each script on a new host and a new stack, so one row cannot affect the
 * next. Tests that look at diagnostics pass their own host and RecordingSink to run_script. The
 * full-stack test also calls compile_script and run directly, because it needs one Stack shared by
 * two scripts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_host.h"

namespace {

using namespace xmlscript_test;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
  const char* script;
  // May be NaN, which any NaN result then satisfies.
  double result;
  int depth;  // entries left on the stack
};

// A script that does not compile ends the whole table, because ASSERT_TRUE returns from this
// function; a wrong type, value or depth is only recorded and the next row still runs. Failures
// are reported at a line in here, so the messages carry the script to tell which row it was.
void expect_numbers(const NumberCase* begin, const NumberCase* end) {
  for (const NumberCase* c = begin; c != end; ++c) {
    const Outcome r = run_script(c->script);
    ASSERT_TRUE(r.ok) << c->script << ": " << r.error;
    EXPECT_EQ(r.type, ValueType::number) << c->script;
    // NaN is unequal even to itself, so the ordinary comparison below could not match it.
    if (std::isnan(c->result))
      EXPECT_TRUE(std::isnan(r.number)) << c->script << " gave " << r.number;
    else
      EXPECT_DOUBLE_EQ(r.number, c->result) << c->script;
    EXPECT_EQ(r.depth, c->depth) << c->script;
  }
}

// The argument must be a real array: std::begin and std::end do not accept a pointer.
#define EXPECT_NUMBERS(table) expect_numbers(std::begin(table), std::end(table))

// The top entry is the right operand, so "7 2 -" is 5. A missing operand reads as 0 and counts as
// the left one, which makes "5 -" equal to 0 - 5. The remainder keeps the sign of the left
// operand, while div rounds down: -3 / 2 is -1.5 and gives -2. Halves under near go away from
// zero, so -2.5 becomes -3.
TEST(ScriptArithmetic, OperandOrderUnderflowAndEdgeValues) {
  // Depth 4 after "1 2 3 4 ++" shows that a unary operator touches the top entry alone. "1e308 10
  // *" overflows to infinity, the way these tables obtain one, and infinity minus itself then
  // supplies NaN. The two degree operators differ at the full circle: dnor turns 720 into 0, d360
  // turns 0 into 360.
  const NumberCase cases[] = {
      {"7 2 -", 5, 1},
      {"7 2 /", 3.5, 1},
      {"7 2 *", 14, 1},
      {"-7 2 +", -5, 1},
      {"5 -", -5, 1},  // the missing left operand is 0
      {"-", 0, 1},
      {"7.5 2 %", 1.5, 1},
      {"-7.5 2 %", -1.5, 1},
      {"11850 100 div", 118, 1},
      {"-3 2 div", -2, 1},  // a floor, not a cut
      {"7 0 /", 0, 1},
      {"7 0 %", 0, 1},
      {"7 0 div", 0, 1},
      {"1 2 3 4 ++", 5, 4},
      {"0.5 --", -0.5, 1},
      {"3 /-/", -3, 1},
      {"3 neg", -3, 1},
      {"-2.5 abs", 2.5, 1},
      {"-2.5 flr", -3, 1},
      {"-2.7 int", -2, 1},
      {"2.5 near", 3, 1},
      {"-2.5 near", -3, 1},
      {"2 10 pow", 1024, 1},
      {"3 8 min", 3, 1},
      {"3 8 max", 8, 1},
      {"pi", 3.141592653589793, 1},
      {"180 dgrd", 3.141592653589793, 1},
      {"-30 dnor", 330, 1},
      {"720 dnor", 0, 1},
      {"0 d360", 360, 1},
      {"-360 d360", 360, 1},
      {"361 d360", 1, 1},
      {"-1 rnor", 2 * 3.141592653589793 - 1, 1},
      {"1 1 atg2", 3.141592653589793 / 4, 1},
      {"1 0 atg2", 3.141592653589793 / 2, 1},  // east of north: 90 degrees
      {"1e308 10 *", kInf, 1},
      {"1e308 10 * /-/ 1 +", -kInf, 1},
      {"1e308 10 * d -", kNaN, 1},
      {"1e308 10 * flr", kInf, 1},
      {"1e308 10 * dnor", kNaN, 1},
      {"0x503030", 0x503030, 1},
      {"-0.002 1000 *", -2, 1},
  };
  EXPECT_NUMBERS(cases);
}

TEST(ScriptArithmetic, DivisionByZeroIsReportedAtItsOperator) {
  TestHost host;
  RecordingSink sink;
  const Outcome r = run_script(host, "1\n  2 0 / +", sink);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.number, 1);
  ASSERT_EQ(sink.remarks.size(), 1u);
  EXPECT_EQ(sink.remarks[0].at.line, 2);
  EXPECT_EQ(sink.remarks[0].at.column, 7);
  EXPECT_TRUE(sink.mentions("division by zero"));
}

// In "350 d 400 < r 0 > &&" the copy is compared first, leaving 350 1; r swaps them to 1 350, and
// "0 >" turns the 350 into 1, so && sees 1 1. With 450 the first comparison gives 0. The rng
// operands are low, high, value, and the row with 19 as both shows that the upper bound is
// included.
TEST(ScriptComparison, FirstPushedIsTheLeftOperand) {
  const NumberCase cases[] = {
      {"5 3 >", 1, 1},
      {"3 5 >", 0, 1},
      {"3 5 <", 1, 1},
      {"5 5 >=", 1, 1},
      {"4 5 >=", 0, 1},
      {"5 5 <=", 1, 1},
      {"2 2 ==", 1, 1},
      {"2 3 !=", 1, 1},
      {"0 0 / 1 ==", 0, 1},  // 0 / 0 is reported and gives 0
      {"350 d 400 < r 0 > &&", 1, 1},
      {"450 d 400 < r 0 > &&", 0, 1},
      {"'abc' 'abc' ==", 1, 1},
      {"'abc' 'abd' ==", 0, 1},
      {"'abc' 'abd' !=", 1, 1},
      {"'12' 12 ==", 1, 1},  // a string and a number compare as numbers
      {"1e308 10 * d ==", 1, 1},
      {"1e308 10 * d - d ==", 0, 1},  // NaN equals nothing
      {"1e308 10 * d - d !=", 1, 1},
      {"10 19 15 rng", 1, 1},
      {"10 19 19 rng", 1, 1},
      {"10 19 9.99 rng", 0, 1},
  };
  EXPECT_NUMBERS(cases);
}

// The doubled and worded operators work on truth, the single-character ones on bits: "2 3 xor" is
// 0 since both are true, while "6 3 ^" is 5. A string is true when it is not empty. A shift past
// the width gives 0, as "1 99 <<" shows.
TEST(ScriptLogic, TruthOfNumbersAndStrings) {
  const NumberCase cases[] = {
      {"1 0 &&", 0, 1},     {"2 -1 and", 1, 1},       {"0 0 ||", 0, 1},  {"0 3 or", 1, 1},
      {"0 !", 1, 1},        {"5 not", 0, 1},          {"!", 1, 1},       {"'' !", 1, 1},
      {"'x' !", 0, 1},      {"'x' 1 &&", 1, 1},       {"6 3 &", 2, 1},   {"1 1 &", 1, 1},
      {"-1 255 &", 255, 1}, {"1e308 10 * 1 &", 1, 1},  // saturated, odd
      {"0 0 / 1 &", 0, 1},  {"6 3 |", 7, 1},          {"6 3 ^", 5, 1},   {"0 ~", -1, 1},
      {"1 4 <<", 16, 1},    {"256 4 >>", 16, 1},      {"1 99 <<", 0, 1}, {"1 0 xor", 1, 1},
      {"2 3 xor", 0, 1},
  };
  EXPECT_NUMBERS(cases);
}

// For ? the stack holds the true value, the false value, then the condition on top. For case it
// holds the values, their count, then the index on top, and index 0 picks the value pushed last:
// with 0.3 1 5 0.001 and count 4, index 1 is 5 and index 3 is 0.3. A NaN index gives 0 instead of
// picking entry 0. A count of 0 removes no values, so 5 and 7 stay under the result and the depth
// is 3.
TEST(ScriptChoice, ConditionOnTopAndCaseIndexFromTheTop) {
  const NumberCase cases[] = {
      {"1 0 1 ?", 1, 1},
      {"1 0 0 ?", 0, 1},
      {"10 20 'x' ?", 10, 1},
      {"10 20 '' ?", 20, 1},
      {"20 0 ?", 20, 1},  // t missing, f = 20
      {"20 1 ?", 0, 1},
      {"0.3 1 5 0.001 4 0 case", 0.001, 1},
      {"0.3 1 5 0.001 4 3 case", 0.3, 1},
      {"0.3 1 5 0.001 4 1 case", 5, 1},
      {"9 0.3 1 5 0.001 4 2 case", 1, 2},  // only the four values go
      {"0.3 1 5 0.001 4 4 case", 0, 1},    // past the end
      {"0.3 1 5 0.001 4 -1 case", 0, 1},
      {"5 7 4 1 case", 5, 1},  // two values missing below
      {"5 7 4 3 case", 0, 1},  // a missing value reads 0
      {"5 7 1e300 1 case", 5, 1},
      {"5 7 1e300 1e299 case", 0, 1},  // an index far past the values there
      {"5 7 4 1e308 10 * d - case", 0, 1},
      {"5 7 0 0 case", 0, 3},
  };
  EXPECT_NUMBERS(cases);
}

// The b operator pushes again the value last taken from the top. In "12.75 d flr - b" the
// subtraction took 12 from the top, so b puts 12 above 0.75; with a p in between, the 0.75 itself
// was taken last and comes back.
TEST(ScriptStack, DuplicateSwapDiscardClearAndBack) {
  const NumberCase cases[] = {
      {"3 d *", 9, 1},
      {"d", 0, 1},
      {"1 2 r -", 1, 1},
      {"2 r", 0, 2},  // 0 slides under the 2, then the two swap
      {"1 2 p", 1, 1},
      {"p", 0, 0},
      {"1 2 3 c", 0, 0},
      {"12.75 d flr - b", 12, 2},      // the degree part of a latitude
      {"12.75 d flr - p b", 0.75, 1},  // p consumed the fraction from the top
      {"2.6 near b", 2.6, 2},
      {"b", 0, 1},
  };
  EXPECT_NUMBERS(cases);
}

// The stack holds 30 entries. A push beyond that succeeds and loses the oldest entry, without an
// error.
TEST(ScriptStack, FullStackDropsItsBottomEntry) {
  std::string script;
  for (int i = 1; i <= 31; ++i) script += std::to_string(i) + " ";
  // 31 pushes: the 1 went; adding everything that is left gives 2 + ... + 31.
  for (int i = 0; i < 29; ++i) script += "+ ";
  const Outcome r = run_script(script);
  ASSERT_TRUE(r.ok) << r.error;
  // The sum 1 + ... + 31 is 496; without the dropped 1 it is 495.
  EXPECT_EQ(r.number, 31 * 32 / 2 - 1);
  EXPECT_EQ(r.depth, 1);

  // A literal right operand on a full stack drops the bottom as its push
  // would: 2 ... 30 and 130 are left.
  std::string pushes;
  for (int i = 1; i <= 30; ++i) pushes += std::to_string(i) + " ";
  // After the addition 2 ... 29 and 130 remain, 29 entries. Three pops take 130, 29 and 28, which
  // leaves 27 on top of 26 entries.
  const Outcome literal = run_script(pushes + "100 + p p p");
  EXPECT_EQ(literal.number, 27);
  EXPECT_EQ(literal.depth, 26);
  EXPECT_EQ(run_script(pushes + "100 +").number, 130);

  // So does the literal of a comparison that an if{ follows, and a variable
  // read as the right operand: 2 ... 29 are left below, whose sum is 434.
  std::string sum;
  // The 28 additions fold the 28 entries below and the tail's own result into one, so a tail must
  // leave exactly one value. The skipped if{ in the third row leaves none, hence its trailing 0.
  for (int i = 0; i < 28; ++i) sum += " +";
  const struct {
    const char* tail;
    double result;
    int depth;
  } full[] = {
      {"200 < if{ 1000 } els{ 2000 }", 434 + 1000, 1},
      {"20 < if{ 1000 } els{ 2000 }", 434 + 2000, 1},
      {"200 > if{ 1000 } 0", 434, 1},
      {"(A:AIRSPEED INDICATED, knots) -", 434 + 30 - 120, 1},
  };
  for (const auto& c : full) {
    const Outcome r = run_script(pushes + c.tail + sum);
    ASSERT_TRUE(r.ok) << c.tail << ": " << r.error;
    EXPECT_EQ(r.number, c.result) << c.tail;
    EXPECT_EQ(r.depth, c.depth) << c.tail;
  }

  // The same on a stack that earlier scripts of the cycle left one short of
  // full: the 200 fills it, its push drops the bottom 1.
  TestHost host;
  RecordingSink sink;
  // Cutting the text before " 30 " leaves the pushes 1 ... 29.
  const CompiledScript before =
      compile_script({.text = pushes.substr(0, pushes.find(" 30 "))}, host, sink);
  const CompiledScript after = compile_script({.text = "5 200 < if{ 7 }"}, host, sink);
  ASSERT_TRUE(before.ok() && after.ok());
  Stack shared;
  Registers registers;
  run(before.program, host, shared, registers, sink);
  ASSERT_EQ(shared.size(), 29);
  // The 5 makes 30 entries and the 200 pushes out the 1. The comparison takes both operands,
  // leaving 2 ... 29, and the 7 brings the size back to 29.
  EXPECT_EQ(run(after.program, host, shared, registers, sink).number, 7);
  EXPECT_EQ(shared.size(), 29);
  // Positions count from the top, so 28 is the bottom of 29 entries.
  EXPECT_EQ(shared.at(28).number, 2);

  // Only the 31 pushes are kept here, so the stack is full when the strings arrive. Each string
  // drops one bottom entry, and scat then turns two entries into one: 30 - 1 = 29.
  const Outcome strings = run_script(script.substr(0, script.find("+")) + "'top' 'x' scat");
  EXPECT_EQ(strings.text, "topx");
  EXPECT_EQ(strings.depth, 29);
}

// The base of log is the top operand: "8 2 log" is 3. Arguments outside a function's domain follow
// floating-point rules, so the root of -1 is NaN and lg of 0 is minus infinity.
TEST(ScriptMath, UnverifiedOperatorsHaveTheirOrdinaryMeaning) {
  const NumberCase cases[] = {
      {"pi 2 / sin", 1, 1},
      {"0 cos", 1, 1},
      {"pi 4 / tg", 1, 1},
      {"pi 4 / ctg", 1, 1},
      {"1 asin", 3.141592653589793 / 2, 1},
      {"1 acos", 0, 1},
      {"1 atg", 3.141592653589793 / 4, 1},
      {"pi rddg", 180, 1},
      {"1000 lg", 3, 1},
      {"1 exp ln", 1, 1},
      {"8 2 log", 3, 1},
      {"1 exp", 2.718281828459045, 1},
      {"-3 sqr", 9, 1},
      {"16 sqrt", 4, 1},
      {"-1 sqrt", kNaN, 1},
      {"0 lg", -kInf, 1},
      {"2.1 ceil", 3, 1},
      {"eps", std::numeric_limits<double>::epsilon(), 1},
  };
  EXPECT_NUMBERS(cases);
}

// The two equal seeds run on separate hosts and stacks, so the sequence depends on the seed and
// not on earlier runs. The last script checks the range without any seed.
TEST(ScriptMath, RandomNumbersRepeatForOneSeedAndStayInTheUnitRange) {
  const Outcome a = run_script("7 seed rand rand +");
  const Outcome b = run_script("7 seed rand rand +");
  const Outcome c = run_script("8 seed rand rand +");
  EXPECT_EQ(a.number, b.number);
  EXPECT_NE(a.number, c.number);
  for (const char* s : {"1 seed rand", "2 seed rand", "3 seed rand", "rand"}) {
    const Outcome r = run_script(s);
    EXPECT_GE(r.number, 0.0) << s;
    EXPECT_LT(r.number, 1.0) << s;
  }
}

struct StringCase {
  const char* script;
  const char* result;
};

// Positions start at 0, and one outside the text gives an empty string, not an error. An ssub
// length past the end is cut to what is there. A NaN start counts as 0, but a NaN length takes
// nothing.
TEST(ScriptStrings, StringOperatorsProduceStrings) {
  const StringCase cases[] = {
      {"'ABC' 1 symb", "B"},
      {"'ABC' 3 symb", ""},
      {"'ABC' -1 symb", ""},
      {"65 chr", "A"},
      {"0 chr", ""},
      {"300 chr", ""},
      {"'ab' 'cd' scat", "abcd"},
      {"'N' 12.5 scat", "N12.5"},
      {"'x' scat", "0x"},  // the missing left operand is 0
      {"'N' (A:GPS WP NEXT ID, string) scat", "NKSEA"},
      {"(A:GPS WP NEXT ID, string) scat", "0KSEA"},
      {"'ab' 'cd' scat b scat", "abcdcd"},  // b brings back the part joined on
      {"'Hello' 1 3 ssub", "ell"},
      {"'Hello' 3 99 ssub", "lo"},
      {"'Hello' 9 2 ssub", ""},
      {"'Hello' 0 0 / 2 ssub", "He"},           // 0 0 / is 0
      {"'Hello' 1e308 10 * d - 2 ssub", "He"},  // a NaN position reads 0
      {"'Hello' 1 1e308 10 * d - ssub", ""},
      {"'Hello' -1e308 10 * 1e308 10 * ssub", "Hello"},
      {"'MiXed' lc", "mixed"},
      {"'MiXed' uc", "MIXED"},
      {"'word' cap", "Word"},
      {"'abc' p ''", ""},
      {"'abc' s0 p l0", "abc"},
      {"'abc' d scat", "abcabc"},
      {"(A:GPS WP NEXT ID, string)", "KSEA"},
      {"(M:Event)", "LeftSingle"},
  };
  for (const StringCase& c : cases) {
    const Outcome r = run_script(c.script);
    ASSERT_TRUE(r.ok) << c.script << ": " << r.error;
    EXPECT_EQ(r.type, ValueType::string) << c.script;
    EXPECT_EQ(r.text, c.result) << c.script;
  }
}

// The schr operator takes a character code, not a string, so the rows convert with ord first.
// Searches give a position from 0, or -1 when nothing is found.
TEST(ScriptStrings, StringMeasuresAndComparisons) {
  const NumberCase cases[] = {
      {"'' slen 0 ==", 1, 1},
      {"'abc' slen", 3, 1},
      {"12.5 slen", 4, 1},  // a number's shortest text
      {"'A' ord", 65, 1},
      {"'' ord", 0, 1},
      {"'AWNVM' 'V' ord schr", 3, 1},
      {"'AWNVM' 'X' ord schr", -1, 1},
      {"(M:Event) 'LeftSingle' scmp 0 ==", 1, 1},
      {"'abc' 'abd' scmp", -1, 1},
      {"'abd' 'abc' scmp", 1, 1},
      {"'ab' 'abc' scmp", -1, 1},
      {"'ABC' 'abc' scmp", -1, 1},
      {"'ABC' 'abc' scmi", 0, 1},
      {"'hello' 'll' sstr", 2, 1},
      {"'hello' 'z' sstr", -1, 1},
  };
  EXPECT_NUMBERS(cases);
}

// The conversion uses the number at the start of the text, 3 for '3kg' and 0 for 'abc', and the
// script still runs; the remark is the only sign of it.
TEST(ScriptStrings, AStringWhereANumberIsExpectedIsReadAsItsLeadingNumber) {
  TestHost host;
  RecordingSink sink;
  const struct {
    const char* script;
    double result;
  } cases[] = {{"'12.5' 1 +", 13.5}, {"'abc' 1 +", 1}, {"2 '3kg' *", 6}, {"'-4' abs", 4}};
  for (const auto& c : cases) {
    // The sink is shared by all rows, so an old remark would otherwise satisfy the check for a
    // later script.
    sink.remarks.clear();
    const Outcome r = run_script(host, c.script, sink);
    ASSERT_TRUE(r.ok) << c.script;
    EXPECT_EQ(r.number, c.result) << c.script;
    EXPECT_TRUE(sink.mentions("a string where a number is expected")) << c.script;
    ASSERT_FALSE(sink.remarks.empty());
    EXPECT_EQ(sink.remarks[0].at.line, 1);
  }
}

TEST(ScriptRegisters, StoreKeepsTheTopStorePopTakesItLoadPushes) {
  const NumberCase cases[] = {
      {"5 s0 l0 +", 10, 1},  {"5 sp0 l0", 5, 1}, {"5 sp1 l1 l1 *", 25, 1},
      {"l7", 0, 1},          {"s49 l49", 0, 1},  // storing from an empty stack stores 0
      {"3 s49 p l49", 3, 1},
  };
  EXPECT_NUMBERS(cases);
  // A register number out of range is refused when the script is compiled, so run is not reached.
  // The long number checks that the limit holds for large values too.
  for (const char* past : {"1 s50", "l50", "sp99", "l1000000000"}) {
    const Outcome r = run_script(past);
    EXPECT_FALSE(r.ok) << past;
    EXPECT_NE(r.error.find("expected a register from 0 to 49"), std::string::npos) << r.error;
  }
}

}  // namespace
