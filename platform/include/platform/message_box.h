#pragma once
// Modal message boxes (no owner window) and the system's message texts for
// status codes. On Windows these are the real MessageBox and FormatMessage.
// The headless platform shows nothing: each box goes to one log of the
// process, which tests and the stand-in host read.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kBoxIconWarning = 0x30;  // MB_ICONWARNING

// The box's answer (IDOK = 1 in the headless platform).
int message_box(const char* text, const char* caption, std::uint32_t flags);
int message_box_w(const wchar_t* text, const wchar_t* caption, std::uint32_t flags);

struct BoxRecord {
  std::string caption;  // wide boxes are logged in UTF-8
  std::string text;
  std::uint32_t flags = 0;
};

// Every box shown since the last clear, oldest first. On Windows the log
// holds what the stand-in host's box closer reads back from the dialogs
// (filled only while a closer runs, see record_box).
std::vector<BoxRecord> message_box_log();
void clear_message_box_log();
void record_box(BoxRecord box);

// A module already loaded in this process, by file name; null when it is not
// loaded (nothing is loaded by this call).
void* loaded_module(const char* name);

// The message for `code` from the module's message table, falling back to
// the system's table (module null: the system's alone), in the user's
// default language; empty when neither has one.
std::string system_message(void* module, std::uint32_t code);

}  // namespace platform
