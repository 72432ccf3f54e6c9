/*
 * Runs bench::check_module over small modules built for the purpose and compares its findings, as
 * text, with the ones expected. Each test goes through check(), which turns the findings into
 * strings, and then looks for fragments with has(). The tests of broken modules also pin the
 * number of findings, so an extra or repeated report fails as surely as a lost one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/check.h"

namespace {

// Drops the error text and the gauge count; a caller learns through checked whether the module
// could be examined at all, since an empty list alone does not tell.
std::vector<std::string> check(const char* path, bool& checked) {
  std::vector<bench::Finding> findings;
  std::string error;
  int gauges = 0;
  checked = bench::check_module(path, findings, error, gauges);
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(bench::describe(f));
  return out;
}

bool has(const std::vector<std::string>& all, const std::string& text) {
  for (const auto& s : all)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

TEST(Check, ReportsEachBrokenRecordWithItsGaugeAndPlace) {
  bool checked = false;
  std::vector<std::string> f = check(BROKEN_MODULE, checked);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(has(f, "gauge mouse, mouse record 2: a clickable area needs either a key event or a callback"));
  // Record 3 starts at x 18 and is 5 wide, so it ends at 23 in a region only 20 wide.
  EXPECT_TRUE(has(f, "gauge mouse, mouse record 3: the area lies outside its region"));
  EXPECT_TRUE(has(f, "gauge chain, element 0: the root is not a StaticImage"));
  EXPECT_TRUE(has(f, "Linkage host version is none of 0x900, 0x800 and 0"));
  // Entry 0 holds the value 10 and entry 1 holds 5.
  EXPECT_TRUE(has(f, "gauge chain, element 0: needle table entry 1 is not ordered by value"));
#if defined(MODULES_CARRY_BITMAPS)
  // Both roots name bitmap 256, which adds two findings to the five above.
  EXPECT_TRUE(has(f, "gauge mouse, element 0: StaticImage names bitmap 256, which the module does not carry"));
  EXPECT_TRUE(has(f, "gauge chain, element 0: Needle names bitmap 256, which the module does not carry"));
  EXPECT_EQ(f.size(), 7u) << ::testing::PrintToString(f);
#else
  EXPECT_EQ(f.size(), 5u) << ::testing::PrintToString(f);
#endif
}

TEST(Check, ReportsATextCallbackWritingPastItsBuffer) {
  bool checked = false;
  std::vector<std::string> f = check(BROKEN_TEXT_MODULE, checked);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(has(f, "gauge overrun, element 1: the text callback wrote past the buffer length 4"))
      << ::testing::PrintToString(f);
  EXPECT_EQ(f.size(), 1u) << "one finding, not one per frame: " << ::testing::PrintToString(f);
}

#if defined(GOOD_MODULE)
TEST(Check, AWellFormedModuleHasNoFindings) {
  bool checked = false;
  std::vector<std::string> f = check(GOOD_MODULE, checked);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
}
#endif

TEST(Check, AMissingFileCannotBeChecked) {
  // Starts out true so that only the call can make it false.
  bool checked = true;
  check("no_such_module.gau", checked);
  EXPECT_FALSE(checked);
}

}  // namespace
