// cockpit_aux: the Annunciator.
#include "cockpit/lights/annunciator.h"

namespace cockpit {
namespace {

using namespace lights;

// ---- Annunciator ------------------------------------------------------------
// The low-fuel lamp reads the total fuel token itself, so it needs no other
// gauge on the panel.
constinit TokenVar total_fuel = frame::token(0x182);
double HOSTCALL low_fuel_lamp(ElementHeader*) {
  static double shown = 0;
  return lamp_state(shown, read(total_fuel) < 582);
}

constexpr LampSource kLamps[] = {
    {.callback = spoilers_lamp},
    {.callback = brakes_lamp},
    {.callback = flaps_lamp},
    {.callback = gear_speed_lamp},
    {.token = 0x235},
    {.callback = temperature_lamp},
    {.token = 0x17D},
    {.token = 0x233},
    {.callback = low_fuel_lamp},
};
constinit LampPanel<9> annunciator =
    lamp_panel(annunciator, Annunciator_gauge, kAuxAnnunciatorBackground, kAuxAnnunciatorSize,
               kAuxAnnunciatorLamps, kLamps);

}  // namespace

constinit GaugeHeader800 Annunciator_gauge = frame::gauge_header({.name = "Annunciator",
                                                                  .elements = annunciator.elements,
                                                                  .routines = kRoutines,
                                                                  .mouse = annunciator.mouse});

}  // namespace cockpit
