/*
 * Runs the sound commands that gauges write into named variables. On each update, sound_pre_update
 * loads the configuration if needed, opens the devices once a countdown has run out, then lets a
 * Pass read each entry's variable as a command and carry it out through the audio layer. The
 * variable is also the reply: a handler may reset it, put back the running command or write the
 * error flag. An entry's state and active_command carry over between updates, which is how the
 * handlers tell a finished sound from one not yet started.
 */
#include "sound_gauge.h"

#include <cmath>
#include <cstdio>

#include "audio_ops.h"
#include "common/convert.h"
#include "monitor.h"
#include "sound_config.h"

namespace panelaudio {
namespace {

// The format must hold exactly one %s; a path too long for the buffer is cut.
void box_with_path(const char* format, const char* path) {
  char text[600];
  std::snprintf(text, sizeof text, format, path);
  show_box(state().module_path, text);
}

// Lives for one update and only borrows the state and the host services.
class Pass {
 public:
  Pass(SoundGaugeState& st, frame::PanelServices* s) : st_(st), s_(s) {}

  void entry(SoundEntry& e) {
    // Fractions are dropped, so a variable at 2.9 is handled as command 2.
    e.last_command = truncate_value(e.control.get(s_));
    st_.last_result = 0;
    // An entry in error repeats the error flag on each pass and runs nothing until Unload, which
    // clears the error, is written.
    if (e.error && e.last_command != Unload) {
      e.control.set(s_, st_.error_flag);
      return;
    }
    switch (e.last_command) {
      case Stop: stop(e); break;
      case PlayOnce: play_once(e, false); break;
      case PlayLoop: play_loop(e); break;
      case ApplyVolume:
        // The variable goes back to the running command only when both steps succeed; after a
        // failure, the next pass finds e.error set and writes the error flag.
        if (ensure_loaded(e, 0) && apply_volume(e)) restore_variable(e);
        break;
      case ReportVolume: report_volume(e); break;
      case ApplyPan:
        if (ensure_loaded(e, 0) && apply_pan(e)) restore_variable(e);
        break;
      case ReportPan: report_pan(e); break;
      case PlayOnceWithInputs: play_once(e, true); break;
      case PlayLoopWithInputs: play_loop_with_inputs(e); break;
      case ReportLoop: report_loop(e); break;
      case Unload: unload(e); break;
      case PreloadVoice: preload_voice(e); break;
      default: break;  // not a command: the variable keeps its value
    }
  }

  void global(SoundEntry& g) {
    // Compared as a double without truncation, so a fractional value matches none of the three
    // commands and is left in place.
    const double v = g.control.get(s_);
    if (v == StopAll) {
      for (int32 i = 0; i < st_.max_sounds; ++i) {
        SoundEntry& e = st_.table[i];
        // The sound may have been freed elsewhere. The stale pointer is then cleared without being
        // used, and loaded = 0 lets the next command load the wave again.
        if (!e.sound || !audio::in_list(e.sound)) {
          e.sound = nullptr;
          e.loaded = 0;
        } else {
          audio::stop(e.sound, true);
          e.state = 0;
          e.control.set(s_, 0.0);
        }
      }
      g.control.set(s_, 0.0);
    } else if (v == MuteAll) {
      mute_everything();
      g.control.set(s_, 0.0);
      st_.user_muted = 1;
      st_.user_muted_var.set(s_, 1.0);
    } else if (v == UnmuteAll) {
      unmute_everything();
      g.control.set(s_, 0.0);
      st_.user_muted = 0;
      st_.user_muted_var.set(s_, 0.0);
    }
  }

 private:
  // ---- shared steps ---------------------------------------------------------
  void load_entry_sound(SoundEntry& e, int device) {
    // A failed volume call leaves loaded at 1 with error at 1, while a failed load leaves loaded
    // at 0. Callers therefore have to look at error as well.
    e.sound = audio::load_file(e.wave_path, device);
    if (e.sound && audio::in_list(e.sound)) {
      e.loaded = 1;
      e.error = 0;
      e.state = 0;
      // A wave loaded under a mute starts silent and stays so after the
      // unmute until a volume is applied.
      st_.last_result = audio::set_volume(e.sound, st_.mute_state == 1 ? -10000 : e.volume);
      if (st_.last_result != 0) {
        audio::report_sound_error(st_.last_result, e.wave_path, e.last_command);
        e.error = 1;
        e.control.set(s_, st_.error_flag);
      }
    } else {
      e.error = 1;
      e.loaded = 0;
      e.control.set(s_, st_.error_flag);
      box_with_path("LSF - Load Sound File Failed\n%s", e.wave_path);
    }
  }

