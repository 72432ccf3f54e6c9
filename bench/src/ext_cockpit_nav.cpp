// Scenario words for the panel windows a gauge toggles:
//   expect panel-toggled IDENT OP COUNT   how often a module toggled the
//                                          panel window IDENT
#include <algorithm>
#include <string>

#include "bench/scenario.h"

namespace bench {
namespace {

bool panel_toggled(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 4) Scenario::fail("usage: expect panel-toggled IDENT OP COUNT");
  const uint32 ident = Scenario::unsigned_number(w[1]);
  const auto& toggles = s.host().panel_toggles();
  const auto count = std::count(toggles.begin(), toggles.end(), ident);
  seen = std::to_string(count) + " toggles";
  return Scenario::compare(static_cast<double>(count), w[2], Scenario::number(w[3]));
}

ScenarioExtension cockpit_nav{{}, {{"panel-toggled", panel_toggled}}};

}  // namespace
}  // namespace bench
