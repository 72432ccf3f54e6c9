// Chrono, the same chain in both modules: the small seconds hand, the
// stopwatch minutes hand, the hour and minute hands, and the stopwatch
// seconds hand last, so the minutes hand reads the seconds of the update
// before. Only the two buttons sit elsewhere in cockpit_aux.
#include "cockpit/chrono/chrono.h"
#include "cockpit/chrono/scales.h"
#include "cockpit/shared/gauge.h"
#include "cockpit/shared/module_kind.h"

namespace cockpit {
namespace {

using namespace chrono;

// The module kind picks the button corners at compile time: the start button sits at (46,91) in
// cockpit_main and at (92,54) in cockpit_aux.
inline constexpr ButtonPlace kStart = kMain ? kMainStart : kAuxStart;
inline constexpr ButtonPlace kStopReset = kMain ? kMainStopReset : kAuxStopReset;

// The host fills the last double of every needle entry: one table per needle.
constinit DialTable<5> small_seconds_table = dial_table(kSecondsX, kSecondsY, kSmallSecondsScale);
// Shares the hour scale but not the hour hand's table. The value is in minutes, so 180 stopwatch
// seconds give 3, which the scale puts at 90 degrees.
constinit DialTable<4> stopwatch_minutes_table = dial_table(kClockX, kClockY, kHourScale);
constinit DialTable<4> hour_table = dial_table(kClockX, kClockY, kHourScale);
constinit DialTable<5> minute_table = dial_table(kClockX, kClockY, kMinuteScale);
constinit DialTable<5> stopwatch_seconds_table = dial_table(kClockX, kClockY, kMinuteScale);
constinit FailureRecord hand_failures[] = {{20, 1}, {0, 0}};

// Builds a hand on the clock's pivot; the small seconds hand has another pivot and is built on its
// own. N is deduced from the table, so the entry count cannot disagree with its length.
template <std::size_t N>
constexpr frame::Needle hand(int bitmap, ElementHeader** next, DialTable<N>& table,
                             uint32 token = 0, frame::ElementCallback callback = nullptr) {
  return frame::needle({.bitmap = bitmap, .x = kClockX, .y = kClockY, .pivot_x = kHandPivotX,
                        .pivot_y = kHandPivotY, .gauge = &Chrono_gauge, .next = next,
                        .failures = hand_failures, .flags = kPartFlags, .token = token,
                        .table = table.data(), .entries = N, .callback = callback});
}

// The chain is written from its tail up, because each hand refers to a list holding the one after
// it, which must already be declared. Token 0 here and on the stopwatch minutes hand: their values
// come from the callbacks.
constinit frame::Needle stopwatch_seconds =
    hand(kStopwatchSecondsBitmap, nullptr, stopwatch_seconds_table, 0, stopwatch_seconds_hand);
constinit frame::NextList minute_next = frame::next(stopwatch_seconds);
constinit frame::Needle minute = hand(kMinuteBitmap, minute_next.list(), minute_table, 0x7);
constinit frame::NextList hour_next = frame::next(minute);
// The callback adds the minutes to the hand's own token: hour 3 at minute 30 gives 3.5.
constinit frame::Needle hour = hand(kHourBitmap, hour_next.list(), hour_table, 0x6, hour_hand);
constinit frame::NextList stopwatch_minutes_next = frame::next(hour);
constinit frame::Needle stopwatch_minutes = hand(
    kStopwatchMinutesBitmap, stopwatch_minutes_next.list(), stopwatch_minutes_table, 0,
    stopwatch_minutes_hand);
constinit frame::NextList small_seconds_next = frame::next(stopwatch_minutes);
constinit frame::Needle small_seconds = frame::needle({
    .bitmap = kSmallSecondsBitmap, .x = kSecondsX, .y = kSecondsY,
    .pivot_x = kSmallHandPivotX, .pivot_y = kSmallHandPivotY, .gauge = &Chrono_gauge,
    .next = small_seconds_next.list(), .failures = hand_failures, .flags = kPartFlags,
    .token = 0x5, .table = small_seconds_table.data(), .entries = 5});
constinit frame::NextList root_next = frame::next(small_seconds);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kFaceBitmap, .gauge = &Chrono_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
// The root alone is listed; the hands are reached through its next list.
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

// Both clicks change the stopwatch state through callbacks and name no key event; they must stay
// between region and end_region.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = kStart.x, .y = kStart.y, .width = kButtonSize, .height = kButtonSize,
                  .cursor = kCursorHand, .mask = kSingleClick, .callback = start_click}),
    frame::click({.x = kStopReset.x, .y = kStopReset.y, .width = kButtonSize,
                  .height = kButtonSize, .cursor = kCursorHand, .mask = kSingleClick,
                  .callback = stop_reset_click}),
    frame::end_region(),
};

}  // namespace

// The elements above already hold this header's address, so it must remain one object with
// external linkage.
constinit GaugeHeader800 Chrono_gauge = frame::gauge_header({
    .name = "Chrono", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