  // Loads on demand, so any command that needs the sound can be the first one. An entry already
  // loaded stays on the device it has, whatever device is passed.
  bool ensure_loaded(SoundEntry& e, int device) {
    if (!e.loaded) load_entry_sound(e, device);
    return e.loaded && !e.error;
  }

  bool playing(SoundEntry& e) {
    st_.last_result = audio::playing(e.sound);
    return st_.last_result != 0;
  }

  // Leaves loaded as it is; error is what keeps the entry from being used again until Unload
  // resets both.
  void drop_sound(SoundEntry& e) {
    e.error = 1;
    audio::release(e.sound);
    e.sound = nullptr;
  }

  // On failure the sound is already released, so the caller must return without touching e.sound.
  bool start(SoundEntry& e, bool loop, const char* failure) {
    if (audio::start(e.sound, loop)) return true;
    box_with_path(failure, e.wave_path);
    e.control.set(s_, st_.error_flag);
    drop_sound(e);
    return false;
  }

  // Returns false in each case so that callers can write "result == 0 || operation_failure(e)".
  // The variable is not written here; the next pass does that when it sees e.error.
  bool operation_failure(SoundEntry& e) {
    audio::report_sound_error(st_.last_result, e.wave_path, e.last_command);
    drop_sound(e);
    return false;
  }

  // Gives hundredths of a decibel from -10000 to 0. In percent mode 75 becomes -2500, 120 becomes
  // 0, and -5 becomes -10500 and is raised to -10000.
  int32 input_volume() {
    const double v = st_.volume_in.get(s_);
    int32 vol = st_.old_volume ? percent_to_volume(v) : truncate_value(v);
    return vol < -10000 ? -10000 : vol > 0 ? 0 : vol;
  }

  // Limits the pan to the range DirectSound accepts, -10000 for full left to 10000 for full right.
  int32 input_pan() {
    int32 p = truncate_value(st_.pan_in.get(s_));
    return p < -10000 ? -10000 : p > 10000 ? 10000 : p;
  }

  bool apply_pan(SoundEntry& e) {
    e.pan = input_pan();
    st_.last_result = audio::set_pan(e.sound, e.pan);
    return st_.last_result == 0 || operation_failure(e);
  }

  // The value is stored in the entry because load_entry_sound uses it as the starting volume.
  bool apply_volume(SoundEntry& e) {
    const int32 v = input_volume();
    st_.last_result = audio::set_volume(e.sound, v);
    e.volume = v;
    return st_.last_result == 0 || operation_failure(e);
  }

  double volume_out(long v) const {
    return st_.old_volume ? volume_to_percent(v) : static_cast<double>(v);
  }

  // Publishes what the device reports and not what was asked for. A failed read drops the sound,
  // so callers do this as their last step.
  bool report_played(SoundEntry& e) {
    st_.last_result = audio::get_volume(e.sound, &st_.last_volume);
    if (st_.last_result != 0) return operation_failure(e);
    st_.volume_played.set(s_, volume_out(st_.last_volume));
    st_.last_result = audio::get_pan(e.sound, &st_.last_pan);
    if (st_.last_result != 0) return operation_failure(e);
    st_.pan_played.set(s_, static_cast<double>(st_.last_pan));
    st_.loop_played.set(s_, audio::status(e.sound) == 5 ? 1.0 : 0.0);
    return true;
  }

  // Lets a volume or pan command interrupt a running one: during a loop the variable returns to
  // PlayLoop, and with nothing playing it returns to 0.
  void restore_variable(SoundEntry& e) { e.control.set(s_, e.active_command); }

  static void ended(SoundEntry& e) {
    e.state = 0;
    e.active_command = 0;
  }

  // ---- commands ---------------------------------------------------------------
  void stop(SoundEntry& e) {
    // An entry that is not loaded has nothing to stop, and the wave is not loaded just for that.
    // The variable is not written here.
    if (!e.loaded) return;
    if (e.sound) audio::stop(e.sound, true);
    e.state = 0;
    e.active_command = 0;
  }

