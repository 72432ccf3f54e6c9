/*
 * Compiles faulty scripts and checks the exact position and wording of the error, then checks that
 * looser spellings still compile. Short cases go through run_script, which turns a compile failure
 * into a text; the position test calls compile_script itself, because it needs to pass an origin.
 * Lines and columns count from 1. The messages are compared in full, so a change of wording in the
 * compiler must be made here too.
 */
#include <gtest/gtest.h>

#include "test_host.h"

namespace {

using namespace xmlscript_test;

struct ErrorCase {
  const char* script;
  const char* error;  // "LINE:COLUMN: message" for a script at the start of its file
};

// The position is that of the offending token. For an if{ or els{ left open it is the end of the
// script, and the message names where the block began: "1 if{ 2" has seven characters, so the
// error is at column 8 and the if{ at 3.
TEST(ScriptErrors, DesignersTyposGiveThePositionAndWhatWasExpected) {
  const ErrorCase cases[] = {
      {"1 if{ 2", "1:8: expected } to close the if{ at 1:3"},
      {"1 if{ 2 } els{\n 3", "2:3: expected } to close the els{ at 1:11"},
      {"1 2 }", "1:5: unexpected }, no if{ or els{ is open"},
      {"1 els{ 2 }", "1:3: unexpected els{, expected it right after the } of an if{"},
      {"1 wile{ 2 }", "1:3: unknown block 'wile{', expected if{ or els{"},
      {"1 2 plus", "1:5: unknown operator 'plus'"},
      {"(L:x, number 1 +", "1:1: expected ) to close the variable reference"},
      {"(L:x, number (L:y, number)", "1:1: expected ) to close the variable reference"},
      {"1 )", "1:3: unexpected ), expected an operator or a value"},
      {"'open", "1:1: expected ' to close the string"},
      {"(L:x, furlongs)", "1:2: unknown unit 'furlongs'"},
      {"(O:x, number)",
       "1:2: unknown variable kind 'O:', expected one of A: L: K: G: P: E: C: M: R:"},
      {"(>K:2:AP_MASTER)", "1:3: numbered K: events belong to a later host, expected (>K:EVENT)"},
      {"(K:AP_MASTER)", "1:1: K: events are sent, not read: expected (>K:AP_MASTER)"},
      {"(L:, number)", "1:2: expected a variable name after 'L:'"},
      {"(x)", "1:2: expected a variable kind (A: L: K: G: P: E: C: M: R:) after ("},
      {"1 (>A:INDICATED ALTITUDE, feet)", "1:5: A: variables are read-only"},
      {"(A:NO SUCH THING, feet)", "1:2: unknown variable A:NO SUCH THING"},
      {"12x 1 +", "1:1: malformed number '12x'"},
      {"-3.3.3", "1:1: malformed number '-3.3.3'"},
      {"g4 :1", "1:1: expected a label :4 for g4"},
      {":1 :1", "1:4: label :1 is defined twice"},
  };
  for (const ErrorCase& c : cases) {
    const Outcome r = run_script(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_EQ(r.error, c.error) << c.script;
  }
}

TEST(ScriptErrors, PositionsCountFromWhereTheScriptSitsInItsFile) {
  TestHost host;
  NullSink sink;
  // A script on line 40 of its file, starting at column 17, spanning lines.
  const std::string text = "(L:a, number)\n\t\t1 +\n\t\t2 bogus";
  CompiledScript c =
      compile_script({.text = text, .origin = {.line = 40, .column = 17}}, host, sink);
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.error->at.line, 42);
  // The origin's column shifts only the first line. Here the two tabs count as one column each,
  // the 2 is at 3 and bogus at 5.
  EXPECT_EQ(c.error->at.column, 5);
  c = compile_script({.text = "1 bogus", .origin = {.line = 40, .column = 17}}, host, sink);
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.error->at.line, 40);
  // On the first line the shift applies: bogus stands two characters into the script, and 17 + 2 =
  // 19.
  EXPECT_EQ(c.error->at.column, 19);
}

// Spaces around the comma, after ( and after > are ignored, case does not matter, and a unit may
// contain a double space. The spelling Farenheit is intended and must stay accepted.
TEST(ScriptErrors, ReferencesAcceptTheFormsRealFilesUse) {
  const char* accepted[] = {
      "(A:GENERAL ENG RPM:1,rpm)",
      "(A:GENERAL ENG RPM:1 , rpm )",
      "(L:My name with spaces,number)",
      "( >L:x, number)",
      "(> K:GEAR_TOGGLE)",
      "(A:Airspeed indicated, Knots)",
      "(A:FUEL TANK LEFT MAIN LEVEL, PERCENT)",
      "(A:AMBIENT TEMPERATURE, Farenheit)",
      "(G:Var1)",
      "(L:x, nautical  miles)",
  };
  for (const char* s : accepted) {
    const Outcome r = run_script(s);
    EXPECT_TRUE(r.ok) << s << ": " << r.error;
  }
}

}  // namespace
