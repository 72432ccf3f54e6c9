// Benchmark: one frame of a whole panel in the stand-in host, a window of
// every cockpit_main gauge beside a window of fifty XML gauges of a typical
// instrument's size (a face, a needle on a table, a readout, a lamp select, a
// warning flag and an update script), measured in the same run:
//   - the XML part of the frame (the DLL window closed) against the DLL part
//     (the XML window closed), and the heap allocations of a whole frame,
//     whose goal is zero;
//   - drawing each window at 1x against one whole frame.
#define ALLOC_COUNT_DEFINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft.h"
#include "bench/host_window.h"
#include "bench/panel_host.h"
#include "platform/play_sound.h"
#include "timing.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFramesPerTrial = 200;
constexpr int kDrawsPerTrial = 10;
constexpr int kTrials = 9;
constexpr int kXmlGauges = 50;

using panel_run_test::solid_bmp;
using panel_run_test::write_file;

constexpr const char* kInstrument = R"(<Gauge Name="Dial" Version="1.0">
  <Image Name="face.bmp"/>
  <Element>
    <Position X="32" Y="32"/>
    <Image Name="needle.bmp"><Axis X="0" Y="2"/></Image>
    <Rotate>
      <Value Minimum="0" Maximum="400">(A:AIRSPEED INDICATED, knots)</Value>
      <Nonlinearity>
        <Item Value="0" X="32" Y="4"/><Item Value="200" X="60" Y="32"/><Item Value="400" X="32" Y="60"/>
      </Nonlinearity>
    </Rotate>
  </Element>
  <Element>
    <Position X="20" Y="44"/>
    <Text X="24" Y="10" Length="3" Font="Arial" Color="#FFFFFF">
      <String>%((L:bench_value, number))%!3d!</String>
    </Text>
  </Element>
  <Element>
    <Position X="4" Y="4"/>
    <Select>
      <Value>(L:bench_value, number) 2 % flr</Value>
      <Case Value="0"><Image Name="lamp_off.bmp"/></Case>
      <Case Value="1"><Image Name="lamp_on.bmp"/></Case>
    </Select>
  </Element>
  <Element>
    <Visible>(L:bench_value, number) 500 &gt;</Visible>
    <Position X="50" Y="4"/>
    <Rectangle Width="8" Height="8" FillColor="#FF0000"/>
  </Element>
  <Update>(L:bench_value, number) 1 + 1000 % (&gt;L:bench_value, number)</Update>
</Gauge>
)";

// The aircraft: [Window00] every cockpit_main gauge in a grid of 128 x 128
// cells, [Window01] the fifty instruments at 64 x 64.
void write_aircraft(const fs::path& root, const std::vector<std::string>& cockpit) {
  std::ostringstream cfg;
  cfg << "[Window Titles]\nWindow00=Cockpit\nWindow01=Instruments\n\n[Window00]\n"
         "size_mm=1024,1024\nbackground_color=20,20,20\n";
  for (size_t i = 0; i < cockpit.size(); ++i)
    cfg << "gauge" << i << "=cockpit_main!" << cockpit[i] << ", " << (i % 8) * 128 << ","
        << (i / 8) * 128 << ",128,128\n";
  cfg << "\n[Window01]\nsize_mm=640,320\nbackground_color=0,0,40\n";
  for (int i = 0; i < kXmlGauges; ++i)
    cfg << "gauge" << i << "=Instruments!Dial, " << (i % 10) * 64 << "," << (i / 10) * 64
        << ",64,64\n";
  const fs::path panel = root / "panel";
  write_file(panel / "panel.cfg", cfg.str());
  write_file(panel / "Instruments" / "Dial.xml", kInstrument);
  write_file(panel / "Instruments" / "face.bmp", solid_bmp(64, 64, 0x202830));
  write_file(panel / "Instruments" / "needle.bmp", solid_bmp(28, 4, 0xF0F0F0));
  write_file(panel / "Instruments" / "lamp_off.bmp", solid_bmp(8, 8, 0x303030));
  write_file(panel / "Instruments" / "lamp_on.bmp", solid_bmp(8, 8, 0x30F030));
}

