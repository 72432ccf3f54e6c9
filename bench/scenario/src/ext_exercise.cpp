// Scenario word for soak runs that must cover any module without knowing it:
//   exercise MODULE FRAMES [params GAUGE TEXT]...
//                            places every gauge the module's Linkage lists
//                            (as MODULE/GAUGE), with the parameter text given
//                            for that gauge or else an empty one, then runs
//                            FRAMES frames that change the token variables
//                            the gauges' elements read and click the middle
//                            of their clickable areas in turn
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/scenario.h"

namespace bench {
namespace {

// Token values that move each element across its range and back: the soak
// wants every branch a normal flight takes, not hostile values.
constexpr double kTokenSteps[] = {0.0, 1.0, 0.5, 250.0, -30.0, 3000.0, 12.5, 2.0};

void exercise(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() < 3 || (w.size() - 3) % 3 != 0)
    Scenario::fail("usage: exercise MODULE FRAMES [params GAUGE TEXT]...");
  Module* m = s.host().module(w[1]);
  if (!m) Scenario::fail("no module " + w[1]);
  std::map<std::string, std::string> params;
  for (size_t i = 3; i < w.size(); i += 3) {
    if (w[i] != "params") Scenario::fail("unknown exercise option " + w[i]);
    params[w[i + 1]] = w[i + 2];
  }
  std::vector<Placement*> placed;
  std::set<std::string> names;
  for (frame::GaugeHeader* g : m->shipped) {
    if (!g->name || !names.insert(g->name).second) continue;
    auto it = params.find(g->name);
    Placement* p = s.host().place(w[1], g->name, w[1] + "/" + g->name,
                                  it == params.end() ? std::string() : it->second);
    if (!p) Scenario::fail(s.host().error());
    placed.push_back(p);
  }
  std::set<frame::uint32> tokens;
  std::vector<std::pair<Placement*, std::pair<frame::int32, frame::int32>>> clicks;
  for (Placement* p : placed) {
    for (frame::ElementHeader* e : chain_of(root_element(p->header)))
      for (int t = 0; t < 3; ++t)
        if (frame::TokenVar* v = token_of(e, t); v && v->id) tokens.insert(v->id);
    for (auto point : click_points(p->header->mouse_list)) clicks.push_back({p, point});
  }
  const long frames = static_cast<long>(Scenario::number(w[2]));
  size_t next_click = 0, step = 0;
  for (long f = 0; f < frames; ++f) {
    if (f % 5 == 0) {
      size_t k = step++;
      for (frame::uint32 id : tokens)
        s.host().set_token(id, kTokenSteps[k++ % std::size(kTokenSteps)]);
    }
    if (f % 4 == 2 && !clicks.empty()) {
      auto& [p, point] = clicks[next_click++ % clicks.size()];
      s.host().click(p, point.first, point.second);
    }
    s.host().frame();
  }
}

const ScenarioExtension extension({{"exercise", exercise}});

}  // namespace
}  // namespace bench
