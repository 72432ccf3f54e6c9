// Benchmark: one cycle of fifty XML gauges of typical size (a dial with a
// background, three needles on tables, a drum of digit cases, a text and a
// clickable area) against their scripts and strings run bare on the script
// engine, measured in the same run: what the gauge layer (the element tree,
// tables, clamps and the draw list) adds to the scripts themselves. And the
// heap allocations of a cycle. Prints both; the goal is zero allocations.
#define ALLOC_COUNT_DEFINE
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "timing.h"
#include "xmlgauge/gauge/instance.h"
#include "xmlgauge/gauge/loader.h"

namespace {

using namespace xmlgauge;
constexpr int kGauges = 50;
constexpr int kCyclesPerTrial = 200;
// Times are taken from the fastest of the 9 trials, while allocations are added up over all of
// them, 9 * 200 = 1800 cycles, so one stray allocation in any trial still shows.
constexpr int kTrials = 9;

// Both contenders add their results here and main reads it at the end, so that the compiler can't
// drop the measured work as unused.
double g_sink = 0;

// The scripts write &gt; because they sit in XML; parsed, it is the > that marks an assignment.
// With the host at 1234.5 the hundreds needle gets 1234.5 mod 1000 = 234.5, between the table
// items 0 and 250, and the drum gets int(12.345) mod 10 = 2, the case of d2.bmp. Later cycles of a
// trial reach 1433.5, so the needle passes the item at 250 and the drum moves on to 4.
const char* const kDial = R"(<Gauge Name="Altimeter" Version="1.0">
  <Image Name="face.bmp" ImageSizes="200,200"/>
  <Update>(A:Indicated altitude, feet) (&gt;L:Shown altitude, feet)</Update>
  <Element><Position X="100" Y="100"/><Image Name="hundreds.bmp" ImageSizes="8,80"><Axis X="4" Y="76"/></Image>
    <Rotate><Value>(L:Shown altitude, feet) 1000 %</Value><Nonlinearity>
      <Item Value="0" X="100" Y="20"/><Item Value="250" X="180" Y="100"/><Item Value="500" X="100" Y="180"/>
      <Item Value="750" X="20" Y="100"/><Item Value="1000" X="100" Y="20"/></Nonlinearity></Rotate></Element>
  <Element><Position X="100" Y="100"/><Image Name="thousands.bmp" ImageSizes="10,60" PointsTo="North"><Axis X="5" Y="56"/></Image>
    <Rotate><Value Minimum="0" Maximum="10">(L:Shown altitude, feet) 1000 / 10 %</Value><Nonlinearity>
      <Item Value="0" Degrees="-90"/><Item Value="10" Degrees="270"/></Nonlinearity></Rotate></Element>
  <Element><Position X="100" Y="100"/><Image Name="tenk.bmp" ImageSizes="4,40"/>
    <Rotate><Value>(L:Shown altitude, feet) 10000 / 10 % 36 * dgrd</Value></Rotate></Element>
  <Element><Position X="140" Y="92"/>
    <MaskImage Name="window.bmp" ImageSizes="12,16"><Axis X="0" Y="8"/></MaskImage>
    <Select><Value>(L:Shown altitude, feet) 100 / int 10 %</Value>
      <Case Value="0"><Image Name="d0.bmp" ImageSizes="12,16"/></Case><Case Value="1"><Image Name="d1.bmp" ImageSizes="12,16"/></Case>
      <Case Value="2"><Image Name="d2.bmp" ImageSizes="12,16"/></Case><Case Value="3"><Image Name="d3.bmp" ImageSizes="12,16"/></Case>
      <Case Value="4"><Image Name="d4.bmp" ImageSizes="12,16"/></Case><Case Value="5"><Image Name="d5.bmp" ImageSizes="12,16"/></Case>
      <Case Value="6"><Image Name="d6.bmp" ImageSizes="12,16"/></Case><Case Value="7"><Image Name="d7.bmp" ImageSizes="12,16"/></Case>
      <Case Value="8"><Image Name="d8.bmp" ImageSizes="12,16"/></Case><Case Value="9"><Image Name="d9.bmp" ImageSizes="12,16"/></Case>
    </Select></Element>
  <Element><Position X="60" Y="130"/><Text X="80" Y="14" Color="#FFFFFF" Adjust="Right">
    <String>%((L:Kohlsman, inHg))%!2.2f! IN</String></Text></Element>
  <Mouse><Area Left="60" Top="130" Width="80" Height="14">
    <Click>(L:Kohlsman, inHg) 0.01 + (&gt;L:Kohlsman, inHg)</Click></Area></Mouse>
</Gauge>)";

class Host final : public script::ScriptHost {
 public:
  // Accepts whatever it is asked for without looking at the name: every call makes a new slot, so
  // the same variable bound twice would get two. Here they would still agree at the start of a
  // cycle, since set_all gives all slots one value.
  script::BindResult bind(const script::VarRef&) override {
    values_.push_back(0.0);
    // The slot is the index of the entry just pushed, so the first bind gives 0. The push must
    // come first.
    return script::BindResult::accept({.slot = static_cast<script::Slot>(values_.size() - 1),
                                       .type = script::ValueType::number,
                                       .own_unit = {}});
  }
  double read_number(script::Slot s) override { return values_[s]; }
  std::string_view read_string(script::Slot) override { return {}; }
  void write_number(script::Slot s, double v) override { values_[s] = v; }
  void write_string(script::Slot, std::string_view) override {}
  void send_event(script::Slot, double, bool) override {}
  // Overwrites also what the scripts wrote in the cycle before, so each cycle starts from the same
  // state whichever contender ran last.
  void set_all(double v) {
    for (double& x : values_) x = v;
  }

