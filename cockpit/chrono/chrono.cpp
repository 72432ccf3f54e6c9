#include "cockpit/chrono/chrono.h"

#include <cmath>

#include "cockpit/state/cockpit_state.h"

namespace cockpit::chrono {
namespace {

constexpr double kTicksPerSecond = 18.0;

constinit TokenVar start_tick = frame::token(0x1);
constinit TokenVar running_tick = frame::token(0x1);
constinit TokenVar clock_minute = frame::token(0x7);

// One running update of the stored seconds. The watch never runs backwards
// and never shows NaN: a tick that cannot be read holds the hands; a tick
// behind the start (the host's counter restarted, or ran back) or a start
// that could not be read moves the start, so the watch goes on counting from
// what it shows.
void advance(double ticks) {
  double& shown = state.ChronoElapsedSeconds;
  if (!std::isfinite(ticks)) return;
  const double elapsed = (ticks - state.ChronoStartTicks) * kSecondsPerTick;
  if (!(elapsed >= shown)) {
    state.ChronoStartTicks = ticks - shown * kTicksPerSecond;
    return;
  }
  shown = std::fmin(elapsed, kMaxElapsedSeconds);
}

}  // namespace

void start() {
  if (state.ChronoState != kReset) return;
  state.ChronoStartTicks = read(start_tick);
  // A start right after a reset, before the hands were updated in the reset
  // state, would otherwise count on from the old time for one update.
  state.ChronoElapsedSeconds = 0;
  state.ChronoElapsedMinutes = 0;
  state.ChronoState = kRunning;
}

void stop_or_reset() {
  if (state.ChronoState == kRunning)
    state.ChronoState = kStopped;
  else if (state.ChronoState == kStopped)
    state.ChronoState = kReset;
}

double stopwatch_seconds() {
  if (state.ChronoState == kReset)
    state.ChronoElapsedSeconds = 0;
  else if (state.ChronoState == kRunning)
    advance(read(running_tick));
  return state.ChronoElapsedSeconds;
}

// The minutes hand comes before the seconds hand in the chain: it takes the
// seconds stored in the previous update.
double stopwatch_minutes() {
  if (state.ChronoState == kReset)
    state.ChronoElapsedMinutes = 0;
  else if (state.ChronoState == kRunning)
    state.ChronoElapsedMinutes = state.ChronoElapsedSeconds * kMinutesPerSecond;
  return state.ChronoElapsedMinutes;
}

double HOSTCALL stopwatch_seconds_hand(ElementHeader*) { return stopwatch_seconds(); }
double HOSTCALL stopwatch_minutes_hand(ElementHeader*) { return stopwatch_minutes(); }

// The hour token is the hand's own; the minutes move it between the hours.
double HOSTCALL hour_hand(ElementHeader* element) {
  return read(clock_minute) * kHoursPerMinute + own<frame::Needle>(element);
}

int32 HOSTCALL start_click(uint32, uint32) {
  start();
  return 0;
}

int32 HOSTCALL stop_reset_click(uint32, uint32) {
  stop_or_reset();
  return 0;
}

}  // namespace cockpit::chrono
