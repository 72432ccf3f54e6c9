// The soak table's arithmetic, and that a module which forgets what it
// registered with the host shows as growth per cycle.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "bench/host.h"
#include "bench/scenario.h"
#include "bench/soak.h"
#include "frame/builders.h"

namespace {

using bench::Measure;
using bench::SoakSample;

// Sets just the cycle and the heap figure; the remaining stats keep their defaults, so samples
// made here suit the heap measure alone.
SoakSample heap_at(long cycle, double bytes) {
  SoakSample s;
  s.cycle = cycle;
  s.stats.heap_bytes = static_cast<std::uint64_t>(bytes);
  return s;
}

struct SlopeCase {
  const char* what;
  std::vector<SoakSample> samples;
  // The first cycle that counts towards the slope: samples taken earlier are dropped before the
  // line is fitted.
  long from;
  double growth;
};

// In the 64 byte case both spans agree: 31360 bytes over 490 cycles and 32000 over 500. The
// scattered case tells a fitted line from one drawn through the end points: the deviations from
// the means (25, 25) give 700 / 500 = 1.4, where the ends alone would give 50 / 30.
TEST(SoakSlope, IsTheLeastSquaresSlopeAfterTheWarmUp) {
  const SlopeCase cases[] = {
      {"flat", {heap_at(10, 500), heap_at(100, 500), heap_at(1000, 500)}, 10, 0.0},
      {"64 bytes a cycle", {heap_at(10, 1640), heap_at(500, 33000), heap_at(1000, 65000)}, 10, 64.0},
      {"what the first cycles set up is left out",
       {heap_at(0, 0), heap_at(10, 90000), heap_at(500, 90000), heap_at(1000, 90000)}, 10, 0.0},
      {"scattered samples: the fitted line",
       {heap_at(10, 0), heap_at(20, 30), heap_at(30, 20), heap_at(40, 50)}, 10, 1.4},
      {"one sample has no slope", {heap_at(0, 0), heap_at(10, 700)}, 10, 0.0},
  };
  for (const SlopeCase& c : cases)
    EXPECT_NEAR(bench::growth_per_cycle(c.samples, Measure::Heap, c.from), c.growth, 1e-9) << c.what;
}

TEST(SoakVerdict, OneSmallRecordACycleGrowsWhileTheAllocatorsStepsStayFlat) {
  struct Case {
    const char* what;
    // With two samples the slope is this value over 990 cycles: 2000 gives about 2 bytes a cycle,
    // 19800 gives 20 and 59400 gives 60, so the verdict has to change somewhere between 2 and 20.
    double end_heap;  // bytes at cycle 1000, from 0 at the end of the warm-up
    const char* verdict;
  };
  const Case cases[] = {
      {"two pool steps over the run", 2000, "verdict: flat"},
      {"a mutex record of 20 bytes a cycle", 19800, "verdict: GROWS"},
      {"three of them", 59400, "verdict: GROWS"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    const std::vector<SoakSample> samples = {heap_at(10, 0), heap_at(1000, c.end_heap)};
    bench::print_soak(out, bench::summarize("m", 1000, samples));
    EXPECT_NE(out.str().find(c.verdict), std::string::npos) << c.what << "\n" << out.str();
  }
}

TEST(SoakSlope, SamplesAtEachTenthAndAtTheEndOfTheWarmUp) {
  EXPECT_EQ(bench::sample_cycles(1000),
            (std::vector<long>{0, 10, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  // Tenths of 25 fall on halves, which round up: 2.5 to 3, 7.5 to 8. The 6 is the end of the
  // warm-up, the one entry that is no tenth.
  EXPECT_EQ(bench::sample_cycles(25), (std::vector<long>{0, 3, 5, 6, 8, 10, 13, 15, 18, 20, 23, 25}));
  // The tenths of a single cycle round to 0 or 1, and repeated cycles are listed once.
  EXPECT_EQ(bench::sample_cycles(1), (std::vector<long>{0, 1}));
}

// A module that installs a key handler and registers a variable at init and
// withdraws them at deinit, or forgets to.
using namespace frame;
// Read by deinit during the unload, so a test must set it before it unloads the module.
bool g_tidy = true;
// Declared ahead because the records refer to each other: the routines name linkage, the header
// holds the routines, and linkage holds the header.
extern LinkageRecord<1> linkage;
constinit ImportTableRecord imports = import_table();
using Routines = GenericRoutines<linkage, imports>;
extern GaugeHeader800 header;
// Static, so the address given to the host stays valid even when a forgetful unload leaves the
// variable registered.
int32 g_cell = 0;
uint32 HOSTCALL handler(uint32, uint32, uint32) { return 0; }
void HOSTCALL init() {
  imports.services->register_key_handler(handler, 0);
  imports.services->register_var_by_name(&g_cell, 1, "soak_cell");
}
// Leaving early keeps both registrations in the host, and the next load's init then registers the
// same handler again.
void HOSTCALL deinit() {
  if (!g_tidy) return;
  imports.services->unregister_key_handler(handler, 0);
  imports.services->unregister_var_by_name("soak_cell");
}
constinit StaticImage root = static_image({.bitmap = 1, .gauge = &header});
constinit ElementHeader* elements[] = {&root.head};
constinit GaugeHeader800 header =
    gauge_header({.name = "g", .elements = elements, .routines = routines_of<Routines>()});
constinit LinkageRecord<1> linkage = {linkage_head(0x900, init, deinit), {&header, nullptr}};

TEST(SoakRun, AModuleThatForgetsItsHandlerGrowsOneRecordACycle) {
  for (bool tidy : {true, false}) {
    g_tidy = tidy;
    // A new host for each pass, so that records left by one pass cannot count in the other.
    bench::Host host;
    std::vector<SoakSample> samples;
    for (long cycle = 0; cycle <= 40; ++cycle) {
      // Sampled before the load, while the module is out: the sample at cycle 40 sees 40 complete
      // cycles, and the load and unload after it go unmeasured.
      if (cycle % 10 == 0) samples.push_back(bench::take_sample(host, cycle));
      host.load_in_process("m", &linkage.head, &imports);
      host.unload("m");
    }
    const bench::SoakResult r = bench::summarize("m", 40, samples);
    // The handler stays; the variable's name is registered once more over itself.
    EXPECT_EQ(r.growth_of(Measure::HostRecords), tidy ? 0.0 : 1.0) << (tidy ? "tidy" : "forgetful");
  }
}

TEST(SoakRun, ARepeatBlockRunsItsLinesAndReportsTheGrowth) {
  bench::Host host;
  std::ostringstream trace;
  bench::Scenario s(host, trace, {});
  ASSERT_TRUE(s.run_text("repeat 12\n  set L:soak_count 1\nrepeat 2\nend\nend\n"
                         "expect growth heap < 1000000\n"));
  ASSERT_NE(s.last_soak(), nullptr);
  EXPECT_EQ(s.last_soak()->cycles, 12);
  EXPECT_NE(trace.str().find("soak <text>:1: 12 cycles"), std::string::npos) << trace.str();
  // Blocks must balance: a repeat without its end fails the run, and so does an end without a
  // repeat.
  EXPECT_FALSE(s.run_text("repeat 3\n  frames 1\n"));
  EXPECT_FALSE(s.run_text("end\n"));
}

}  // namespace
