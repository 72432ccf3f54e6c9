#pragma once
// cockpit_main's autopilot panel: the behaviour behind its records.
#include "cockpit/autopilot/autopilot.h"

namespace cockpit::autopilot {

// The heading units drum also decides the speed display (knots or Mach) and
// the altitude the counter shows; it is first in the chain, before the
// altitude and speed drums that use both in the same update.
double HOSTCALL heading_units(ElementHeader* element);
// The altitude units drum produces the radar altitude and commands the
// autopilot altitude on every update.
double HOSTCALL altitude_units(ElementHeader* element);
// A digit (10 and up) of the altitude the counter shows.
double altitude_digit(uint32 place);
// A digit of the speed counter: 1, 10, 100 of the knots, or hundredths,
// tenths and units of the Mach number.
double speed_digit(ElementHeader* element, int place);

void speed_step(int32 step);
// Fine (+-1) and coarse (+-10) steps: 10 and 100 feet of terrain clearance
// while the terrain hold is engaged, else 100 and 1000 feet of the selected
// altitude.
void altitude_step(int32 step);

int32 HOSTCALL altitude_hold_click(uint32, uint32);
int32 HOSTCALL terrain_hold_click(uint32, uint32);
double HOSTCALL altitude_hold_lamp(ElementHeader*);
double HOSTCALL terrain_hold_lamp(ElementHeader*);

}  // namespace cockpit::autopilot
