/*
 * Checks complete gauge strings, in which plain text is mixed with %( ) scripts, %! ! formats and
 * %{ } directives. The evaluate helpers compile a text, run it for one or more cycles and return
 * what the last cycle shows, or the error as text, so that one kind of table serves output and
 * errors alike. Tests that need the remarks or several cycles pass their own host and sink.
 */
#include <gtest/gtest.h>

#include "test_host.h"

namespace {

using namespace xmlscript_test;

// Each call compiles again and builds a new GaugeStringInstance, so registers last across the
// given times but not from one call to the next.
std::string evaluate(TestHost& host, const std::string& text, DiagnosticSink& sink, int times = 1) {
  CompiledString c = compile_string({.text = text}, host, sink);
  // The prefix keeps a compile error from being mistaken for shown text.
  if (!c.ok()) return "error " + describe(*c.error);
  GaugeStringInstance instance(c.string);
  std::string out;
  // Each cycle replaces the previous text, so only the last one is returned.
  for (int i = 0; i < times; ++i) out.assign(instance.evaluate(host, sink));
  return out;
}

std::string evaluate(const std::string& text) {
  TestHost host;
  NullSink sink;
  return evaluate(host, text, sink);
}

// The unnamed namespace keeps this type apart from the StringCase of the operator tests.
struct StringCase {
  const char* text;
  const char* shown;
};

// Width is a minimum: 12345.6789 in "4.3f" still prints 12345.679. The d format rounds halves away
// from zero, so -34.5 gives -35, and -0.4 prints 0 without a sign. For s, the precision cuts the
// text.
TEST(GaugeStringFormats, NumbersAndStringsAsTheFormatsSay) {
  const StringCase cases[] = {
      {"%(234)%!5d!", "  234"},      {"%(7)%!03d!", "007"},
      {"%(34.56)%!+d!", "+35"},      {"%(34.5)%!d!", "35"},
      {"%(-34.5)%!d!", "-35"},       {"%(-0.4)%!d!", "0"},
      {"%(12.34)%!4.3f!", "12.340"}, {"%(12345.6789)%!4.3f!", "12345.679"},
      {"%('foo')%!5s!", "  foo"},    {"%('foo')%!-5s!|", "foo  |"},
      {"%(42)%!-5d!|", "42   |"},    {"%(3.14159)%!.1f!", "3.1"},
      {"%(3.14159)%!.2f!", "3.14"},  {"%(3.14159)%!05.2f!", "03.14"},
      {"%(-7)%!+05d!", "-0007"},     {"%(7)%!+1.2f!", "+7.00"},
      {"%(2.5)%!2.0f!", " 2"},  // "f" rounds ties to even, as C does
      {"%(12)%!+5d!", "  +12"},      {"%(12.5)%!s!", "12.5"},
      {"%('abcdef')%!.3s!", "abc"},  {"%!d!", "0"},  // nothing pushed: 0
      {"%(1e308 10 *)%!d!", "inf"},  {"%(1e308 10 * /-/)%!5.1f!", " -inf"},
      {"%(0 0 /)%!d!", "0"},
  };
  for (const StringCase& c : cases) EXPECT_EQ(evaluate(c.text), c.shown) << c.text;
}

// A case value is cut to a whole number before the labels are compared. When a branch is skipped
// its nested directives go with it, so an inner %{:2} does not catch the outer value 2. A loop
// tests its condition at %{next}: register 0 goes 1, 2, 3, and "3 <" fails after C has been
// printed.
TEST(GaugeStringDirectives, ConditionsCasesAndLoops) {
  const StringCase cases[] = {
      {"%(1)%{if}ON%{else}OFF%{end}", "ON"},
      {"%(0)%{if}ON%{else}OFF%{end}", "OFF"},
      {"%(0)%{if}ON%{end}.", "."},
      {"%('')%{if}ON%{else}OFF%{end}", "OFF"},
      {"%(2)%{case}%{:1}ENR%{:2}TERM%{:3}APR%{end}", "TERM"},
      {"%(3.0004)%{case}%{:1}ENR%{:2}TERM%{:3}APR%{end}", "APR"},
      {"%(1.7)%{case}%{:1}ENR%{:2}TERM%{:3}APR%{end}", "ENR"},  // cut toward zero
      {"%(9)%{case}%{:1}ENR%{:2}TERM%{end}-", "-"},
      {"%(-1)%{case}%{:-1}NEG%{:1}POS%{end}", "NEG"},
      {"%(1)%{case}%{:1}A%(0)%{if}x%{else}y%{end}B%{:2}C%{end}", "AyB"},
      {"%(2)%{case}%{:1}%(2)%{case}%{:2}in%{end}%{:2}out%{end}", "out"},
      // The stack lasts between segments: one value tested and printed.
      {"%(-123.4 abs d s0 100 >=)%{if}%!d!%{else}%!.1f!%{end}", "123"},
      {"%(-12.34 abs d s0 100 >=)%{if}%!d!%{else}%!.1f!%{end}", "12.3"},
      // Characters one by one through a register.
      {"%(0 sp0)%{loop}%('ABC' l0 symb)%!s!%(l0 ++ s0 3 <)%{next}", "ABC"},
      {"%((A:RADIO HEIGHT, feet) 100 <)%{if}0x801010%{else}0x101080%{end}", "0x101080"},
  };
  for (const StringCase& c : cases) EXPECT_EQ(evaluate(c.text), c.shown) << c.text;
}

// Line breaks and tabs in the source vanish, but a written \n or \t becomes the real character.
// Other backslash sequences pass through, and a ) inside quotes does not end a script.
TEST(GaugeStringText, LayoutIsDroppedEscapesStay) {
  const StringCase cases[] = {
      {"\n\t\t%(1)%{if}\n\t\tA B\n\t%{end}", "A B"},
      {"line\\nnext\\tcol", "line\nnext\tcol"},
      {"%((A:AIRSPEED INDICATED, knots) near)%!d!\\{dpl=kn}", "120\\{dpl=kn}"},
      {"\\{img%(2)%!d!}", "\\{img2}"},
      {"(On) 50% %x", "(On) 50% %x"},
      {"%('a)b')%!s!", "a)b"},
  };
  for (const StringCase& c : cases) EXPECT_EQ(evaluate(c.text), c.shown) << c.text;
}

TEST(GaugeStringModel, OneRegisterSetPerStringKeptAcrossCyclesStackCleared) {
  TestHost host;
  NullSink sink;
  // Register 0 starts at 0 and gains 1 per cycle, so four cycles show 4.
  EXPECT_EQ(evaluate(host, "%(l0 ++ s0)%!d!", sink, 4), "4");
  EXPECT_EQ(evaluate(host, "%(5)%(1 2)%!d!", sink, 40), "2");
}

TEST(GaugeStringModel, AnEndlessLoopStops) {
  TestHost host;
  RecordingSink sink;
  // The body prints before %{next} is first reached, so 10000 turns back leave 10001 characters.
  EXPECT_EQ(evaluate(host, "%{loop}x%(1)%{next}", sink).size(), 10001u);
  EXPECT_TRUE(sink.mentions("10000 loop turns"));
}

TEST(GaugeStringModel, ALongLoopsTextStopsAtTheStringLimit) {
  TestHost host;
  RecordingSink sink;
  // 9 turns of 9000 characters each.
  const std::string text =
      "%(0 sp0)%{loop}%('" + std::string(9000, 'x') + "')%!s!%(l0 ++ s0 9 <)%{next}";
  // Nine turns would give 81000 characters. Seven give 63000, so the cut falls within the eighth,
  // far below the loop limit.
  EXPECT_EQ(evaluate(host, text, sink).size(), 65536u);
  EXPECT_TRUE(sink.mentions("text cut at 65536 characters"));
}

// A missing closing directive is reported at the end of the text together with the place of its
// opener; an unclosed %( or %! is reported where it starts. Errors inside a script count lines and
// columns in the whole string, as the last row shows.
TEST(GaugeStringErrors, UnclosedAndUnknownDirectives) {
  const StringCase cases[] = {
      {"%(1)%{if}A", "error 1:11: expected %{end} to close the %{if} at 1:5"},
      {"%(1)%{if}A%{else}B", "error 1:19: expected %{end} to close the %{else} at 1:11"},
      {"%{loop}A", "error 1:9: expected %{next} to close the %{loop} at 1:1"},
      {"A%{end}", "error 1:2: unexpected %{end}, expected it to close an %{if} or a %{case}"},
      {"%{else}", "error 1:1: unexpected %{else}, expected it inside an %{if}"},
      {"%{:1}", "error 1:1: unexpected %{:1}, expected it inside a %{case}"},
      {"%(1)%{case}%{:x}A%{end}", "error 1:12: expected a number in the case label %{:x}"},
      {"%{If}",
       "error 1:1: unknown directive %{If}, expected if, else, end, case, :N, loop or next"},
      {"%(1 2", "error 1:1: expected ) to close the %( script"},
      {"%(1)%!5x!",
       "error 1:5: unknown format '%!5x!', expected [flags][width][.precision] and d, f or s"},
      {"%(1)%!5d", "error 1:5: expected ! to end the %! format"},
      {"ab\n  %(1 bogus)", "error 2:7: unknown operator 'bogus'"},
  };
  for (const StringCase& c : cases) EXPECT_EQ(evaluate(c.text), c.shown) << c.text;
}

// The remark is only a note: the zeros are still printed.
TEST(GaugeStringFormats, ZeroPaddedFixedPointIsNoted) {
  TestHost host;
  RecordingSink sink;
  EXPECT_EQ(evaluate(host, "%(5.5)%!05.2f!", sink), "05.50");
  EXPECT_TRUE(sink.mentions("pads the number with zeros"));
}

}  // namespace