  void play_once(SoundEntry& e, bool with_inputs) {
    if (!ensure_loaded(e, 0)) return;
    // Read before any start, so the branches below judge the sound as the pass found it. Not
    // playing with state 0 means start, not playing with state 1 means it has finished, and
    // playing with state 0 means it is taken over as running.
    const bool pl = playing(e);
    if (!pl && e.state == 0) {
      if (with_inputs && !(apply_pan(e) && apply_volume(e))) return;
      if (!start(e, false, with_inputs ? "PB7 - Play Sound Failed\n%s" : "Play Sound Failed\n%s"))
        return;
      e.state = 1;
      // Recorded as PlayOnce even when the inputs were used, so a restored variable does not apply
      // them again.
      e.active_command = PlayOnce;
      report_played(e);
    } else if (!pl && e.state == 1) {
      ended(e);
      e.control.set(s_, 0.0);
    } else if (pl && e.state == 0) {
      e.state = 1;
    } else if (pl && e.state == 1 && e.active_command == PlayLoop) {
      // A running loop is not turned into a single play.
      e.control.set(s_, PlayLoop);
    }
  }

  void play_loop(SoundEntry& e) {
    if (!ensure_loaded(e, 0)) return;
    const bool pl = playing(e);
    if (!pl && e.state == 0) {
      if (!start(e, true, "PL - Play Sound Failed\n%s")) return;
      e.state = 1;
      e.active_command = PlayLoop;
      report_played(e);
    } else if (!pl && e.state == 1) {
      ended(e);  // the variable still reads 2: the next pass starts it again
    } else if (pl && e.state == 0) {
      e.state = 1;
    }
  }

  // Starts the loop with the input pan and volume, then hands it to PlayLoop, so the inputs are
  // read once per start. active_command stays PlayLoopWithInputs: if restore_variable writes that
  // back, the next pass comes here, finds the loop running and hands it over again.
  void play_loop_with_inputs(SoundEntry& e) {
    if (!ensure_loaded(e, 0)) return;
    const bool pl = playing(e);
    if (!pl && e.state == 0) {
      if (!apply_pan(e)) return;
      const int32 v = input_volume();
      // Set directly and not through apply_volume because a failure here shows a second box with
      // its own text.
      st_.last_result = audio::set_volume(e.sound, v);
      e.volume = v;
      if (st_.last_result != 0) {
        audio::report_sound_error(st_.last_result, e.wave_path, e.last_command);
        char text[700];
        std::snprintf(text, sizeof text, "PB8 - Set Volume Failed\n%s\nDX Error %d\n%s",
                      e.wave_path, static_cast<int>(st_.last_result), "");
        show_box(st_.module_path, text);
        drop_sound(e);
        return;
      }
      if (!start(e, true, "PB8 - Play Sound Failed\n%s")) return;
      e.state = 1;
      e.active_command = PlayLoopWithInputs;
      report_played(e);
    } else if (!pl && e.state == 1) {
      ended(e);
      e.control.set(s_, 0.0);
    } else if (pl && e.state == 0) {
      e.state = 1;
    }
    // From the pass after the start the loop runs under PlayLoop.
    if (pl && e.state == 1 && e.active_command == PlayLoopWithInputs)
      e.control.set(s_, PlayLoop);
  }

  // Writes to volume_out, apart from the volume_played that a start publishes, so a query does not
  // overwrite the values of the last start.
  void report_volume(SoundEntry& e) {
    if (!ensure_loaded(e, 0)) return;
    st_.last_result = audio::get_volume(e.sound, &st_.last_volume);
    if (st_.last_result != 0) {
      operation_failure(e);
      return;
    }
    st_.volume_out.set(s_, volume_out(st_.last_volume));
    restore_variable(e);
  }

  void report_pan(SoundEntry& e) {
    if (!ensure_loaded(e, 0)) return;
    st_.last_result = audio::get_pan(e.sound, &st_.last_pan);
    if (st_.last_result != 0) {
      operation_failure(e);
      return;
    }
    st_.pan_out.set(s_, static_cast<double>(st_.last_pan));
    restore_variable(e);
  }

  void report_loop(SoundEntry& e) {
    // Unlike the volume and pan reports, this does not load the wave; -1 in the entry's own
    // variable tells the gauge so.
    if (!e.loaded) {
      e.control.set(s_, -1.0);
      return;
    }
    st_.loop_out.set(s_, audio::status(e.sound) == 5 ? 1.0 : 0.0);
    restore_variable(e);
  }

