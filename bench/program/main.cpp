// panelbench: the stand-in host on the command line.
//   panelbench run SCENARIO [--modules DIR] [--module NAME=PATH] [--workdir DIR]
//                           [--set KEY=VALUE] [--quiet]
//   panelbench soak SCENARIO --cycles N [the options of run]
//   panelbench check MODULE
//   panelbench render MODULE GAUGE -o FILE.png [--token ID=VALUE]... [--var NAME=VALUE]...
//                     [--frames N] [--click [GAUGE@]X,Y]... [--scale K] [--params TEXT]
//                     [--workdir DIR]
//   panelbench previews MODULES_DIR STATES_DIR OUT_DIR [--workdir DIR]
//   panelbench calc SCRIPT [--var 'L:name=VALUE']... [--var 'A:NAME, unit=VALUE']...
//   panelbench panel list|check AIRCRAFT_DIR [--panel DIR] [--gauges DIR] [--json]
//   panelbench panel render AIRCRAFT_DIR -o DIR [--section NAME] [--frames N] [--var ...]
//                     [--token ...] [--click SECTION@X,Y]...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/boxes.h"
#include "bench/check.h"
#include "bench/host_window.h"
#include "bench/panel_commands.h"
#include "bench/panel_host.h"
#include "bench/preview.h"
#include "bench/run.h"
#include "bench/scenario.h"
#include "bench/script_calc.h"
#include "platform/play_sound.h"

namespace {

// Prints the whole command syntax to stderr and hands back 2, so a caller can end with "return
// usage()". In this program 2 means the command could not be carried out as asked, while 1 is left
// for a job that ran and found something wrong.
int usage() {
  std::fprintf(stderr,
               "usage: panelbench run SCENARIO [--modules DIR] [--module NAME=PATH] "
               "[--workdir DIR] [--set KEY=VALUE] [--quiet]\n"
               "       panelbench soak SCENARIO --cycles N [the options of run]\n"
               "       panelbench check MODULE\n"
               "       panelbench render MODULE GAUGE -o FILE.png [--token ID=VALUE]... "
               "[--var NAME=VALUE]... [--frames N] [--click [GAUGE@]X,Y]... [--scale K] [--params TEXT] "
               "[--workdir DIR]\n"
               "       panelbench previews MODULES_DIR STATES_DIR OUT_DIR [--workdir DIR]\n"
               "       panelbench calc SCRIPT [--var 'L:name=VALUE']... "
               "[--var 'A:NAME, unit=VALUE']...\n"
               "       panelbench panel list|check AIRCRAFT_DIR [--panel DIR] [--gauges DIR] "
               "[--json]\n"
               "       panelbench panel render AIRCRAFT_DIR -o DIR [--section NAME] [--frames N] "
               "[--var NAME=VALUE]... [--token ID=VALUE]... [--click SECTION@X,Y]...\n");
  return 2;
}

// Resolves against the folder that is current at the moment of the call. Callers therefore use it
// before enter_workdir, which changes that folder: "a/b.txt" given from /home/x stays
// /home/x/a/b.txt afterwards.
std::string absolute(const std::string& p) {
  return std::filesystem::absolute(std::filesystem::path(p)).string();
}

// Serves both "run" and "soak". The options are gathered first and the working folder is entered
// only after the loop, so relative paths mean the caller's folder wherever --workdir stands among
// the options.
int run(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string scenario = absolute(argv[2]);
  bench::ScenarioOptions options;
  std::string workdir;
  // Zero means one ordinary run to run_scenario. Only soak can raise it, because --cycles under
  // "run" falls through the chain below to usage().
  long cycles = 0;
  const bool soak = std::strcmp(argv[1], "soak") == 0;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the current option and moves i onto it, so the loop does not read it
    // again as an option. It returns a string and so cannot pass an exit code up through run().
    // That is why a missing value ends the process here.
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
      // The split is at the first '=', so the value may hold more of them: "A=x=y" gives the name
      // A and the path x=y. A repeated name replaces the earlier entry.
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
    } else if (a == "--cycles" && soak) {
      // atol gives 0 for a word that is no number, so "--cycles abc" is refused by the same test
      // as "--cycles 0".
      cycles = std::atol(value().c_str());
      if (cycles < 1) return usage();
    } else if (a == "--quiet") {
      options.echo_commands = false;
    } else {
      return usage();
    }
  }
  if (!workdir.empty() && !bench::enter_workdir(workdir)) {
    std::fprintf(stderr, "panelbench: cannot use %s as working folder\n", workdir.c_str());
    return 2;
  }
  // Catches a soak without --cycles, which would otherwise reach run_scenario with 0 and pass as a
  // plain run.
  if (soak && cycles < 1) return usage();
  // The absolute path opens the file, while the word as typed serves as the name shown in the
  // result line.
  return bench::run_scenario(scenario, argv[2], options, cycles);
}

