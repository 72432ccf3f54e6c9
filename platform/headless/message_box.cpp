#include "platform/message_box.h"

#include <cstring>

#include "audio_hub.h"
#include "platform/audio.h"

namespace platform {

int message_box(const char* text, const char* caption, std::uint32_t flags) {
  record_box({caption ? caption : "", text ? text : "", flags});
  return 1;
}

int message_box_w(const wchar_t* text, const wchar_t* caption, std::uint32_t flags) {
  record_box({caption ? audio::to_narrow(caption) : "", text ? audio::to_narrow(text) : "", flags});
  return 1;
}

std::vector<BoxRecord> message_box_log() { return headless::hub().boxes; }
void clear_message_box_log() { headless::hub().boxes.clear(); }
void record_box(BoxRecord box) { headless::hub().boxes.push_back(std::move(box)); }

// No system DLLs natively.
void* loaded_module(const char*) { return nullptr; }

// The few system texts the sound engine's boxes show most, as the system
// words them, so that headless boxes read like the real ones.
std::string system_message(void*, std::uint32_t code) {
  switch (code) {
    case 2: return "The system cannot find the file specified.\r\n";
    case 3: return "The system cannot find the path specified.\r\n";
    case 5: return "Access is denied.\r\n";
    case 0x80004005u: return "Unspecified error\r\n";
    case 0x8007000Eu: return "Not enough memory resources are available to complete this operation.\r\n";
    case 0x80070057u: return "The parameter is incorrect.\r\n";
    default: return "";
  }
}

}  // namespace platform
