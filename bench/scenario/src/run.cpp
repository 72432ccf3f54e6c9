/*
 * Runs one scenario file against a host of its own, once or as a soak when cycles is above 0, and
 * turns the outcome into a PASS or FAIL line and an exit code of 0 or 1.
 */
#include "bench/run.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "bench/boxes.h"
#include "bench/host.h"
#include "bench/host_window.h"

namespace bench {

// Deletes everything already in dir, so it must be a folder given over to scenarios. Relative
// paths resolve inside it afterwards.
bool enter_workdir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  std::filesystem::current_path(dir, ec);
  return !ec;
}

int run_scenario(const std::string& path, const std::string& name, const ScenarioOptions& options,
                 long cycles) {
  start_box_closer();
  HostWindow window;
  Host host;
  host.set_trace([&](const std::string& line) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "[%5llu] ", static_cast<unsigned long long>(host.frames_run()));
    std::cout << frame << line << "\n";
  });
  Scenario s(host, std::cout, options);
  const bool ok = cycles > 0 ? s.soak_file(path, cycles) : s.run_file(path);
  std::cout << (ok ? "PASS " : "FAIL ") << name << "\n";
  std::cout.flush();
  return ok ? 0 : 1;
}

}  // namespace bench
