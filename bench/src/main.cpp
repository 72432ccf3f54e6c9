// panelbench: the stand-in host on the command line.
//   panelbench run SCENARIO [--modules DIR] [--module NAME=PATH] [--workdir DIR]
//                           [--set KEY=VALUE] [--quiet]
//   panelbench check MODULE
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/boxes.h"
#include "bench/check.h"
#include "bench/run.h"
#include "bench/scenario.h"
#include "host_window.h"

namespace {

// Returns the exit code for a bad command line, so callers can end with `return usage()`.
int usage() {
  std::fprintf(stderr,
               "usage: panelbench run SCENARIO [--modules DIR] [--module NAME=PATH] "
               "[--workdir DIR] [--set KEY=VALUE] [--quiet]\n"
               "       panelbench check MODULE\n");
  return 2;
}

std::string absolute(const std::string& p) {
  return std::filesystem::absolute(std::filesystem::path(p)).string();
}

// Reads the options into ScenarioOptions, then enters the working folder and runs the scenario.
// When --module or --set repeats a key, the last value wins.
int run(int argc, char** argv) {
  if (argc < 3) return usage();
  // Made absolute before the working folder is entered, because a relative path would afterwards
  // resolve against the new folder.
  std::string scenario = absolute(argv[2]);
  bench::ScenarioOptions options;
  std::string workdir;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own index on, so the value is not read again as an option. It exits
    // directly because a return here would leave only the lambda.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--modules") {
      options.modules_dir = absolute(value());
    } else if (a == "--module") {
      std::string kv = value();
      // Splits at the first '=', so later ones stay in the value: A=b=c gives key A and value b=c.
      size_t eq = kv.find('=');
      if (eq == std::string::npos) return usage();
      options.module_paths[kv.substr(0, eq)] = absolute(kv.substr(eq + 1));
    } else if (a == "--workdir") {
      workdir = value();
    } else if (a == "--set") {
      std::string kv = value();
      size_t eq = kv.find('=');
      if (eq == std::string::npos) return usage();
      options.settings[kv.substr(0, eq)] = kv.substr(eq + 1);
    } else if (a == "--quiet") {
      options.echo_commands = false;
    } else {
      return usage();
    }
  }
  // Waits until all options are read, so module paths resolve against the starting folder wherever
  // --workdir stands on the line.
  if (!workdir.empty() && !bench::enter_workdir(workdir)) {
    std::fprintf(stderr, "panelbench: cannot use %s as working folder\n", workdir.c_str());
    return 2;
  }
  return bench::run_scenario(scenario, argv[2], options);
}

// The exit code tells the outcomes apart: 0 for no findings, 1 for findings, 2 when the module
// could not be checked or the usage was wrong.
int check(int argc, char** argv) {
  if (argc != 3) return usage();
  std::vector<bench::Finding> findings;
  std::string error;
  int gauges = 0;
  // Never referred to again, but it exists before the module is checked and lasts until this
  // function returns.
  bench::HostWindow window;
  if (!bench::check_module(argv[2], findings, error, gauges)) {
    std::printf("cannot check: %s\n", error.c_str());
    return 2;
  }
  for (const bench::Finding& f : findings) std::printf("%s\n", bench::describe(f).c_str());
  if (findings.empty())
    std::printf("%s: %d gauges, no findings\n", argv[2], gauges);
  else
    std::printf("%s: %zu findings\n", argv[2], findings.size());
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  // Started ahead of the dispatch, so it covers both run and check.
  bench::start_box_closer();
  if (std::strcmp(argv[1], "run") == 0) return run(argc, argv);
  if (std::strcmp(argv[1], "check") == 0) return check(argc, argv);
  return usage();
}
