// cockpit_main: the systems automation (calculator) and the system switches
// auto_flaps, battery and eyebrow.
#include <initializer_list>

#include "cockpit/engine/scales.h"
#include "cockpit/shared/gauge.h"
#include "cockpit/shared/switch_gauge.h"

namespace cockpit {
namespace {

using namespace engine;

// Sends in list order, each with value 0; the order of the list is the order of the commands.
void send_all(std::initializer_list<uint32> events) {
  for (const uint32 e : events) send(e, 0);
}

// ---- calculator -------------------------------------------------------------
// The automation keeps switch states in step with the engines and the lever. It commands only
// through key events, all with value 0, and sends something at every step
// (0x10000 where a step has nothing to command), so the host sees the same
// number of steps on every update.
constexpr uint32 kGenerator1 = 0x1033B, kGenerator2 = 0x1033C;
constexpr uint32 kFlapLoadOn = 0x10201, kFlapLoadOff = 0x10202;
constexpr uint32 kLeverBelowZero = 0x10211;
constexpr uint32 kStateOn = 0x10204, kStateOff = 0x10205;
constexpr uint32 kStatePairA = 0x10337, kStatePairB = 0x10338;

constinit TokenVar calc_flaps = frame::token(0x149);
constinit TokenVar calc_airspeed = frame::token(0x3D);
constinit TokenVar calc_acceleration = frame::token(0x15F);
constinit TokenVar calc_lever = frame::token(0x80);
constinit TokenVar calc_state = frame::token(0x278);
constinit TokenVar calc_engine1 = frame::token(0x270);
constinit TokenVar calc_engine2 = frame::token(0x283);
constinit TokenVar calc_generator1 = frame::token(0x235);
constinit TokenVar calc_generator2 = frame::token(0x23F);

// A generator is out of step when its engine runs (above 10 percent) with
// the generator off, or has stopped (10 percent or less) with it on.
bool generator_out_of_step(double engine, double generator) {
  // Exactly 10 percent counts as stopped: with the generator on it is out of step, with it off in
  // step. The generator is matched against exactly 0 and 1, so any other value never asks for a
  // command.
  return (engine > 10 && generator == 0) || (engine <= 10 && generator == 1);
}

// The lever position decides first, and 15300 itself belongs to the lower branches. The flag is
// compared with 0 above the limit and with 1 below it, so a value that is neither falls into the
// else branch either way.
void lever_rule(double lever, double engine, double state_flag) {
  if (lever > 15300) {
    if (engine > 20) {
      // With lever 16000 and engine 50, a flag of 0 sends on, both pair events and on again; with
      // the flag set, one on command goes out between two empty steps.
      if (state_flag == 0)
        send_all({kStateOn, kStatePairA, kStatePairB, kStateOn, kNoCommand});
      else
        send_all({kNoCommand, kStateOn, kNoCommand});
    } else {
      // Engine at 20 percent or less: off is commanded whatever the flag says.
      send_all({kNoCommand, kStateOff});
    }
  } else if (state_flag == 1) {
    // Turning off mirrors turning on, with the pair events between two off commands; the last step
    // adds a third off when the engine is at 20 or less.
    send_all(
        {kStateOff, kStatePairA, kStatePairB, kStateOff, engine > 20 ? kNoCommand : kStateOff});
  } else {
    // The flag is not 1 here, yet off is still sent on each update, twice when the engine is at 20
    // or less.
    send_all({kNoCommand, kStateOff, engine > 20 ? kNoCommand : kStateOff});
  }
}

// All tokens are read before the first send, so every rule in this update judges the same snapshot
// and no command can influence a later rule until the next update. Reading a token further down
// would break that.
double HOSTCALL calculator_update(ElementHeader*) {
  const double flaps = read(calc_flaps);
  const double airspeed = read(calc_airspeed);
  const double acceleration = read(calc_acceleration);
  const double lever = read(calc_lever);
  const double state_flag = read(calc_state);
  const double engine1 = read(calc_engine1);
  const double engine2 = read(calc_engine2);
  const double generator1 = read(calc_generator1);
  const double generator2 = read(calc_generator2);

  // One event corrects both directions, and it is sent again on each update until the generator
  // token agrees. Engine 2 goes first.
  send(generator_out_of_step(engine2, generator2) ? kGenerator2 : kNoCommand, 0);
  send(generator_out_of_step(engine1, generator1) ? kGenerator1 : kNoCommand, 0);

  // The divisor turns the token into multiples of g: 686.4 is 1.1 and 1872 is 3.0.
  const double g = acceleration / 624;
  // Flaps above 0 are required in both cases. Between 180 and 230, bounds excluded, more than 1.1
  // g is enough; at other speeds it takes more than 3.0. At airspeed 200 and 1.5 g the on event is
  // sent, at 240 the off event.
  if (flaps > 0 && airspeed > 180 && airspeed < 230 && g > 1.1)
    send(kFlapLoadOn, 0);
  else if (g > 3.0 && flaps > 0)
    send(kFlapLoadOn, 0);
  else
    send(kFlapLoadOff, 0);

  send(lever < 0 ? kLeverBelowZero : kNoCommand, 0);
  // Engine 1 alone counts here; engine 2 matters just to its generator rule.
  lever_rule(lever, engine1, state_flag);
  return 0;  // the icon always shows its first image
}

// This icon carries the automation: calculator_update runs when the host updates it, so taking it
// out of the chain would stop the commands above.
constinit frame::Icon calculator_icon = frame::icon({.bitmap = kCalculatorBackground + 1,
                                                     .gauge = &calculator_gauge,
                                                     .flags = kPartFlags,
                                                     .token = 0x355,
                                                     .switch_mode = 3,
                                                     .images = 3,
                                                     .callback = calculator_update});
constinit frame::NextList calculator_next = frame::next(calculator_icon);
constinit frame::StaticImage calculator_root = frame::static_image({.bitmap = kCalculatorBackground,
                                                                    .gauge = &calculator_gauge,
                                                                    .next = calculator_next.list(),
                                                                    .flags = kBackgroundFlags});
constinit frame::ElementHeader* calculator_elements[] = {&calculator_root.head, nullptr};
constinit MouseArea calculator_mouse[] = COCKPIT_NO_CLICKS;

// ---- auto_flaps -------------------------------------------------------------
// The switch of the flap schedule that ServerZUL runs.
double HOSTCALL auto_flaps_image(ElementHeader*) { return state.AutoFlapSchedule; }

// Only the shared state changes here; the lamp follows at its next update through
// auto_flaps_image.
int32 HOSTCALL auto_flaps_click(uint32, uint32) {
  toggle(state.AutoFlapSchedule);
  return 0;
}

constinit frame::Icon auto_flaps_lamp = frame::icon({.bitmap = kAutoFlapsLamp,
                                                     .x = kAutoFlapsLampX,
                                                     .y = kAutoFlapsLampY,
                                                     .gauge = &auto_flaps_gauge,
                                                     .flags = kPartFlags,
                                                     .switch_mode = 3,
                                                     .images = 2,
                                                     .callback = auto_flaps_image});
constinit frame::NextList auto_flaps_next = frame::next(auto_flaps_lamp);
constinit frame::StaticImage auto_flaps_root = frame::static_image({.bitmap = kAutoFlapsBackground,
                                                                    .gauge = &auto_flaps_gauge,
                                                                    .next = auto_flaps_next.list(),
                                                                    .flags = kBackgroundFlags});
constinit frame::ElementHeader* auto_flaps_elements[] = {&auto_flaps_root.head, nullptr};
// The click area reuses the lamp's constants, so it follows the lamp if that moves.
constinit MouseArea auto_flaps_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = kAutoFlapsLampX,
                  .y = kAutoFlapsLampY,
                  .width = kAutoFlapsLampWidth,
                  .height = kAutoFlapsLampHeight,
                  .cursor = kCursorHand,
                  .mask = kSingleClick,
                  .callback = auto_flaps_click}),
    frame::end_region(),
};

