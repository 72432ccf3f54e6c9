/*
 * Turns simulation tokens into caution-lamp states, 1 for lit and 0 for dark. Each callback copies
 * its tokens into locals, tests them against a limit and passes the result through lamp_state, so
 * no lamp depends on another or on the order of calls. Two limits are chosen by kMain at compile
 * time, which lets both modules share the code.
 */
#include "cockpit/lights/annunciator.h"

#include "cockpit/engine/engine.h"

namespace cockpit::lights {
namespace {

// Each lamp reads all its tokens on every update, whatever the first gives.
// Where the two modules' panels differ: cockpit_aux warns of the flaps and
// of the gear earlier.
constexpr double kFlapLimit = kMain ? 8500 : 3000;
constexpr double kGearSpeedLimit = kMain ? 300 : 230;

constinit TokenVar spoiler_a = frame::token(0x146);
constinit TokenVar spoiler_b = frame::token(0x147);
constinit TokenVar brake_a = frame::token(0x140);
constinit TokenVar brake_b = frame::token(0x141);
constinit TokenVar flaps_a = frame::token(0x149);
constinit TokenVar flaps_b = frame::token(0x14A);
constinit TokenVar airspeed = frame::token(0x3D);
constinit TokenVar gear_nose = frame::token(0x14C);
constinit TokenVar gear_left = frame::token(0x14D);
constinit TokenVar gear_right = frame::token(0x14E);
constinit TokenVar temperature_a = frame::token(0x231);
constinit TokenVar temperature_b = frame::token(0x23B);

// The bounds differ: exactly 200 is in range, exactly 0 is not, so a reading of zero lights the
// lamp.
bool out_of_range(double celsius) { return celsius > 200 || celsius <= 0; }

}  // namespace

double HOSTCALL spoilers_lamp(ElementHeader*) {
  static double shown = 0;
  const double a = read(spoiler_a), b = read(spoiler_b);
  return lamp_state(shown, a > 0 || b > 0);
}

double HOSTCALL brakes_lamp(ElementHeader*) {
  static double shown = 0;
  const double a = read(brake_a), b = read(brake_b);
  return lamp_state(shown, a > 1 || b > 1);
}

double HOSTCALL flaps_lamp(ElementHeader*) {
  static double shown = 0;
  const double a = read(flaps_a), b = read(flaps_b);
  return lamp_state(shown, a > kFlapLimit || b > kFlapLimit);
}

double HOSTCALL gear_speed_lamp(ElementHeader*) {
  static double shown = 0;
  const double speed = read(airspeed);
  const double nose = read(gear_nose), left = read(gear_left), right = read(gear_right);
  // One leg off zero is enough, even in transit. At exactly the limit the lamp stays dark.
  return lamp_state(shown, speed > kGearSpeedLimit && (nose != 0 || left != 0 || right != 0));
}

double HOSTCALL temperature_lamp(ElementHeader*) {
  static double shown = 0;
  // Converted first because out_of_range works in Celsius.
  const double a = engine::celsius(read(temperature_a));
  const double b = engine::celsius(read(temperature_b));
  return lamp_state(shown, out_of_range(a) || out_of_range(b));
}

}  // namespace cockpit::lights
