// Scenario words for the sound engine module file:
//   install MODULE DIR       copies the built module file into DIR (a gauges
//                            folder of the scenario's own) and loads it from
//                            there, so the module's folder, its default ini
//                            and its relative wave paths lie in the work folder;
//                            later `module MODULE` lines load that copy
//   tone FILE HZ MS [RATE]   writes a 16-bit mono sine wave file (RATE 22050)
//   sim-frames N             N panel updates of a running simulation: token
//                            604 moves before each one (a frozen value reads
//                            as a pause)
//   paced on|off             under Windows every frame then also takes its
//                            frame-ms in real time, so that DirectSound plays
//                            on while the scenario runs (the headless mixer
//                            follows the host's clock anyway)
//   expect line ALIAS INDEX contains|==|ends-with TEXT
//                            the text of element INDEX of a placed gauge
//                            (paths in texts differ between platforms)
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/scenario.h"
#include "common/riff_wave.h"
#include "platform/files.h"

namespace bench {
namespace {

void install(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3) Scenario::fail("usage: install MODULE DIR");
  const std::filesystem::path from = platform::native_path(s.module_path(w[1]));
  const std::filesystem::path dir = platform::native_path(w[2]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path to = dir / from.filename();
  // Not std::filesystem::copy_file: the Windows build's takes any two files
  // of one drive for the same file and refuses to overwrite. Replacing the
  // file also fails while a loaded module still maps it, as a designer's
  // rebuild would.
  std::string bytes;
  if (!platform::read_file(from.string(), bytes) || !platform::replace_file(to.string(), bytes))
    Scenario::fail("cannot copy " + from.string() + " to " + to.string());
  const std::string installed = std::filesystem::absolute(to).string();
  s.set_installed_path(w[1], installed);
  if (!s.host().load(w[1], installed)) Scenario::fail(s.host().error());
}

void tone(Scenario&, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 4 && w.size() != 5) Scenario::fail("usage: tone FILE HZ MS [RATE]");
  const double hz = Scenario::number(w[2]);
  const double ms = Scenario::number(w[3]);
  const double rate_d = w.size() == 5 ? Scenario::number(w[4]) : 22050.0;
  if (!(hz >= 0) || !(ms > 0) || !(rate_d >= 1000 && rate_d <= 192000))
    Scenario::fail("tone: HZ >= 0, MS > 0, RATE 1000..192000");
  const auto rate = static_cast<std::uint32_t>(rate_d);
  const auto samples = static_cast<std::uint32_t>(std::llround(rate_d * ms / 1000.0));
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(
        std::lround(12000.0 * std::sin(2.0 * 3.141592653589793 * hz * i / rate_d)));
  std::ofstream o(platform::native_path(w[1]), std::ios::binary | std::ios::trunc);
  if (!o) Scenario::fail("cannot write " + w[1]);
  const std::uint32_t bytes = samples * 2;
  o << common::pcm_wave_header(1, rate, 16, bytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  if (!o) Scenario::fail("cannot write " + w[1]);
}

void sim_frames(Scenario& s, const Line& line) {
  if (line.words.size() != 2) Scenario::fail("usage: sim-frames N");
  auto& tick = s.extension_state["panelaudio.tick"];
  if (!tick) tick = std::make_shared<double>(0.0);
  double& t = *static_cast<double*>(tick.get());
  for (long n = static_cast<long>(Scenario::number(line.words[1])); n > 0; --n) {
    s.host().set_token(604, ++t);
    s.host().frame();
  }
}

struct Pace {
  bool on = false;
};

void paced(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Scenario::fail("usage: paced on|off");
  auto& slot = s.extension_state["panelaudio.pace"];
  if (!slot) {
    auto pace = std::make_shared<Pace>();
    slot = pace;
#if defined(_WIN32)
    std::weak_ptr<Pace> weak = pace;
    s.host().on_time([weak](double ms) {
      auto p = weak.lock();
      if (p && p->on && ms > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms * 1000)));
    });
#endif
  }
  static_cast<Pace*>(slot.get())->on = w[1] == "on";
}

bool line_condition(Scenario& s, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() != 5) Scenario::fail("usage: expect line ALIAS INDEX contains|==|ends-with TEXT");
  Placement* p = s.placement(w[1]);
  const auto i = static_cast<std::size_t>(Scenario::number(w[2]));
  std::vector<frame::ElementHeader*> chain = chain_of(root_element(p->header));
  if (i >= chain.size() || chain[i]->kind != frame::KindTextString)
    Scenario::fail("element " + w[2] + " of " + w[1] + " is no text");
  auto* t = reinterpret_cast<frame::TextString*>(chain[i]);
  if (!t->text) {
    seen = "no buffer";
    return false;
  }
  const std::string text(t->text);
  seen = "\"" + text + "\"";
  if (w[3] == "contains") return text.find(w[4]) != std::string::npos;
  if (w[3] == "==") return text == w[4];
  if (w[3] == "ends-with")
    return text.size() >= w[4].size() && text.compare(text.size() - w[4].size(), w[4].size(), w[4]) == 0;
  Scenario::fail("expect line: contains, == or ends-with");
}

const ScenarioExtension extension(
    {{"install", install}, {"tone", tone}, {"sim-frames", sim_frames}, {"paced", paced}},
    {{"line", line_condition}});

}  // namespace
}  // namespace bench
