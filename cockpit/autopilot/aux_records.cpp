// cockpit_aux: AP, the autopilot panel of the larger set: master button,
// mode lamps, heading, altitude, vertical-speed and speed counters, four
// knobs, and the gauge callback that keeps the host's settings in limits.
#include "cockpit/autopilot/aux_panel.h"
#include "cockpit/autopilot/bitmaps.h"
#include "cockpit/shared/gauge.h"

namespace cockpit {
namespace {

using namespace autopilot;
using frame::MovingImage;

// The index picks both the bitmap pair and the x, so lamp 4 uses ids 0x208A and 0x208B at x 93. An
// index past the five entries of kAuxLampX fails to compile, because the lamps are constinit.
constexpr frame::Icon lamp(int i, uint32 token, ElementHeader** next) {
  return frame::icon({.bitmap = kAuxLampBitmap + 2 * i, .x = kAuxLampX[i], .y = kAuxLampY,
                      .gauge = &AP_gauge, .next = next, .flags = kPartFlags, .token = token,
                      .switch_mode = 3, .images = 2});
}
// All counters of this panel share one strip and one row, so drums differ only in x, token and
// callback. The callback has to return a digit within the 0 to 9 set here.
constexpr MovingImage drum(int x, uint32 token, frame::ElementCallback callback,
                           ElementHeader** next) {
  return frame::moving_image({.bitmap = kAuxDrumBitmap, .x = x, .y = kAuxRowY,
                              .gauge = &AP_gauge, .next = next, .flags = kPartFlags,
                              .token_y = token, .min_y = 0, .max_y = 9, .callback_y = callback});
}

// The altitude drums show a magnitude, so this icon alone carries the sign: -500 gives image 1,
// the minus, while 0 and above give image 0, the empty one.
double HOSTCALL minus_sign(ElementHeader* element) { return own<frame::Icon>(element) < 0 ? 1 : 0; }


// ---- chain, from its end -------------------------------------------------------
constinit frame::Icon plate = frame::icon({
    .bitmap = kAuxPlateBitmap, .x = kAuxPlateX, .y = kAuxPlateY, .gauge = &AP_gauge,
    .flags = kPartFlags, .switch_mode = 3, .images = 2, .callback = first_image});
// A link needs the address of an element declared before it, so the chain is written backwards and
// the plate is its last element. To insert an element, link it to the later neighbour and point
// the earlier neighbour's link at it.
constinit frame::NextList speed_100_next = frame::next(plate);
// The x arrays run from the units leftwards, so index 2 is the hundreds drum at x 12. Three drums
// are enough because limits() brings a setting above 900 back to 900.
constinit MovingImage speed_100 =
    drum(kAuxSpeedX[2], 0x74, token_digit<100>, speed_100_next.list());
constinit frame::NextList speed_10_next = frame::next(speed_100);
constinit MovingImage speed_10 = drum(kAuxSpeedX[1], 0x74, token_digit<10>, speed_10_next.list());
constinit frame::NextList speed_1_next = frame::next(speed_10);
constinit MovingImage speed_1 = drum(kAuxSpeedX[0], 0x74, token_digit<1>, speed_1_next.list());
constinit frame::NextList vs_sign_next = frame::next(speed_1);
// climb_sign returns 0 for a positive value, 1 for a negative one and 2 for zero, matching the
// image order up, down, level from 0x20A2.
constinit frame::Icon vs_sign = frame::icon({
    .bitmap = kAuxSignBitmap, .x = kAuxSignX, .y = kAuxRowY, .gauge = &AP_gauge,
    .next = vs_sign_next.list(), .flags = kPartFlags, .token = 0x78, .switch_mode = 3,
    .images = 3, .callback = climb_sign});
constinit frame::NextList vs_1000_next = frame::next(vs_sign);
// This setting can be negative, so the drums take digits of the magnitude: 1800 and -1800 look
// alike here and only the sign icon tells them apart.
constinit MovingImage vs_1000 =
    drum(kAuxVerticalSpeedX[3], 0x78, magnitude_digit<1000>, vs_1000_next.list());
constinit frame::NextList vs_100_next = frame::next(vs_1000);
constinit MovingImage vs_100 =
    drum(kAuxVerticalSpeedX[2], 0x78, magnitude_digit<100>, vs_100_next.list());
constinit frame::NextList vs_10_next = frame::next(vs_100);
constinit MovingImage vs_10 =
    drum(kAuxVerticalSpeedX[1], 0x78, magnitude_digit<10>, vs_10_next.list());
constinit frame::NextList vs_1_next = frame::next(vs_10);
constinit MovingImage vs_1 =
    drum(kAuxVerticalSpeedX[0], 0x78, magnitude_digit<1>, vs_1_next.list());
constinit frame::NextList minus_next = frame::next(vs_1);
constinit frame::Icon minus = frame::icon({
    .bitmap = kAuxMinusBitmap, .x = kAuxMinusX, .y = kAuxRowY, .gauge = &AP_gauge,
    .next = minus_next.list(), .flags = kPartFlags, .token = 0x6D, .switch_mode = 3,
    .images = 2, .callback = minus_sign});
constinit frame::NextList alt_10000_next = frame::next(minus);
constinit MovingImage alt_10000 =
    drum(kAuxAltitudeX[4], 0x6D, magnitude_digit<10000>, alt_10000_next.list());
constinit frame::NextList alt_1000_next = frame::next(alt_10000);
constinit MovingImage alt_1000 =
    drum(kAuxAltitudeX[3], 0x6D, magnitude_digit<1000>, alt_1000_next.list());
constinit frame::NextList alt_100_next = frame::next(alt_1000);
constinit MovingImage alt_100 =
    drum(kAuxAltitudeX[2], 0x6D, magnitude_digit<100>, alt_100_next.list());
constinit frame::NextList alt_10_next = frame::next(alt_100);
constinit MovingImage alt_10 =
    drum(kAuxAltitudeX[1], 0x6D, magnitude_digit<10>, alt_10_next.list());
constinit frame::NextList alt_1_next = frame::next(alt_10);
constinit MovingImage alt_1 = drum(kAuxAltitudeX[0], 0x6D, magnitude_digit<1>, alt_1_next.list());
constinit frame::NextList hdg_100_next = frame::next(alt_1);
// Heading needs no sign: heading_step adds 360 to a negative result, so 5 stepped by -10 becomes
// 355, and limits() replaces a setting of 0 with 360.
constinit MovingImage hdg_100 = drum(kAuxHeadingX[2], 0x6B, token_digit<100>, hdg_100_next.list());
constinit frame::NextList hdg_10_next = frame::next(hdg_100);
constinit MovingImage hdg_10 = drum(kAuxHeadingX[1], 0x6B, token_digit<10>, hdg_10_next.list());
constinit frame::NextList hdg_1_next = frame::next(hdg_10);
constinit MovingImage hdg_1 = drum(kAuxHeadingX[0], 0x6B, token_digit<1>, hdg_1_next.list());
constinit frame::NextList lamp_73_next = frame::next(hdg_1);
constinit frame::Icon lamp_73 = lamp(4, 0x73, lamp_73_next.list());
constinit frame::NextList lamp_6c_b_next = frame::next(lamp_73);
// This lamp and lamp_6c_a read the same token, so they change together. They sit at x 130 and 166,
// where two buttons send the same event.
constinit frame::Icon lamp_6c_b = lamp(3, 0x6C, lamp_6c_b_next.list());
constinit frame::NextList lamp_6c_a_next = frame::next(lamp_6c_b);
constinit frame::Icon lamp_6c_a = lamp(2, 0x6C, lamp_6c_a_next.list());
constinit frame::NextList lamp_6a_next = frame::next(lamp_6c_a);
constinit frame::Icon lamp_6a = lamp(1, 0x6A, lamp_6a_next.list());
constinit frame::NextList lamp_67_next = frame::next(lamp_6a);
constinit frame::Icon lamp_67 = lamp(0, 0x67, lamp_67_next.list());
constinit frame::NextList root_next = frame::next(lamp_67);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kAuxPanelBitmap, .gauge = &AP_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

// ---- mouse -----------------------------------------------------------------------
constexpr MouseArea button(int x, int y, int w, int h, uint32 event,
                           frame::MouseCallback callback = nullptr) {
  return frame::click({.x = x, .y = y, .width = w, .height = h, .cursor = kCursorHand,
                       .mask = kSingleClick, .key_event = event, .callback = callback});
}
// A knob box (relative to its knob's origin), repeating while held.
constexpr MouseArea box(int y, int h, bool up, frame::MouseCallback callback, uint32 event = 0) {
  // The up flag chooses only the cursor. The direction of the step comes from the callback or the
  // event, so the two have to be kept in agreement at each use.
  return frame::click({.x = 0, .y = y, .width = 30, .height = h,
                       .cursor = up ? kCursorUp : kCursorDown, .mask = kRepeatClick,
                       .key_event = event, .callback = callback});
}
constexpr MouseArea knob(const Box& b) { return frame::region(b.x, b.y, b.w, b.h); }

// Regions have to balance: the outer one and the four knobs open five, and five end_region entries
// close them. The vertical-speed boxes send host events with no step function to bound them, so
// their range is held by limits_callback.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    button(kAuxMasterButton.x, kAuxMasterButton.y, kAuxMasterButton.w, kAuxMasterButton.h, 0,
           master_click),
    button(205, 76, 28, 28, 0x100BD),
    button(166, 76, 28, 28, 0x100BE),
    button(130, 76, 28, 28, 0x100BE),
    button(91, 76, 28, 28, kAirspeedHold),
    knob(kAuxSpeedKnob),
    box(45, 15, false, knob_click<knots_step, -10>),
    box(30, 15, false, knob_click<knots_step, -1>),
    box(15, 15, true, knob_click<knots_step, 1>),
    box(0, 15, true, knob_click<knots_step, 10>),
    frame::end_region(),
    knob(kAuxHeadingKnob),
    box(45, 15, false, knob_click<heading_step, -10>),
    box(30, 15, false, knob_click<heading_step, -1>),
    box(15, 15, true, knob_click<heading_step, 1>),
    box(0, 15, true, knob_click<heading_step, 10>),
    frame::end_region(),
    knob(kAuxVerticalSpeedKnob),
    box(30, 30, false, nullptr, kVerticalSpeedDown),
    box(0, 30, true, nullptr, kVerticalSpeedUp),
    frame::end_region(),
    knob(kAuxAltitudeKnob),
    box(45, 15, false, knob_click<altitude_step, -1000>),
    box(30, 15, false, knob_click<altitude_step, -100>),
    box(15, 15, true, knob_click<altitude_step, 100>),
    box(0, 15, true, knob_click<altitude_step, 1000>),
    frame::end_region(),
    frame::end_region(),
};

}  // namespace

// The elements above already hold this header's address, and it in turn holds their list, so
// neither can be renamed or moved alone. limits_callback acts only on the PreUpdate message.
constinit GaugeHeader800 AP_gauge = frame::gauge_header({
    .name = "AP", .elements = elements, .routines = kRoutines, .mouse = mouse,
    .callback = limits_callback});

}  // namespace cockpit