struct Timing {
  double seconds = 1e30;
  long allocations = 0;
};

// The best of the trials of kFramesPerTrial frames, per frame.
Timing frames(bench::Host& host) {
  const Best<0> best = best_of(kTrials, [&] {
    for (int f = 0; f < kFramesPerTrial; ++f) host.frame();
  });
  return {.seconds = best.ours / kFramesPerTrial, .allocations = best.last_allocations};
}

}  // namespace

int main() {
  bench::HostWindow window;
  bench::Host host;
  // Mid-scale values for every token a gauge may read, a cruise with fuel
  // outside every warning, and no record of played waves, which the simulator
  // does not keep.
  for (uint32_t id = 1; id < 0x400; ++id) host.set_token(id, 0.5 + static_cast<double>(id % 97));
  host.set_token(0x182, 5000);
  platform::share_play_log(false);

  // The module is loaded under its path, as the panel loads it, so that the
  // panel places its gauges from this one load.
  std::vector<std::string> cockpit;
  const std::string path =
      std::string(PANEL_BENCH_MODULES) + "/cockpit_main" + bench::kModuleSuffix;
  bench::Module* m = host.load(path, path);
  if (!m) {
    std::printf("cannot load %s: %s\n", path.c_str(), host.error().c_str());
    return 1;
  }
  for (const frame::GaugeHeader* g : m->shipped)
    if (g && g->name) cockpit.emplace_back(g->name);
  const fs::path root = fs::temp_directory_path() / "panel_frame_bench";
  std::error_code ec;
  fs::remove_all(root, ec);
  write_aircraft(root, cockpit);

  bench::panelrun::PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  if (!panel.load({.aircraft = root, .panel = {}, .gauges = fs::path(PANEL_BENCH_MODULES)}, report,
                  error)) {
    std::printf("cannot load the panel: %s\n", error.c_str());
    return 1;
  }
  if (!report.str().empty()) std::printf("%s", report.str().c_str());
  bench::panelrun::PanelWindow& dll = *panel.window("Window00");
  bench::panelrun::PanelWindow& xml = *panel.window("Window01");
  std::printf("%zu cockpit_main gauges, %zu XML gauges\n", dll.gauges.size(), xml.gauges.size());
  // Every gauge runs a few frames first: the first cycle of an XML gauge sizes
  // its buffers, a module makes its variables.
  for (int f = 0; f < 20; ++f) host.frame();

  const Timing whole = frames(host);
  panel.set_open(dll, false);
  const Timing xml_part = frames(host);
  panel.set_open(dll, true);
  panel.set_open(xml, false);
  const Timing dll_part = frames(host);
  panel.set_open(xml, true);

  std::printf("whole frame: %.1f us, %ld heap allocations in %d frames (goal: 0)\n",
              whole.seconds * 1e6, whole.allocations, kFramesPerTrial);
  std::printf("allocations in %d frames: XML part %ld, DLL part %ld\n", kFramesPerTrial,
              xml_part.allocations, dll_part.allocations);
  std::printf("XML part (%d gauges): %.1f us; DLL part (%zu gauges): %.1f us; XML / DLL = %.2f\n",
              kXmlGauges, xml_part.seconds * 1e6, dll.gauges.size(), dll_part.seconds * 1e6,
              xml_part.seconds / dll_part.seconds);
  for (bench::panelrun::PanelWindow* w : {&dll, &xml}) {
    double best = 1e30;
    std::vector<std::string> notes;
    panel.render(*w, notes);  // decodes every bitmap once
    for (int trial = 0; trial < kTrials; ++trial) {
      const Clock::time_point t0 = Clock::now();
      for (int d = 0; d < kDrawsPerTrial; ++d) {
        notes.clear();
        panel.render(*w, notes);
      }
      best = std::min(best, seconds_since(t0) / kDrawsPerTrial);
    }
    std::printf("drawing [%s] at 1x: %.2f ms; against one whole frame: %.1f\n",
                w->cfg->section.c_str(), best * 1e3, best / whole.seconds);
  }
  fs::remove_all(root, ec);
  return 0;
}
