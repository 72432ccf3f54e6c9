/*
 * Shows modal boxes, looks up message texts and keeps the log of boxes. Showing a box does not log
 * it: entries arrive only through record_box. A lock guards each access to the log, because the
 * thread that records is not the one that reads.
 */
#include "platform/message_box.h"

#include <windows.h>

#include <mutex>

namespace platform {
namespace {
// Built on first use, so the lock and the log exist even for a caller that runs during static
// initialization.
std::mutex& log_lock() {
  static std::mutex m;
  return m;
}
std::vector<BoxRecord>& log() {
  static std::vector<BoxRecord> v;
  return v;
}
}  // namespace

int message_box(const char* text, const char* caption, std::uint32_t flags) {
  return MessageBoxA(nullptr, text, caption, flags);
}

int message_box_w(const wchar_t* text, const wchar_t* caption, std::uint32_t flags) {
  return MessageBoxW(nullptr, text, caption, flags);
}

// The box closer of the stand-in host runs on a thread of its own.
std::vector<BoxRecord> message_box_log() {
  std::lock_guard<std::mutex> g(log_lock());
  return log();
}
void clear_message_box_log() {
  std::lock_guard<std::mutex> g(log_lock());
  log().clear();
}
// Takes the box by value and moves it into the log, so its strings are copied at most once, at the
// call.
void record_box(BoxRecord box) {
  std::lock_guard<std::mutex> g(log_lock());
  log().push_back(std::move(box));
}

void* loaded_module(const char* name) { return GetModuleHandleA(name); }

std::string system_message(void* module, std::uint32_t code) {
  char* text = nullptr;
  // Inserts are left unexpanded, because no arguments are passed for them.
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS | (module ? FORMAT_MESSAGE_FROM_HMODULE : 0);
  DWORD n = FormatMessageA(flags, module, code, 0x400, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string out;
  if (n && text) out.assign(text, n);
  // The system allocated the text, so it must be freed with LocalFree once copied.
  if (text) LocalFree(text);
  return out;
}

}  // namespace platform
