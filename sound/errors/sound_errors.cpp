/*
 * Turns a status code into readable text and shows it in a warning box. The code is split into
 * facility and error number, the facility picks the module whose message table is asked, and the
 * result is formatted with the wave's name and the step or command that failed. The text functions
 * only compose, and the Report functions pass their result to a message box. The two captions are
 * shared by the whole module and are read each time a class box is shown, so a change takes effect
 * from the next box.
 */
#include "sound_errors.h"

#include <cstdio>

#include "platform/audio.h"
#include "platform/message_box.h"

namespace panelaudio {
namespace {

constexpr std::size_t kCaptionChars = 259;
// The formatting buffers are one larger, 512 bytes, to leave room for the terminator.
constexpr std::size_t kTextChars = 511;
// The facility DirectSound puts into its own status codes; it selects both the message module and
// the heading of the box.
constexpr std::uint32_t kDirectSoundFacility = 0x878;

// A static inside a function is built on first use, so the caption can be read or set while other
// static objects are still being constructed. The setters write through the returned reference.
std::string& narrow_caption() {
  static std::string s;
  return s;
}
std::wstring& wide_caption() {
  static std::wstring s;
  return s;
}

struct MmText {
  std::uint32_t code;
  const char* text;
};

// MmErrorText searches this from the top, so order matters only if a code appears twice. Codes in
// the gaps, such as 22 to 32, get the general text.
constexpr MmText kMmTexts[] = {
    {1, "MMSYSERR_ERROR: unspecified error"},
    {2, "MMSYSERR_BADDEVICEID: device ID out of range"},
    {3, "MMSYSERR_NOTENABLED: driver failed enable"},
    {4, "MMSYSERR_ALLOCATED: device already allocated"},
    {5, "MMSYSERR_INVALHANDLE: device handle is invalid"},
    {6, "MMSYSERR_NODRIVER: no device driver present"},
    {7, "MMSYSERR_NOMEM: memory allocation error"},
    {8, "MMSYSERR_NOTSUPPORTED: function isn't supported"},
    {9, "MMSYSERR_BADERRNUM: error value out of range"},
    {10, "MMSYSERR_INVALFLAG: invalid flag passed"},
    {11, "MMSYSERR_INVALPARAM: invalid parameter passed"},
    {12, "MMSYSERR_HANDLEBUSY: handle being used simultaneously on another thread eg callback"},
    {13, "MMSYSERR_INVALIDALIAS: specified alias not found"},
    {14, "MMSYSERR_INVALIDALIAS: bad registry database"},
    {15, "MMSYSERR_KEYNOTFOUND: registry key not found"},
    {16, "MMSYSERR_READERROR: registry read error"},
    {17, "MMSYSERR_WRITEERROR: registry write error"},
    {18, "MMSYSERR_DELETEERROR: registry delete error"},
    {19, "MMSYSERR_VALNOTFOUND: registry value not found"},
    {20, "MMSYSERR_NODRIVERCB: driver does not call DriverCallback"},
    {21, "MMSYSERR_MOREDATA: more data to be returned"},
    {33, "WAVERR_STILLPLAYING: still something playing"},
    {34, "WAVERR_UNPREPARED: header not prepared"},
    {35, "WAVERR_SYNC: device is synchronous"},
    {64, "MIDIERR_UNPREPARED: header not prepared"},
    {65, "MIDIERR_STILLPLAYING: still something playing"},
    {66, "MIDIERR_NOMAP: no configured instruments"},
    {67, "MIDIERR_NOTREADY: hardware is still busy"},
    {68, "MIDIERR_NODEVICE: port no longer connected"},
    {69, "MIDIERR_INVALIDSETUP: invalid MIF"},
    {70, "MIDIERR_BADOPENMODE: operation unsupported w/ open mode"},
    {71, "MIDIERR_DONT_CONTINUE: thru device 'eating' a message"},
    {97, "TIMERR_NOCANDO: request not completed"},
    {129, "TIMERR_STRUCT: time struct size"},
    {165, "JOYERR_PARMS: bad parameters"},
    {166, "JOYERR_NOCANDO: request not completed"},
    {167, "JOYERR_UNPLUGGED: joystick is unplugged"},
    {257, "MMIOERR_FILENOTFOUND: file not found"},
    {258, "MMIOERR_OUTOFMEMORY: out of memory"},
    {259, "MMIOERR_CANNOTOPEN: cannot open"},
    {260, "MMIOERR_CANNOTCLOSE: cannot close"},
    {261, "MMIOERR_CANNOTREAD: cannot read"},
    {262, "MMIOERR_CANNOTWRITE: cannot write"},
    {263, "MMIOERR_CANNOTSEEK: cannot seek"},
    {264, "MMIOERR_CANNOTEXPAND: cannot expand file"},
    {265, "MMIOERR_CHUNKNOTFOUND: chunk not found"},
    {266, "MMIOERR_UNBUFFERED"},
    {267, "MMIOERR_PATHNOTFOUND: path incorrect"},
    {268, "MMIOERR_ACCESSDENIED: file was protected"},
    {269, "MMIOERR_SHARINGVIOLATION: file in use"},
    {270, "MMIOERR_NETWORKERROR: network not responding"},
    {271, "MMIOERR_TOOMANYOPENFILES: no more file handles"},
    {272, "MMIOERR_INVALIDFILE: default file error"},
    {1024, "MIXERR_INVALLINE"},
    {1025, "MIXERR_INVALCONTROL"},
    {1026, "MIXERR_INVALVALUE"},
};

// Keeps the 13 facility bits and drops the severity bits above them: 0x88780078 shifts to 0x8878
// and masks to 0x878, while 0x80004005 gives 0.
std::uint32_t facility_of(std::uint32_t code) { return (code >> 16) & 0x1FFF; }

// The message module for a facility; only modules already loaded count.
std::string code_text(std::uint32_t code, const char* facility0_module) {
  const std::uint32_t facility = facility_of(code);
  // Plain codes carry facility 0 and mean different things to different callers, so the caller
  // names the module for them. Any facility other than these two passes a null module on.
  const char* name = facility == 0                      ? facility0_module
                     : facility == kDirectSoundFacility ? "dsound.dll"
                                                        : nullptr;
  void* module = name ? platform::loaded_module(name) : nullptr;
  return platform::system_message(module, code);
}

std::string cut(const char* text) {
  std::string s(text);
  if (s.size() > kTextChars) s.resize(kTextChars);
  return s;
}

}  // namespace

// Compares the whole code and not just its low 16 bits, so a status with severity or facility bits
// set gets the general text.
const char* MmErrorText(std::uint32_t code) {
  for (const MmText& t : kMmTexts)
    if (t.code == code) return t.text;
  return "MMSystem - Unspecified Error";
}

std::string class_error_text(const wchar_t* wave, long code, int location) {
  const auto c = static_cast<std::uint32_t>(code);
  std::string text = code_text(c, "winmm.dll");
  // The table steps in only when the system has no text for the code.
  if (text.empty()) text = MmErrorText(c);
  const std::string name = wave ? platform::audio::to_narrow(wave) : "";
  const char* format = facility_of(c) == kDirectSoundFacility
                           ? "DirectSound Error\nFacility %d\nError ID %d\n%s\nFull Error Code 0x%x\nLocation %d\nFile: %s"
                           : "Error Encountered\nFacility %d\nError ID %d\n%s\nFull Error Code 0x%x\nLocation %d\nFile %s";
  char buf[kTextChars + 1];
  // For 0x88780078 the box shows facility 2168 and error 120, followed by the full code. The file
  // name comes last, so when the text exceeds 511 characters it is the name that is cut before the
  // numbers.
  std::snprintf(buf, sizeof buf, format, static_cast<int>(facility_of(c)), static_cast<int>(c & 0xFFFF),
                text.c_str(), c, location, name.c_str());
  return cut(buf);
}

// Differs from class_error_text in the module asked for facility 0 and in having no table behind
// it: when the system knows no text, that line stays empty.
std::string sound_error_text(long code, const char* wave_path, int last_command) {
  const auto c = static_cast<std::uint32_t>(code);
  const std::string text = code_text(c, "mmdevapi.dll");
  const char* format = facility_of(c) == kDirectSoundFacility
                           ? "DirectSound Error\nFacility %d\nError ID %d\n%s\nFull Error Code 0x%x\n\nSound %s\nAction %d"
                           : "Error Encountered\nFacility %d\nError ID %d\n%s\nFull Error Code 0x%x\n\nSound %s\nAction %d";
  char buf[kTextChars + 1];
  std::snprintf(buf, sizeof buf, format, static_cast<int>(facility_of(c)), static_cast<int>(c & 0xFFFF),
                text.c_str(), c, wave_path ? wave_path : "", last_command);
  return cut(buf);
}

// The fallback caption is used for this box alone and is not stored, so class_caption still
// returns an empty string afterwards.
void ReportClassError(const wchar_t* wave, long code, int location) {
  const std::string text = class_error_text(wave, code, location);
  const std::string& caption = narrow_caption();
  platform::message_box(text.c_str(), caption.empty() ? "cGaugeSoundClass" : caption.c_str(),
                        platform::kBoxIconWarning);
}

// A null caption gives a box with an empty title; the stored class captions play no part here.
void ReportSoundError(long code, const char* wave_path, int last_command, const char* caption) {
  const std::string text = sound_error_text(code, wave_path, last_command);
  platform::message_box(text.c_str(), caption ? caption : "", platform::kBoxIconWarning);
}

void ReportNullParameter() {
  // The default is stored, so class_wide_caption returns it from then on.
  if (wide_caption().empty()) wide_caption() = L"cGaugeSoundClass";
  platform::message_box_w(L"Invalid NULL parameter specified.", wide_caption().c_str(),
                          platform::kBoxIconWarning);
}

// Longer captions are cut to 259 characters. An empty narrow caption is allowed and brings back
// the default title in ReportClassError.
void set_class_captions(const std::string& narrow, const std::wstring& wide) {
  narrow_caption() = narrow.substr(0, kCaptionChars);
  wide_caption() = wide.substr(0, kCaptionChars);
}
void set_class_wide_caption(const std::wstring& wide) { wide_caption() = wide.substr(0, kCaptionChars); }
// Returns the live string and not a copy, so a reference kept by the caller changes with the next
// set_class_captions.
const std::string& class_caption() { return narrow_caption(); }
const std::wstring& class_wide_caption() { return wide_caption(); }

}  // namespace panelaudio
