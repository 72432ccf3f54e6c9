// Benchmark (Windows): reading a 1000-entry sound configuration with the
// engine's own reader against per-key reads through the system's profile
// functions with the full path, in the same run. Two figures: the key reads
// alone, and the whole configuration load (with its host registrations)
// against the profile reads plus the same host calls. Goal: at least 10.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/host.h"
#include "common/profile.h"
#include "engine_state.h"
#include "frame/module.h"
#include "platform/files.h"
#include "sound_config.h"

FRAME_DECLARE_MODULE_RECORDS(2)

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 1000;
constexpr int kTrials = 5;
// Lookup results are summed here and the sum feeds main's exit code, so the compiler cannot
// discard reads whose results are otherwise unused.
std::size_t g_sink = 0;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

const char* const kSharedKeys[] = {"VolumeVarIn", "PanVarIn",    "VolumeVarOut", "PanVarOut",
                                   "VolumePlayed", "PanPlayed", "LoopPlayed",   "LoopOut"};

// Pads to at least two digits: 7 gives Sound07, 42 gives Sound42 and 999 gives Sound999. The file
// text and both readers build their names here, so the names always match.
std::string key(const char* prefix, int i) {
  return prefix + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

// Every key the configuration load asks for, through the profile functions.
void profile_reads(const std::string& path, frame::PanelServices* s, bool host_calls) {
  const char* file = path.c_str();
  char buf[300];
  // Size 5 holds four characters and the terminator, so "1000" just fits. Raising kEntries to
  // 10000 would read back as 1000.
  GetPrivateProfileStringA("Config", "MaxSounds", "10", buf, 5, file);
  const int max_sounds = std::atoi(buf);
  g_sink += static_cast<std::size_t>(GetPrivateProfileIntA("Config", "ErrorFlag", -1, file));
  for (const char* k : kSharedKeys) {
    g_sink += GetPrivateProfileStringA("Config", k, "", buf, 130, file);
    // A missing or empty key registers its own name instead. The test file sets only VolumeVarIn
    // of these eight, so that one registers my_volume_in and PanVarIn registers PanVarIn.
    if (host_calls) s->register_named_var(buf[0] ? buf : k);
  }
  // Runs from the last index to the first, 999 down to 0 here; a count of zero or less skips the
  // loop.
  for (int n = max_sounds - 1; n >= 0; --n) {
    g_sink += GetPrivateProfileStringA("Sounds", key("Sound", n).c_str(), "", buf, 128, file);
    g_sink += GetPrivateProfileStringA("LVars", key("Lvar", n).c_str(), "", buf, 128, file);
    if (host_calls) {
      // The second read has overwritten buf, so the host gets the LVars name, not the sound line.
      s->register_named_var(buf);
      g_sink += static_cast<std::size_t>(s->find_named_var(buf));
    }
  }
  g_sink += GetPrivateProfileStringA("Config", "GlobalCommands", "", buf, 128, file);
  if (host_calls) s->register_named_var(buf[0] ? buf : "NBXGlobals");
}

// The same keys through our reader: one load of the file, then lookups.
void our_reads(const std::string& path) {
  // The load happens inside the timed function, so each trial pays for reading the file as well as
  // for the lookups.
  const common::ProfileText ini = common::ProfileText::load(path);
  const int max_sounds = std::atoi(ini.get_string("Config", "MaxSounds", "10", 5).c_str());
  // A negative flag becomes a very large size_t; unsigned addition wraps, so the sum stays well
  // defined.
  g_sink += static_cast<std::size_t>(ini.get_int("Config", "ErrorFlag", -1));
  for (const char* k : kSharedKeys) g_sink += ini.get_string("Config", k, "", 130).size();
  for (int n = max_sounds - 1; n >= 0; --n) {
    g_sink += ini.get_string("Sounds", key("Sound", n), "", 128).size();
    g_sink += ini.get_string("LVars", key("Lvar", n), "", 128).size();
  }
  g_sink += ini.get_string("Config", "GlobalCommands", "", 128).size();
}

// Keeps the fastest of kTrials runs, since interruptions by other work can only lengthen a run.
template <typename F>
double best_of(F f) {
  double best = 1e30;
  for (int t = 0; t < kTrials; ++t) {
    Clock::time_point t0 = Clock::now();
    f();
    best = std::min(best, seconds_since(t0));
  }
  return best;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  // The path must be absolute, because the profile functions look for a bare file name in the
  // Windows folder.
  const std::string dir = fs::absolute("config_read_bench_work").string();
  fs::create_directories(dir);
  const std::string path = dir + "\\sounds.ini";
  std::string ini = "[Config]\nMaxSounds=" + std::to_string(kEntries) +
                    "\nErrorFlag=-5\nVolumeVarIn=my_volume_in\nGlobalCommands=my_globals\n[Sounds]\n";
  for (int i = 0; i < kEntries; ++i) ini += key("Sound", i) + "=waves\\engine_" + std::to_string(i) + ".wav,-250\n";
  ini += "[LVars]\n";
  for (int i = 0; i < kEntries; ++i) ini += key("Lvar", i) + "=my_sound_control_" + std::to_string(i) + "\n";
  if (!platform::replace_file(path, ini)) return 1;

  bench::Host host;
  if (!host.load_in_process("panelaudio", &Linkage.head, &ImportTable)) return 1;
  frame::PanelServices* s = host.services();
  panelaudio::SoundGaugeState& st = panelaudio::state();

  // Warm both paths (the system keeps a cache of profile files).
  profile_reads(path, s, false);
  our_reads(path);

  const double reads_theirs = best_of([&] { profile_reads(path, s, false); });
  const double reads_ours = best_of([&] { our_reads(path); });
  const double load_theirs = best_of([&] { profile_reads(path, s, true); });
  const double load_ours = best_of([&] {
    // The release is inside the timed lambda, so its cost counts on our side of the ratio.
    panelaudio::release_configuration(st);
    // The flag and the path are set again in each trial, after the release and before the load,
    // which takes no path argument.
    st.chosen = true;
    panelaudio::copy_cut(st.config_path, path);
    panelaudio::load_configuration(st, s, nullptr);
  });
  // A load that stopped short would look fast, so no figures are printed unless all entries were
  // counted.
  if (st.max_sounds != kEntries) {
    std::fprintf(stderr, "configuration read %d entries\n", st.max_sounds);
    return 1;
  }
  // The 11 are the eight shared keys plus MaxSounds, ErrorFlag and GlobalCommands, giving 2011
  // keys with two per entry.
  std::printf("reading %d entries (%d keys): ours %.3f ms, per-key profile functions %.3f ms\n",
              kEntries, 2 * kEntries + 11, reads_ours * 1e3, reads_theirs * 1e3);
  std::printf("ratio (profile functions / ours), key reads: %.1f (goal >= 10)\n",
              reads_theirs / reads_ours);
  std::printf("whole configuration load: ours %.3f ms, profile functions with the same host calls "
              "%.3f ms, ratio %.1f\n",
              load_ours * 1e3, load_theirs * 1e3, load_theirs / load_ours);
  host.unload("panelaudio");
  return g_sink == 1 ? 1 : 0;
}
