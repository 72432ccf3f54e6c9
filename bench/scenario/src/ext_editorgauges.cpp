// Scenario words for the editor gauges:
//   gaugesound install [KEY]|remove  puts the stand-in "GaugeSound" library (the
//                                    file given by --set KEY=PATH, KEY defaulting
//                                    to gaugesound) into the working folder, or
//                                    takes it away
//   miss ALIAS X Y                   a click there must hit no area
//   poke NAME VALUE                  another party writes a registered 32-bit cell
//   expect event-order E1 E2 ...     the events the modules sent since the last
//                                    "events clear" are exactly these, in order
//   expect flags ALIAS INDEX has|lacks|== MASK    the element's image flags
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/scenario.h"
#include "platform/files.h"

namespace bench {
namespace {

#if defined(_WIN32)
constexpr const char* kStubFile = "GaugeSound.dll";
#else
constexpr const char* kStubFile = "GaugeSound.so";
#endif

void gaugesound(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[1] != "install"))
    Scenario::fail("usage: gaugesound install [KEY]|remove");
  std::error_code ec;
  if (w[1] == "install") {
    const std::string key = w.size() == 3 ? w[2] : "gaugesound";
    auto it = s.options().settings.find(key);
    if (it == s.options().settings.end()) Scenario::fail("gaugesound install needs --set " + key + "=PATH");
    // Not std::filesystem::copy_file, whose Windows build refuses to
    // overwrite an earlier copy.
    std::string bytes;
    if (!platform::read_file(platform::native_path(it->second), bytes) ||
        !platform::replace_file(kStubFile, bytes))
      Scenario::fail("cannot copy " + it->second + " to " + kStubFile);
  } else if (w[1] == "remove") {
    std::filesystem::remove(kStubFile, ec);
    if (ec) Scenario::fail(std::string("cannot remove ") + kStubFile + ": " + ec.message());
  } else {
    Scenario::fail("usage: gaugesound install [KEY]|remove");
  }
}

void poke(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3) Scenario::fail("usage: poke NAME VALUE");
  auto it = s.host().registered_vars().find(w[1]);
  if (it == s.host().registered_vars().end()) Scenario::fail(w[1] + " is not registered");
  *static_cast<int32_t*>(it->second.cell) = static_cast<int32_t>(Scenario::number(w[2]));
}

void miss(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 4) Scenario::fail("usage: miss ALIAS X Y");
  if (s.host().click(s.placement(w[1]), static_cast<int32_t>(Scenario::number(w[2])),
                     static_cast<int32_t>(Scenario::number(w[3]))))
    Scenario::fail("the click at " + w[2] + "," + w[3] + " hit an area of " + w[1]);
}

bool event_order(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  std::vector<uint32> sent;
  for (const KeyEvent& k : s.host().key_events())
    if (k.from_module) sent.push_back(k.event);
  seen.clear();
  for (uint32 e : sent) seen += (seen.empty() ? "" : " ") + std::to_string(e);
  if (seen.empty()) seen = "no events";
  if (sent.size() != w.size() - 1) return false;
  for (size_t i = 1; i < w.size(); ++i)
    if (sent[i - 1] != Scenario::unsigned_number(w[i])) return false;
  return true;
}

bool flags(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 5) Scenario::fail("usage: expect flags ALIAS INDEX has|lacks|== MASK");
  Placement* p = s.placement(w[1]);
  std::vector<frame::ElementHeader*> chain = chain_of(root_element(p->header));
  size_t i = static_cast<size_t>(Scenario::number(w[2]));
  if (i >= chain.size()) Scenario::fail("gauge " + w[1] + " has no element " + w[2]);
  const uint32 f = chain[i]->image_flags, mask = Scenario::unsigned_number(w[4]);
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%X", f);
  seen = buf;
  if (w[3] == "has") return (f & mask) == mask;
  if (w[3] == "lacks") return (f & mask) == 0;
  if (w[3] == "==") return f == mask;
  Scenario::fail("unknown flag test " + w[3]);
}

ScenarioExtension editorgauges{{{"gaugesound", gaugesound}, {"miss", miss}, {"poke", poke}},
                               {{"event-order", event_order}, {"flags", flags}}};

}  // namespace
}  // namespace bench
