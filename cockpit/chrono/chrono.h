#pragma once
// The stopwatch of Chrono: reset (0), running (1) or stopped (2), counting
// host ticks (18 a second) from the tick at which it was started.
#include "cockpit/shared/host.h"

namespace cockpit::chrono {

inline constexpr int32 kReset = 0, kRunning = 1, kStopped = 2;
inline constexpr double kSecondsPerTick = 0.05555555555555555;
inline constexpr double kMinutesPerSecond = 0.016666666666666666;
inline constexpr double kHoursPerMinute = 0.016666666666666666;
// The longest time the watch shows (100 hours): a tick token that jumps by
// an absurd amount stops the hands there instead of sending them values
// the dial has no meaning for.
inline constexpr double kMaxElapsedSeconds = 360000.0;

// The buttons.
void start();
void stop_or_reset();

// The values of the stopwatch hands for this update, which they store.
double stopwatch_seconds();
double stopwatch_minutes();

double HOSTCALL stopwatch_seconds_hand(ElementHeader*);
double HOSTCALL stopwatch_minutes_hand(ElementHeader*);
double HOSTCALL hour_hand(ElementHeader* element);
int32 HOSTCALL start_click(uint32, uint32);
int32 HOSTCALL stop_reset_click(uint32, uint32);

}  // namespace cockpit::chrono
