// A stand-in simulator host of one version: panelbench's "run" with the
// version the sound engine detects (under Windows the version block of this
// executable; natively the environment variable it sets for itself), the
// version-9 host module loaded from beside the executable, and the client
// library found by name where the loader looks for it.
//   NAME run SCENARIO [--modules DIR] [--workdir DIR] [--without-global]
// Scenario words added here:
//   run-frames N             N frames of a running simulation (token 604 moves)
//   global load              loads the version-9 host module now
//   global set OFFSET VALUE [dword]   writes a byte (or 32 bits) of its Linkage
//   expect client loaded|unloaded     the client library is in the process
//   expect key-handlers N    key handlers registered with the host
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/host.h"
#include "bench/run.h"
#include "bench/scenario.h"
#include "platform/host_process.h"
#include "platform/library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

std::string g_host_dir;
void* g_global = nullptr;
double g_tick = 0;

std::string host_file(const char* name) {
  return (std::filesystem::path(g_host_dir) / name).string();
}

bool load_global() {
  if (g_global) return true;
  const std::string path = host_file("GLOBAL.DLL");
#if !defined(_WIN32)
  // The headless platform finds the host module by this variable.
  ::setenv("PANEL_GLOBAL_MODULE", path.c_str(), 1);
#endif
  g_global = platform::load_library(path);
  return g_global != nullptr;
}

bool client_loaded() {
#if defined(_WIN32)
  return GetModuleHandleA("SimConnect.dll") != nullptr;
#else
  void* h = ::dlopen("./SimConnect.dll", RTLD_NOW | RTLD_NOLOAD);
  if (h) ::dlclose(h);
  return h != nullptr;
#endif
}

void run_frames(bench::Scenario& s, const bench::Line& line) {
  if (line.words.size() != 2) bench::Scenario::fail("usage: run-frames N");
  for (long n = static_cast<long>(bench::Scenario::number(line.words[1])); n > 0; --n) {
    s.host().set_token(604, ++g_tick);
    s.host().frame();
  }
}

void global(bench::Scenario&, const bench::Line& line) {
  const auto& w = line.words;
  if (w.size() == 2 && w[1] == "load") {
    if (!load_global()) bench::Scenario::fail("cannot load " + host_file("GLOBAL.DLL"));
    return;
  }
  if (w.size() < 4 || w[1] != "set") bench::Scenario::fail("usage: global load | global set OFFSET VALUE [dword]");
  if (!g_global) bench::Scenario::fail("the host module is not loaded");
  auto* block = static_cast<unsigned char*>(platform::find_symbol(g_global, "Linkage"));
  if (!block) bench::Scenario::fail("the host module exports no Linkage");
  const uint32_t offset = bench::Scenario::unsigned_number(w[2]);
  const uint32_t value = bench::Scenario::unsigned_number(w[3]);
  if (offset + 4 > 0x1200) bench::Scenario::fail("offset beyond the Linkage block");
  if (w.size() > 4 && w[4] == "dword")
    std::memcpy(block + offset, &value, sizeof value);
  else
    block[offset] = static_cast<unsigned char>(value);
}

bool client_condition(bench::Scenario&, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 2 || (w[1] != "loaded" && w[1] != "unloaded"))
    bench::Scenario::fail("usage: expect client loaded|unloaded");
  const bool loaded = client_loaded();
  seen = loaded ? "loaded" : "unloaded";
  return loaded == (w[1] == "loaded");
}

bool handlers_condition(bench::Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 2) bench::Scenario::fail("usage: expect key-handlers N");
  seen = std::to_string(s.host().key_handler_count());
  return s.host().key_handler_count() == static_cast<size_t>(bench::Scenario::number(w[1]));
}

const bench::ScenarioExtension g_extension(
    {{"run-frames", run_frames}, {"global", global}},
    {{"client", client_condition}, {"key-handlers", handlers_condition}});

int usage() {
  std::fprintf(stderr,
               "usage: " HOST_NAME
               " run SCENARIO [--modules DIR] [--workdir DIR] [--without-global]\n");
  return 2;
}

std::string absolute(const std::string& p) { return std::filesystem::absolute(p).string(); }

}  // namespace

int main(int argc, char** argv) {
#if !defined(_WIN32)
  ::setenv("PANEL_HOST_FILE_VERSION", HOST_FILE_VERSION, 1);
#endif
  if (argc < 3 || std::strcmp(argv[1], "run") != 0) return usage();
  g_host_dir = std::filesystem::path(platform::executable_path()).parent_path().string();
  const std::string scenario = absolute(argv[2]);
  bench::ScenarioOptions options;
  std::string workdir;
  bool with_global = HOST_HAS_GLOBAL != 0;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--modules" && i + 1 < argc) options.modules_dir = absolute(argv[++i]);
    else if (a == "--workdir" && i + 1 < argc) workdir = argv[++i];
    else if (a == "--without-global") with_global = false;
    else return usage();
  }
  if (!workdir.empty() && !bench::enter_workdir(workdir)) {
    std::fprintf(stderr, HOST_NAME ": cannot use %s as working folder\n", workdir.c_str());
    return 2;
  }
#if !defined(_WIN32)
  // The headless loader finds a library named without a path in the working
  // folder, as Windows finds it beside the executable.
  std::error_code copy_ec;
  std::filesystem::copy_file(host_file("SimConnect.dll"), "SimConnect.dll",
                             std::filesystem::copy_options::overwrite_existing, copy_ec);
#endif
  if (with_global && !load_global()) {
    std::fprintf(stderr, HOST_NAME ": cannot load %s\n", host_file("GLOBAL.DLL").c_str());
    return 2;
  }
  return bench::run_scenario(scenario, argv[2], options);
}
