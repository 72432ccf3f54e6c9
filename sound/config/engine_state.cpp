/*
 * Keeps the one module state, built on first use, and sends warning boxes to the installed hook,
 * or else to the platform's box.
 */
#include "engine_state.h"

#if __has_include("platform/message_box.h")
#include "platform/message_box.h"
#define PANELAUDIO_HAVE_MESSAGE_BOX 1
#endif

namespace panelaudio {
namespace {
BoxHook g_box_hook = nullptr;
}

SoundGaugeState& state() {
  static SoundGaugeState s;
  return s;
}

void set_box_hook(BoxHook hook) { g_box_hook = hook; }

void show_box(const std::string& caption, const std::string& text) {
  if (g_box_hook) {
    g_box_hook(caption, text);
    return;
  }
#if defined(PANELAUDIO_HAVE_MESSAGE_BOX)
  // Built without the platform header and with no hook set, the text is dropped.
  platform::message_box(text.c_str(), caption.c_str(), platform::kBoxIconWarning);
#endif
}

}  // namespace panelaudio
