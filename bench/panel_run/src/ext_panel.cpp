// Scenario words for whole panels, run in the scenario's host so that the
// panel's gauges meet the modules and scripts the scenario placed:
//   panel AIRCRAFT_DIR [--panel DIR] [--gauges DIR]
//                              reads the panel and places every gauge of every
//                              window; the gauges folder is the scenario's
//                              modules folder unless --gauges names another
//   window SECTION open|close  opens or closes a window
//   click SECTION@X,Y          a click at window coordinates, on the topmost
//                              gauge there that has an area at that point
//   render-window SECTION FILE.png
//                              draws the window as it stands
// and the condition
//   window SECTION open|closed
#include <memory>
#include <sstream>

#include "bench/panel_host.h"
#include "bench/scenario.h"

namespace bench::panelrun {
namespace {

struct ScenarioPanel {
  // The panel lives in the scenario's extension state and detaches itself
  // from the host when the scenario ends.
  std::unique_ptr<PanelHost> panel;
};

ScenarioPanel& state(Scenario& s) {
  std::shared_ptr<void>& slot = s.extension_state["panel"];
  if (!slot) slot = std::make_shared<ScenarioPanel>();
  return *static_cast<ScenarioPanel*>(slot.get());
}

PanelHost& loaded(Scenario& s) {
  ScenarioPanel& st = state(s);
  if (!st.panel) Scenario::fail("no panel is loaded: use panel AIRCRAFT_DIR first");
  return *st.panel;
}

PanelWindow& window_of(Scenario& s, const std::string& section) {
  PanelWindow* w = loaded(s).window(section);
  if (!w) Scenario::fail("the panel has no window [" + section + "]");
  return *w;
}

void panel_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() < 2) Scenario::fail("usage: panel AIRCRAFT_DIR [--panel DIR] [--gauges DIR]");
  panels::PanelOptions o{.aircraft = fs::absolute(w[1]), .panel = {}, .gauges = {}};
  if (!s.options().modules_dir.empty()) o.gauges = fs::absolute(s.options().modules_dir);
  for (size_t i = 2; i < w.size(); ++i) {
    if (i + 1 >= w.size()) Scenario::fail("usage: panel AIRCRAFT_DIR [--panel DIR] [--gauges DIR]");
    if (w[i] == "--panel")
      o.panel = w[++i];
    else if (w[i] == "--gauges")
      o.gauges = fs::absolute(w[++i]);
    else
      Scenario::fail("panel: unknown option " + w[i]);
  }
  ScenarioPanel& st = state(s);
  st.panel.reset();
  auto panel = std::make_unique<PanelHost>(s.host());
  std::ostringstream report;
  std::string error;
  if (!panel->load(o, report, error)) Scenario::fail(error);
  // The gauges that do not load, one a line, then what was placed.
  std::istringstream lines(report.str());
  for (std::string l; std::getline(lines, l);) s.out() << "    " << l << "\n";
  size_t xml = 0;
  for (const PanelGauge& g : panel->gauges()) xml += g.xml != nullptr;
  s.out() << "    " << panel->windows().size() << " windows, " << panel->gauges().size() - xml
          << " DLL gauges, " << xml << " XML gauges placed\n";
  st.panel = std::move(panel);
}

void window_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3 || (w[2] != "open" && w[2] != "close"))
    Scenario::fail("usage: window SECTION open|close");
  loaded(s).set_open(window_of(s, w[1]), w[2] == "open");
}

void click_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  const size_t at = w.size() == 2 ? w[1].rfind('@') : std::string::npos;
  const size_t comma = at == std::string::npos ? at : w[1].find(',', at);
  if (comma == std::string::npos) Scenario::fail("usage: click SECTION@X,Y");
  const double x = Scenario::number(w[1].substr(at + 1, comma - at - 1));
  const double y = Scenario::number(w[1].substr(comma + 1));
  PanelWindow& win = window_of(s, w[1].substr(0, at));
  const std::optional<std::string> took = loaded(s).click(win, x, y);
  if (!took) Scenario::fail("the click at " + w[1] + " hits no area of a gauge of the window");
  s.out() << "    " << *took << "\n";
}

void render_window_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3) Scenario::fail("usage: render-window SECTION FILE.png");
  std::vector<std::string> notes;
  const Picture pic = loaded(s).render(window_of(s, w[1]), notes);
  for (const std::string& n : notes) s.out() << "    " << n << "\n";
  if (pic.width == 0 || !write_png(w[2], pic)) Scenario::fail("cannot write " + w[2]);
  s.out() << "    " << pic.width << "x" << pic.height << "\n";
}

bool window_condition(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 3 || (w[2] != "open" && w[2] != "closed"))
    Scenario::fail("usage: expect window SECTION open|closed");
  const bool open = window_of(s, w[1]).open;
  seen = open ? "open" : "closed";
  return open == (w[2] == "open");
}

const ScenarioExtension extension({{"panel", panel_word},
                                   {"window", window_word},
                                   {"click", click_word},
                                   {"render-window", render_window_word}},
                                  {{"window", window_condition}});

}  // namespace
}  // namespace bench::panelrun
