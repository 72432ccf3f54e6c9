// Scenario words for the sound engine:
//   audio mix FILE             the headless mixer writes what it plays from now
//                              on to FILE (22050 Hz 16-bit stereo WAV)
//   audio advance MS           moves the host's (and so the mixer's) clock
//   audio lose [REFUSED]       every sound buffer becomes lost (headless); the
//                              next REFUSED restores are refused
//   boxes auto-close           Windows: closes every message box of this
//                              process, logging its caption and text
//   boxes clear | boxes print  the box log
//   expect boxes OP N          the number of boxes shown since the last clear
//   expect box N|last caption|text ==|contains TEXT
//
// The headless mixer follows the stand-in host's virtual clock from the
// start. Under Wine with the null graphics driver a real message box waits
// for a click, so on Windows the first of these commands also starts the
// closer; in-process tests call start_box_closer() themselves.
#include <memory>
#include <string>

#include "bench/boxes.h"
#include "bench/scenario.h"
#include "platform/audio.h"
#include "platform/message_box.h"

namespace bench {

namespace {

void ensure_started() {
#if defined(_WIN32)
  start_box_closer();
#endif
}

void audio(Scenario& s, const Line& line) {
  ensure_started();
  const auto& w = line.words;
  if (w.size() < 2) Scenario::fail("usage: audio mix FILE | audio advance MS | audio lose [N]");
  if (w[1] == "mix") {
    if (w.size() != 3) Scenario::fail("usage: audio mix FILE");
#if !defined(_WIN32)
    if (!platform::audio::mixer::set_output_file(w[2])) Scenario::fail("cannot write " + w[2]);
    // The mix catches up with the clock when the scenario ends, so the file
    // holds every frame the scenario ran.
    s.extension_state["sound.mix"] = std::shared_ptr<void>(new int(0), [](void* p) {
      platform::audio::mixer::sync();
      delete static_cast<int*>(p);
    });
#else
    s.out() << "    (the mix is written by the headless platform only)\n";
#endif
  } else if (w[1] == "advance") {
    if (w.size() != 3) Scenario::fail("usage: audio advance MS");
    s.host().advance_ms(Scenario::number(w[2]));
#if !defined(_WIN32)
    platform::audio::mixer::sync();
#endif
  } else if (w[1] == "lose") {
#if !defined(_WIN32)
    platform::audio::mixer::lose_buffers(w.size() > 2 ? static_cast<int>(Scenario::number(w[2])) : 0);
#else
    Scenario::fail("audio lose: headless only");
#endif
  } else {
    Scenario::fail("unknown audio command " + w[1]);
  }
}

void boxes(Scenario& s, const Line& line) {
  ensure_started();
  const auto& w = line.words;
  if (w.size() != 2) Scenario::fail("usage: boxes auto-close|clear|print");
  if (w[1] == "auto-close") {
    start_box_closer();
  } else if (w[1] == "clear") {
    platform::clear_message_box_log();
  } else if (w[1] == "print") {
    for (const platform::BoxRecord& b : platform::message_box_log())
      s.out() << "    box [" << b.caption << "] " << b.text << "\n";
  } else {
    Scenario::fail("usage: boxes auto-close|clear|print");
  }
}

bool boxes_condition(Scenario&, const std::vector<std::string>& w, std::string& seen) {
  ensure_started();
  if (w.size() != 3) Scenario::fail("usage: expect boxes OP N");
  const std::size_t n = platform::message_box_log().size();
  seen = std::to_string(n) + " boxes";
  return Scenario::compare(static_cast<double>(n), w[1], Scenario::number(w[2]));
}

bool box_condition(Scenario&, const std::vector<std::string>& w, std::string& seen) {
  ensure_started();
  if (w.size() != 5) Scenario::fail("usage: expect box N|last caption|text ==|contains TEXT");
  const auto log = platform::message_box_log();
  if (log.empty()) {
    seen = "no boxes";
    return false;
  }
  const std::size_t i = w[1] == "last" ? log.size() - 1 : static_cast<std::size_t>(Scenario::number(w[1]));
  if (i >= log.size()) {
    seen = std::to_string(log.size()) + " boxes";
    return false;
  }
  const std::string& field = w[2] == "caption" ? log[i].caption : log[i].text;
  if (w[2] != "caption" && w[2] != "text") Scenario::fail("expect box: caption or text");
  seen = "\"" + field + "\"";
  if (w[3] == "==") return field == w[4];
  if (w[3] == "contains") return field.find(w[4]) != std::string::npos;
  Scenario::fail("expect box: == or contains");
}

const ScenarioExtension extension({{"audio", audio}, {"boxes", boxes}},
                                  {{"boxes", boxes_condition}, {"box", box_condition}});

}  // namespace

}  // namespace bench
