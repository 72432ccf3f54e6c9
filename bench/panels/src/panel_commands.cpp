/*
 * Runs `panelbench panel list` and `panel check`: the arguments become PanelOptions, load_panel
 * fills a LoadedPanel, and the result goes out as text, JSON or findings. panel_command checks the
 * word, has panel_arguments read the rest, then builds one Host that the lister uses to ask module
 * files for their gauge names. The exit code is 0 on success, 1 when check finds errors, and 2 for
 * bad usage or a panel that cannot be loaded.
 */
#include "bench/panel_commands.h"

#include <cstring>
#include <iostream>

#include "bench/host.h"
#include "bench/host_window.h"

namespace panels {
namespace {

bool load(const PanelOptions& options, const GaugeLister& lister, LoadedPanel& panel,
          std::ostream& err, const XmlChecker& xml = {}) {
  std::string error;
  if (load_panel(options, lister, panel, error, xml)) return true;
  err << "panelbench: " << error << "\n";
  return false;
}

// Both XmlFolder and Cabinet read as xml here; only an empty kind reads as not found.
const char* kind_word(const std::optional<ModuleKind>& k) {
  return !k ? "not found" : *k == ModuleKind::Dll ? "dll" : "xml";
}

}  // namespace

// The returned function keeps a reference to `host`, so the host must outlive it. An empty list
// means the module loaded but names no gauges; nullopt means it did not load, with the reason in
// `why`.
GaugeLister host_lister(bench::Host& host) {
  return
      [&host](const fs::path& file, std::string& why) -> std::optional<std::vector<std::string>> {
        const std::string path = file.string();
        bench::Module* m = host.load(path, path);
        if (!m) {
          why = host.error();
          return std::nullopt;
        }
        // The names are copied out before the unload, since the headers they are read from belong
        // to the loaded module.
        std::vector<std::string> names;
        for (const frame::GaugeHeader* g : m->shipped)
          if (g && g->name) names.emplace_back(g->name);
        host.unload(path);
        return names;
      };
}

int panel_list(const PanelOptions& options, bool json, const GaugeLister& lister, std::ostream& out,
               std::ostream& err) {
  LoadedPanel p;
  if (!load(options, lister, p, err)) return 2;
  if (json) {
    out << panel_json(p);
    return 0;
  }
  for (std::size_t wi = 0; wi < p.panel.windows.size(); ++wi) {
    const Window& w = p.panel.windows[wi];
    out << "[" << to_utf8(w.section) << "]";
    if (w.title) out << " \"" << to_utf8(*w.title) << "\"";
    if (w.ident) out << " ident " << to_utf8(*w.ident);
    out << ": " << w.gauges.size() << " gauges\n";
    for (std::size_t gi = 0; gi < w.gauges.size(); ++gi) {
      const GaugeLine& g = w.gauges[gi];
      // `p.gauges` runs parallel to the windows and their gauge lines, so the same two indexes
      // must be used for both.
      const ResolvedGauge& r = p.gauges[wi][gi];
      out << "  " << g.index << " " << to_utf8(g.module) << "!" << to_utf8(g.gauge) << " at " << g.x
          << "," << g.y;
      if (g.width) out << " width " << *g.width;
      if (g.height) out << " height " << *g.height;
      out << ": " << (r.found ? *r.found + " (" + kind_word(r.kind) + ")" : kind_word(r.kind))
          << "\n";
    }
  }
  return 0;
}

int panel_check(const PanelOptions& options, const GaugeLister& lister, std::ostream& out,
                std::ostream& err, const XmlChecker& xml) {
  LoadedPanel p;
  if (!load(options, lister, p, err, xml)) return 2;
  int counts[3] = {};
  std::size_t gauges = 0;
  for (const Finding& f : p.findings) {
    out << to_utf8(describe(f)) << "\n";
    // The severity's integer value is the index: 0 counts errors, 1 warnings, 2 notes. Reordering
    // that enum would swap the totals printed below.
    ++counts[static_cast<int>(f.severity)];
  }
  for (const Window& w : p.panel.windows) gauges += w.gauges.size();
  out << p.cfg << ": " << p.panel.windows.size() << " windows, " << gauges << " gauges, "
      << counts[0] << " errors, " << counts[1] << " warnings, " << counts[2] << " notes\n";
  return p.errors() > 0 ? 1 : 0;
}

int panel_usage() {
  std::cerr << "usage: panelbench panel list AIRCRAFT_DIR [--panel DIR] [--gauges DIR] [--json]\n"
               "       panelbench panel check AIRCRAFT_DIR [--panel DIR] [--gauges DIR]\n"
               "       panelbench panel render AIRCRAFT_DIR -o DIR [--panel DIR] [--gauges DIR] "
               "[--section NAME] [--frames N] [--var NAME=VALUE]... [--token ID=VALUE]... "
               "[--click SECTION@X,Y]...\n";
  return 2;
}

// False for an unknown option, for --panel or --gauges without a value, and for --json with any
// word but list. A repeated option keeps its last value.
bool panel_arguments(int argc, char** argv, PanelOptions& options, bool& json) {
  if (argc < 4) return false;
  const bool list = std::strcmp(argv[2], "list") == 0;
  options = PanelOptions{.aircraft = fs::absolute(argv[3]), .panel = {}, .gauges = {}};
  json = false;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--json" && list) {
      json = true;
    } else if ((a == "--panel" || a == "--gauges") && i + 1 < argc) {
      // --panel is kept as typed, while the aircraft and gauges folders are made absolute against
      // the current directory.
      if (a == "--panel")
        options.panel = argv[++i];
      else
        options.gauges = fs::absolute(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

int panel_command(int argc, char** argv) {
  if (argc < 4) return panel_usage();
  const bool list = std::strcmp(argv[2], "list") == 0;
  if (!list && std::strcmp(argv[2], "check") != 0) return panel_usage();
  PanelOptions options;
  bool json = false;
  if (!panel_arguments(argc, argv, options, json)) return panel_usage();
  bench::HostWindow window;
  // Declared before the lister that refers to it, and only once the arguments have passed.
  bench::Host host;
  const GaugeLister lister = host_lister(host);
  return list ? panel_list(options, json, lister, std::cout, std::cerr)
              : panel_check(options, lister, std::cout, std::cerr);
}

}  // namespace panels
