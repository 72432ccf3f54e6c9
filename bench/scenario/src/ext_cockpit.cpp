// Scenario words for the cockpit gauges, which command the simulation by
// long, ordered runs of key events with values:
//   expect sent E=V E=V ...   the events (with their values, signed) that the
//                             modules sent since the last "events clear" are
//                             exactly these, in this order; "expect sent"
//                             alone: none at all
//   expect area-event E       a click sent E through its mouse area's event
//                             number (the host sends those itself)
#include <cstdint>
#include <string>

#include "bench/scenario.h"

namespace bench {
namespace {

std::string event_text(uint32 event, int32_t value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "0x%X=%d", event, value);
  return buf;
}

bool sent(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  std::vector<std::string> got;
  for (const KeyEvent& k : s.host().key_events())
    if (k.from_module) got.push_back(event_text(k.event, static_cast<int32_t>(k.value)));
  seen.clear();
  for (const std::string& e : got) seen += (seen.empty() ? "" : " ") + e;
  if (seen.empty()) seen = "no events";
  if (got.size() != w.size() - 1) return false;
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos) Scenario::fail("usage: expect sent EVENT=VALUE ...");
    const std::string want = event_text(Scenario::unsigned_number(w[i].substr(0, eq)),
                                        static_cast<int32_t>(Scenario::number(w[i].substr(eq + 1))));
    if (got[i - 1] != want) return false;
  }
  return true;
}

bool area_event(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 2) Scenario::fail("usage: expect area-event EVENT");
  const uint32 want = Scenario::unsigned_number(w[1]);
  int count = 0;
  for (const KeyEvent& k : s.host().key_events()) count += !k.from_module && k.event == want;
  seen = std::to_string(count) + " such events";
  return count > 0;
}

ScenarioExtension cockpit{{}, {{"sent", sent}, {"area-event", area_event}}};

}  // namespace
}  // namespace bench
