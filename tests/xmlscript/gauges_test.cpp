/*
 * Runs complete scripts and gauge strings, so that operators are tested in combination. A test
 * changes a host value and runs the same text again to reach the other outcome, or lets one host
 * carry variables from run to run. The starting values come from TestHost, so the expected numbers
 * depend on it.
 */
#include <gtest/gtest.h>

#include "test_host.h"

// Whole scripts in the style of the default gauges: each runs against the
// test host and is checked against what the gauge must show or do.
namespace {

using namespace xmlscript_test;

// d copies the height for the first test and r brings the original back on top for the second. The
// result is 1 only when the height is both below 400 and above 0.
TEST(GaugeScripts, RadioAltimeterBelowFourHundredFeet) {
  TestHost host;
  NullSink sink;
  const std::string script = "(A:Radio height, feet) d 400 < r 0 > && if{ 1 } els{ 0 }";
  EXPECT_EQ(run_script(host, script, sink).number, 1);
  host.set("A:RADIO HEIGHT", 420);
  EXPECT_EQ(run_script(host, script, sink).number, 0);
}

// The frequency times 100 is 11850; div by 100 gives 118 and % gives 50. Joining them as 118 *
// 1000 + 50 lets one number prove both registers.
TEST(GaugeScripts, ComFrequencySplitIntoWholeAndDecimalDrums) {
  TestHost host;
  NullSink sink;
  const Outcome r = run_script(
      host, "(A:COM ACTIVE FREQUENCY:1, MHz) 100 * near d 100 div s0 r 100 % s1 l0 1000 * l1 +",
      sink);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.number, 118050);  // 118 on the left drum, 50 on the right
}

TEST(GaugeScripts, GpsDirectToSymbolAndCdiScale) {
  TestHost host;
  NullSink sink;
  EXPECT_EQ(run_script(host, "1 0 (A:GPS IS DIRECTTO FLIGHTPLAN, bool) ?", sink).number, 1);
  host.add("L:CDI MODE", "", 2);
  // The 4 is the count of choices, and the index runs down from the top of the stack: 0.001 is 0,
  // 5 is 1 and 1 is 2. Mode 2 therefore gives 1.
  EXPECT_EQ(run_script(host, "0.3 1 5 0.001 4 (L:CDI mode, number) case", sink).number, 1);
}

TEST(GaugeScripts, FlapsClickHandlerStepsAndSendsItsEvents) {
  TestHost host;
  NullSink sink;
  const std::string click =
      "(L:Flaps handle, number) ++ d 4 > if{ p 4 } d (>L:Flaps handle, number) "
      "16383 * 4 / near (>K:FLAPS_SET) (M:Event) 'LeftSingle' scmp 0 == "
      "if{ (>K:FLAPS_INCR) quit } (>K:FLAPS_DECR)";
  // The handle lives in the host, so six clicks step it 1, 2, 3, 4, 4, 4. A click sends FLAPS_SET
  // and FLAPS_INCR, and quit stops it before FLAPS_DECR, hence 12 events.
  for (int i = 0; i < 6; ++i) run_script(host, click, sink);
  EXPECT_EQ(host.number("L:FLAPS HANDLE"), 4);
  ASSERT_EQ(host.events.size(), 12u);
  EXPECT_EQ(host.events[0].name, "K:FLAPS_SET");
  EXPECT_EQ(host.events[0].value, 4096);  // 16383 / 4 rounded
  EXPECT_EQ(host.events[1].name, "K:FLAPS_INCR");
  // FLAPS_SET and the condition have emptied the stack by then, so there is no parameter to take.
  EXPECT_FALSE(host.events[1].popped);
  EXPECT_EQ(host.events[10].value, 16383);
}

TEST(GaugeScripts, HeadingBugDisplayNormalisesToThreeDigits) {
  TestHost host;
  NullSink sink;
  CompiledString s = compile_string(
      {.text = "HDG %((A:PLANE HEADING DEGREES MAGNETIC, degrees) 270 + d360 near)%!03d!"}, host,
      sink);
  ASSERT_TRUE(s.ok()) << describe(*s.error);
  GaugeStringInstance text(s.string);
  // The host's heading is 90 degrees, and 90 + 270 must show as 360, not as 000.
  EXPECT_EQ(text.evaluate(host, sink), "HDG 360");
  host.set("A:PLANE HEADING DEGREES MAGNETIC", 0.0872664626);  // 5 degrees
  EXPECT_EQ(text.evaluate(host, sink), "HDG 275");
}

// The remainder by 3 is compared with 1.5: 1000.25 leaves 1.25 and is dark, 1001.6 leaves 2.6 and
// is lit.
TEST(GaugeScripts, ThreeSecondBlinkFromTheClock) {
  TestHost host;
  NullSink sink;
  const std::string blink = "(P:Absolute time, seconds) 3.0 % 1.5 >";
  const struct {
    double time;
    double lit;
  } steps[] = {{1000.25, 0}, {1001.6, 1}, {1001.9, 1}, {1002.1, 0}};
  for (const auto& s : steps) {
    host.set("P:ABSOLUTE TIME", s.time);
    EXPECT_EQ(run_script(host, blink, sink).number, s.lit) << s.time;
  }
}

TEST(GaugeScripts, KeyboardEntryBuildsAWaypointName) {
  TestHost host;
  NullSink sink;
  host.add("M:KEY", "", 'K');
  CompiledString s = compile_string(
      {.text = "%('KSEA' sp0 0 sp1)%{loop}%(l0 l1 symb)%!s!%(l1 ++ s1 l0 slen <)%{next}"}, host,
      sink);
  ASSERT_TRUE(s.ok()) << describe(*s.error);
  GaugeStringInstance text(s.string);
  // Register 0 holds the string and register 1 the index. The loop prints one character a turn and
  // ends when the index reaches 4, the string's length.
  EXPECT_EQ(text.evaluate(host, sink), "KSEA");
  EXPECT_EQ(run_script(host, "(M:Key) chr 'SEA' scat", sink).text, "KSEA");
}

}  // namespace
