// Scenario words for the wave files that gauges play by name:
//   expect played PATH [OP COUNT]    PATH requested (at least once, or COUNT times)
//   expect played-total OP COUNT     all requests together
//   played clear                     forget the requests so far
//   played print                     list them on the trace
//   linked-frames N ALIAS...          N panel updates of the named gauges in
//                                    which the host names each gauge in the
//                                    first entry of its module's gauge list
//                                    while the gauge's routines run, as the
//                                    simulator does for modules of several
//                                    gauges that share one set of routines
// The stand-in host switches the process-wide play record on at start-up, so
// module files and in-process modules are seen alike.
#include <algorithm>
#include <string>

#include "bench/scenario.h"
#include "platform/play_sound.h"

namespace bench {
namespace {

bool compare_count(double seen, const std::string& op, double wanted) {
  if (op == "==") return seen == wanted;
  if (op == "!=") return seen != wanted;
  if (op == "<") return seen < wanted;
  if (op == "<=") return seen <= wanted;
  if (op == ">") return seen > wanted;
  if (op == ">=") return seen >= wanted;
  Scenario::fail("unknown comparison " + op);
}

std::string listing(const std::vector<std::string>& played) {
  if (played.empty()) return "nothing played";
  std::string s;
  for (const std::string& p : played) s += (s.empty() ? "\"" : ", \"") + p + "\"";
  return s;
}

[[maybe_unused]] const bool recording = [] {
  platform::share_play_log(true);
  return true;
}();

// One routine step of a placement with its header in the first list entry;
// the entry is put back afterwards, so later placements still find their
// gauges by name.
void linked(Host& host, Placement* p, frame::int32 pre, frame::GenericRoutine routine,
            frame::int32 post) {
  if (!p->alive) return;
  frame::GaugeHeader* first = p->module->gauges[0];
  p->module->gauges[0] = p->header;
  host.send(p, pre);
  if (routine) routine();
  host.send(p, post);
  p->module->gauges[0] = first;
}

ScenarioExtension playsound{
    {{"linked-frames",
      [](Scenario& s, const Line& line) {
        const auto& w = line.words;
        if (w.size() < 3) Scenario::fail("usage: linked-frames N ALIAS...");
        std::vector<Placement*> gauges;
        for (size_t i = 2; i < w.size(); ++i) gauges.push_back(s.placement(w[i]));
        for (long n = static_cast<long>(Scenario::number(w[1])); n > 0; --n) {
          for (Placement* p : gauges)
            linked(s.host(), p, frame::PreUpdate, p->header->update, frame::PostUpdate);
          for (Placement* p : gauges)
            linked(s.host(), p, frame::PreDraw, p->header->draw, frame::PostDraw);
        }
      }},
     {"played",
      [](Scenario& s, const Line& line) {
        const auto& w = line.words;
        if (w.size() < 2) Scenario::fail("usage: played clear|print");
        if (w[1] == "clear") {
          platform::clear_played_waves();
        } else if (w[1] == "print") {
          s.out() << "    played: " << listing(platform::played_waves()) << "\n";
        } else {
          Scenario::fail("usage: played clear|print");
        }
      }}},
    {{"played",
      [](Scenario&, const std::vector<std::string>& w, std::string& seen) {
        if (w.size() != 2 && w.size() != 4) Scenario::fail("usage: expect played PATH [OP COUNT]");
        std::vector<std::string> played = platform::played_waves();
        auto n = static_cast<double>(std::count(played.begin(), played.end(), w[1]));
        seen = listing(played);
        return w.size() == 2 ? n > 0 : compare_count(n, w[2], Scenario::number(w[3]));
      }},
     {"played-total",
      [](Scenario&, const std::vector<std::string>& w, std::string& seen) {
        if (w.size() != 3) Scenario::fail("usage: expect played-total OP COUNT");
        std::vector<std::string> played = platform::played_waves();
        seen = listing(played);
        return compare_count(static_cast<double>(played.size()), w[1], Scenario::number(w[2]));
      }}}};

}  // namespace
}  // namespace bench