// ---- battery ----------------------------------------------------------------
constinit SwitchGauge battery = switch_gauge(battery, battery_gauge,
                                             {.background = kBatteryBackground,
                                              .token = 0x16C,
                                              .failure = {20, 3},
                                              .event = 0x102C1,
                                              .area_width = kBatterySize,
                                              .area_height = kBatterySize});

// ---- eyebrow ----------------------------------------------------------------
// Two system switches and three lamps. The left lever lamp also sends the switches'
// commands on each of its updates: while a switch is on its pair of commands,
// else its off command (switch 2 needs the battery exactly on).
constinit TokenVar eyebrow_battery = frame::token(0x16C);

// Unlike the calculator, these events carry value 1. The switches are read from the shared state
// and the commands repeated on each call, so a click needs no send of its own.
void switch_commands() {
  const double battery_master = read(eyebrow_battery);
  if (state.SystemSwitch1 != 0) {
    send(0x101BF, 1);
    send(0x1018B, 1);
  } else {
    send(0x10187, 1);
  }
  // With switch 2 on but the battery token at 0, the off command goes out while the switch state
  // stays 1; the on commands resume once the battery reads 1. Switch 1 has no such condition.
  if (state.SystemSwitch2 != 0 && battery_master == 1) {
    send(0x101C4, 1);
    send(0x10191, 1);
  } else {
    send(0x1018D, 1);
  }
}

