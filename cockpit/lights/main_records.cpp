// cockpit_main: the Annunciator.
#include "cockpit/engine/engine.h"
#include "cockpit/lights/annunciator.h"

namespace cockpit {
namespace {

using namespace lights;

// ---- Annunciator ------------------------------------------------------------
constinit TokenVar engine_speed = frame::token(0x270);
double HOSTCALL overspeed_lamp(ElementHeader*) {
  static double shown = 0;
  return lamp_state(shown, read(engine_speed) > 95);
}

constinit TokenVar caution_a = frame::token(0x281);
constinit TokenVar caution_b = frame::token(0x294);
double HOSTCALL engine_caution_lamp(ElementHeader*) {
  static double shown = 0;
  const double a = read(caution_a), b = read(caution_b);
  return lamp_state(shown, a > 0.01 || b > 0.01);
}

// Lit while the flap schedule is off, dark while it is on; a value other
// than 0 and 1 says neither, and the lamp keeps what it showed.
double HOSTCALL auto_flap_off_lamp(ElementHeader*) {
  static double shown = 0;
  if (state.AutoFlapSchedule == 0)
    shown = 1;
  else if (state.AutoFlapSchedule == 1)
    shown = 0;
  return shown;
}

// The tanks as the Engine and Extfuel needles last read them: with neither
// gauge on a visible panel the lamp sees no fuel and stays lit.
double HOSTCALL low_fuel_lamp(ElementHeader*) {
  static double shown = 0;
  const double total = engine::internal_tanks.lamp_pounds() + engine::external_tanks.lamp_pounds();
  return lamp_state(shown, total < 2000);
}

constexpr LampSource kLamps[] = {
    {.callback = overspeed_lamp},
    {.callback = engine_caution_lamp},
    {.callback = spoilers_lamp},
    {.callback = brakes_lamp},
    {.callback = flaps_lamp},
    {.callback = auto_flap_off_lamp},
    {.callback = gear_speed_lamp},
    {.token = 0x17D},
    {.callback = temperature_lamp},
    {.token = 0x235},
    {.token = 0x23F},
    {.token = 0x233},
    {.token = 0x23D},
    {.callback = low_fuel_lamp},
};
constinit LampPanel<14> annunciator =
    lamp_panel(annunciator, Annunciator_gauge, kMainAnnunciatorBackground, kMainAnnunciatorSize,
               kMainAnnunciatorLamps, kLamps);

}  // namespace

constinit GaugeHeader800 Annunciator_gauge = frame::gauge_header({.name = "Annunciator",
                                                                  .elements = annunciator.elements,
                                                                  .routines = kRoutines,
                                                                  .mouse = annunciator.mouse});

}  // namespace cockpit
