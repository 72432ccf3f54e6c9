// The panel commands of panelbench that run the panel:
//   panelbench panel list|check ...            the panel room's, with XML gauges
//                                               loaded by the XML gauge runtime
//   panelbench panel render AIRCRAFT_DIR -o DIR [--panel DIR] [--gauges DIR]
//       [--section NAME] [--frames N] [--var NAME=VALUE]... [--token ID=VALUE]...
//       [--click SECTION@X,Y]...               one PNG per window, DIR/<section>.png
#include "bench/panel_commands.h"

#include <cstring>
#include <iostream>
#include <set>

#include "bench/host_window.h"
#include "bench/panel_host.h"
#include "bench/preview.h"

namespace bench::panelrun {
namespace {

namespace xg = xmlgauge::gauge;

// One loader per check, bound against a host of its own: a gauge's scripts
// are compiled as the panel would compile them, and each XML file is reported
// once however many lines place it.
struct Checker {
  explicit Checker(Host& host) : sim(host), env(sim) {}
  scripts::SimValues sim;
  scripts::ScriptEnvironment env;
  std::map<fs::path, std::unique_ptr<XmlModule>> files;
  std::set<std::string> seen;
};

struct RenderOptions {
  panels::PanelOptions panel;
  fs::path output;
  std::optional<std::string> section;
  GaugeState state;
};

bool render_arguments(int argc, char** argv, RenderOptions& o, std::string& why) {
  if (argc < 4) return false;
  o.panel = panels::PanelOptions{.aircraft = fs::absolute(argv[3]), .panel = {}, .gauges = {}};
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    bool ok = true;
    if (a == "-o")
      o.output = fs::absolute(v);
    else if (a == "--panel")
      o.panel.panel = v;
    else if (a == "--gauges")
      o.panel.gauges = fs::absolute(v);
    else if (a == "--section")
      o.section = v;
    else if (a == "--frames")
      ok = parse_state_word("frames=" + v, o.state, why);
    else if (a == "--var")
      ok = parse_state_word("L:" + v, o.state, why);
    else if (a == "--token")
      ok = parse_state_word("T:" + v, o.state, why);
    else if (a == "--click")
      ok = parse_state_word("click=" + v, o.state, why) && !o.state.clicks.back().gauge.empty();
    else
      return false;
    if (!ok) {
      if (why.empty()) why = "--click takes SECTION@X,Y";
      std::cerr << "panelbench: " << why << "\n";
      return false;
    }
  }
  return !o.output.empty();
}

int render_command(int argc, char** argv) {
  RenderOptions o;
  std::string why;
  if (!render_arguments(argc, argv, o, why)) return panels::panel_usage();
  HostWindow window;
  Host host;
  PanelHost panel(host);
  std::string error;
  if (!panel.load(o.panel, std::cout, error)) {
    std::cerr << "panelbench: " << error << "\n";
    return 2;
  }
  PanelWindow* only = nullptr;
  if (o.section && !(only = panel.window(*o.section))) {
    std::cerr << "panelbench: the panel has no window [" << *o.section << "]\n";
    return 2;
  }
  for (const GaugeState::Token& t : o.state.tokens) {
    if (t.integer)
      host.set_token_int(t.id, static_cast<int32>(t.value));
    else
      host.set_token(t.id, t.value);
  }
  for (const auto& [name, value] : o.state.named) host.set_named(name, value);
  // Clicks come after the first frame, as a designer's would.
  const int frames = std::max(1, o.state.frames);
  host.frame();
  for (const GaugeState::Click& c : o.state.clicks) {
    PanelWindow* w = panel.window(c.gauge);
    if (!w) {
      std::cerr << "panelbench: the panel has no window [" << c.gauge << "]\n";
      return 2;
    }
    const std::optional<std::string> took = panel.click(*w, c.x, c.y);
    std::cout << "click [" << w->cfg->section << "] " << c.x << "," << c.y << ": "
              << (took ? *took : std::string("no gauge takes it")) << "\n";
  }
  for (int i = 1; i < frames; ++i) host.frame();
  // What each XML gauge's scripts remarked while they ran (a division by 0),
  // at lines and columns of its file.
  for (const PanelGauge& g : panel.gauges()) {
    if (!g.remarks || g.remarks->count == 0) continue;
    std::cout << g.name << ": " << g.remarks->count << " remarks of its scripts while running"
              << (g.remarks->count > g.remarks->first.size() ? ", the first:\n" : ":\n");
    for (const std::string& r : g.remarks->first) std::cout << "  " << r << "\n";
  }
  std::error_code ec;
  fs::create_directories(o.output, ec);
  int failed = 0;
  for (const PanelWindow& w : panel.windows()) {
    if (only && &w != only) continue;
    std::vector<std::string> notes;
    const Picture pic = panel.render(w, notes);
    for (const std::string& n : notes) std::cout << n << "\n";
    const fs::path file = o.output / (w.cfg->section + ".png");
    if (pic.width == 0 || !write_png(file.string(), pic)) {
      std::cout << "[" << w.cfg->section << "]: not written\n";
      ++failed;
      continue;
    }
    std::cout << "[" << w.cfg->section << "]" << (w.open ? "" : " (closed)") << ": " << pic.width
              << "x" << pic.height << " written to " << file.string() << "\n";
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

panels::XmlChecker xml_checker(Host& host) {
  auto checker = std::make_shared<Checker>(host);
  return [checker](const panels::XmlGaugeText& text, const panels::ModuleFile& module,
                   const panels::GaugeLine& line, std::vector<panels::Finding>& findings) {
    if (!checker->seen.insert(text.shown).second) return;
    auto finding = [&](panels::Severity s, std::string t) {
      findings.push_back(
          panels::Finding{.file = {}, .line = line.line, .severity = s, .text = std::move(t)});
    };
    std::unique_ptr<XmlModule>& files = checker->files[module.path];
    if (!files) {
      files = std::make_unique<XmlModule>();
      std::string why;
      if (module.kind != panels::ModuleKind::Cabinet) {
        files->files.open_folder(module.path);
      } else if (!files->files.open_cabinet(module.path, why)) {
        finding(panels::Severity::Error, "cabinet " + module.shown + " cannot be opened: " + why);
        return;
      }
    }
    const xg::LoadResult r = xg::load_gauge(*text.bytes, checker->env, &files->bitmaps);
    // A gauge that does not load is not drawn at all; a script that does not
    // compile gives 0 and an image that is missing is not drawn, while the
    // rest of the gauge runs.
    for (const xg::Finding& f : r.findings) {
      const bool fatal = !r.loaded() && f.severity == xg::Finding::Severity::error;
      const panels::Severity s = fatal ? panels::Severity::Error : panels::Severity::Warning;
      finding(s, text.shown + ":" + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
                     ": " + (fatal ? "the gauge does not load: " : "") + f.message);
    }
    if (!r.loaded() && r.errors() == 0)
      finding(panels::Severity::Error,
              text.shown + ": the gauge does not load: it is no XML gauge");
  };
}

int panel_command(int argc, char** argv) {
  if (argc < 4) return panels::panel_usage();
  if (std::strcmp(argv[2], "render") == 0) return render_command(argc, argv);
  const bool list = std::strcmp(argv[2], "list") == 0;
  if (!list && std::strcmp(argv[2], "check") != 0) return panels::panel_usage();
  panels::PanelOptions options;
  bool json = false;
  if (!panels::panel_arguments(argc, argv, options, json)) return panels::panel_usage();
  HostWindow window;
  Host host;
  const panels::GaugeLister lister = panels::host_lister(host);
  return list ? panels::panel_list(options, json, lister, std::cout, std::cerr)
              : panels::panel_check(options, lister, std::cout, std::cerr, xml_checker(host));
}

}  // namespace bench::panelrun
