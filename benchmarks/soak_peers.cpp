// bench_soak_peers (Windows): growth per cycle of our soaks against peers
// measured in the same run, to tell what is ours from what is the system's
// or the runtime's.
// - Reloading a module file: valuestore.gau against a file that holds only
//   the C++ runtime, once with the release every module does at unload and
//   once without it.
// - Aircraft changes with sound: the panelaudio_changes soak against a bare
//   program making the same DirectSound calls (both devices with their
//   cooperative level, primary buffer and format, two static buffers filled,
//   played once and looping, released) without our module.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "bench/boxes.h"
#include "bench/host.h"
#include "bench/host_window.h"
#include "bench/run.h"
#include "bench/scenario.h"
#include "bench/soak.h"

namespace {

constexpr long kCycles = 1000;

template <typename Cycle>
bench::SoakResult soak(const char* name, const bench::Host& host, Cycle cycle) {
  std::vector<bench::SoakSample> samples;
  const bool ok = bench::run_soak(host, kCycles, samples, [&](long c) {
    if (cycle()) return true;
    std::printf("%s: cycle %ld failed\n", name, c + 1);
    return false;
  });
  if (!ok) std::exit(1);
  return bench::summarize(name, kCycles, std::move(samples));
}

bool reload(const char* path) {
  HMODULE m = LoadLibraryA(path);
  if (!m) return false;
  FreeLibrary(m);
  return true;
}

void fill_tone(IDirectSoundBuffer* b, DWORD bytes) {
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  if (b->Lock(0, bytes, &p1, &n1, &p2, &n2, 0) != DS_OK) return;
  auto* s = static_cast<short*>(p1);
  for (DWORD i = 0; i < n1 / 2; ++i) s[i] = static_cast<short>(8000 * std::sin(i * 0.125));
  b->Unlock(p1, n1, p2, n2);
}

// The calls panelaudio makes in one aircraft change with two sounds.
bool directsound_cycle(HWND window) {
  WAVEFORMATEX primary_format = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  WAVEFORMATEX wave = {WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  const GUID* ids[] = {&DSDEVID_DefaultPlayback, &DSDEVID_DefaultVoicePlayback};
  IDirectSound* devices[2] = {};
  for (int d = 0; d < 2; ++d) {
    if (DirectSoundCreate(ids[d], &devices[d], nullptr) != DS_OK) return false;
    devices[d]->SetCooperativeLevel(window, DSSCL_PRIORITY);
    DSBUFFERDESC pd = {sizeof pd, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr, {}};
    IDirectSoundBuffer* primary = nullptr;
    if (devices[d]->CreateSoundBuffer(&pd, &primary, nullptr) != DS_OK) return false;
    primary->SetFormat(&primary_format);
    DSCAPS caps = {};
    caps.dwSize = sizeof caps;
    devices[d]->GetCaps(&caps);
    primary->Release();
  }
  IDirectSoundBuffer* buffers[2] = {};
  const DWORD bytes[2] = {30870, 13230};  // 700 ms and 300 ms
  for (int i = 0; i < 2; ++i) {
    DSBUFFERDESC bd = {sizeof bd,
                       DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY | DSBCAPS_LOCSOFTWARE,
                       bytes[i], 0, &wave, {}};
    if (devices[0]->CreateSoundBuffer(&bd, &buffers[i], nullptr) != DS_OK) return false;
    fill_tone(buffers[i], bytes[i]);
    buffers[i]->SetVolume(i ? -600 : 0);
    buffers[i]->SetPan(0);
    buffers[i]->SetCurrentPosition(0);
    buffers[i]->Play(0, 0, i ? DSBPLAY_LOOPING : 0);
  }
  for (int pass = 0; pass < 4; ++pass)
    for (IDirectSoundBuffer* b : buffers) {
      DWORD status = 0;
      b->GetStatus(&status);
    }
  for (IDirectSoundBuffer* b : buffers) {
    b->Stop();
    b->Release();
  }
  for (IDirectSound* d : devices) d->Release();
  return true;
}

void compare(const bench::SoakResult& ours, const bench::SoakResult& peer) {
  bench::print_soak(std::cout, ours);
  bench::print_soak(std::cout, peer);
  const bench::Measure shown[] = {bench::Measure::Private, bench::Measure::Heap,
                                  bench::Measure::Handles, bench::Measure::ThreadSlots};
  std::printf("ours less peer, a cycle:");
  for (bench::Measure m : shown)
    std::printf(" %s %+.1f", bench::measure_word(m), ours.growth_of(m) - peer.growth_of(m));
  std::printf("\n\n");
}

}  // namespace

int main() {
  bench::start_box_closer();
  bench::HostWindow window;
  bench::Host host;

  const std::string ours = std::string(SOAK_MODULES) + "/valuestore.gau";
  const std::string runtime = std::string(SOAK_PEERS) + "/soak_peer_released.dll";
  const std::string bare = std::string(SOAK_PEERS) + "/soak_peer_bare.dll";
  compare(soak("reload valuestore.gau", host, [&] { return reload(ours.c_str()); }),
          soak("reload of the runtime alone, released at unload", host,
               [&] { return reload(runtime.c_str()); }));

  // The scenario in-process, quiet, in a working folder of its own.
  const std::filesystem::path work = std::filesystem::absolute("soak-peers-work");
  bench::enter_workdir(work.string());
  std::ostringstream trace;
  bench::ScenarioOptions options;
  options.modules_dir = SOAK_MODULES;
  options.echo_commands = false;
  bench::Scenario s(host, trace, options);
  if (!s.run_file(std::string(SOAK_SCENARIOS) + "/panelaudio_changes.pbs") || !s.last_soak()) {
    std::cout << trace.str();
    return 1;
  }
  const HWND hwnd = static_cast<HWND>(window.handle());
  compare(*s.last_soak(), soak("the same DirectSound calls without our module", host,
                               [&] { return directsound_cycle(hwnd); }));

  // Last, since what it leaves behind stays in the process.
  bench::print_soak(std::cout, soak("reload of the runtime alone, as it comes (not released)", host,
                                    [&] { return reload(bare.c_str()); }));
  return 0;
}
