// Benchmark: one full frame of every gauge a cockpit module lists (gauge
// callbacks with the update and draw messages, the refresh of every embedded
// token record, every element callback with its text buffer) against the
// bare host calls that frame makes (the same token reads and key events,
// replayed through the same services, with the host's own walk and token
// refresh), measured in the same run; and the heap allocations of a frame.
// Prints both; the goal is at most 1.2 and zero. A second ratio sets the frame
// against the host calling empty callbacks that make the same host calls:
// what the gauges' own work costs over the host's dispatch to them.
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
// it calls the element's callbacks.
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
  // Mid-scale values for every token a gauge may read: each differs, none is 0.
  for (uint32_t id = 1; id < 0x400; ++id) host.set_token(id, 0.5 + static_cast<double>(id % 97));
  // A cruise: fuel outside every low-fuel window, so no voice warning plays
  // (a played wave is the system player's cost, once in 19 updates at most).
  host.set_token(0x182, 5000);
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
      refresh(e, services);
  };
  // The whole frame: the same, with the gauge's callbacks, whose own host
  // calls are recorded while `g_record` is set.
  std::vector<HostCall>* record = nullptr;
  auto frame_of = [&](frame::GaugeHeader* g) {
    Linkage.gauges[0] = g;  // the host names the gauge it works on
    g_record = record;
    if (g->callback) g->callback(g, frame::PreUpdate, 0);
    g_record = nullptr;
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr) {
      refresh(e, services);
      g_record = record;
      callbacks(e);
      g_record = nullptr;
    }
    g_record = record;
    if (g->callback) {
      g->callback(g, frame::PostUpdate, 0);
      g->callback(g, frame::PreDraw, 0);
      g->callback(g, frame::PostDraw, 0);
    }
    g_record = nullptr;
  };
  // The same frame with every callback empty: what the host spends calling
  // them, without anything the gauges do in them.
  auto empty_frame_of = [&](frame::GaugeHeader* g) {
    Linkage.gauges[0] = g;
    frame::GaugeCallback volatile gauge_callback = empty_gauge_callback;
    if (g->callback) gauge_callback(g, frame::PreUpdate, 0);
    for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr) {
      refresh(e, services);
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

  for (int warm = 0; warm < 20; ++warm)
    for (frame::GaugeHeader* g : gauges) frame_of(g);
  std::vector<std::vector<HostCall>> calls(gauges.size());
  size_t reads = 0, events = 0;
  for (size_t i = 0; i < gauges.size(); ++i) {
    calls[i].reserve(1 << 12);
    record = &calls[i];
    frame_of(gauges[i]);
    record = nullptr;
    for (const HostCall& c : calls[i]) (c.var ? reads : events) += 1;
  }
  auto ours = [&](size_t first, size_t last) {
    for (int n = 0; n < kFramesPerTrial; ++n)
      for (size_t i = first; i < last; ++i) frame_of(gauges[i]);
  };
  auto bare = [&](size_t first, size_t last) {
    for (int n = 0; n < kFramesPerTrial; ++n)
      for (size_t i = first; i < last; ++i) {
        host_work(gauges[i]);
        replay(calls[i]);
      }
  };
  auto called = [&](size_t first, size_t last) {
    for (int n = 0; n < kFramesPerTrial; ++n)
      for (size_t i = first; i < last; ++i) {
        empty_frame_of(gauges[i]);
        replay(calls[i]);
      }
  };
  struct Times {
    double ours = 1e30, bare = 1e30, called = 1e30;
    long allocations = 0;
  };
  auto measure = [&](size_t first, size_t last) {
    Times t;
    ours(first, last);
    bare(first, last);
    for (int trial = 0; trial < kTrials; ++trial) {
      const long before = allocation_count();
      Clock::time_point t0 = Clock::now();
      ours(first, last);
      t.ours = std::min(t.ours, std::chrono::duration<double>(Clock::now() - t0).count());
      t.allocations += allocation_count() - before;
      t0 = Clock::now();
      bare(first, last);
      t.bare = std::min(t.bare, std::chrono::duration<double>(Clock::now() - t0).count());
      t0 = Clock::now();
      called(first, last);
      t.called = std::min(t.called, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return t;
  };

  const Times all = measure(0, gauges.size());
  const double frames = kFramesPerTrial;
  std::printf("%s: one frame of all %zu gauges: %.2f us; the host's own work of that frame "
              "(element walk, token refresh) with the %zu token reads and %zu events the gauges "
              "make: %.2f us\n",
              COCKPIT_BENCH_MODULE, gauges.size(), all.ours / frames * 1e6, reads, events,
              all.bare / frames * 1e6);
  std::printf("ratio (frame / bare host work and calls): %.3f (goal <= 1.2)\n", all.ours / all.bare);
  std::printf("the same frame with every callback empty but the same host calls made: %.2f us; "
              "ratio (frame / that): %.3f, what the gauges' own work adds\n",
              all.called / frames * 1e6, all.ours / all.called);
  std::printf("heap allocations per frame: %.2f (goal 0; %ld in %d frames)\n",
              static_cast<double>(all.allocations) / (frames * kTrials), all.allocations,
              kFramesPerTrial * kTrials);
  // --gauges: where the time goes, gauge by gauge.
  for (size_t i = 0; per_gauge && i < gauges.size(); ++i) {
    const Times t = measure(i, i + 1);
    std::printf("  %-20s %8.3f us  bare %8.3f us  ratio %6.2f  empty callbacks %8.3f us  ratio %6.2f"
                "  (%zu calls)\n",
                gauges[i]->name, t.ours / frames * 1e6, t.bare / frames * 1e6, t.ours / t.bare,
                t.called / frames * 1e6, t.ours / t.called, calls[i].size());
  }
  ImportTable.services = host.services();
  host.unload(COCKPIT_BENCH_MODULE);
  return g_sink == -1.0 && g_events == 1 ? 1 : 0;
}