double HOSTCALL lever_image(ElementHeader* e) { return own<frame::Icon>(e) < 0 ? 0 : 1; }
// Both lever lamps show token 0x80, but just the left one uses this callback, so the commands go
// out once per round of updates, not twice. Moving it to a lamp that is not updated would silence
// the switches.
double HOSTCALL lever_commands_image(ElementHeader* e) {
  switch_commands();
  return lever_image(e);
}
// The limit is exclusive: 12000 gives image 1, 12001 gives image 0.
double HOSTCALL spoiler_image(ElementHeader* e) { return own<frame::Icon>(e) > 12000 ? 0 : 1; }
// The state is the image number, so it has to stay 0 or 1, the lamp having two images; flip keeps
// to that.
double HOSTCALL switch1_image(ElementHeader*) { return state.SystemSwitch1; }
double HOSTCALL switch2_image(ElementHeader*) { return state.SystemSwitch2; }

// A switch turns on from 0 and off from anything else.
void flip(int32& s) { s = s == 0 ? 1 : 0; }
// Changes the state without sending; the lamp and the commands pick it up at the next update.
int32 HOSTCALL switch1_click(uint32, uint32) {
  flip(state.SystemSwitch1);
  return 0;
}
// Works with the battery off too: the switch is then remembered as on while its off command is
// sent.
int32 HOSTCALL switch2_click(uint32, uint32) {
  flip(state.SystemSwitch2);
  return 0;
}

// Eyebrow lamps take their image as given (switch mode 0).
constexpr frame::Icon eyebrow_lamp(int32 bitmap, int32 x, int32 y, uint32 token,
                                   frame::ElementCallback callback, frame::ElementHeader** next) {
  return frame::icon({.bitmap = bitmap,
                      .x = x,
                      .y = y,
                      .gauge = &eyebrow_gauge,
                      .next = next,
                      .flags = kPartFlags,
                      .token = token,
                      .switch_mode = 0,
                      .images = 2,
                      .callback = callback});
}
// Tail of the chain. From the background the order is switch 1, switch 2, left lever, right lever,
// spoiler.
constinit frame::Icon spoiler_lamp =
    eyebrow_lamp(kEyebrowSpoilerLamp, 92, 47, 0x146, spoiler_image, nullptr);
constinit frame::NextList lever_right_next = frame::next(spoiler_lamp);
constinit frame::Icon lever_right_lamp =
    eyebrow_lamp(kEyebrowLeverRightLamp, 89, 1, 0x80, lever_image, lever_right_next.list());
constinit frame::NextList lever_left_next = frame::next(lever_right_lamp);
constinit frame::Icon lever_left_lamp =
    eyebrow_lamp(kEyebrowLeverLeftLamp, 22, 1, 0x80, lever_commands_image, lever_left_next.list());
constinit frame::NextList switch2_next = frame::next(lever_left_lamp);
constinit frame::Icon switch2_lamp =
    eyebrow_lamp(kEyebrowSwitch2Lamp, 45, 56, 0, switch2_image, switch2_next.list());
constinit frame::NextList switch1_next = frame::next(switch2_lamp);
constinit frame::Icon switch1_lamp =
    eyebrow_lamp(kEyebrowSwitch1Lamp, 11, 56, 0, switch1_image, switch1_next.list());
constinit frame::NextList eyebrow_root_next = frame::next(switch1_lamp);
constinit frame::StaticImage eyebrow_root = frame::static_image({.bitmap = kEyebrowBackground,
                                                                 .gauge = &eyebrow_gauge,
                                                                 .next = eyebrow_root_next.list(),
                                                                 .flags = kBackgroundFlags});
constinit frame::ElementHeader* eyebrow_elements[] = {&eyebrow_root.head, nullptr};
// The corners (11,56) and (45,56) are repeated from the two switch lamps; move both together.
constinit MouseArea eyebrow_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = 11,
                  .y = 56,
                  .width = kEyebrowSwitchWidth,
                  .height = kEyebrowSwitchHeight,
                  .cursor = kCursorHand,
                  .mask = kSingleClick,
                  .callback = switch1_click}),
    frame::click({.x = 45,
                  .y = 56,
                  .width = kEyebrowSwitchWidth,
                  .height = kEyebrowSwitchHeight,
                  .cursor = kCursorHand,
                  .mask = kSingleClick,
                  .callback = switch2_click}),
    frame::end_region(),
};

}  // namespace

constinit GaugeHeader800 calculator_gauge = frame::gauge_header({.name = "calculator",
                                                                 .elements = calculator_elements,
                                                                 .routines = kRoutines,
                                                                 .mouse = calculator_mouse});

constinit GaugeHeader800 auto_flaps_gauge = frame::gauge_header({.name = "auto_flaps",
                                                                 .elements = auto_flaps_elements,
                                                                 .routines = kRoutines,
                                                                 .mouse = auto_flaps_mouse});

// battery is built by switch_gauge, so its header comes from switch_header; the other gauges here
// assemble their elements and mouse areas by hand.
constinit GaugeHeader800 battery_gauge = switch_header("battery", battery);

constinit GaugeHeader800 eyebrow_gauge = frame::gauge_header({.name = "eyebrow",
                                                              .elements = eyebrow_elements,
                                                              .routines = kRoutines,
                                                              .mouse = eyebrow_mouse});

}  // namespace cockpit
