// Benchmark: one full frame of every gauge a cockpit module lists (gauge
// callbacks with the update and draw messages, the refresh of every embedded
// token record, every element callback with its text buffer) against the
// bare host calls that frame makes (the same token reads and key events,
// replayed through the same services), measured in the same run; and the
// heap allocations of a frame. Prints both; the goal is at most 1.2 and zero.
#define ALLOC_COUNT_DEFINE
#include "alloc_count.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/host.h"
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

double call(frame::ElementCallback cb, ElementHeader* e) { return cb ? cb(e) : 0.0; }

void callbacks(ElementHeader* e) {
  switch (e->kind) {
    case frame::KindNeedle: g_sink += call(reinterpret_cast<frame::Needle*>(e)->callback, e); break;
    case frame::KindTextString: g_sink += call(reinterpret_cast<frame::TextString*>(e)->callback, e); break;
    case frame::KindSlider: {
      auto* x = reinterpret_cast<frame::Slider*>(e);
      g_sink += call(x->callback_x, e) + call(x->callback_y, e);
      break;
    }
    case frame::KindIcon: g_sink += call(reinterpret_cast<frame::Icon*>(e)->callback, e); break;
    case frame::KindMovingImage: {
      auto* x = reinterpret_cast<frame::MovingImage*>(e);
      g_sink += call(x->callback_x, e) + call(x->callback_y, e);
      break;
    }
    case frame::KindSprite: {
      auto* x = reinterpret_cast<frame::Sprite*>(e);
      g_sink += call(x->callback_x, e) + call(x->callback_y, e) + call(x->callback_angle, e);
      break;
    }
    default: break;
  }
}

}  // namespace

int main() {
  bench::Host host;
  if (!host.load_in_process(COCKPIT_BENCH_MODULE, &Linkage.head, &ImportTable)) return 1;
  // Mid-scale values for every token a gauge may read: each differs, none is 0.
  for (uint32_t id = 1; id < 0x400; ++id) host.set_token(id, 0.5 + static_cast<double>(id % 97));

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

  auto frame_of_all = [&] {
    for (frame::GaugeHeader* g : gauges) {
      Linkage.gauges[0] = g;  // the host names the gauge it works on
      if (g->callback) g->callback(g, frame::PreUpdate, 0);
      for (ElementHeader* e = g->element_list[0]; e; e = e->next_list ? e->next_list[0] : nullptr) {
        refresh(e, services);
        callbacks(e);
      }
      if (g->callback) {
        g->callback(g, frame::PostUpdate, 0);
        g->callback(g, frame::PreDraw, 0);
        g->callback(g, frame::PostDraw, 0);
      }
    }
  };
  auto ours = [&] {
    for (int n = 0; n < kFramesPerTrial; ++n) frame_of_all();
  };

  std::vector<HostCall> calls;
  calls.reserve(1 << 16);
  for (int warm = 0; warm < 20; ++warm) frame_of_all();
  g_record = &calls;
  frame_of_all();
  g_record = nullptr;
  size_t reads = 0;
  for (const HostCall& c : calls) reads += c.var != nullptr;
  auto bare = [&] {
    for (int n = 0; n < kFramesPerTrial; ++n)
      for (const HostCall& c : calls) {
        if (c.var)
          services.read_token_var(c.var);
        else
          services.trigger_key_event(c.event, c.value);
      }
  };

  ours();
  bare();
  double best_ours = 1e30, best_bare = 1e30;
  long allocations = 0;
  for (int t = 0; t < kTrials; ++t) {
    const long before = allocation_count();
    Clock::time_point t0 = Clock::now();
    ours();
    best_ours = std::min(best_ours, std::chrono::duration<double>(Clock::now() - t0).count());
    allocations += allocation_count() - before;
    t0 = Clock::now();
    bare();
    best_bare = std::min(best_bare, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  const double frames = kFramesPerTrial;
  std::printf("%s: one frame of all %zu gauges: %.2f us; its bare host calls (%zu token reads, %zu "
              "events): %.2f us\n",
              COCKPIT_BENCH_MODULE, gauges.size(), best_ours / frames * 1e6, reads, calls.size() - reads,
              best_bare / frames * 1e6);
  std::printf("ratio (frame / bare host calls): %.3f (goal <= 1.2)\n", best_ours / best_bare);
  std::printf("heap allocations per frame: %.2f (goal 0; %ld in %d frames)\n",
              static_cast<double>(allocations) / (frames * kTrials), allocations,
              kFramesPerTrial * kTrials);
  ImportTable.services = host.services();
  host.unload(COCKPIT_BENCH_MODULE);
  return g_sink == -1.0 && g_events == 1 ? 1 : 0;
}
