// Benchmark: one full frame of every gauge a cockpit module lists (gauge
// callbacks with the update and draw messages, the refresh of every embedded
// token record, every element callback with its text buffer) against its
// floor, measured in the same run: the same frame with every callback empty
// but the same host calls made (the same token reads and key events, replayed
// through the same services). The ratio is what the gauges' own work adds
// over what the host spends on any gauge set with these callbacks; the goal
// is at most 1.2, with no heap allocation in a frame. A second peer, the bare
// host work (the walk and the token refresh) with the same calls and no
// callback called, shows what the host's dispatch to the callbacks costs.
//
// The tokens move from frame to frame, as in flight: a gauge that kept the
// text of an unchanged value would shine on tokens that stand still and
// still pay for every new value in a real flight.
#define ALLOC_COUNT_DEFINE
#include "alloc_count.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/host.h"
#include "platform/play_sound.h"
#include "cockpit/shared/gauge.h"

namespace {

using Clock = std::chrono::steady_clock;
using frame::ElementHeader;
using frame::TokenVar;
constexpr int kFramesPerTrial = 200;
constexpr int kTrials = 9;
// The flight's token states, taken in turn frame after frame.
constexpr int kPhases = 32;

// The value of a token at a phase of the flight: mid-scale, each token its
// own and none 0, moving by a step that changes every reading's shown digits
// from one frame to the next. The fuel stays in a cruise, outside every
// low-fuel window, so no voice warning plays (a played wave is the system
// player's cost, once in 19 updates at most).
double flight_value(uint32_t id, int phase) {
  if (id == 0x182) return 5000 - 1.37 * phase;
  return 0.5 + static_cast<double>(id % 97) + 1.37 * phase;
}

// What the frame asked of the host, in order, so the peer can ask the same.
struct HostCall {
  TokenVar* var;  // a token read, or null for an event
  uint32_t event, value;
};
std::vector<HostCall>* g_record = nullptr;
frame::PanelServices* g_host = nullptr;  // the stand-in host's own table
double g_sink = 0;
unsigned g_events = 0;

void HOSTCALL read_token(TokenVar* var) {
  if (g_record) g_record->push_back({var, 0, 0});
  g_host->read_token_var(var);
}
// Events go into a counter: the stand-in host's trace of them would
// allocate, and the simulator queues them without a trace.
int32_t HOSTCALL key_event(uint32_t event, uint32_t value) {
  if (g_record) g_record->push_back({nullptr, event, value});
  g_events += event ^ value;
  return 0;
}
int32_t HOSTCALL toggle_window(uint32_t ident) {
  g_events += ident;
  return 0;
}

// The embedded token records of an element, which the host refreshes before
// it calls the element's callbacks, through its own function: the table the
// module holds is the way in for the gauges' own reads.
void refresh(ElementHeader* e, const frame::PanelServices& s) {
  auto one = [&](TokenVar& v) {
    if (v.id != 0) s.read_token_var(&v);
  };
  switch (e->kind) {
    case frame::KindNeedle: one(reinterpret_cast<frame::Needle*>(e)->var); break;
    case frame::KindTextString:
      for (TokenVar& v : reinterpret_cast<frame::TextString*>(e)->var) one(v);
      break;
    case frame::KindSlider: {
      auto* x = reinterpret_cast<frame::Slider*>(e);
      one(x->var_x);
      one(x->var_y);
      break;
    }
    case frame::KindIcon: one(reinterpret_cast<frame::Icon*>(e)->var); break;
    case frame::KindMovingImage: {
      auto* x = reinterpret_cast<frame::MovingImage*>(e);
      one(x->var_x);
      one(x->var_y);
      break;
    }
    case frame::KindSprite: {
      auto* x = reinterpret_cast<frame::Sprite*>(e);
      one(x->var_x);
      one(x->var_y);
      one(x->var_angle);
      break;
    }
    default: break;
  }
}

// A callback that does nothing: the host's cost of calling one, for the
// second peer. Out of line and reached through a pointer, as a module's is.
double HOSTCALL empty_callback(ElementHeader*) { return 0.0; }
void HOSTCALL empty_gauge_callback(frame::GaugeHeader*, frame::int32, frame::uint32) {}
frame::ElementCallback volatile g_empty = empty_callback;

double call(frame::ElementCallback cb, ElementHeader* e, bool empty) {
  if (!cb) return 0.0;
  return empty ? g_empty(e) : cb(e);
}

void callbacks(ElementHeader* e, bool empty = false) {
  switch (e->kind) {
    case frame::KindNeedle:
      g_sink += call(reinterpret_cast<frame::Needle*>(e)->callback, e, empty);
      break;
    case frame::KindTextString:
      g_sink += call(reinterpret_cast<frame::TextString*>(e)->callback, e, empty);
      break;
    case frame::KindSlider: {
      auto* x = reinterpret_cast<frame::Slider*>(e);
      g_sink += call(x->callback_x, e, empty) + call(x->callback_y, e, empty);
      break;
    }
    case frame::KindIcon: g_sink += call(reinterpret_cast<frame::Icon*>(e)->callback, e, empty); break;
    case frame::KindMovingImage: {
      auto* x = reinterpret_cast<frame::MovingImage*>(e);
      g_sink += call(x->callback_x, e, empty) + call(x->callback_y, e, empty);
      break;
    }
    case frame::KindSprite: {
      auto* x = reinterpret_cast<frame::Sprite*>(e);
      g_sink += call(x->callback_x, e, empty) + call(x->callback_y, e, empty) +
                call(x->callback_angle, e, empty);
      break;
    }
    default: break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool per_gauge = argc > 1 && std::string(argv[1]) == "--gauges";
  bench::Host host;
  if (!host.load_in_process(COCKPIT_BENCH_MODULE, &Linkage.head, &ImportTable)) return 1;
  // Every token a gauge may read, until the frames have shown which they do.
  std::vector<uint32_t> every_token;
  for (uint32_t id = 1; id < 0x400; ++id) every_token.push_back(id);
  auto fly = [&](const std::vector<uint32_t>& ids, int phase) {
    for (uint32_t id : ids) host.set_token(id, flight_value(id, phase));
  };
  fly(every_token, 0);
  // The simulator keeps no record of played waves; the stand-in host does.
  platform::share_play_log(false);

  g_host = host.services();
  frame::PanelServices services = *host.services();
  services.read_token_var = read_token;
  services.trigger_key_event = key_event;
  services.toggle_panel_window = toggle_window;
  ImportTable.services = &services;

  std::vector<frame::GaugeHeader*> gauges;
  for (frame::GaugeHeader** g = Linkage.gauges; *g; ++g) gauges.push_back(*g);
  // Text buffers as the host hands them over: the stated length and the end.
  std::vector<std::vector<char>> buffers;
  for (frame::GaugeHeader* g : gauges)
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr)
      if (e->kind == frame::KindTextString) {
        auto* t = reinterpret_cast<frame::TextString*>(e);
        buffers.emplace_back(t->length + 1, '\0');
        t->text = buffers.back().data();
      }

  // The host's own part of a gauge's frame: the walk along the chain and the
  // refresh of the embedded token records, with no callback called.
  auto host_work = [&](frame::GaugeHeader* g) {
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr)
      refresh(e, *g_host);
  };
  // The whole frame: the same, with the gauge's callbacks. Their own host
  // calls are recorded while `g_record` is set, around a frame of its own:
  // the timed frames carry nothing of the recorder, which the peers lack.
  auto frame_of = [&](frame::GaugeHeader* g) {
    Linkage.gauges[0] = g;  // the host names the gauge it works on
    if (g->callback) g->callback(g, frame::PreUpdate, 0);
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr) {
      refresh(e, *g_host);
      callbacks(e);
    }
    if (g->callback) {
      g->callback(g, frame::PostUpdate, 0);
      g->callback(g, frame::PreDraw, 0);
      g->callback(g, frame::PostDraw, 0);
    }
  };
  // The same frame with every callback empty: what the host spends calling
  // them, without anything the gauges do in them.
  auto empty_frame_of = [&](frame::GaugeHeader* g) {
    Linkage.gauges[0] = g;
    frame::GaugeCallback volatile gauge_callback = empty_gauge_callback;
    if (g->callback) gauge_callback(g, frame::PreUpdate, 0);
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr) {
      refresh(e, *g_host);
      callbacks(e, true);
    }
    if (g->callback) {
      gauge_callback(g, frame::PostUpdate, 0);
      gauge_callback(g, frame::PreDraw, 0);
      gauge_callback(g, frame::PostDraw, 0);
    }
  };
  auto replay = [&](const std::vector<HostCall>& calls) {
    for (const HostCall& c : calls) {
      if (c.var)
        services.read_token_var(c.var);
      else
        services.trigger_key_event(c.event, c.value);
    }
  };

  for (int warm = 0; warm < 2 * kPhases; ++warm) {
    fly(every_token, warm % kPhases);
    for (frame::GaugeHeader* g : gauges) frame_of(g);
  }
  // The calls of each gauge at each phase of the flight: what a gauge asks
  // may change with the values it sees.
  std::vector<std::vector<std::vector<HostCall>>> calls(
      kPhases, std::vector<std::vector<HostCall>>(gauges.size()));
  size_t reads = 0, events = 0;
  for (int phase = 0; phase < kPhases; ++phase) {
    fly(every_token, phase);
    for (size_t i = 0; i < gauges.size(); ++i) {
      calls[phase][i].reserve(1 << 12);
      g_record = &calls[phase][i];
      frame_of(gauges[i]);
      g_record = nullptr;
      for (const HostCall& c : calls[phase][i]) (c.var ? reads : events) += 1;
    }
  }
  // The tokens each gauge reads, its elements' own and those it asks for:
  // the ones a phase of the flight moves.
  std::vector<std::vector<uint32_t>> tokens_of(gauges.size());
  for (size_t i = 0; i < gauges.size(); ++i) {
    std::vector<uint32_t>& ids = tokens_of[i];
    for (ElementHeader* e = gauges[i]->element_list[0]; e;
         e = e->next_list ? e->next_list[0] : nullptr)
      for (int t = 0; t < 3; ++t)
        if (TokenVar* v = bench::token_of(e, t); v && v->id != 0) ids.push_back(v->id);
    for (const auto& phase : calls)
      for (const HostCall& c : phase[i])
        if (c.var) ids.push_back(c.var->id);
  }
  auto moving = [&](size_t first, size_t last) {
    std::vector<uint32_t> ids;
    for (size_t i = first; i < last; ++i)
      ids.insert(ids.end(), tokens_of[i].begin(), tokens_of[i].end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  };

  struct Trial {
    double seconds = 0;
    long allocations = 0;
  };
  // Frames of the gauges first..last, each after the tokens have moved on;
  // only the frames are timed.
  auto frames = [&](size_t first, size_t last, const std::vector<uint32_t>& ids, auto&& one) {
    Trial t;
    for (int n = 0; n < kFramesPerTrial; ++n) {
      const int phase = n % kPhases;
      fly(ids, phase);
      const long before = allocation_count();
      const Clock::time_point t0 = Clock::now();
      for (size_t i = first; i < last; ++i) one(i, phase);
      const Clock::time_point t1 = Clock::now();
      t.allocations += allocation_count() - before;
      t.seconds += std::chrono::duration<double>(t1 - t0).count();
    }
    return t;
  };
  auto ours = [&](size_t i, int) { frame_of(gauges[i]); };
  auto bare = [&](size_t i, int phase) {
    host_work(gauges[i]);
    replay(calls[phase][i]);
  };
  auto called = [&](size_t i, int phase) {
    empty_frame_of(gauges[i]);
    replay(calls[phase][i]);
  };
  auto nothing = [](size_t, int) {};
  struct Times {
    // Each the fastest trial, less the clock's own cost in it (`clock`).
    double ours = 1e30, bare = 1e30, called = 1e30, clock = 1e30;
    long allocations = 0;
  };
  auto measure = [&](size_t first, size_t last) {
    const std::vector<uint32_t> ids = moving(first, last);
    Times t;
    frames(first, last, ids, ours);
    frames(first, last, ids, bare);
    frames(first, last, ids, called);
    for (int trial = 0; trial < kTrials; ++trial) {
      const Trial o = frames(first, last, ids, ours);
      t.ours = std::min(t.ours, o.seconds);
      t.allocations += o.allocations;
      t.bare = std::min(t.bare, frames(first, last, ids, bare).seconds);
      t.called = std::min(t.called, frames(first, last, ids, called).seconds);
      t.clock = std::min(t.clock, frames(first, last, ids, nothing).seconds);
    }
    t.ours -= t.clock;
    t.bare -= t.clock;
    t.called -= t.clock;
    return t;
  };

  platform::clear_played_waves();
  const Times all = measure(0, gauges.size());
  const size_t played = platform::played_waves().size();
  const double frames_run = kFramesPerTrial;
  const double per_frame = 1e6 / frames_run;
  std::printf(
      "%s: one frame of all %zu gauges, the tokens moving (%zu of them, %d states in "
      "turn): %.2f us; ratio to its floor (every callback empty, the same %.1f token "
      "reads and %.1f events made): %.3f (goal <= 1.2; the floor %.2f us)\n",
      COCKPIT_BENCH_MODULE, gauges.size(), moving(0, gauges.size()).size(), kPhases,
      all.ours * per_frame, static_cast<double>(reads) / kPhases,
      static_cast<double>(events) / kPhases, all.ours / all.called, all.called * per_frame);
  std::printf(
      "the host's own work of that frame (element walk, token refresh) with the same "
      "calls, no callback called: %.2f us; ratio (frame / that): %.3f; the clock's own "
      "cost, taken off each: %.3f us a frame\n",
      all.bare * per_frame, all.ours / all.bare, all.clock * per_frame);
  std::printf("heap allocations per frame: %.2f (goal 0; %ld in %d frames); waves played: %zu\n",
              static_cast<double>(all.allocations) / (frames_run * kTrials), all.allocations,
              kFramesPerTrial * kTrials, played);
  // --gauges: where the time goes, gauge by gauge.
  for (size_t i = 0; per_gauge && i < gauges.size(); ++i) {
    const Times t = measure(i, i + 1);
    size_t made = 0;
    for (const auto& phase : calls) made += phase[i].size();
    std::printf(
        "  %-20s %8.3f us  floor %8.3f us  ratio %6.2f  bare %8.3f us  ratio %6.2f"
        "  (%.1f calls)\n",
        gauges[i]->name, t.ours * per_frame, t.called * per_frame, t.ours / t.called,
        t.bare * per_frame, t.ours / t.bare, static_cast<double>(made) / kPhases);
  }
  ImportTable.services = host.services();
  host.unload(COCKPIT_BENCH_MODULE);
  return g_sink == -1.0 && g_events == 1 ? 1 : 0;
}
