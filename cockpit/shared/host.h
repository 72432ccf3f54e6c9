#pragma once
// How a cockpit gauge reads the simulation and commands it. Simulator state
// comes only from token records the module owns, one static record per use,
// refreshed right before its value is used; commands go only through key
// events. Integer parts go through common::trunc_int32, so a hostile token
// never makes an out-of-range conversion or an event value outside its rule.
#include <cmath>

#include "common/convert.h"
#include "frame/builders.h"

extern "C" {
extern FRAME_EXPORT ::frame::ImportTableRecord ImportTable;
}

namespace cockpit {

using frame::ElementHeader;
using frame::GaugeHeader;
using frame::int32;
using frame::TokenVar;
using frame::uint32;

// Refreshes the record and returns its value cell as a double. Inline, as
// the two below: a frame reads some sixty tokens, and a call of our own
// around each host call would be most of what the gauge adds to it.
inline double read(TokenVar& var) {
  ImportTable.services->read_token_var(&var);
  return var.value.d;
}
// Refreshes the record and returns the 32-bit integer in the low half of the
// cell (frequencies, codes and a few flags are kept that way).
inline int32 read_int(TokenVar& var) {
  ImportTable.services->read_token_var(&var);
  return var.value.i[0];
}

// HostTriggerKeyEvent; negative values travel in two's complement.
inline void send(uint32 event, int32 value = 0) {
  ImportTable.services->trigger_key_event(event, static_cast<uint32>(value));
}
// The event a branch sends when it has nothing to command.
inline constexpr uint32 kNoCommand = 0x10000;

void toggle_panel_window(uint32 ident);

// Plays a wave file by name, relative to the simulator's working folder,
// asynchronously; a new play cuts off the one still sounding.
void play(const char* wave);
inline constexpr const char* kClickWave = "sound\\Korvo\\Korvo_Single_Click.wav";

// 0 becomes 1 and 1 becomes 0; any other value is left alone, so a variable
// an outside hand set to 2 does not start flipping.
inline void toggle(int32& v) {
  if (v == 0)
    v = 1;
  else if (v == 1)
    v = 0;
}

inline int32 truncate(double v) { return common::trunc_int32(v); }
// An event value whose rule gives it a range: the integer part, held inside
// that range, so a hostile token cannot command a value the rule never sends.
inline int32 truncate_within(double v, int32 low, int32 high) {
  const int32 n = truncate(v);
  return n < low ? low : n > high ? high : n;
}
// "The integer part taken as unsigned": the int32 integer part, its bits read
// as uint32 (so -1 becomes 4294967295).
inline uint32 truncate_as_unsigned(double v) {
  return static_cast<uint32>(common::trunc_int32(v));
}

// v held within [low, high], a range that includes 0. A NaN fails both
// comparisons and would slip through unheld; it reads as 0, so a hostile
// token never moves an element to an undefined place.
inline double held(double v, double low, double high) {
  if (std::isnan(v)) v = 0;
  return v < low ? low : v > high ? high : v;
}

// The source value the host refreshed into an element's own token record
// (the first record of kinds that have several axes).
template <typename E>
inline double own(ElementHeader* element) {
  return reinterpret_cast<E*>(element)->var.value.d;
}
// The same for a moving image (drums, tapes, the compass card), which
// carries a record per axis.
inline double own_x(ElementHeader* element) {
  return reinterpret_cast<frame::MovingImage*>(element)->var_x.value.d;
}
inline double own_y(ElementHeader* element) {
  return reinterpret_cast<frame::MovingImage*>(element)->var_y.value.d;
}

// The callback of an icon that always shows its first image.
double HOSTCALL first_image(ElementHeader*);

// The element after `e` in a gauge's single chain, or null past its end.
inline ElementHeader* next_in_chain(ElementHeader* e) {
  return e->next_list != nullptr ? e->next_list[0] : nullptr;
}
inline void set_hidden(ElementHeader* e, bool hidden) {
  if (hidden)
    e->image_flags |= frame::HiddenBit;
  else
    e->image_flags &= ~frame::HiddenBit;
}

// Image flags of the cockpit's elements, two of the values the host knows:
// backgrounds 0x1, and every moving or switched part 0x3, whose extra bit
// keeps the black around a needle or a lamp from hiding the face below it.
inline constexpr uint32 kBackgroundFlags = 0x1;
inline constexpr uint32 kPartFlags = 0x3;

// Mouse conventions: the hand on buttons, the arrows on knob halves (up is
// the half that sends the "up" event).
inline constexpr int32 kCursorHand = 5;
inline constexpr int32 kCursorUp = 1;
inline constexpr int32 kCursorDown = 2;
inline constexpr uint32 kSingleClick = 0x20000000u;
inline constexpr uint32 kRepeatClick = 0x20200000u;

}  // namespace cockpit
