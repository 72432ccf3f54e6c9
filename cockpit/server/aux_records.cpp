// cockpit_aux: ServerZUL with the flap dial, the gear lever, three gear-leg
// lamps and the automatic-flap switch.
#include "cockpit/server/records.h"
#include "cockpit/server/server.h"

namespace cockpit {
namespace {

using namespace server;

// A leg lamp keeps the image it last showed: a negative (or unreadable)
// position says nothing about the leg.
template <int Leg>
double HOSTCALL leg_image(ElementHeader* element) {
  // Each Leg makes its own copy of this function and so its own shown; without the parameter the
  // three lamps would share one memory. The images run down, moving, up: position 0 gives 2, 8000
  // gives 1, and 16383 or more gives 0. Until a position is read the lamp shows down.
  static double shown = 0;
  const double v = own<frame::Icon>(element);
  if (v == 0)
    shown = 2;
  else if (v > 0 && v < 16383)
    shown = 1;
  else if (v >= 16383)
    shown = 0;
  return shown;
}

// The flag is itself the image number: 0 shows 0x1007, off, and 1 shows 0x1008, on.
double HOSTCALL auto_flap_image(ElementHeader*) { return state.AutoFlapSchedule; }

// Sends no flap command itself. gauge_callback hands the flag to update, which runs the schedule
// on a later PreUpdate if the airspeed is at least 45; switching off only stops new flap settings.
int32 HOSTCALL auto_flap_click(uint32, uint32) {
  toggle(state.AutoFlapSchedule);
  return 0;
}

// Writable copies, one per needle, because the host stores into the last double of each entry.
constinit DialTable<5> lower_table = kLowerTable;
constinit DialTable<4> upper_table = kUpperTable;
constinit FailureRecord needle_failures[] = {{20, 1}, {0, 0}};

// The chain is defined from its tail, as each NextList refers to an element already defined.
// Followed from root it runs lower, upper, gear, left, nose, right, then this switch.
constinit frame::Icon auto_flap = frame::icon({
    .bitmap = kAutoFlapBitmap, .x = 31, .y = 33, .gauge = &ServerZUL_gauge,
    .flags = kPartFlags, .switch_mode = 3, .images = 2, .callback = auto_flap_image});
constinit frame::NextList right_leg_next = frame::next(auto_flap);
// x works out at 40, after 22 for the nose leg and 4 for the left, so the 16-pixel lamps stand 2
// pixels apart. The tokens do not follow that order: left is 0x14D, nose 0x14C.
constinit frame::Icon right_leg = frame::icon({
    .bitmap = kGearLegBitmap, .x = 2 * kLegSize + 8, .y = 2, .gauge = &ServerZUL_gauge,
    .next = right_leg_next.list(), .flags = kPartFlags, .token = 0x14E, .switch_mode = 3,
    .images = 3, .callback = leg_image<2>});
constinit frame::NextList nose_leg_next = frame::next(right_leg);
constinit frame::Icon nose_leg = frame::icon({
    .bitmap = kGearLegBitmap, .x = kLegSize + 6, .y = 2, .gauge = &ServerZUL_gauge,
    .next = nose_leg_next.list(), .flags = kPartFlags, .token = 0x14C, .switch_mode = 3,
    .images = 3, .callback = leg_image<1>});
constinit frame::NextList left_leg_next = frame::next(nose_leg);
constinit frame::Icon left_leg = frame::icon({
    .bitmap = kGearLegBitmap, .x = 4, .y = 2, .gauge = &ServerZUL_gauge,
    .next = left_leg_next.list(), .flags = kPartFlags, .token = 0x14D, .switch_mode = 3,
    .images = 3, .callback = leg_image<0>});
constinit frame::NextList gear_next = frame::next(left_leg);
constinit frame::Icon gear = frame::icon({
    .bitmap = kGearBitmap, .x = 111, .y = 0, .gauge = &ServerZUL_gauge,
    .next = gear_next.list(), .flags = kPartFlags, .token = 0x14B, .switch_mode = 3,
    .images = 2});
constinit frame::NextList upper_next = frame::next(gear);
constinit frame::Needle upper = flap_needle(kUpperPivotX, kUpperPivotY, ServerZUL_gauge,
                                                upper_next.list(), needle_failures, upper_table);
constinit frame::NextList lower_next = frame::next(upper);
constinit frame::Needle lower = flap_needle(kLowerPivotX, kLowerPivotY, ServerZUL_gauge,
                                                lower_next.list(), needle_failures, lower_table);
constinit frame::NextList root_next = frame::next(lower);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kDialBitmap, .gauge = &ServerZUL_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

// The second click box repeats the auto_flap icon's place and size, so the two must move together.
// The gear box sends a key event instead of calling code here.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = 111, .y = 0, .width = 29, .height = 124, .cursor = kCursorHand,
                  .mask = kSingleClick, .key_event = kGearToggle}),
    frame::click({.x = 31, .y = 33, .width = kAutoFlapWidth, .height = kAutoFlapHeight,
                  .cursor = kCursorHand, .mask = kSingleClick, .callback = auto_flap_click}),
    frame::end_region(),
};

}  // namespace

constinit GaugeHeader800 ServerZUL_gauge = frame::gauge_header({
    .name = "ServerZUL", .elements = elements, .routines = kRoutines, .mouse = mouse,
    .callback = server::gauge_callback});

}  // namespace cockpit
