// Values that move over time, so that a flight reads as a short script:
//   ramp TARGET VALUE [TARGET VALUE]... over MS
//       runs the frames of MS milliseconds of virtual time (MS / frame-ms,
//       at least one) and moves every TARGET in a straight line from where
//       it stands to its VALUE, reached in the last frame. A TARGET is a
//       token (T:ID, set as a number, as `set T:ID VALUE` does) or a named
//       variable (L:NAME).
#include <cmath>
#include <string>
#include <vector>

#include "bench/scenario.h"

namespace bench {
namespace {

struct Move {
  bool token = false;
  uint32 id = 0;
  std::string name;
  double from = 0;
  double to = 0;
};

void set(Host& host, const Move& m, double v) {
  if (m.token)
    host.set_token(m.id, v);
  else
    host.set_named(m.name, v);
}

void ramp(Scenario& s, const Line& line) {
  const auto& w = line.words;
  const char* usage = "usage: ramp TARGET VALUE [TARGET VALUE]... over MS";
  if (w.size() < 5 || w.size() % 2 == 0 || w[w.size() - 2] != "over") Scenario::fail(usage);
  Host& host = s.host();
  std::vector<Move> moves;
  for (size_t i = 1; i + 2 < w.size(); i += 2) {
    Move m;
    m.to = Scenario::number(w[i + 1]);
    if (w[i].rfind("T:", 0) == 0) {
      m.token = true;
      m.id = Scenario::unsigned_number(w[i].substr(2));
      m.from = host.token(m.id);
    } else if (w[i].rfind("L:", 0) == 0 && w[i].size() > 2) {
      m.name = w[i].substr(2);
      m.from = host.named(m.name).value_or(0.0);
    } else {
      Scenario::fail("ramp moves T:ID tokens and L:NAME variables, not " + w[i]);
    }
    moves.push_back(m);
  }
  const double ms = Scenario::number(w.back());
  if (!(ms >= 0)) Scenario::fail("ramp takes a time of 0 ms or more, not " + w.back());
  const long frames = std::max(1L, std::lround(ms / host.frame_ms()));
  for (long k = 1; k <= frames; ++k) {
    // The last frame sets the value itself, not a sum that rounding leaves
    // a hair short of it: a later `expect ... ==` must see what was written.
    for (const Move& m : moves)
      set(host, m, k == frames ? m.to : m.from + (m.to - m.from) * k / frames);
    host.frame();
  }
}

const ScenarioExtension extension({{"ramp", ramp}});

}  // namespace
}  // namespace bench
