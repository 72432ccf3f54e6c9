#pragma once
// The module-wide state of panelaudio: the sound table, the configuration,
// the shared variables and the simulator-state monitor. One instance lives for
// the module's lifetime; teardown returns it to its initial values.
#include <cstddef>
#include <string>
#include <string_view>

#include "frame/services.h"

class cGaugeSoundClass;

namespace panelaudio {

using frame::int32;
using frame::uint32;

// Name texts hold up to 259 characters plus the terminator.
inline constexpr std::size_t kPathChars = 260;

// A host named variable: its id (-1 while unresolved; 0 or below is looked up
// again by name before use) and its name exactly as configured.
struct NamedVarSlot {
  int32 id = -1;
  char name[kPathChars] = {};

  void assign(std::string_view text);
  // Looks the id up by name when it is 0 or below; returns the id. Inline,
  // with get: the idle pass reads every entry's variable.
  int32 resolve(frame::PanelServices* s) {
    if (id <= 0) id = s->find_named_var(name);
    return id;
  }
  // HostRegisterNamedVar; the returned id is kept as the host gave it.
  void register_with(frame::PanelServices* s);
  double get(frame::PanelServices* s) { return s->get_named_var(resolve(s)); }
  void set(frame::PanelServices* s, double value);
  // Register (the returned id is not kept), look up by name, then set.
  void set_registering(frame::PanelServices* s, double value);
};

enum class AudioState : int32 { Pending = 0, Ready = 1, Disabled = 2 };

struct SoundEntry {
  int32 entry_count;  // entry 0 only: MaxSounds
  int32 loaded;
  int32 state;  // 0 idle, 1 started by this entry
  int32 last_command;
  int32 active_command;  // 0, 1, 2 or 8
  int32 error;
  int32 volume;  // hundredths of a decibel
  int32 pan;
  char wave_path[kPathChars];
  NamedVarSlot control;
  NamedVarSlot reserved;
  cGaugeSoundClass* sound;
};

struct SoundGaugeState {
  // ---- engine -------------------------------------------------------------
  AudioState audio = AudioState::Pending;
  int32 init_countdown = 10;
  bool old_volume = false;  // percentage mode, read at the start of each pass
  long last_result = 0;
  long last_volume = 0;
  long last_pan = 0;
  int32 current = 0;  // index of the entry being processed

  // ---- configuration --------------------------------------------------------
  bool chosen = false;
  bool loaded = false;
  bool have_parameter_copy = false;
  char parameter_copy[kPathChars] = {};
  char config_path[kPathChars] = {};
  int32 max_sounds = 0;
  int32 error_flag = -1;
  SoundEntry* table = nullptr;  // max_sounds + 1 entries; the last is global

  NamedVarSlot volume_in, pan_in, volume_out, pan_out;
  NamedVarSlot volume_played, pan_played, loop_played, loop_out;

  // ---- published state variables ------------------------------------------
  NamedVarSlot old_volume_control, voice_available, sound_is_muted, user_muted_var;
  NamedVarSlot sim_paused, sound_is_on;
  NamedVarSlot version_major, version_minor, version_build;
  NamedVarSlot sim_connected, view_status, view_messages;
  NamedVarSlot time_of_day, sound_status;

  // ---- simulator-state monitor -----------------------------------------------
  uint32 version_ms = 0;
  uint32 version_ls = 0;
  bool have_version = false;
  bool host_v10 = false;
  bool host_v9 = false;
  int32 connected = 0;
  int32 sound_on = 1;
  int32 paused = 0;
  double previous_token = 0.0;
  int32 mute_state = -1;  // -1 undecided, 0 unmuted, 1 muted by this module
  int32 user_muted = 0;
  bool key_handler_installed = false;
  void* global_module = nullptr;  // the version-9 host module, once found

  // ---- module paths (stored by module initialisation) -----------------------
  void* module_handle = nullptr;
  std::string module_path;
  std::string module_dir;  // without the trailing separator
  std::string exe_dir;     // without the trailing separator

  // ---- debugger ----------------------------------------------------------------
  int32 debug_index = 0;
  bool sound_string_published = false;
  uint32 sound_string_cell = 0;  // receives the sound table's address
};

SoundGaugeState& state();
// The host's services table (stored into ImportTable before init).
frame::PanelServices* services();

// Every box of the sound engine: modal, warning icon, no owner window.
void show_box(const std::string& caption, const std::string& text);
// Tests and the stand-in host observe the boxes through a hook; null restores
// the platform's message box.
using BoxHook = void (*)(const std::string& caption, const std::string& text);
void set_box_hook(BoxHook hook);

// Copies text into a fixed buffer, cut to fit with its terminator.
template <std::size_t N>
void copy_cut(char (&out)[N], std::string_view text) {
  std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
  out[n] = '\0';
}

}  // namespace panelaudio
