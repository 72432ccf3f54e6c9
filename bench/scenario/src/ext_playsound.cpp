// Scenario words for the wave files that gauges play by name:
//   expect played PATH [OP COUNT]    PATH requested (at least once, or COUNT times)
//   expect played-total OP COUNT     all requests together
//   played clear                     forget the requests so far
//   played print                     list them on the trace
// The stand-in host switches the process-wide play record on at start-up, so
// module files and in-process modules are seen alike.
#include <algorithm>
#include <string>

#include "bench/scenario.h"
#include "platform/play_sound.h"

namespace bench {
namespace {

std::string listing(const std::vector<std::string>& played) {
  if (played.empty()) return "nothing played";
  std::string s;
  for (const std::string& p : played) s += (s.empty() ? "\"" : ", \"") + p + "\"";
  return s;
}

ScenarioExtension playsound{
    {{"played",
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
        return w.size() == 2 ? n > 0 : Scenario::compare(n, w[2], Scenario::number(w[3]));
      }},
     {"played-total",
      [](Scenario&, const std::vector<std::string>& w, std::string& seen) {
        if (w.size() != 3) Scenario::fail("usage: expect played-total OP COUNT");
        std::vector<std::string> played = platform::played_waves();
        seen = listing(played);
        return Scenario::compare(static_cast<double>(played.size()), w[1], Scenario::number(w[2]));
      }}}};

}  // namespace
}  // namespace bench
