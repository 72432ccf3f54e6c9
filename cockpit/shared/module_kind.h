#pragma once
// The cockpit is two module files built from one source: the build of each
// defines exactly one of COCKPIT_MODULE_MAIN and COCKPIT_MODULE_AUX. Behaviour
// that both modules share is written once and asks kModule where they differ.

namespace cockpit {

enum class Module { Main, Aux };
#if defined(COCKPIT_MODULE_MAIN) && !defined(COCKPIT_MODULE_AUX)
inline constexpr Module kModule = Module::Main;
#elif defined(COCKPIT_MODULE_AUX) && !defined(COCKPIT_MODULE_MAIN)
inline constexpr Module kModule = Module::Aux;
#else
#error "cockpit: the build selects neither or both of its two modules"
#endif
inline constexpr bool kMain = kModule == Module::Main;
inline constexpr bool kAux = kModule == Module::Aux;

}  // namespace cockpit
