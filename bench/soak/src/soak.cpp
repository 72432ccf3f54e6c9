/*
 * Turns a repeated cycle into a table of resource figures and a verdict on growth. run_soak
 * gathers samples at the cycles sample_cycles picks, summarize fits a slope to each measure, and
 * print_soak writes both. The warm-up length is worked out again from the cycle count wherever it
 * is needed, so summarize must be given the count that run_soak used. Nothing is kept here between
 * calls: the samples travel in the caller's vector and then in SoakResult.
 */
#include "bench/soak.h"

#include <algorithm>
#include <cstdio>

#include "bench/host.h"

namespace bench {

const char* measure_word(Measure m) {
  switch (m) {
    case Measure::Private: return "private";
    case Measure::Working: return "working";
    case Measure::Heap: return "heap";
    case Measure::Handles: return "handles";
    case Measure::Gdi: return "gdi";
    case Measure::User: return "user";
    case Measure::ThreadSlots: return "tls";
    case Measure::HostRecords: return "host-records";
  }
  return "?";
}

// Byte sizes and plain counts all become doubles, so one slope routine serves every measure.
double value_of(const SoakSample& s, Measure m) {
  switch (m) {
    case Measure::Private: return static_cast<double>(s.stats.private_bytes);
    case Measure::Working: return static_cast<double>(s.stats.working_set);
    case Measure::Heap: return static_cast<double>(s.stats.heap_bytes);
    case Measure::Handles: return s.stats.handles;
    case Measure::Gdi: return s.stats.gdi_objects;
    case Measure::User: return s.stats.user_objects;
    case Measure::ThreadSlots: return s.stats.thread_slots;
    case Measure::HostRecords: return static_cast<double>(s.host_records);
  }
  return 0;
}

// One pass gathers the sums of the closed formula for a fitted line. Samples of 100 at cycle 10
// and 300 at cycle 20 give d = 2 * 500 - 30 * 30 = 100 and a slope of (2 * 7000 - 30 * 400) / 100
// = 20 per cycle.
double growth_per_cycle(const std::vector<SoakSample>& samples, Measure m, long from) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const SoakSample& s : samples) {
    if (s.cycle < from) continue;
    const double x = static_cast<double>(s.cycle), y = value_of(s, m);
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double d = n * sxx - sx * sx;
  // Samples that all share one cycle make d 0, which must not reach the division.
  return n < 2 || d == 0 ? 0.0 : (n * sxy - sx * sy) / d;
}

// Short runs give up a quarter, rounded down: 25 cycles skip 6, and 3 cycles skip none.
long warm_up_cycles(long cycles) { return cycles >= 40 ? 10 : cycles / 4; }

std::vector<long> sample_cycles(long cycles) {
  std::vector<long> at{0, warm_up_cycles(cycles)};
  // Adding 9 rounds each tenth up, so 25 cycles give 3, 5, 8, 10, 13 and so on, and the last entry
  // is `cycles` itself.
  for (long i = 1; i <= 10; ++i) at.push_back((cycles * i + 9) / 10);
  std::sort(at.begin(), at.end());
  // run_soak waits for one entry at a time, so a repeated or out-of-order entry would block all
  // later samples. Short runs do repeat: 4 cycles reduce to 0, 1, 2, 3, 4.
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

SoakSample take_sample(const Host& host, long cycle) {
  SoakSample s;
  s.cycle = cycle;
  s.stats = platform::process_stats();
  s.host_records = host.key_handler_count() + host.registered_vars().size();
  return s;
}

bool run_soak(const Host& host, long cycles, std::vector<SoakSample>& samples,
              const std::function<bool(long cycle)>& cycle) {
  const std::vector<long> at = sample_cycles(cycles);
  size_t next = 0;
  for (long c = 0;; ++c) {
    if (next < at.size() && at[next] == c) {
      samples.push_back(take_sample(host, c));
      ++next;
    }
    // Tested after sampling, so the closing sample is taken without another cycle being run; a run
    // of 0 cycles yields one sample.
    if (c == cycles) return true;
    if (!cycle(c)) return false;
  }
}

SoakResult summarize(std::string name, long cycles, std::vector<SoakSample> samples) {
  SoakResult r;
  r.name = std::move(name);
  r.cycles = cycles;
  r.samples = std::move(samples);
  const long from = warm_up_cycles(cycles);
  // Slots are indexed by the enum's value, while the array's length comes from kMeasures, so a new
  // measure must be added to both.
  for (Measure m : kMeasures)
    r.growth[static_cast<int>(m)] = growth_per_cycle(r.samples, m, from);
  return r;
}

void print_soak(std::ostream& out, const SoakResult& r) {
  char line[200];
  out << "soak " << r.name << ": " << r.cycles << " cycles\n";
  std::snprintf(line, sizeof line, "  %7s %12s %12s %12s %8s %5s %5s %5s %8s\n", "cycle",
                "private KB", "working KB", "heap bytes", "handles", "gdi", "user", "tls",
                "host rec");
  out << line;
  for (const SoakSample& s : r.samples) {
    std::snprintf(line, sizeof line, "  %7ld %12.1f %12.1f %12llu %8u %5u %5u %5u %8llu\n", s.cycle,
                  static_cast<double>(s.stats.private_bytes) / 1024.0,
                  static_cast<double>(s.stats.working_set) / 1024.0,
                  static_cast<unsigned long long>(s.stats.heap_bytes), s.stats.handles,
                  s.stats.gdi_objects, s.stats.user_objects, s.stats.thread_slots,
                  static_cast<unsigned long long>(s.host_records));
    out << line;
  }
  std::snprintf(line, sizeof line,
                "  growth per cycle after cycle %ld: private %.1f B, working set %.1f B, heap "
                "%.1f B, handles %.3f, gdi %.3f, user %.3f, tls %.3f, host records %.3f\n",
                warm_up_cycles(r.cycles), r.growth_of(Measure::Private),
                r.growth_of(Measure::Working), r.growth_of(Measure::Heap),
                r.growth_of(Measure::Handles), r.growth_of(Measure::Gdi),
                r.growth_of(Measure::User), r.growth_of(Measure::ThreadSlots),
                r.growth_of(Measure::HostRecords));
  out << line;
  // Private bytes and working set are printed but do not count towards the verdict. The 0.01 limit
  // is one object in 100 cycles, and a falling measure passes as flat.
  const bool flat = r.growth_of(Measure::Heap) < kHeapNoise &&
                    r.growth_of(Measure::Handles) < 0.01 && r.growth_of(Measure::Gdi) < 0.01 &&
                    r.growth_of(Measure::User) < 0.01 && r.growth_of(Measure::ThreadSlots) < 0.01 &&
                    r.growth_of(Measure::HostRecords) < 0.01;
  out << "  verdict: " << (flat ? "flat" : "GROWS") << " (heap under " << kHeapNoise
      << " B a cycle; no handle, window object, thread slot or host record a cycle)\n";
}

}  // namespace bench
