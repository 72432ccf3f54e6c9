// Scenario words for whole panels, run in the scenario's host so that the
// panel's gauges meet the modules and scripts the scenario placed:
//   panel AIRCRAFT_DIR [--panel DIR] [--gauges DIR]
//                              reads the panel and places every gauge of every
//                              window; the gauges folder is the scenario's
//                              modules folder unless --gauges names another
//   window SECTION open|close  opens or closes a window
//   click SECTION@X,Y [EVENT] [hold N]
//                              a mouse event at window coordinates (a left
//                              click, or EVENT: wheel-up, wheel-down or a
//                              mouse event's name such as RightSingle or
//                              Leave), on the topmost gauge there that has an
//                              area at that point; hold N keeps the button
//                              down for N frames
//   hover SECTION@X,Y          prints the cursor and tooltip there
//   type TEXT | type code N    keys typed, each character of TEXT in turn or
//                              the key of code N, for the open windows' key
//                              traps
//   units english|metric|N     the user's units setting (UNITS OF MEASURE)
//   render-window SECTION FILE.png
//                              draws the window as it stands
// and the conditions
//   window SECTION open|closed
//   hover SECTION@X,Y cursor|tooltip TEXT   what the mouse shows there
#include <memory>
#include <sstream>

#include "bench/panel_host.h"
#include "bench/scenario.h"

namespace bench::panelrun {
namespace {

namespace xg = xmlgauge::gauge;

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

struct WindowPoint {
  PanelWindow* window;
  double x, y;
};

WindowPoint window_point(Scenario& s, const std::string& word, const char* usage) {
  const size_t at = word.rfind('@');
  const size_t comma = at == std::string::npos ? at : word.find(',', at);
  if (comma == std::string::npos) Scenario::fail(usage);
  return {&window_of(s, word.substr(0, at)), Scenario::number(word.substr(at + 1, comma - at - 1)),
          Scenario::number(word.substr(comma + 1))};
}

// The wheel by the words a scenario writer types; every other event by the
// name scripts see in (M:Event).
std::optional<xg::MouseEvent> mouse_event_of(const std::string& word) {
  if (word == "wheel-up") return xg::MouseEvent::wheel_up;
  if (word == "wheel-down") return xg::MouseEvent::wheel_down;
  return xg::find_mouse_event(word);
}

void click_word(Scenario& s, const Line& line) {
  constexpr const char* kUsage = "usage: click SECTION@X,Y [wheel-up|wheel-down|EVENT] [hold N]";
  const auto& w = line.words;
  if (w.size() < 2) Scenario::fail(kUsage);
  const WindowPoint p = window_point(s, w[1], kUsage);
  xg::MouseEvent event = xg::MouseEvent::left_single;
  int hold = 0;
  for (size_t i = 2; i < w.size(); ++i) {
    if (w[i] == "hold" && i + 1 < w.size()) {
      hold = static_cast<int>(Scenario::number(w[++i]));
      if (hold < 1) Scenario::fail("click: hold takes a number of frames from 1");
    } else if (const auto e = mouse_event_of(w[i])) {
      event = *e;
    } else {
      Scenario::fail("click: unknown mouse event " + w[i] + " (" + kUsage + ")");
    }
  }
  const std::optional<std::string> took = loaded(s).click(*p.window, p.x, p.y, event, hold);
  if (!took) Scenario::fail("the click at " + w[1] + " hits no area of a gauge of the window");
  s.out() << "    " << *took << "\n";
}

void hover_word(Scenario& s, const Line& line) {
  constexpr const char* kUsage = "usage: hover SECTION@X,Y";
  if (line.words.size() != 2) Scenario::fail(kUsage);
  const WindowPoint p = window_point(s, line.words[1], kUsage);
  const auto seen = loaded(s).hover(*p.window, p.x, p.y);
  if (!seen) {
    s.out() << "    no cursor, no tooltip\n";
    return;
  }
  s.out() << "    " << seen->gauge << " cursor " << (seen->cursor.empty() ? "-" : seen->cursor)
          << " tooltip \"" << seen->tooltip << "\"\n";
}

void type_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  constexpr const char* kUsage = "usage: type TEXT | type code N";
  std::vector<int> codes;
  if (w.size() == 3 && w[1] == "code")
    codes.push_back(static_cast<int>(Scenario::number(w[2])));
  else if (w.size() == 2 && !w[1].empty())
    for (char c : w[1]) codes.push_back(static_cast<unsigned char>(c));
  else
    Scenario::fail(kUsage);
  for (int code : codes) {
    const std::vector<std::string> trapped = loaded(s).key(code);
    if (trapped.empty()) s.out() << "    key " << code << " not trapped\n";
    for (const std::string& g : trapped)
      s.out() << "    key " << code << " trapped by " << g << "\n";
  }
}

void units_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 2) Scenario::fail("usage: units english|metric|N");
  const double units = w[1] == "english" ? 0.0 : w[1] == "metric" ? 2.0 : Scenario::number(w[1]);
  loaded(s).sim().set_units_of_measure(units);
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

bool hover_condition(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  constexpr const char* kUsage = "usage: expect hover SECTION@X,Y cursor|tooltip TEXT";
  if (w.size() != 4 || (w[2] != "cursor" && w[2] != "tooltip")) Scenario::fail(kUsage);
  const WindowPoint p = window_point(s, w[1], kUsage);
  const auto shown = loaded(s).hover(*p.window, p.x, p.y);
  seen = !shown ? "" : w[2] == "cursor" ? shown->cursor : shown->tooltip;
  return seen == w[3];
}

const ScenarioExtension extension({{"panel", panel_word},
                                   {"window", window_word},
                                   {"click", click_word},
                                   {"hover", hover_word},
                                   {"type", type_word},
                                   {"units", units_word},
                                   {"render-window", render_window_word}},
                                  {{"window", window_condition}, {"hover", hover_condition}});

}  // namespace
}  // namespace bench::panelrun
