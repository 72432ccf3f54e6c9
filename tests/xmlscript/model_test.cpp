/*
 * Tests what a script does when it runs: its stack, registers, jumps, unit conversion, variables,
 * events and the remarks it leaves. Scripts are compiled once into a Program and run against a
 * Stack and Registers that the caller owns. Clearing the stack marks a new cycle, while registers
 * keep their values until they are replaced. Tests that only need the result use run_script; those
 * that care about what survives between runs hold the objects themselves. Remarks go to a
 * RecordingSink and do not make a script fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "test_host.h"

namespace {

using namespace xmlscript_test;

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value, so a failed
// compile is reported and the caller goes on with the program it got.
Program compile_ok(TestHost& host, const std::string& text, DiagnosticSink& sink) {
  CompiledScript c = compile_script({.text = text}, host, sink);
  EXPECT_TRUE(c.ok()) << text << ": " << (c.ok() ? "" : describe(*c.error));
  // The program is a member of a local object and would be copied without the explicit move.
  return std::move(c.program);
}

TEST(ScriptModel, ScriptsOfOneGaugeShareTheStackWithinACycle) {
  TestHost host;
  RecordingSink sink;
  const Program update = compile_ok(host, "(A:RADIO HEIGHT, feet) 100 /", sink);
  const Program element = compile_ok(host, "2 *", sink);
  Stack stack;
  Registers r1, r2;
  run(update, host, stack, r1, sink);
  // The update script leaves 350 / 100 = 3.5, which the element's "2 *" finds below its own 2.
  EXPECT_EQ(run(element, host, stack, r2, sink).number, 7.0);
  stack.clear();  // the next cycle
  // After the clear the 2 has nothing below it; the missing operand reads 0 and so the product is
  // 0.
  EXPECT_EQ(run(element, host, stack, r2, sink).number, 0.0);
}

// s0 stores the count without taking it off the stack, so 3 % works on the same value. The
// register holds the plain count, and only the result is reduced.
TEST(ScriptModel, RegistersBelongToOneScriptInstanceAndLastFromRunToRun) {
  TestHost host;
  RecordingSink sink;
  // The blink counter of a GPS page: counts cycles in its own register.
  const Program blink = compile_ok(host, "l0 ++ s0 3 %", sink);
  Registers mine, other;
  Stack stack;
  double last = 0;
  for (int cycle = 0; cycle < 5; ++cycle) {
    // The stack is emptied as between cycles, so a count that rises can only come from the
    // register.
    stack.clear();
    last = run(blink, host, stack, mine, sink).number;
  }
  EXPECT_EQ(last, 2.0);  // 5 % 3
  stack.clear();
  // The same program with unused registers starts again from 0, which proves that the count is not
  // kept in the Program.
  EXPECT_EQ(run(blink, host, stack, other, sink).number, 1.0);
  EXPECT_EQ(mine.get(0).number, 5.0);
}

// quit leaves the stack as it is, and the result is whatever is on top. In "5 1 if{ quit } 7" the
// if{ has taken the 1, so 5 remains; an empty script yields 0 at depth 0.
TEST(ScriptModel, ResultIsTheTopAndQuitEndsAtOnce) {
  struct Case {
    const char* script;
    double result;
    int depth;
  } cases[] = {
      {"", 0, 0},
      {"1 2", 2, 2},
      {"1 quit 2", 1, 1},
      {"5 1 if{ quit } 7", 5, 1},
      {"5 0 if{ quit } 7", 7, 2},
  };
  for (const Case& c : cases) {
    const Outcome r = run_script(c.script);
    ASSERT_TRUE(r.ok) << c.script << ": " << r.error;
    EXPECT_EQ(r.number, c.result) << c.script;
    EXPECT_EQ(r.depth, c.depth) << c.script;
  }
}

// if{ takes its condition off the stack. In "5 3 0 if{ 2 } -" the block is skipped and 5 - 3 = 2;
// with a true condition the 2 is pushed as well and 3 - 2 = 1. The minus must not assume that its
// operand is the constant written just before it.
TEST(ScriptModel, BlocksRunOnTheirConditionAndNest) {
  struct Case {
    const char* script;
    double result;
  } cases[] = {
      {"1 if{ 10 } els{ 20 }", 10},
      {"0 if{ 10 } els{ 20 }", 20},
      {"0 if{ 10 }", 0},
      {"'' if{ 10 } els{ 20 }", 20},
      {"'on' if{ 10 } els{ 20 }", 10},
      {"1 if{ 0 if{ 1 } els{ 2 } } els{ 3 }", 2},
      {"0 if{ 0 if{ 1 } els{ 2 } } els{ 1 if{ 3 } els{ 4 } }", 3},
      {"1 if{ 5 }els{ 6 }", 5},
      {"0 if{5}els{6}", 6},
      {"if{ 1 } els{ 2 }", 2},  // an empty stack is false
      // An operator where a jump lands takes its operands from the stack,
      // whichever way the script came.
      {"5 3 0 if{ 2 } -", 2},
      {"5 3 1 if{ 2 } -", 1},
      {"5 3 1 if{ 1 g1 } 2 :1 -", 2},
      {"5 3 0 if{ 1 g1 } 2 :1 -", 1},
  };
  for (const Case& c : cases) {
    const Outcome r = run_script(c.script);
    ASSERT_TRUE(r.ok) << c.script << ": " << r.error;
    EXPECT_EQ(r.number, c.result) << c.script;
  }
}

TEST(ScriptModel, LabelsAndJumpsLoopAndAnEndlessLoopStops) {
  // Sum 1..10 with a backward jump, as the GPS zoom table walk does.
  Outcome r = run_script("0 sp0 0 sp1 :1 l0 ++ s0 l1 + sp1 l0 10 < if{ g1 } l1");
  // sp0 stores and removes, s0 stores and keeps. Register 0 counts up to 10 and register 1 gathers
  // the sum, and the last l1 puts 55 on top.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.number, 55);
  r = run_script("1 g2 100 :2 2 +");  // forward jump skips the 100
  EXPECT_EQ(r.number, 3);

  TestHost host;
  RecordingSink sink;
  // The limit ends the run without an error: the result so far, 7, is kept and a single remark
  // gives the place of the g1 at column 6.
  r = run_script(host, "7 :1 g1", sink);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.number, 7);
  ASSERT_EQ(sink.remarks.size(), 1u);
  EXPECT_EQ(sink.remarks[0].message, "script stopped after 10000 jumps");
  EXPECT_EQ(sink.remarks[0].at.column, 6);
}

// A variable or constant next to an operator may be joined with it into one operation. Order of
// operands, missing or string operands, dropped entries and the last operand taken must come out
// as if each step ran alone.
TEST(ScriptModel, OperandsFoldedIntoTheirOperatorBehaveAsSeparateOps) {
  // Fills the stack to its limit of 30 entries. The variable read then drops the 1 at the bottom,
  // + leaves 29 entries with 380 on top, and p removes that, so 29 is left at depth 28.
  std::string full;
  for (int i = 1; i <= 30; ++i) full += std::to_string(i) + " ";
  const struct {
    std::string script;
    double result;
    int depth;
  } cases[] = {
      {"(A:RADIO HEIGHT, feet) 100 -", 250, 1},
      {"1000 (A:RADIO HEIGHT, feet) -", 650, 1},
      {"(A:RADIO HEIGHT, feet) +", 350, 1},           // nothing below: 0 + 350
      {"'abc' (A:RADIO HEIGHT, feet) +", 350, 1},     // a string below reads 0
      {full + "(A:RADIO HEIGHT, feet) + p", 29, 28},  // the read drops the bottom
      {"400 (A:RADIO HEIGHT, feet) < if{ 1 } els{ 2 }", 2, 1},
      {"(A:RADIO HEIGHT, feet) 400 < if{ 1 } els{ 2 }", 1, 1},
      {"5 < if{ 1 } els{ 2 }", 1, 1},  // 0 < 5
      {"5 > if{ 1 } els{ 2 }", 2, 1},
      {"'x' 5 >= if{ 1 } els{ 2 }", 2, 1},
      {"7 b 5 >= if{ 1 } els{ 2 } b", 0, 3},  // the condition was the last operand taken
  };
  // The depth is checked with the number, because an operand left behind or taken twice need not
  // change the top. For "7 b 5 >= ..." the last b pushes the 0 that if{ took, giving the entries
  // 7, 2 and 0.
  for (const auto& c : cases) {
    const Outcome r = run_script(c.script);
    ASSERT_TRUE(r.ok) << c.script << ": " << r.error;
    EXPECT_EQ(r.number, c.result) << c.script;
    EXPECT_EQ(r.depth, c.depth) << c.script;
  }
}

// Ops whose operands are numbers the script pushed itself run without their
// checks, so every way a script can meet something else must still be seen:
// a stack that fills up, entries from before the script, strings that reach
// an operand only on some paths or only on a later turn of a loop, and
// registers that hold strings.
TEST(ScriptModel, OpsKeepTheirMeaningWhateverTheStackAndRegistersHold) {
  // The first three rows stand around the limit of 30. With 29 entries below, the 1 fills the
  // stack and the 2 drops the oldest, so the bottom becomes 2; with 30 below, both pushes drop one
  // and it becomes 3. The loop row meets 'ab' at its final 1 + only because two earlier turns
  // replaced the 5, so the type on the first pass is no guide.
  const struct {
    const char* script;
    int numbers_before;         // 1, 2, ... pushed before the script runs
    const char* string_before;  // then this string, when there is one
    int runs;                   // on fresh stacks, with the same registers
    double result;
    int depth;
    double bottom;       // the bottom entry afterwards
    bool string_remark;  // a string was read as a number
  } cases[] = {
      {"1 2 +", 28, nullptr, 1, 3, 29, 1, false},
      {"1 2 +", 29, nullptr, 1, 3, 29, 2, false},  // the 2 drops the bottom
      {"1 2 +", 30, nullptr, 1, 3, 29, 3, false},  // so do the 1 and the 2
      {"5 +", 0, "abc", 1, 5, 1, 5, true},
      {"d 1 + +", 1, nullptr, 1, 3, 1, 3, false},
      {"1 if{ 'a' } els{ 1 } 2 +", 0, nullptr, 1, 2, 1, 2, true},
      {"0 if{ 'a' } els{ 1 } 2 +", 0, nullptr, 1, 3, 1, 3, false},
      {"0 if{ 1 } els{ 'a' } 2 +", 0, nullptr, 1, 2, 1, 2, true},
      {"5 :1 l1 ++ s1 3 < if{ p 'ab' g1 } 1 +", 0, nullptr, 1, 1, 1, 1, true},
      {"1 s0 'x' s0 p p l0 1 +", 0, nullptr, 1, 1, 1, 1, true},
      {"l0 5 + 'x' s0 p", 0, nullptr, 2, 5, 1, 5, true},  // l0 is 'x' on the second run
  };
  for (const auto& c : cases) {
    TestHost host;
    RecordingSink sink;
    const Program p = compile_ok(host, c.script, sink);
    // Declared outside the loop so that a string stored by the first run is met by the second; the
    // stack is cleared inside it.
    Registers regs;
    Stack stack;
    Value v;
    for (int run_number = 0; run_number < c.runs; ++run_number) {
      stack.clear();
      for (int i = 1; i <= c.numbers_before; ++i) stack.push_number(i);
      if (c.string_before) stack.push_string(c.string_before);
      v = run(p, host, stack, regs, sink);
    }
    // The number is meaningful only if the result is not a string, so this comes before it is
    // read.
    ASSERT_FALSE(v.is_string()) << c.script;
    EXPECT_EQ(v.number, c.result) << c.script << " after " << c.numbers_before;
    EXPECT_EQ(stack.size(), c.depth) << c.script << " after " << c.numbers_before;
    // Index 0 is the top, so size() - 1 is the bottom. This shows which entries an overflow
    // dropped, which the result and the depth cannot.
    EXPECT_EQ(stack.at(stack.size() - 1).number, c.bottom)
        << c.script << " after " << c.numbers_before;
    // Compared in both directions: rows without a string must leave no such remark, so a needless
    // check failing is caught as well.
    EXPECT_EQ(sink.mentions("a string where a number is expected"), c.string_remark) << c.script;
  }
}

TEST(ScriptModel, AStringDoubledInALoopStopsAtTheStringLimit) {
  TestHost host;
  RecordingSink sink;
  const Outcome r = run_script(host, "'ab' :1 d scat g1", sink);
  ASSERT_TRUE(r.ok);
  // Fifteen doublings take 2 characters to 65536, and from then on the result is cut back to that
  // size. The loop itself runs on until the jump limit ends it, so both remarks appear.
  EXPECT_EQ(r.text.size(), 65536u);
  EXPECT_EQ(r.text.substr(65530), "ababab");
  EXPECT_TRUE(sink.mentions("string cut at 65536 characters"));
  EXPECT_TRUE(sink.mentions("script stopped after 10000 jumps"));

  // A literal joined on stops there too.
  RecordingSink literal_sink;
  const Outcome joined = run_script(host, "'ab' :1 d scat 'cde' scat g1", literal_sink);
  EXPECT_EQ(joined.text.size(), 65536u);
  EXPECT_TRUE(literal_sink.mentions("string cut at 65536 characters"));
}

// The same stored value is read in several units: 5000 feet is 1524 meters, and the unit number
// hands over the stored 5000 as it is. The BCD16 form of 118.50 MHz drops the leading 1 and packs
// the digits 1850 as hexadecimal.
TEST(ScriptVariables, ReadsConvertFromTheHostsUnit) {
  struct Case {
    const char* script;
    double result;
  } cases[] = {
      {"(A:AIRSPEED INDICATED, knots)", 120},
      {"(A:Airspeed Indicated,KNOTS)", 120},
      {"(A:AIRSPEED INDICATED, meters per second)", 120 * 1852.0 / 3600.0},
      {"(A:AIRSPEED INDICATED, kilometers per hour)", 120 * 1.852},
      {"(A:INDICATED ALTITUDE, meters)", 1524},
      {"(A:INDICATED ALTITUDE, number)", 5000},
      {"(A:PLANE HEADING DEGREES MAGNETIC, degrees)", 90},
      {"(A:GENERAL ENG RPM:2, rpm)", 2300},
      {"(A:FUEL TANK LEFT MAIN LEVEL, percent)", 75},
      {"(A:AMBIENT TEMPERATURE, fahrenheit)", 59},
      {"(A:AMBIENT TEMPERATURE, kelvin)", 288.15},
      {"(A:COM ACTIVE FREQUENCY:1, Frequency BCD16)", 0x1850},
      {"(A:COM ACTIVE FREQUENCY:1, KHz)", 118500},
      {"(A:GPS WP DISTANCE, nmiles)", 30},
      {"(A:GPS WP DISTANCE, nmiles) s0 31 <", 1},
      {"(P:Absolute time, seconds) 3.0 % 1.5 >", 0},
      {"(P:ZULU TIME, hours)", 3601.0 / 3600.0},
  };
  for (const Case& c : cases) {
    const Outcome r = run_script(c.script);
    ASSERT_TRUE(r.ok) << c.script << ": " << r.error;
    // The tolerance grows with the expected value above 1 and stays at 1e-9 below it, so large and
    // small results are held to a fair precision.
    EXPECT_NEAR(r.number, c.result, 1e-9 * std::max(1.0, std::fabs(c.result))) << c.script;
  }
}

// A speed written in knots is stored in meters per second, so 100 becomes about 51.44, and a later
// read in either unit converts from that. A percent is stored as 50, not as 0.5.
TEST(ScriptVariables, NamedVariablesKeepTheBaseUnitOfTheirFamily) {
  TestHost host;
  RecordingSink sink;
  Outcome r =
      run_script(host, "100 (>L:Target speed, knots) (L:target speed, meters per second)", sink);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(r.number, 100 * 1852.0 / 3600.0, 1e-9);
  EXPECT_NEAR(host.number("L:TARGET SPEED"), 100 * 1852.0 / 3600.0, 1e-9);
  r = run_script(host, "(L:Target speed, knots)", sink);
  EXPECT_NEAR(r.number, 100, 1e-9);
  r = run_script(host, "7 (>L:nbx_xml_id_03, number) 50 (>L:volume, percent) (L:unwritten, bool)",
                 sink);
  EXPECT_EQ(host.number("L:NBX_XML_ID_03"), 7);
  EXPECT_EQ(host.number("L:VOLUME"), 50);
  EXPECT_EQ(r.number, 0);
  // The script ends with a read of L:unwritten, which yields 0 and must not be recorded as a
  // write.
  EXPECT_EQ(host.writes.back(), "L:VOLUME");
  EXPECT_TRUE(sink.remarks.empty());
}

TEST(ScriptVariables, AStringWrittenToANumberStoresZeroAndWarns) {
  TestHost host;
  RecordingSink sink;
  // Starts at 5 so that the 0 found afterwards proves a store took place.
  host.add("L:X", "", 5.0);
  const Outcome r = run_script(host, "'abc' (>L:X, number)", sink);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(host.number("L:X"), 0);
  EXPECT_TRUE(sink.mentions("a string written to a numeric variable"));
}

// Feet and knots have no conversion between them, so the 5000 is passed through, and the one
// remark names both units with their families.
TEST(ScriptVariables, UnitOfAnotherFamilyPassesUnconvertedWithARemark) {
  TestHost host;
  RecordingSink sink;
  const Outcome r = run_script(host, "(A:INDICATED ALTITUDE, knots)", sink);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.number, 5000);
  ASSERT_EQ(sink.remarks.size(), 1u);
  EXPECT_NE(sink.remarks[0].message.find("'knots' (speed)"), std::string::npos);
  EXPECT_NE(sink.remarks[0].message.find("'feet' (length)"), std::string::npos);
}

// An event takes the top of the stack if there is one. GEAR_TOGGLE finds the stack empty and
// MIXTURE1_SET takes a real 0; both report the value 0, and only popped tells them apart.
TEST(ScriptEvents, KeyEventsPopTheirParameterWhenThereIsOne) {
  TestHost host;
  RecordingSink sink;
  const Outcome r =
      run_script(host, "1600 (>K:PANEL_ID_TOGGLE) (> K:GEAR_TOGGLE) 5 0 (>K:MIXTURE1_SET)", sink);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(host.events.size(), 3u);
  EXPECT_EQ(host.events[0].name, "K:PANEL_ID_TOGGLE");
  EXPECT_EQ(host.events[0].value, 1600);
  EXPECT_TRUE(host.events[0].popped);
  EXPECT_EQ(host.events[1].name, "K:GEAR_TOGGLE");
  EXPECT_EQ(host.events[1].value, 0);
  EXPECT_FALSE(host.events[1].popped);
  EXPECT_EQ(host.events[2].value, 0);
  EXPECT_TRUE(host.events[2].popped);
  EXPECT_EQ(r.number, 5);  // the 5 below stays
}

TEST(ScriptDiagnostics, UnverifiedOperatorsAreReportedWhenCompiledNeverRefused) {
  TestHost host;
  RecordingSink sink;
  CompiledScript c = compile_script({.text = "1 sin\n 2 sqrt +  3 g0 :0"}, host, sink);
  ASSERT_TRUE(c.ok());
  // The script is never run, so the three remarks, for sin, sqrt and g0, come from compiling
  // alone.
  ASSERT_EQ(sink.remarks.size(), 3u);
  EXPECT_EQ(sink.remarks[0].at.column, 3);
  EXPECT_NE(sink.remarks[0].message.find("'sin'"), std::string::npos);
  EXPECT_EQ(sink.remarks[1].at.line, 2);
  EXPECT_EQ(sink.remarks[1].at.column, 4);
  EXPECT_NE(sink.remarks[2].message.find("g0"), std::string::npos);
}

TEST(ScriptEvaluation, StringResultsReuseTheStacksBuffers) {
  // A string result lives in the stack entry's own buffer, which keeps its
  // capacity: the second run's text sits where the first one's did.
  TestHost host;
  RecordingSink sink;
  const Program p = compile_ok(host, "(A:GPS WP NEXT ID, string) ' ' scat", sink);
  Stack stack;
  Registers regs;
  const Value first = run(p, host, stack, regs, sink);
  // The address is taken before the stack is used again, since the text lies in the stack's buffer
  // and the second run writes over it.
  const char* data = first.text.data();
  stack.clear();
  const Value second = run(p, host, stack, regs, sink);
  EXPECT_EQ(second.text, "KSEA ");
  // Compares addresses, not contents: an equal pointer shows that the second run allocated no new
  // buffer for the result.
  EXPECT_EQ(second.text.data(), data);
}

}  // namespace
