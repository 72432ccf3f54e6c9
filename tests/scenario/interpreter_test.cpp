// The scenario interpreter under every scenario test: a line that holds lets
// the run go on, a line that does not stops it with "FAIL file:line" and the
// run's exit code 1. A comparison that held for anything would pass every
// scenario built on it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bench/host.h"
#include "bench/run.h"
#include "bench/scenario.h"

namespace {

struct Case {
  const char* line;
  bool holds;
};
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// What every case runs after: five lines, so the case is line 6.
constexpr const char* kPrelude =
    "set L:two 2\n"
    "set L:big 1000000\n"
    "set L:nothing nan\n"
    "file scenario_probe.txt hello\n"
    "# the case follows\n";
constexpr int kCaseLine = 6;

constexpr Case kCases[] = {
    // Each comparison on both sides of its edge.
    {"expect L:two == 2", true},
    {"expect L:two == 3", false},
    {"expect L:two != 3", true},
    {"expect L:two != 2", false},
    {"expect L:two < 3", true},
    {"expect L:two < 2", false},
    {"expect L:two <= 2", true},
    {"expect L:two <= 1.5", false},
    {"expect L:two > 1", true},
    {"expect L:two > 2", false},
    {"expect L:two >= 2", true},
    {"expect L:two >= 2.5", false},
    // Within 1e-6, absolutely: a million is no coarser than two.
    {"expect L:two ~= 2.0000009", true},
    {"expect L:two ~= 1.9999991", true},
    {"expect L:two ~= 2.0000011", false},
    {"expect L:two ~= 1.9999989", false},
    {"expect L:big ~= 1000000.0000009", true},
    {"expect L:big ~= 1000000.5", false},
    {"expect L:big ~= 999999.9", false},
    // NaN equals NaN in a scenario, so it cannot also differ from it.
    {"expect L:nothing == nan", true},
    {"expect L:nothing != nan", false},
    {"expect L:nothing != 0", true},
    {"expect L:nothing == 0", false},
    // A variable that does not exist compares with nothing.
    {"expect L:absent == 0", false},
    {"expect L:absent != 0", false},
    {"expect exists L:two", true},
    {"expect missing L:two", false},
    {"expect missing L:absent", true},
    {"expect exists L:absent", false},
    // Registered variables: a name no gauge registered holds no comparison.
    {"expect var probe_cell == 7", true},
    {"expect var probe_cell != 7", false},
    {"expect var probe_cell != 8", true},
    {"expect var probe_cel != 7", false},
    {"expect var unknown_cell != 0", false},
    {"expect var unknown_cell == 0", false},
    {"expect registered probe_cell", true},
    {"expect unregistered probe_cell", false},
    // Key events the modules sent.
    {"expect event 0x10001 5", true},
    {"expect event 0x10001 6", false},
    {"expect no-event 0x10002", true},
    {"expect no-event 0x10001", false},
    {"expect events == 1", true},
    {"expect events == 0", false},
    // Files of the working folder.
    {"expect file scenario_probe.txt exists", true},
    {"expect file scenario_probe.txt missing", false},
    {"expect file scenario_probe.txt contains ell", true},
    {"expect file scenario_probe.txt contains help", false},
    {"expect file scenario_probe.txt lacks help", true},
    {"expect file scenario_probe.txt lacks ell", false},
    {"expect file scenario_probe.txt == hello", true},
    {"expect file scenario_probe.txt == hell", false},
    {"expect file absent_probe.txt contains x", false},
    // until: holds at once, or fails after its frames.
    {"until L:two == 2 within 0", true},
    {"until L:two == 3 within 2", false},
    // Words the language does not know fail the line too.
    {"expect L:two =~ 2", false},
    {"expect sideways L:two", false},
};

class Interpreter : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    host.register_var(&cell, 1, "probe_cell");
    host.module_key_event(0x10001, 5);
  }

  bench::Host host;
  bench::int32 cell = 7;
  std::ostringstream trace;
};

TEST_P(Interpreter, HoldsOrFailsAtItsLine) {
  const Case& c = GetParam();
  bench::Scenario s(host, trace, {});
  const bool ran = s.run_text(std::string(kPrelude) + c.line + "\nset L:after 1\n", "case.pbs");
  const std::string fail_mark = "FAIL case.pbs:" + std::to_string(kCaseLine) + ": ";
  EXPECT_EQ(ran, c.holds) << trace.str();
  EXPECT_EQ(trace.str().find(fail_mark) != std::string::npos, !c.holds) << trace.str();
  // A failed line stops the run: nothing after it happens.
  EXPECT_EQ(host.named("after").has_value(), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Lines, Interpreter, ::testing::ValuesIn(kCases));

// A failing file as panelbench runs it: its first false line is named with
// the file and line, nothing after it runs, and the exit code is 1.
TEST(ScenarioRun, AFalseExpectationEndsTheRunWithExitCodeOne) {
  testing::internal::CaptureStdout();
  const int code = bench::run_scenario(FAILING_SCENARIO, "fails_at_line_5.pbs", {}, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("FAIL " FAILING_SCENARIO ":5: expectation failed, saw 2"), std::string::npos)
      << out;
  EXPECT_EQ(out.find(":6:"), std::string::npos) << out;
  EXPECT_NE(out.find("FAIL fails_at_line_5.pbs\n"), std::string::npos) << out;
}

}  // namespace
