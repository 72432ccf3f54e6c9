#pragma once
// The "Debugger" gauge: a read-out of the sound configuration at work, one
// item at a time, stepped with two click areas.
#include "engine_state.h"

namespace panelaudio {

double HOSTCALL debugger_top_line(frame::ElementHeader* element);
double HOSTCALL debugger_second_line(frame::ElementHeader* element);
double HOSTCALL debugger_main_line(frame::ElementHeader* element);
frame::int32 HOSTCALL debugger_previous(frame::uint32, frame::uint32);
frame::int32 HOSTCALL debugger_next(frame::uint32, frame::uint32);

// The items after the configuration line: the global variable, then the
// eight shared variables.
inline constexpr int32 kDebugExtraItems = 9;

}  // namespace panelaudio
