#pragma once
// What every cockpit records file needs: the builders, the host helpers, the
// module's state, and its generic routines (which read the first entry of
// the module's gauge list, as the host fills it).
#include "cockpit/shared/dial.h"
#include "cockpit/shared/host.h"
#include "cockpit/state/cockpit_state.h"

#if defined(COCKPIT_MODULE_MAIN)
#include "cockpit/main_module/roster.h"
#else
#include "cockpit/aux_module/roster.h"
#endif

namespace cockpit {

using frame::GaugeHeader800;
using frame::MouseArea;
using frame::FailureRecord;

using Routines = frame::GenericRoutines<Linkage, ImportTable>;
inline constexpr frame::RoutineSlots kRoutines = frame::routines_of<Routines>();

// The one mouse list of gauges without clickable areas: an outer region and
// nothing in it.
#define COCKPIT_NO_CLICKS {frame::region(0, 0, 0, 0), frame::end_region()}

}  // namespace cockpit
