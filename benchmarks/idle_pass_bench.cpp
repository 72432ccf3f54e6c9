// Benchmark: one PreUpdate of the "Sound" gauge over 1000 idle entries
// against a bare loop making the same host calls (each entry's control
// variable, the percentage flag, the global command variable, the two state
// variables and the pause token), measured in the same run; and the heap
// allocations of a pass. Prints both; the goal is under 1.2 and zero.
#define ALLOC_COUNT_DEFINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/host.h"
#include "engine_state.h"
#include "frame/module.h"
#include "platform/files.h"
#include "sound_gauge.h"
#include "timing.h"

FRAME_DECLARE_MODULE_RECORDS(2)

namespace {

constexpr int kEntries = 1000;
constexpr int kPassesPerTrial = 200;
constexpr int kTrials = 9;

double g_tick = 0;
double g_sink = 0;

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string dir = fs::absolute("idle_pass_bench_work").string();
  fs::create_directories(dir);
  std::string ini = "[Config]\nMaxSounds=" + std::to_string(kEntries) + "\n[Sounds]\n";
  for (int i = 0; i < kEntries; ++i)
    ini += "Sound" + std::to_string(i) + "=w" + std::to_string(i) + ".wav,-100\n";
  if (!platform::replace_file(dir + "/idle.ini", ini)) {
    std::fprintf(stderr, "cannot write %s/idle.ini\n", dir.c_str());
    return 1;
  }

  bench::Host host;
  if (!host.load_in_process("panelaudio", &Linkage.head, &ImportTable)) return 1;
  panelaudio::SoundGaugeState& st = panelaudio::state();
  st.module_dir = dir;
  st.module_path = dir + "/panelaudio.gau";
  bench::Placement* p = host.place("panelaudio", "Sound", "", "idle.ini");
  if (!p) return 1;
  for (int i = 0; i < 20; ++i) {
    host.set_token(604, ++g_tick);
    host.frame();
  }
  if (st.audio != panelaudio::AudioState::Ready || st.max_sounds != kEntries) {
    std::fprintf(stderr, "engine not ready (%d entries)\n", st.max_sounds);
    return 1;
  }
  frame::GaugeHeader* gauge = p->header;
  frame::PanelServices* s = host.services();

  // The bare loop: the same host calls with the ids the engine resolved.
  std::vector<frame::NamedVarId> ids;
  for (int i = 0; i <= kEntries; ++i) ids.push_back(st.table[i].control.id);
  const frame::NamedVarId old_volume = st.old_volume_control.id;
  const frame::NamedVarId paused = st.sim_paused.id;
  const frame::NamedVarId sound_on = st.sound_is_on.id;
  static frame::TokenVar token = {604, 0, 0, {0.0}, {0.0}};

  auto ours = [&] {
    for (int n = 0; n < kPassesPerTrial; ++n) {
      host.set_token(604, ++g_tick);
      panelaudio::sound_callback(gauge, frame::PreUpdate, 0);
    }
  };
  auto bare = [&] {
    for (int n = 0; n < kPassesPerTrial; ++n) {
      host.set_token(604, ++g_tick);
      double acc = s->get_named_var(old_volume);
      for (frame::NamedVarId id : ids) acc += s->get_named_var(id);
      s->set_named_var(paused, 0.0);
      s->set_named_var(sound_on, 1.0);
      s->read_token_var(&token);
      g_sink += acc + token.value.d;
    }
  };

  // Diagnostic: the same calls reading each id from its table entry, as the
  // pass does; the gap to the bare loop is the cost of the entry layout.
  auto walk = [&] {
    for (int n = 0; n < kPassesPerTrial; ++n) {
      host.set_token(604, ++g_tick);
      double acc = s->get_named_var(old_volume);
      for (int i = 0; i <= kEntries; ++i)
        acc += s->get_named_var(st.table[i].control.id) + st.table[i].error;
      s->set_named_var(paused, 0.0);
      s->set_named_var(sound_on, 1.0);
      s->read_token_var(&token);
      g_sink += acc + token.value.d;
    }
  };

  ours();
  bare();
  walk();
  const Best<2> best = best_of(kTrials, ours, bare, walk);
  const double best_ours = best.ours, best_bare = best.peers[0], best_walk = best.peers[1];
  const long allocations = best.allocations;
  const double passes = static_cast<double>(kPassesPerTrial);
  const double per_entry_ours = best_ours / passes / kEntries * 1e9;
  const double per_entry_bare = best_bare / passes / kEntries * 1e9;
  std::printf("idle PreUpdate, %d entries: %.2f ns per entry, bare host calls %.2f ns per entry\n",
              kEntries, per_entry_ours, per_entry_bare);
  std::printf("ratio (ours / bare host calls): %.3f (goal < 1.2)\n", best_ours / best_bare);
  std::printf(
      "(diagnostic: the bare calls reading ids from the table entries: %.2f ns per entry)\n",
      best_walk / passes / kEntries * 1e9);
  std::printf("heap allocations per pass: %.2f (goal 0; %ld in %d passes)\n",
              static_cast<double>(allocations) / (passes * kTrials), allocations,
              kPassesPerTrial * kTrials);
  host.unload("panelaudio");
  return g_sink == -1.0 ? 1 : 0;
}
