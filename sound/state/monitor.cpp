/*
 * Sets up and tears down the module's shared state and keeps the sound muted while the simulator
 * is paused or its sound is off. The host's major version decides where those two facts come from:
 * client-library messages on 10, memory of GLOBAL.DLL on 9, key events otherwise or when the
 * connection fails. Whatever the source, they end up in the shared state, and state_step publishes
 * them and mutes or unmutes only when the outcome changes. module_deinit undoes the setup and
 * resets the state, so module_init can run again.
 */
#include "monitor.h"

#include <cstring>

#include "audio_ops.h"
#include "platform/host_process.h"
#include "platform/library.h"
#include "sim_link.h"
#include "sound_config.h"

namespace panelaudio {
namespace {

// Owned here: set by module_init, freed through sim_disconnect in module_deinit, and null whenever
// no connection was opened.
SimLink* g_link = nullptr;
// Static like every token record the host fills.
frame::TokenVar g_pause_token = {kPauseToken, 0, 0, {0.0}, {0.0}};

// Cuts at the last separator of either kind and drops it: "Gauges\x.gau" gives "Gauges", while a
// bare "x.gau" gives an empty string.
std::string directory_of(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Major and minor are the two halves of version_ms: 0x000A0001 gives 10 and 1. The build is the
// upper half of version_ls, or the lower one when the upper is zero: 0x00050002 gives 5,
// 0x00000007 gives 7.
void publish_version(SoundGaugeState& st, frame::PanelServices* s) {
  st.version_major.assign("FSVersionMajor");
  st.version_minor.assign("FSVersionMinor");
  st.version_build.assign("FSVersionBuild");
  // Without a readable version block every word reads 0: the host is then
  // neither 9 nor 10 and the key-event fallback follows the sound switch.
  const uint32 high_ls = st.version_ls >> 16;
  st.version_major.set_registering(s, static_cast<double>(st.version_ms >> 16));
  st.version_minor.set_registering(s, static_cast<double>(st.version_ms & 0xFFFFu));
  st.version_build.set_registering(
      s, static_cast<double>(high_ls != 0 ? high_ls : st.version_ls));
}

void install_key_handler(SoundGaugeState& st, frame::PanelServices* s) {
  s->register_key_handler(sound_key_handler, 0);
  st.key_handler_installed = true;
}

void register_slot(NamedVarSlot& slot, const char* name, frame::PanelServices* s) {
  slot.assign(name);
  slot.register_with(s);
}

// Tries again on each pass until GLOBAL.DLL is loaded, then keeps the handle. The offsets are tied
// to that module's memory layout. The published status is the single byte at 0xB20, whereas
// sound_on takes four bytes from there, copied with memcpy so that alignment does not matter.
void read_global_module(SoundGaugeState& st, frame::PanelServices* s) {
  if (!st.global_module) st.global_module = platform::loaded_host_module("GLOBAL.DLL");
  if (!st.global_module) return;
  auto* a = static_cast<const unsigned char*>(platform::find_symbol(st.global_module, "Linkage"));
  if (!a) return;
  st.time_of_day.set_registering(s, a[0x115E]);
  st.sound_status.set_registering(s, a[0xB20]);
  int32 sound;
  std::memcpy(&sound, a + 0xB20, sizeof sound);
  st.sound_on = sound;
}

}  // namespace

bool sim_connected() { return g_link && g_link->connected; }

void mute_everything() {
  SoundGaugeState& st = state();
  audio::mute_all();
  st.mute_state = 1;
  st.sound_is_muted.set(services(), 1.0);
}

void unmute_everything() {
  SoundGaugeState& st = state();
  audio::unmute_all();
  st.mute_state = 0;
  st.sound_is_muted.set(services(), 0.0);
}

// Only records and publishes the switch; the muting itself follows in the next state_step. The
// result is 0 for handled and unhandled events alike.
uint32 HOSTCALL sound_key_handler(uint32 event, uint32 value, uint32) {
  SoundGaugeState& st = state();
  switch (event) {
    case kKeySoundToggle: st.sound_on = 1 - st.sound_on; break;
    case kKeySoundSet: st.sound_on = static_cast<int32>(value); break;
    case kKeySoundOn: st.sound_on = 1; break;
    case kKeySoundOff: st.sound_on = 0; break;
    default: return 0;
  }
  st.sound_is_on.set(services(), st.sound_on);
  return 0;
}

void HOSTCALL module_init() {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();

  st.module_handle = platform::module_handle_of(reinterpret_cast<const void*>(&module_init));
  st.module_path = platform::module_file_path(st.module_handle);
  st.module_dir = directory_of(st.module_path);
  st.exe_dir = directory_of(platform::executable_path());
  st.sim_paused.assign("FSSimIsPaused");
  st.sound_is_on.assign("FSSoundIsOn");
  st.old_volume_control.assign("Old Volume Control");
  st.sound_is_muted.assign("SoundIsMuted");
  st.user_muted_var.assign("UserMutedSounds");
  st.voice_available.assign("VoiceAvailable");
  st.time_of_day.assign("TimeOfDay");
  st.sound_status.assign("FSSoundStatus");

  if (auto v = platform::file_version(platform::executable_path())) {
    st.version_ms = v->most;
    st.version_ls = v->least;
    st.have_version = true;
  }
  publish_version(st, s);

  // Needs version_ms from the block above; without a version it is 0 and the last branch installs
  // the key handler.
  const uint32 major = st.version_ms >> 16;
  if (major == 10) {
    register_slot(st.sim_connected, "SimConnected", s);
    st.host_v10 = true;
    g_link = sim_connect(st.module_path);
    st.connected = sim_connected() ? 1 : 0;
    if (!st.connected) install_key_handler(st, s);
    st.sim_connected.id = s->find_named_var(st.sim_connected.name);
    st.sim_connected.set(s, st.connected);
    register_slot(st.view_status, "ViewSystemStatus", s);
    register_slot(st.view_messages, "ViewSystemMessages", s);
  } else if (major == 9) {
    st.host_v9 = true;
  } else {
    install_key_handler(st, s);
  }

  st.sim_paused.register_with(s);
  st.sound_is_on.register_with(s);
  st.old_volume_control.register_with(s);
  st.sound_is_muted.register_with(s);
  st.user_muted_var.register_with(s);
  st.voice_available.register_with(s);

  audio::set_captions(st.module_handle);
}

// Inputs are gathered first, so that the values published and the mute decision below rest on this
// pass's messages or memory read.
void state_step() {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();
  if (st.connected) sim_dispatch(g_link);
  if (st.host_v9) read_global_module(st, s);

  st.sim_paused.set(s, st.paused);
  st.sound_is_on.set(s, st.sound_on);

  bool mute_needed = st.sound_on == 0;
  // Without a connection, pause is inferred from a token that stands still: 120.0 after 120.0
  // means paused, 120.5 after 120.0 means running. The result reaches FSSimIsPaused on the next
  // pass, as that variable was set above.
  if (!st.connected) {
    s->read_token_var(&g_pause_token);
    const double value = g_pause_token.value.d;
    if (value == st.previous_token) {
      st.paused = 1;
      mute_needed = true;
    } else {
      st.paused = 0;
    }
    st.previous_token = value;
  }
  if (st.paused) mute_needed = true;

  // A mute_state of -1 matches both branches, so the first decision is applied whichever way it
  // falls. After that only a change triggers a call. A mute chosen by the user blocks the
  // automatic unmute but not the mute.
  if ((st.mute_state == 0 || st.mute_state == -1) && mute_needed)
    mute_everything();
  else if ((st.mute_state == 1 || st.mute_state == -1) && !mute_needed && !st.user_muted)
    unmute_everything();
}

void HOSTCALL module_deinit() {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();
  st.init_countdown = 10;
  st.chosen = false;
  st.loaded = false;
  st.audio = AudioState::Pending;

  audio::close_devices();

  // After a failed connection on version 10 g_link is null, so control reaches the second branch
  // and removes the key handler installed instead.
  if (st.host_v10 && g_link) {
    sim_disconnect(g_link);
    g_link = nullptr;
    st.connected = 0;
  } else if (st.key_handler_installed) {
    s->unregister_key_handler(sound_key_handler, 0);
    st.key_handler_installed = false;
  }

  if (st.sound_string_published) s->unregister_var_by_name("SoundStringBase");

  // Has to precede the reset below, which overwrites the fields it works from.
  release_configuration(st);
  // The next initialisation starts from scratch.
  st = SoundGaugeState{};
  g_pause_token = {kPauseToken, 0, 0, {0.0}, {0.0}};
}

}  // namespace panelaudio
