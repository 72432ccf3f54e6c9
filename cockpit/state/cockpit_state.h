#pragma once
// The CockpitState of the module being built. The two modules never share
// state: each file carries its own, and a gauge reaches only its module's.
#include <type_traits>

#include "cockpit/shared/module_kind.h"
#include "cockpit/state/aux_state.h"
#include "cockpit/state/main_state.h"

namespace cockpit {

using CockpitState = std::conditional_t<kMain, MainState, AuxState>;
extern CockpitState state;

}  // namespace cockpit
