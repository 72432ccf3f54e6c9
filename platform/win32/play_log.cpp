// What gauges asked to play: a bounded record of this image, and, once a test
// host switches it on, one in the process environment that every module file
// of the process writes to. Each module file carries its own copy of this
// code, so text in the environment is what they can all see.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/play_sound.h"
#include "../shared/play_log.h"

namespace platform {
namespace {

constexpr const char* kSharedLog = "PANEL_PLAYED_WAVES";
// The shared record starts with this mark, so an empty record is told apart
// from a record that is switched off.
constexpr char kMark = '*';
constexpr std::size_t kLocalLimit = 256;
constexpr std::size_t kSharedLimit = 16000;

PlayRing<kLocalLimit>& local_log() {
  static PlayRing<kLocalLimit> log;
  return log;
}

// Whether the shared record may be on (its variable exists), asked without
// the heap: in the simulator it never is, and gauges play from their frame
// callbacks.
bool shared_may_be_on() { return GetEnvironmentVariableA(kSharedLog, nullptr, 0) > 0; }

bool shared_on(std::string& value) {
  std::optional<std::string> v = environment_variable(kSharedLog);
  if (!v || v->empty() || v->front() != kMark) return false;
  value = std::move(*v);
  return true;
}

}  // namespace

void record_played_wave(const char* path) {
  local_log().push(path);
  std::string shared;
  if (!shared_may_be_on() || !shared_on(shared)) return;
  const std::string name = path ? path : "";
  shared += '\n';
  shared += name;
  // Oldest entries go first when the record grows too long for the environment.
  while (shared.size() > kSharedLimit) {
    std::size_t cut = shared.find('\n', 2);
    if (cut == std::string::npos) break;
    shared.erase(1, cut - 1);
  }
  set_environment_variable(kSharedLog, shared.c_str());
}

void share_play_log(bool on) {
  const char mark[2] = {kMark, '\0'};
  set_environment_variable(kSharedLog, on ? mark : nullptr);
}

std::vector<std::string> played_waves() {
  std::string shared;
  if (!shared_on(shared)) return local_log().names();
  std::vector<std::string> out;
  for (std::size_t at = shared.find('\n'); at != std::string::npos;) {
    std::size_t next = shared.find('\n', at + 1);
    out.push_back(shared.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    at = next;
  }
  return out;
}

void clear_played_waves() {
  local_log().clear();
  std::string shared;
  if (shared_on(shared)) share_play_log(true);
}

}  // namespace platform
