#pragma once
// The runtime shared by the editor-generated gauges: token list refresh, the
// first-draw latch, the published variable, element and mouse callback
// conventions, the single-precision text rules and the sound library binding.
// Each gauge keeps its own module-wide instances of these in static storage.
#include <cstddef>

#include "frame/builders.h"
#include "platform/library.h"

namespace editorgauges {

using frame::ElementHeader;
using frame::int32;
using frame::uint32;

// Older gauges fill the seven routine slots and never touch RefreshBit; newer
// ones leave the slots empty and set RefreshBit whenever a condition is
// evaluated.
enum class Generation { Older, Newer };

inline constexpr uint32 kEditorImageFlags = 0x83;
inline constexpr uint32 kLeftSingleClick = 0x20000000u;
inline constexpr int32 kPublishedVarType = frame::kVarTypeCell;

// ---- token list ---------------------------------------------------------------
// The tokens a gauge reads outside its elements' own slots, refreshed in list
// order on PreUpdate so that every callback of one update sees one set.
template <std::size_t N>
struct TokenList {
  frame::TokenVar vars[N];
  double operator[](std::size_t i) const { return vars[i].value.d; }
};

template <std::size_t N>
constexpr TokenList<N> token_list(const uint32 (&ids)[N]) {
  TokenList<N> list{};
  for (std::size_t i = 0; i < N; ++i) list.vars[i] = frame::token(ids[i]);
  return list;
}

void refresh_tokens(frame::PanelServices* services, frame::TokenVar* vars, std::size_t count);
template <std::size_t N>
void refresh(frame::PanelServices* services, TokenList<N>& list) {
  refresh_tokens(services, list.vars, N);
}

// ---- first draw -------------------------------------------------------------------
// Set on the first PreDraw and never cleared while the module is loaded: a
// gauge created again continues with the state of the first.
struct FirstDrawLatch {
  int32 latched = 0;
  // True exactly once: the caller then stores the initial state.
  bool first() {
    if (latched) return false;
    latched = 1;
    return true;
  }
};

// ---- published variable -----------------------------------------------------------
struct PublishedVariable {
  int32 cell;
  const char* name;
  void publish(frame::PanelServices* services) {
    services->register_var_by_name(&cell, kPublishedVarType, name);
  }
  void withdraw(frame::PanelServices* services) { services->unregister_var_by_name(name); }
};

// ---- element callbacks ------------------------------------------------------------
// The host refreshes an element's own token slots before the callback; these
// read the value cell of the slot for an axis.
double own(const frame::TokenVar& var);

// Clamps with the upper bound checked first, as the editor writes it.
constexpr double clamp_upper_first(double v, double lo, double hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

// Shows the element when the condition holds, hides it otherwise; the newer
// generation then marks the element for refresh whatever the outcome.
void show_when(ElementHeader* element, bool condition, Generation generation);
// An image index chosen by a condition: 0 when it holds, 1 otherwise. Only
// the newer generation marks the element for refresh.
double image_when(ElementHeader* element, bool condition, Generation generation);

// ---- single-precision text ---------------------------------------------------------
// Rounds to a 32-bit float through memory: the x87 unit would otherwise keep
// the wider intermediate and the text would show digits the editor's code
// never produced.
float single(double value);
float single(long double value);
// A double step rounded to double through memory, for the same reason.
double as_double(double value);

// Formats the final single-precision value (widened to double) into the
// element's text buffer, never past the length the element states, and
// returns it as the callback's result.
double write_text(ElementHeader* element, const char* format, float value);

// ---- mouse actions -------------------------------------------------------------------
void send_key_event(frame::PanelServices* services, uint32 event);

inline void count_up(int32& cell) { ++cell; }
inline void count_down_to_zero(int32& cell) {
  --cell;
  if (cell < 0) cell = 0;
}
inline void count_up_to(int32& cell, int32 ceiling) {
  ++cell;
  if (cell > ceiling) cell = ceiling;
}
inline void toggle(int32& cell) {
  ++cell;
  if (cell == 2) cell = 0;
}

// ---- sound library ------------------------------------------------------------------------
// The outside library "GaugeSound", bound by name. Its play and stop entry
// points are looked up but never called; only the attitude indicator calls
// "TerminateSounds" when it is killed.
inline constexpr const char* kSoundLibraryName = "GaugeSound";

struct SoundLibraryBinding {
  using Entry = void*;
  using TerminateFn = void(HOSTCALL*)();

  platform::LibraryHandle handle;
  Entry play;
  Entry stop;
  TerminateFn terminate;

  // Looks the entry points up again on the held handle; a null handle
  // yields null entry points.
  void look_up(bool with_terminate);
  // Loads the library unless a handle is already held (attitude indicator).
  void bind_once(bool with_terminate);
  // Always takes a new reference (power-lights panel).
  void bind_always();
  // Finds the library already loaded, loading it when it is not.
  void rebind(bool with_terminate);
  // Stops every sound of the library through "TerminateSounds" when that
  // entry point exists; never calls through a missing one.
  void terminate_sounds();
  // Gives back one reference of the held handle.
  void release();
  // Drops the handle and its entry points after a release, so that no later
  // lookup or call goes through a library that may have left the process.
  void forget();
};

}  // namespace editorgauges
