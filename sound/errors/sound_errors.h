#pragma once
// The sound engine's error boxes: the status code decoded into facility,
// error identifier and the system's text, in a modal box with a warning icon
// and no owner window.
#include <cstdint>
#include <string>

namespace panelaudio {

// The fallback text of a multimedia code ("MMSystem - Unspecified Error"
// for codes the table does not know).
const char* MmErrorText(std::uint32_t code);

// A failure inside the sound class: names the wave (may be null) and the
// step's location number. Caption: the class's narrow caption, or
// "cGaugeSoundClass" when it is empty.
void ReportClassError(const wchar_t* wave, long code, int location);

// A failure of the sound gauge's update pass: names the entry's wave path and
// last command. Caption: the module's file path.
void ReportSoundError(long code, const char* wave_path, int last_command, const char* caption);

// The wide box "Invalid NULL parameter specified." under the wide caption
// (which becomes "cGaugeSoundClass" when it was empty).
void ReportNullParameter();

// The texts the two routines would show, for callers that compose their own.
std::string class_error_text(const wchar_t* wave, long code, int location);
std::string sound_error_text(long code, const char* wave_path, int last_command);

// Captions of the class's boxes, at most 259 characters each.
void set_class_captions(const std::string& narrow, const std::wstring& wide);
void set_class_wide_caption(const std::wstring& wide);
const std::string& class_caption();
const std::wstring& class_wide_caption();

}  // namespace panelaudio
