// Benchmark: one frame of the sample aircraft's whole panel (every window
// open: its DLL and XML gauges of every module) against the sum of its
// gauges, each measured running alone on the same loaded panel in the same
// run, and the heap allocations of a whole frame, whose goal is zero. A
// frame costs more than the sum when gauges slow one another down (the
// host's lists, the shared variables), less when they share what one of them
// alone would pay for.
//
// A frame with one gauge running still walks every placement and every XML
// instance, and runs the host's time hooks: that fixed work is measured once
// with every window closed, taken off each gauge's frame and counted once in
// the sum, as the whole panel's frame pays it once.
//
// The panel runs in a simulator folder of its own, as the distribution
// unpacks: the modules in Gauges/, the aircraft in SimObjects/Airplanes, so
// that the parameter texts of its invisible gauges find their ini files.
#define ALLOC_COUNT_DEFINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/boxes.h"
#include "bench/host_window.h"
#include "bench/panel_host.h"
#include "platform/play_sound.h"
#include "timing.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFramesPerTrial = 200;
constexpr int kTrials = 9;

struct Timing {
  double seconds = 1e30;
  long allocations = 0;
};

// The best of the trials of kFramesPerTrial frames, per frame.
Timing frames(bench::Host& host) {
  const Best<0> best = best_of_prepared(
      kTrials,
      // The host's record of key events is for tests; the simulator keeps
      // none. Emptied, it keeps its room for the next trial's events.
      [&] { host.clear_key_events(); },
      [&] {
        for (int f = 0; f < kFramesPerTrial; ++f) host.frame();
      });
  return {.seconds = best.ours / kFramesPerTrial, .allocations = best.last_allocations};
}

}  // namespace

int main() {
  // The simulator's folder, put together afresh from the build's modules and
  // its sample aircraft.
  const fs::path sim = fs::temp_directory_path() / "sample_panel_bench";
  std::error_code ec;
  fs::remove_all(sim, ec);
  fs::create_directories(sim / "SimObjects" / "Airplanes", ec);
  fs::copy(SAMPLE_BENCH_MODULES, sim / "Gauges", fs::copy_options::recursive, ec);
  fs::copy(SAMPLE_BENCH_AIRCRAFT, sim / "SimObjects" / "Airplanes" / "petrel",
           fs::copy_options::recursive, ec);
  if (ec) {
    std::printf("cannot put the simulator's folder together in %s\n", sim.string().c_str());
    return 1;
  }
  fs::current_path(sim, ec);

  bench::start_box_closer();
  bench::HostWindow window;
  bench::Host host;
  // A cruise: engine running, gear up, the sound engine's pause token moving
  // with the frames; and no record of played waves, which the simulator
  // does not keep.
  host.set_frame_ms(55);
  for (auto [id, v] : {std::pair{0x3CU, 0.0},
                       {0x142U, 0.0},
                       {0x278U, 1.0},
                       {0x270U, 90.0},
                       {0x3DU, 280.0},
                       {0x4AU, 9000.0},
                       {0x266U, 2700.0},
                       {0x80U, 14000.0},
                       {0x16CU, 1.0},
                       {0x305U, 1.0},
                       {0x182U, 5000.0}})
    host.set_token(id, v);
  double tick = 0;
  host.on_time([&](double ms) { host.set_token(604, tick += ms / 1000.0); });
  platform::share_play_log(false);

  bench::panelrun::PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  if (!panel.load({.aircraft = sim / "SimObjects" / "Airplanes" / "petrel",
                   .panel = {},
                   .gauges = sim / "Gauges"},
                  report, error)) {
    std::printf("cannot load the sample's panel: %s\n", error.c_str());
    return 1;
  }
  if (!report.str().empty()) std::printf("%s", report.str().c_str());
  std::vector<bench::panelrun::PanelWindow*> windows;
  for (const bench::panelrun::PanelWindow& w : panel.windows())
    windows.push_back(panel.window(w.cfg->section));
  auto open_all = [&](bool open) {
    for (bench::panelrun::PanelWindow* w : windows) panel.set_open(*w, open);
  };
  open_all(true);
  std::printf("%zu windows, %zu gauges\n", windows.size(), panel.gauges().size());
  // The sound engine opens its devices in its eleventh update, the value
  // store reads its ini, the XML gauges size their buffers: all before the
  // measured frames.
  for (int f = 0; f < 40; ++f) host.frame();

  Timing whole = frames(host);
  open_all(false);
  const Timing fixed = frames(host);
  open_all(true);

  struct Alone {
    size_t gauge;
    Timing t;
    double cost;  // its frame less the fixed work
  };
  std::vector<Alone> alone;
  double sum = fixed.seconds;
  for (size_t gi = 0; gi < panel.gauges().size(); ++gi) {
    panel.run_alone(gi);
    const Timing t = frames(host);
    alone.push_back({.gauge = gi, .t = t, .cost = t.seconds - fixed.seconds});
    sum += alone.back().cost;
  }
  panel.run_alone(std::nullopt);
  // Measured again after the gauges alone, so that a machine that got busier
  // or quieter meanwhile weighs on both sides alike: the better of the two.
  const Timing again = frames(host);
  if (again.seconds < whole.seconds) whole.seconds = again.seconds;
  whole.allocations = std::max(whole.allocations, again.allocations);

  std::sort(alone.begin(), alone.end(),
            [](const Alone& a, const Alone& b) { return a.cost > b.cost; });
  std::printf("the ten costliest gauges alone (less the fixed %.1f us):\n", fixed.seconds * 1e6);
  for (size_t i = 0; i < alone.size() && i < 10; ++i)
    std::printf("  %8.2f us  %s (%ld heap allocations in %d frames)\n", alone[i].cost * 1e6,
                panel.gauges()[alone[i].gauge].name.c_str(), alone[i].t.allocations,
                kFramesPerTrial);
  std::printf(
      "whole panel frame: %.1f us; sum of its %zu gauges alone with the fixed work once: %.1f us; "
      "whole / sum = %.2f\n",
      whole.seconds * 1e6, alone.size(), sum * 1e6, whole.seconds / sum);
  std::printf("heap allocations per frame of the whole panel: %.2f (goal 0: %s)\n",
              double(whole.allocations) / kFramesPerTrial,
              whole.allocations == 0 ? "met" : "not met");
  fs::current_path(fs::temp_directory_path(), ec);
  // A measure, not a test: the bench run goes on whatever it shows.
  return 0;
}
