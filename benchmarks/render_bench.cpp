// Benchmark: drawing one gauge of the stand-in host against loading its module
// file, placing the gauge and running its first frames, measured in the same
// run. Prints the time of each per gauge and their ratio; the goal is a picture
// of a gauge of some 40 elements in a few milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/preview.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTrials = 9;
constexpr int kDrawsPerTrial = 20;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Subject {
  const char* module;
  const char* gauge;
};

}  // namespace

int main() {
  const Subject subjects[] = {{"headup_lime", "headup_lime"}, {"horizonball", "horizonball"},
                              {"powerlamps", "powerlamps"}};
  int measured = 0;
  for (const Subject& s : subjects) {
    const std::string path = std::string(RENDER_BENCH_MODULES) + "/" + s.module + bench::kModuleSuffix;
    double best_bring_up = 1e30, best_draw = 1e30;
    size_t elements = 0;
    for (int t = 0; t < kTrials; ++t) {
      bench::Host host;
      const Clock::time_point t0 = Clock::now();
      bench::Module* m = host.load("m", path);
      bench::Placement* p = m ? host.place("m", s.gauge) : nullptr;
      if (!p) break;
      for (int f = 0; f < 3; ++f) host.frame();
      best_bring_up = std::min(best_bring_up, seconds_since(t0));
      elements = bench::chain_of(p->header->element_list[0]).size();
      // The store decodes each bitmap once; the first picture pays for it, as
      // the host pays for loading its bitmaps once.
      bench::BitmapStore bitmaps = bench::BitmapStore::of(*m);
      bench::Rendering r;
      bench::render(*p, bitmaps, r);
      const Clock::time_point t1 = Clock::now();
      for (int d = 0; d < kDrawsPerTrial; ++d) bench::render(*p, bitmaps, r);
      best_draw = std::min(best_draw, seconds_since(t1) / kDrawsPerTrial);
    }
    if (best_draw >= 1e30) {
      std::printf("%s: cannot load %s\n", s.module, path.c_str());
      continue;
    }
    ++measured;
    std::printf("%s!%s, %zu elements: drawn in %.3f ms; module loaded, gauge placed and 3 frames run "
                "in %.3f ms; ratio (draw / bring-up) %.3f\n",
                s.module, s.gauge, elements, best_draw * 1e3, best_bring_up * 1e3,
                best_draw / best_bring_up);
  }
  return measured > 0 ? 0 : 1;
}