// Exit codes: 0 for no findings, 1 for at least one, 2 when the module could not be checked at
// all. A script can so tell a bad module from one that was never examined.
int check(int argc, char** argv) {
  if (argc != 3) return usage();
  std::vector<bench::Finding> findings;
  std::string error;
  int gauges = 0;
  // Not used by name; it is a local so that the host window exists throughout the check and goes
  // away on return.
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

// Turns the options into one GaugeState, draws the gauge once from it and writes the picture. Exit
// code 2 stands for bad arguments or working folder, 1 for a gauge that was not drawn or a file
// that was not written.
int render(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string module = absolute(argv[2]), gauge = argv[3];
  std::string output, workdir, why;
  int scale = 1;
  bench::GaugeState state;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    // Each option of this command takes a value, so the words are read in pairs and an option left
    // alone at the end is an error.
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    bool ok = true;
    if (a == "-o") {
      output = absolute(v);
    } else if (a == "--token") {
      // The options are rewritten as state words, so that one parser handles them all: "--token
      // 604=1.5" becomes "T:604=1.5". When the parser refuses a word, its reason in `why` is
      // printed below.
      ok = bench::parse_state_word("T:" + v, state, why);
    } else if (a == "--var") {
      ok = bench::parse_state_word("L:" + v, state, why);
    } else if (a == "--frames") {
      ok = bench::parse_state_word("frames=" + v, state, why);
    } else if (a == "--click") {
      ok = bench::parse_state_word("click=" + v, state, why);
    } else if (a == "--params") {
      state.parameters = v;
    } else if (a == "--scale") {
      scale = std::atoi(v.c_str());
      // atoi gives 0 for text without a leading number, which the lower limit turns away. The
      // message is set in either case but shown only when ok is false.
      ok = scale >= 1 && scale <= 16;
      why = "--scale takes a whole number from 1 to 16";
    } else if (a == "--workdir") {
      workdir = v;
    } else {
      return usage();
    }
    if (!ok) {
      std::fprintf(stderr, "panelbench: %s\n", why.c_str());
      return 2;
    }
  }
  if (output.empty()) return usage();
  if (!workdir.empty() && !bench::enter_workdir(workdir)) {
    std::fprintf(stderr, "panelbench: cannot use %s as working folder\n", workdir.c_str());
    return 2;
  }
  bench::HostWindow window;
  bench::Rendering r;
  std::string error;
  const bool drawn = bench::draw_gauge(module, gauge, state, r, error);
  // Printed before the result is looked at, so the notes also appear for a gauge that could not be
  // drawn, where they may help to explain the error.
  for (const std::string& n : r.notes) std::printf("%s: %s\n", gauge.c_str(), n.c_str());
  if (!drawn) {
    std::printf("%s: not drawn: %s\n", gauge.c_str(), error.c_str());
    return 1;
  }
  if (!bench::write_png(output, bench::enlarge(r.picture, scale))) {
    std::printf("cannot write %s\n", output.c_str());
    return 1;
  }
  // r.picture keeps the size it was drawn at, so the size of the written file is worked out here:
  // 100x50 at scale 3 is reported as 300x150.
  std::printf("%s: %dx%d written to %s\n", gauge.c_str(), r.picture.width * scale,
              r.picture.height * scale, output.c_str());
  return 0;
}

int previews(int argc, char** argv) {
  // Three folders make argc 5, and the optional pair "--workdir DIR" makes it 7. With 6 one half
  // of the pair is missing.
  if (argc != 5 && argc != 7) return usage();
  // All three are resolved before enter_workdir below changes what a relative path means.
  const std::string modules = absolute(argv[2]), states = absolute(argv[3]), out = absolute(argv[4]);
  if (argc == 7) {
    if (std::strcmp(argv[5], "--workdir") != 0) return usage();
    if (!bench::enter_workdir(argv[6])) {
      std::fprintf(stderr, "panelbench: cannot use %s as working folder\n", argv[6]);
      return 2;
    }
  }
  bench::HostWindow window;
  const int failed = bench::draw_previews(modules, states, out);
  if (failed != 0) std::printf("%d gauges not drawn\n", failed < 0 ? 0 : failed);
  return failed == 0 ? 0 : 1;
}

// The script is the one word that is no option; --var may stand before it.
int calc(int argc, char** argv) {
  std::vector<std::string> vars;
  const char* script = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--var") == 0) {
      if (i + 1 >= argc) return usage();
      // Kept as typed; the text is first taken apart in bench::scripts::calc.
      vars.push_back(argv[++i]);
    } else if (!script) {
      script = argv[i];
    } else {
      return usage();
    }
  }
  if (!script) return usage();
  return bench::scripts::calc(script, vars, std::cout, std::cerr);
}

// Picks the command by its first word and passes the full argv on, so each command finds its own
// arguments from argv[2] onwards.
int command(int argc, char** argv) {
  if (argc < 2) return usage();
  // Started before any command runs, so that it is already at work when a module's code is first
  // called. main() stops it again, also when the return above came before this start.
  bench::start_box_closer();
  if (std::strcmp(argv[1], "run") == 0 || std::strcmp(argv[1], "soak") == 0)
    return run(argc, argv);
  if (std::strcmp(argv[1], "check") == 0) return check(argc, argv);
  if (std::strcmp(argv[1], "render") == 0) return render(argc, argv);
  if (std::strcmp(argv[1], "previews") == 0) return previews(argc, argv);
  if (std::strcmp(argv[1], "panel") == 0) return bench::panelrun::panel_command(argc, argv);
  if (std::strcmp(argv[1], "calc") == 0) return calc(argc, argv);
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  const int code = command(argc, argv);
  // The process ends with no thread but this one: a click's sound still
  // playing, or the box closer, ended at the process's end has made Wine
  // fail the whole run after its trace was complete.
  platform::stop_wave_files();
  bench::stop_box_closer();
  return code;
}
