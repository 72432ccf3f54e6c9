// The multimedia player, by file name and asynchronously. The request is
// recorded first, so a test host sees it whatever the system makes of it.
#include <windows.h>
#include <mmsystem.h>

#include <deque>
#include <string>

#include "platform/play_sound.h"

namespace platform {
namespace {

constexpr const char* kSharedLog = "PANEL_PLAYED_WAVES";
// The shared record starts with this mark, so an empty record is told apart
// from a record that is switched off.
constexpr char kMark = '*';
constexpr std::size_t kLocalLimit = 256;
// The environment holds at most 32767 characters per variable.
constexpr std::size_t kSharedLimit = 16000;

std::deque<std::string>& local_log() {
  static std::deque<std::string> log;
  return log;
}

bool shared_on(std::string& value) {
  char buf[kSharedLimit + 512];
  DWORD n = GetEnvironmentVariableA(kSharedLog, buf, sizeof buf);
  if (n == 0 || n >= sizeof buf || buf[0] != kMark) return false;
  value.assign(buf, n);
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
  while (shared.size() > kSharedLimit) {
    std::size_t cut = shared.find('\n', 2);
    if (cut == std::string::npos) break;
    shared.erase(1, cut - 1);
  }
  SetEnvironmentVariableA(kSharedLog, shared.c_str());
}

}  // namespace

bool play_wave_file(const char* path) {
  record(path);
  if (!path || !*path) return false;
  return PlaySoundA(path, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
}

void share_play_log(bool on) {
  const char mark[2] = {kMark, '\0'};
  SetEnvironmentVariableA(kSharedLog, on ? mark : nullptr);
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
