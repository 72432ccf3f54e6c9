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

// Toggles before this index were cleared; the host keeps the whole record.
size_t g_cleared = 0;

std::string listing(const std::vector<uint32>& toggles, size_t from) {
  std::string s;
  for (size_t i = from; i < toggles.size(); ++i)
    s += (s.empty() ? "" : " ") + std::to_string(toggles[i]);
  return s.empty() ? "no toggles" : s;
}

ScenarioExtension hud{
    {{"toggles",
      [](Scenario& s, const Line& line) {
        if (line.words.size() != 2 || line.words[1] != "clear")
          Scenario::fail("usage: toggles clear");
        g_cleared = s.host().panel_toggles().size();
      }}},
    {{"toggles", [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
        const std::vector<uint32>& toggles = s.host().panel_toggles();
        const size_t from = g_cleared < toggles.size() ? g_cleared : toggles.size();
        seen = listing(toggles, from);
        if (toggles.size() - from != w.size() - 1) return false;
        for (size_t i = 1; i < w.size(); ++i)
          if (toggles[from + i - 1] != Scenario::unsigned_number(w[i])) return false;
        return true;
      }}}};

}  // namespace
}  // namespace bench
