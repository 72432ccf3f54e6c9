/*
 * Expands macros as plain text and then checks that errors found in the expanded script still
 * point into the original file. The map between the two is one offset for a character of the
 * output, and Expansion::source joins it to the original text for the compiler. Expansion is
 * bounded in depth and in size, and both limits are reported at the macro use in the text given,
 * not inside a macro body.
 */
#include "xmlgauge/script/macros.h"

#include <gtest/gtest.h>

#include "test_host.h"

namespace {

using namespace xmlscript_test;

struct MacroCase {
  const char* text;
  const char* expanded;
};

// Arguments are split at commas outside inner parentheses and trimmed, so "(x, y), z" makes two. A
// missing argument becomes empty, and an unknown name stays as written. Bodies are expanded in
// turn: Nested gives 3 and then Twice(3), that is "3 3 3 +".
TEST(Macros, NamesParametersAndNesting) {
  const std::vector<Macro> table = {
      {"g", "C:module"},
      {"c", "L:cursor"},
      {"kPage", "3"},
      {"Twice", "@1 @1 +"},
      {"FitToZoom", "@1 2 *"},
      {"UpdateButton", "(@1) 0 > if{ 0 (>@1) }"},
      {"Pair", "@1-@2"},
      {"Nested", "@kPage @Twice(@kPage)"},
      {"Eight", "@8@7@6@5@4@3@2@1"},
  };
  const MacroCase cases[] = {
      {"(@g:var)", "(C:module:var)"},
      {"(@c:x, number)", "(L:cursor:x, number)"},
      {"%{:@kPage}", "%{:3}"},
      {"@Twice(5)", "5 5 +"},
      {"@FitToZoom((@g:Length, meters))", "(C:module:Length, meters) 2 *"},
      {"@UpdateButton(@g:crsrButtonDown)",
       "(C:module:crsrButtonDown) 0 > if{ 0 (>C:module:crsrButtonDown) }"},
      {"@Pair( a , b c )", "a-b c"},
      {"@Pair((x, y), z)", "(x, y)-z"},
      {"@Nested", "3 3 3 +"},
      {"@Eight(1,2,3,4,5,6,7,8)", "87654321"},
      {"@kPage(1)", "3(1)"},  // takes no arguments: the parenthesis stays
      {"@unknown @ 1@", "@unknown @ 1@"},
      {"@Pair(a)", "a-"},
  };
  for (const MacroCase& c : cases) {
    const Expansion e = expand_macros({.text = c.text}, table);
    ASSERT_TRUE(e.ok()) << c.text << ": " << describe(*e.error);
    EXPECT_EQ(e.text, c.expanded) << c.text;
    EXPECT_EQ(e.offsets.size(), e.text.size()) << c.text;
  }
}

TEST(Macros, EndlessRecursionAndRunawayGrowthStop) {
  // Self trips the depth limit. M21 must trip the size limit alone: its 21 levels are below 32,
  // but its 2^21 = 2097152 characters exceed 1048576. Shortening the chain to M20 would give
  // exactly the limit.
  std::vector<Macro> table = {{"Self", "1 @Self"}, {"Open", "@1"}, {"M0", "x"}};
  // M21 doubles M20 ... M1 doubles M0: two million characters, 21 levels.
  for (int k = 1; k <= 21; ++k)
    table.push_back(
        {"M" + std::to_string(k), "@M" + std::to_string(k - 1) + "@M" + std::to_string(k - 1)});
  struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"x @Self", "1:3: macro @Self nests deeper than 32 levels"},
      {" @M21", "1:2: macro expansion grows past 1048576 characters"},
      {"\n  @Open(1 2", "2:8: expected ) to close the arguments of the macro"},
  };
  for (const auto& c : cases) {
    const Expansion e = expand_macros({.text = c.text}, table);
    ASSERT_FALSE(e.ok()) << c.text;
    EXPECT_EQ(describe(*e.error), c.error) << c.text;
  }
}

TEST(Macros, ErrorsInExpandedScriptsPointAtTheFile) {
  const std::vector<Macro> table = {{"Bad", "1 bogus"}, {"Wrap", "@1 1 +"}};
  TestHost host;
  NullSink sink;
  const std::string original = "1 2 +\n   @Bad";
  Expansion e = expand_macros({.text = original, .origin = {.line = 10, .column = 5}}, table);
  ASSERT_TRUE(e.ok());
  // The compiler needs the original text and its origin to turn an offset into a file position.
  // The characters of a macro's body have no place in the file, so they take that of the @.
  CompiledScript c = compile_script(e.source(original, {.line = 10, .column = 5}), host, sink);
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(describe(*c.error), "11:4: unknown operator 'bogus'");  // at the @ of the use

  // An argument's own characters keep their own positions.
  const std::string call = "@Wrap((L:x, furlongs))";
  e = expand_macros({.text = call}, table);
  ASSERT_TRUE(e.ok());
  c = compile_script(e.source(call, {}), host, sink);
  ASSERT_FALSE(c.ok());
  // Column 8 is the L inside the argument, not column 1 where the macro use begins.
  EXPECT_EQ(describe(*c.error), "1:8: unknown unit 'furlongs'");
}

}  // namespace
