#pragma once
// cockpit_aux's autopilot panel: the behaviour behind its records.
#include "cockpit/autopilot/autopilot.h"

namespace cockpit::autopilot {

// Engages the autopilot when it is off; otherwise releases it and its
// airspeed hold.
int32 HOSTCALL master_click(uint32, uint32);
// Steps of 100 and 1000 feet on the host's altitude setting, held inside 0
// to 99999 feet.
void altitude_step(int32 feet);
// On every update: the airspeed, heading, altitude and vertical-speed
// settings brought back inside the panel's limits.
void HOSTCALL limits_callback(GaugeHeader* gauge, int32 message, uint32 extra);

}  // namespace cockpit::autopilot
