#include "cockpit/voice/voice.h"

#include "cockpit/state/cockpit_state.h"

namespace cockpit::voice {
namespace {

constexpr double kFeetPerMinutePerRaw = 0.7664009809932557;

constinit TokenVar fuel_quantity = frame::token(0x182);
constinit TokenVar gear_position = frame::token(0x14D);
constinit TokenVar vertical_speed = frame::token(0x41);

// The low-fuel windows; every limit is exclusive.
bool bingo(double fuel) {
  return (fuel > 200 && fuel < 209) || (fuel > 95 && fuel < 104) || (fuel > 47 && fuel < 52) ||
         (fuel > 25 && fuel < 26) || fuel < 20;
}

// The wave the present conditions call for, or null. Radar altitude is
// compared as the unsigned number the autopilot stores, so a negative
// radar height (a huge unsigned value) never counts as "low".
const char* warning(bool armed, double fuel, double gear, int32 vs, uint32 ra) {
  if (!armed) return nullptr;
  if (gear < 5 && ra < 200) return kGearUpWave;
  if (bingo(fuel)) return kBingoWave;
  if (vs < -4000 && ra < 2500) return kPullUpWave;
  // The sink rate over six: under ten seconds to the ground when it exceeds
  // the height. Where it counts (vs below -1000) the quotient is positive,
  // so its unsigned value is the same number; -2^31 / -6 cannot overflow.
  const auto q = static_cast<uint32>(vs / -6);
  if (vs < -1000 && q > ra && ra > 200) return kPullUpWave;
  return nullptr;
}

}  // namespace

double HOSTCALL warning_update(ElementHeader*) {
  const double fuel = read(fuel_quantity);
  const double gear = read(gear_position);
  const int32 vs = truncate(read(vertical_speed) * kFeetPerMinutePerRaw);
  const uint32 ra = state.RadarAltitudeFeet;
  ++state.GpwsQuietCount;
  state.GpwsPhase = state.GpwsPhase >= kLastPhase ? 0 : state.GpwsPhase + 1;
  const bool armed = state.GpwsPhase == kArmedPhase && state.GpwsQuietCount > kQuietUpdates;
  if (const char* wave = warning(armed, fuel, gear, vs, ra))
    play(wave);
  else
    send(kNoCommand, 0);
  return 0;
}

int32 HOSTCALL silence(uint32, uint32) {
  state.GpwsQuietCount = 0;
  return 0;
}

}  // namespace cockpit::voice