  // The one command entry lets through for an entry in error, and so the way to recover it. The
  // list test keeps an already freed sound from being released twice.
  void unload(SoundEntry& e) {
    if (e.sound && audio::in_list(e.sound)) {
      audio::release(e.sound);
      e.sound = nullptr;
    }
    // Volume 0 is full volume, so the next load starts at full volume unless a mute is on.
    e.loaded = e.state = e.error = e.pan = e.volume = 0;
    e.control.set(s_, 0.0);
  }

  // Asks for the voice device only when the wave is not loaded yet; a sound already loaded stays
  // where it is and just has its state reset.
  void preload_voice(SoundEntry& e) {
    if (!e.loaded) {
      load_entry_sound(e, 1);
      if (e.error) return;  // a failed load ends the entry's pass
    }
    if (e.sound && audio::in_list(e.sound)) {
      e.state = 0;
      e.error = 0;
      e.control.set(s_, 0.0);
    }
  }

  SoundGaugeState& st_;
  frame::PanelServices* s_;
};

void open_devices(SoundGaugeState& st, frame::PanelServices* s) {
  st.last_result = audio::open_devices();
  if (st.last_result != 0) {
    // Devices are opened only from Pending, so one failure shows one box and the entries are then
    // skipped on each update.
    st.audio = AudioState::Disabled;
    const SoundEntry* e = st.table ? &st.table[st.current] : nullptr;
    audio::report_sound_error(st.last_result, e ? e->wave_path : "", e ? e->last_command : 0);
    return;
  }
  st.audio = AudioState::Ready;
  if (st.host_v10 && sim_connected()) {
    // The identifiers are looked up before the first set, which needs them.
    st.view_status.id = s->find_named_var(st.view_status.name);
    st.view_messages.id = s->find_named_var(st.view_messages.name);
    st.sim_connected.id = s->find_named_var(st.sim_connected.name);
    st.sim_connected.set(s, 1.0);
  } else if (st.host_v10 || !st.host_v9) {
    s->trigger_key_event(kKeySoundOnEvent, 0);
  }
  st.voice_available.set(s, audio::voice_available());
}

}  // namespace

// Whole percents only: 75.9 becomes 75 and then -2500, and anything above 100 gives 0.
int32 percent_to_volume(double percent) {
  const double capped = percent > 100.0 ? 100.0 : percent;
  const double t = std::trunc(capped);
  // Far-negative percentages stay far below silence; only the device clamps.
  const double v = (t - 100.0) * 100.0;
  return common::trunc_int32(v);  // an XML gauge may write NaN
}

// The inverse of percent_to_volume but without truncation, so -2550 reads as 74.5.
double volume_to_percent(long volume) { return static_cast<double>(volume) / 100.0 + 100.0; }

void sound_pre_update(frame::GaugeHeader* gauge) {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();

  // Read anew on each update, so the volume scale can be switched while sounds play.
  st.old_volume = truncate_value(st.old_volume_control.get(s)) != 0;
  // The countdown and the opening come before the load, so devices do not open in the update that
  // loads the configuration. A countdown of 3 left by the load opens them on the third update
  // after it.
  if (st.loaded && st.init_countdown > 0) --st.init_countdown;
  if (st.audio == AudioState::Pending && st.loaded && st.init_countdown == 0)
    open_devices(st, s);
  if (!st.loaded && gauge) load_configuration(st, s, gauge->parameters);
  if (!st.table || st.audio != AudioState::Ready) return;

  Pass pass(st, s);
  for (int32 i = 0; i < st.max_sounds; ++i) {
    st.current = i;
    pass.entry(st.table[i]);
  }
  // Runs after the entries, so a StopAll also stops a sound started earlier in the same update.
  pass.global(st.table[st.max_sounds]);
  state_step();
}

void HOSTCALL sound_callback(frame::GaugeHeader* gauge, int32 message, uint32) {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();
  // These identifiers must be known before the first PreUpdate, which reads old_volume_control at
  // once.
  if (message == frame::PostInitialize) {
    for (NamedVarSlot* slot : {&st.sound_is_on, &st.old_volume_control, &st.sim_paused,
                               &st.user_muted_var})
      slot->id = s->find_named_var(slot->name);
  } else if (message == frame::PreUpdate) {
    sound_pre_update(gauge);
  }
}

}  // namespace panelaudio
