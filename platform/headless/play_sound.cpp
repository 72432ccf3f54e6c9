// No sound device natively: a request is recorded and answered by whether
// the file is there, as the system player would find it.
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/files.h"
#include "platform/play_sound.h"

namespace platform {
namespace {

constexpr const char* kSharedLog = "PANEL_PLAYED_WAVES";
// The shared record starts with this mark, so an empty record is told apart
// from a record that is switched off.
constexpr char kMark = '*';
constexpr std::size_t kLocalLimit = 256;
constexpr std::size_t kSharedLimit = 16000;

std::deque<std::string>& local_log() {
  static std::deque<std::string> log;
  return log;
}

bool shared_on(std::string& value) {
  const char* v = std::getenv(kSharedLog);
  if (!v || *v != kMark) return false;
  value = v;
  return true;
}

void record(const char* path) {
  std::string name = path ? path : "";
  auto& log = local_log();
  log.push_back(name);
  if (log.size() > kLocalLimit) log.pop_front();
  std::string shared;
  if (!shared_on(shared)) return;
  shared += '\n';
  shared += name;
  // Oldest entries go first when the record grows too long for the environment.
  while (shared.size() > kSharedLimit) {
    std::size_t cut = shared.find('\n', 2);
    if (cut == std::string::npos) break;
    shared.erase(1, cut - 1);
  }
  ::setenv(kSharedLog, shared.c_str(), 1);
}

}  // namespace

bool play_wave_file(const char* path) {
  record(path);
  return path && *path && file_exists(path);
}

void share_play_log(bool on) {
  if (on)
    ::setenv(kSharedLog, std::string(1, kMark).c_str(), 1);
  else
    ::unsetenv(kSharedLog);
}

std::vector<std::string> played_waves() {
  std::string shared;
  if (!shared_on(shared)) return {local_log().begin(), local_log().end()};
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
