#pragma once
// What the engine and fuel gauges compute from their tokens, and the fuel
// readings cockpit_main's Annunciator shares with them.
#include "cockpit/shared/host.h"

namespace cockpit::engine {

// Engine temperatures come in degrees Rankine; the dials and the caution
// lamps show degrees Celsius.
inline double celsius(double rankine) { return rankine * 5 * 0.1111111111111111 - 273; }

// A pair of tanks as one fuel needle last read them: levels (2^23 = full)
// and capacities.
struct TankReading {
  double level[2] = {0, 0};
  double capacity[2] = {0, 0};

  // The needle's value: both tanks in pounds.
  double pounds() const {
    constexpr double kFull = 1.0 / 8388608.0;
    return (level[0] * kFull * capacity[0] + level[1] * kFull * capacity[1]) * 6.699219;
  }
  // The same sum as the low-fuel lamp takes it, tank by tank.
  double lamp_pounds() const {
    constexpr double kPoundsPerUnit = 7.986091375350952e-07;
    return level[0] * capacity[0] * kPoundsPerUnit + level[1] * capacity[1] * kPoundsPerUnit;
  }
};

// cockpit_main: the tank tokens as the Engine gauge's internal-fuel needle
// and the Extfuel needle last read them. The low-fuel lamp shows these, not
// the live tokens, so while neither needle has been updated it sees no fuel
// at all and stays lit.
extern TankReading internal_tanks;
extern TankReading external_tanks;

}  // namespace cockpit::engine