 private:
  // Grows in bind alone; reads, writes and set_all allocate nothing. Slots index it unchecked, so
  // they must come from bind.
  std::vector<double> values_;
};

// The peer's view of a gauge's slots: straight to the host, G: and mouse
// variables as zeros.
class BareHost final : public script::ScriptHost {
 public:
  // Keeps references only: the gauge and the outer host must outlive it.
  BareHost(const gauge::Gauge& g, script::ScriptHost& outer) : g_(g), outer_(outer) {}
  // The programs were bound when the gauge was loaded and nothing is bound through this host, so
  // it refuses.
  script::BindResult bind(const script::VarRef&) override { return script::BindResult::refuse(""); }
  double read_number(script::Slot s) override {
    // A slot in a gauge's program is an index into the gauge's bindings, not a host slot; the
    // binding holds the host's own slot. Passing s straight on would read another variable
    // wherever the two numberings differ.
    const gauge::Binding& b = g_.bindings[s];
    return b.to == gauge::Binding::To::host ? outer_.read_number(b.slot) : 0.0;
  }
  std::string_view read_string(script::Slot) override { return {}; }
  void write_number(script::Slot s, double v) override {
    const gauge::Binding& b = g_.bindings[s];
    // Writes to a binding that doesn't lead to the host are dropped, as their reads give zero.
    if (b.to == gauge::Binding::To::host) outer_.write_number(b.slot, v);
  }
  void write_string(script::Slot, std::string_view) override {}
  void send_event(script::Slot, double, bool) override {}

 private:
  const gauge::Gauge& g_;
  script::ScriptHost& outer_;
};

}  // namespace

int main() {
  Host host;
  const gauge::LoadResult loaded = gauge::load_gauge(kDial, host, nullptr);
  // A gauge that loads but reports errors stops the run too. The check has to come before
  // loaded.gauge is dereferenced below.
  if (!loaded.loaded() || loaded.errors() > 0) {
    for (const gauge::Finding& f : loaded.findings)
      std::fprintf(stderr, "%s\n", gauge::describe(f).c_str());
    return 1;
  }
  script::NullSink sink;
  std::vector<std::unique_ptr<gauge::GaugeInstance>> gauges;
  // All fifty instances are built from the one loaded gauge and share the host, so one set_all
  // feeds them all.
  for (int i = 0; i < kGauges; ++i)
    gauges.push_back(std::make_unique<gauge::GaugeInstance>(loaded.gauge, host, sink));

  // The peer: every program and string of each gauge, once a cycle.
  const gauge::Gauge& g = *loaded.gauge;
  BareHost bare_host(g, host);
  script::Stack stack;
  // One set of registers for each program of each gauge, reached as registers[k][p]; sized here,
  // ahead of the measured cycles.
  std::vector<std::vector<script::Registers>> registers(
      kGauges, std::vector<script::Registers>(g.programs.size()));
  std::vector<std::vector<script::GaugeStringInstance>> strings(kGauges);
  for (auto& per_gauge : strings)
    for (const script::GaugeString& s : g.strings) per_gauge.emplace_back(s);

  // Never set back between trials, so the instances see time go only forward, by 1/18 s a cycle or
  // about 11 s a trial.
  double now = 0.0;
  auto ours = [&] {
    for (int n = 0; n < kCyclesPerTrial; ++n) {
      host.set_all(1234.5 + n);
      now += 1.0 / 18.0;
      for (auto& gi : gauges) {
        gi->update(now);
        g_sink += static_cast<double>(gi->draw_list().items.size());
      }
    }
  };
  auto bare = [&] {
    for (int n = 0; n < kCyclesPerTrial; ++n) {
      // The same run of values as in ours, 1234.5 to 1433.5, so both sides compute on equal
      // inputs.
      host.set_all(1234.5 + n);
      for (int k = 0; k < kGauges; ++k) {
        stack.clear();
        for (std::size_t p = 0; p < g.programs.size(); ++p)
          g_sink += script::run(g.programs[p], bare_host, stack, registers[k][p], sink).number;
        for (script::GaugeStringInstance& s : strings[k])
          g_sink += static_cast<double>(s.evaluate(bare_host, sink).size());
      }
    }
  };

  // One unmeasured round of each, so that buffers that grow on first use do so before allocations
  // are counted.
  ours();
  bare();
  // The order of the arguments decides the result: the first is best.ours, the second peers[0].
  const Best<1> best = best_of(kTrials, ours, bare);
  const double best_ours = best.ours, best_bare = best.peers[0];
  const long allocations = best.allocations;
  const double cycles = static_cast<double>(kCyclesPerTrial);
  // A trial's seconds over its 200 cycles, in microseconds: 0.02 s would print as 100 us, for all
  // fifty gauges together.
  std::printf("XML gauge cycle, %d gauges: %.2f us per cycle, their scripts alone %.2f us\n",
              kGauges, best_ours / cycles * 1e6, best_bare / cycles * 1e6);
  std::printf("ratio (gauges / their scripts alone): %.3f\n", best_ours / best_bare);
  std::printf("heap allocations per cycle: %.2f (goal 0; %ld in %d cycles)\n",
              static_cast<double>(allocations) / (cycles * kTrials), allocations,
              kCyclesPerTrial * kTrials);
  return g_sink == -1.0 ? 1 : 0;
}
