// Scenario words for the HUD switches, whose power switch changes panel
// windows in a stated order:
//   toggles clear              forget the panel-window toggles seen so far
//   expect toggles W W ...     the windows the modules toggled since then are
//                              exactly these, in this order; "expect toggles"
//                              alone: none
#include <string>

#include "bench/scenario.h"

namespace bench {
namespace {

std::string listing(const std::vector<uint32>& toggles) {
  std::string s;
  for (uint32 t : toggles) s += (s.empty() ? "" : " ") + std::to_string(t);
  return s.empty() ? "no toggles" : s;
}

ScenarioExtension hud{
    {{"toggles",
      [](Scenario& s, const Line& line) {
        if (line.words.size() != 2 || line.words[1] != "clear")
          Scenario::fail("usage: toggles clear");
        s.host().clear_panel_toggles();
      }}},
    {{"toggles", [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
        const std::vector<uint32>& toggles = s.host().panel_toggles();
        seen = listing(toggles);
        if (toggles.size() != w.size() - 1) return false;
        for (size_t i = 1; i < w.size(); ++i)
          if (toggles[i - 1] != Scenario::unsigned_number(w[i])) return false;
        return true;
      }}}};

}  // namespace
}  // namespace bench
