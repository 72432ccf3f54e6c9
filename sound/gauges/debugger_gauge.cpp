/*
 * Shows one item of the sound configuration at a time in three text lines. The click handlers move
 * a shared index, and each line's callback reads that index to decide what to print. With 20
 * sounds, 0 to 19 are the sounds, 20 is the configuration file, 21 the global variable and 22 to
 * 29 the shared variables. Nothing is drawn directly: the callbacks write into the host's text
 * buffers and return 0.
 */
#include "debugger_gauge.h"

#include <cstdint>
#include <cstdio>

#include "sound_gauge.h"

namespace panelaudio {
namespace {

// Valid only for text elements, so the callbacks that reach put must be attached to no other kind.
frame::TextString* text_of(frame::ElementHeader* e) {
  return reinterpret_cast<frame::TextString*>(e);
}

template <typename... Args>
void put(frame::ElementHeader* element, const char* format, Args... args) {
  frame::TextString* t = text_of(element);
  if (!t->text) return;
  // The host's buffer holds the stated number of characters and a terminator.
  std::snprintf(t->text, static_cast<std::size_t>(t->length) + 1, format, args...);
}

// False without a table and for the items past the last sound, so a true result makes
// st.table[st.debug_index] a valid sound entry.
bool shows_sound(const SoundGaugeState& st) {
  return st.table && st.debug_index >= 0 && st.debug_index < st.max_sounds;
}

// Holds a pointer to member, so the table can be constant and still pick a slot from whichever
// state is passed in.
struct VariableItem {
  const char* format;
  NamedVarSlot SoundGaugeState::*slot;
};
// Items MaxSounds + 2 onwards.
constexpr VariableItem kSharedItems[] = {
    {"VolIn: %s = %d", &SoundGaugeState::volume_in},
    {"PanIn: %s = %d", &SoundGaugeState::pan_in},
    {"VolOut: %s = %d", &SoundGaugeState::volume_out},
    {"PanOut: %s = %d", &SoundGaugeState::pan_out},
    {"LoopOut: %s = %d", &SoundGaugeState::loop_out},
    {"VolPlayed: %s = %d", &SoundGaugeState::volume_played},
    {"PanPlayed: %s = %d", &SoundGaugeState::pan_played},
    {"LoopPlayed: %s = %d", &SoundGaugeState::loop_played},
};

// The flag makes this a one-time registration, although the main line calls it on each refresh
// with a table.
void publish_table(SoundGaugeState& st, frame::PanelServices* s) {
  if (st.sound_string_published) return;
  // The host's cell is 32 bits wide, as the table's address is on the host.
  st.sound_string_cell = static_cast<uint32>(reinterpret_cast<std::uintptr_t>(st.table));
  s->register_var_by_name(&st.sound_string_cell, frame::kVarTypeTableAddress, "SoundStringBase");
  st.sound_string_published = true;
}

}  // namespace

double HOSTCALL debugger_top_line(frame::ElementHeader* element) {
  SoundGaugeState& st = state();
  if (shows_sound(st)) {
    put(element, "ID=%d", st.table[st.debug_index].last_command);
    element->image_flags &= ~frame::HiddenBit;
  } else {
    element->image_flags |= frame::HiddenBit;
  }
  return 0.0;
}

double HOSTCALL debugger_second_line(frame::ElementHeader* element) {
  SoundGaugeState& st = state();
  if (shows_sound(st))
    put(element, "L:Var=%s", st.table[st.debug_index].control.name);
  else
    put(element, "%s", "Configuration File");
  return 0.0;
}

double HOSTCALL debugger_main_line(frame::ElementHeader* element) {
  SoundGaugeState& st = state();
  frame::PanelServices* s = services();
  // Before the configuration is loaded there is no table, so each index shows the path here and
  // the lines below may use the table freely.
  if (!st.table || st.debug_index == st.max_sounds) {
    put(element, "CFG = %s", st.config_path);
    return 0.0;
  }
  publish_table(st, s);
  if (shows_sound(st)) {
    put(element, "Wav = %s", st.table[st.debug_index].wave_path);
    return 0.0;
  }
  const int32 item = st.debug_index - st.max_sounds;
  if (item == 1) {
    // The global entry sits directly after the last sound, so the table holds max_sounds + 1
    // entries.
    NamedVarSlot& g = st.table[st.max_sounds].control;
    put(element, "Global: %s = %d", g.name, truncate_value(g.get(s)));
  } else if (item >= 2 && item <= kDebugExtraItems) {
    // Item 2 maps to element 0 and item 9 to element 7, so kDebugExtraItems must stay one more
    // than the number of shared items.
    const VariableItem& v = kSharedItems[item - 2];
    NamedVarSlot& slot = st.*v.slot;
    put(element, v.format, slot.name, truncate_value(slot.get(s)));
  }
  return 0.0;
}

frame::int32 HOSTCALL debugger_previous(frame::uint32, frame::uint32) {
  SoundGaugeState& st = state();
  // Stepping back from 0 wraps to the last shared variable: 20 sounds give 29.
  if (--st.debug_index < 0) st.debug_index = st.max_sounds + kDebugExtraItems;
  return 0;
}

frame::int32 HOSTCALL debugger_next(frame::uint32, frame::uint32) {
  SoundGaugeState& st = state();
  if (++st.debug_index > st.max_sounds + kDebugExtraItems) st.debug_index = 0;
  return 0;
}

}  // namespace panelaudio
