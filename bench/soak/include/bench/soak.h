#pragma once
// Soak runs: a block of scenario lines repeated many times, with what the
// process holds sampled at each tenth of the run, and the growth per cycle
// as the least-squares slope over the samples after the warm-up cycles. A
// leak then shows as a number of bytes or handles per cycle.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/process_stats.h"

namespace bench {

class Host;

// One measure of the soak table.
enum class Measure { Private, Working, Heap, Handles, Gdi, User, ThreadSlots, HostRecords };
inline constexpr Measure kMeasures[] = {Measure::Private, Measure::Working,     Measure::Heap,
                                        Measure::Handles, Measure::Gdi,         Measure::User,
                                        Measure::ThreadSlots, Measure::HostRecords};
// The word scenarios use for the measure ("private", "heap", "handles" ...).
const char* measure_word(Measure m);

struct SoakSample {
  long cycle = 0;
  platform::ProcessStats stats;
  // Key handlers and variables the modules registered with the host and
  // still hold: a module that forgets to withdraw one at unload leaves it.
  std::uint64_t host_records = 0;
};

double value_of(const SoakSample& s, Measure m);

// The least-squares slope of the measure over the samples from cycle `from`
// on; 0 with fewer than two such samples.
double growth_per_cycle(const std::vector<SoakSample>& samples, Measure m, long from);

// The cycles after which a run of `cycles` samples: 0 (before the first),
// the end of the warm-up, and every tenth of the run.
std::vector<long> sample_cycles(long cycles);
// Cycles left out of the slope: what the first cycles set up once (caches,
// host variables, the allocator's pools) is not a leak.
long warm_up_cycles(long cycles);

SoakSample take_sample(const Host& host, long cycle);

// Runs `cycle` for cycles 0 to `cycles` - 1 and samples at each cycle that
// sample_cycles names, before that cycle runs (the sample at `cycles` follows
// the last one). Stops at the first cycle that returns false, and returns
// false then. A scenario's soak and the peers it is set against sample alike.
bool run_soak(const Host& host, long cycles, std::vector<SoakSample>& samples,
              const std::function<bool(long cycle)>& cycle);

// The table of samples and the growth per cycle of each measure.
struct SoakResult {
  std::string name;
  long cycles = 0;
  std::vector<SoakSample> samples;
  double growth[std::size(kMeasures)] = {};
  double growth_of(Measure m) const { return growth[static_cast<int>(m)]; }
};
SoakResult summarize(std::string name, long cycles, std::vector<SoakSample> samples);
void print_soak(std::ostream& out, const SoakResult& r);

// Heap growth below this many bytes per cycle is the allocator's noise: a
// thousand cycles spread its few steps to a byte or two a cycle, while the
// smallest record a reload can keep (a mutex's, 20 bytes) stands out.
inline constexpr double kHeapNoise = 16.0;

}  // namespace bench
