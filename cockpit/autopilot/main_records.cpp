// cockpit_main: AP, the autopilot panel with the altitude and terrain
// holds. The chain runs lamps, heading drums, altitude drums, vertical-speed
// drums and sign, speed drums and the Mach point: the heading units drum
// comes before the drums that show what it decides.
#include "cockpit/autopilot/bitmaps.h"
#include "cockpit/autopilot/main_panel.h"
#include "cockpit/shared/gauge.h"

namespace cockpit {
namespace {

using namespace autopilot;
using frame::MovingImage;

// One table serves every lamp made by lamp(); the drums, the signs and the Mach point are built
// without it. The zero record ends the list.
constinit FailureRecord lamp_failures[] = {{20, 3}, {0, 0}};

// Lamp i of the panel: its token's value, or its callback's.
constexpr frame::Icon lamp(int i, uint32 token, ElementHeader** next,
                           frame::ElementCallback callback = nullptr) {
  // Two ids per lamp put lamp 10 at 0x2016 and 0x2017, still below the drum strip at 0x2020. The
  // same index picks x and y, so a lamp's number fixes its artwork and its place together.
  return frame::icon({.bitmap = kMainLampBitmap + 2 * i, .x = kMainLampX[i], .y = kMainLampY[i],
                      .gauge = &AP_gauge, .next = next, .failures = lamp_failures,
                      .flags = kPartFlags, .token = token, .switch_mode = 3, .images = 2,
                      .callback = callback});
}
// A drum of the 0 to 9 strip with its source token on the y axis.
constexpr MovingImage drum(int x, int y, uint32 token, frame::ElementCallback callback,
                           ElementHeader** next) {
  // The token given here is what own_y reads in the callback. The altitude drums pass 0 because
  // their callbacks take the number from elsewhere and ignore the element.
  return frame::moving_image({.bitmap = kMainDrumBitmap, .x = x, .y = y, .gauge = &AP_gauge,
                              .next = next, .flags = kPartFlags, .token_y = token, .min_y = 0,
                              .max_y = 9, .callback_y = callback});
}

// Turns a decimal place into a plain callback. The element is unused: the digit comes from the
// altitude that heading_units stored earlier in the same update, so all the drums show one
// consistent number.
template <uint32 Place>
double HOSTCALL altitude_drum(ElementHeader*) {
  return altitude_digit(Place);
}
// The element is passed on because in knots speed_digit reads the drum's own token 0x74; in Mach
// it ignores that and reads token 0x76 instead.
template <int Place>
double HOSTCALL speed_drum(ElementHeader* element) {
  return speed_digit(element, Place);
}
// The flag is 0 or 1 and serves directly as the image number, so the dot appears only in Mach. It
// fills x 52 to 55, the gap between the leftmost drum and the middle one.
double HOSTCALL mach_point(ElementHeader*) { return state.ApSpeedIsMach; }


// ---- chain, from its end -------------------------------------------------------
constinit frame::Icon point = frame::icon({
    .bitmap = kMainPointBitmap, .x = kMainPointX, .y = kMainPointY, .gauge = &AP_gauge,
    .flags = kPartFlags, .switch_mode = 3, .images = 2, .callback = mach_point});
constinit frame::NextList speed_100_next = frame::next(point);
// In Mach the three drums change meaning: this one shows the whole number, the next the tenths and
// the last the hundredths, so Mach 0.82 reads 0, 8, 2 with the point after the 0.
constinit MovingImage speed_100 =
    drum(kMainSpeedX[2], kMainTopRowY, 0x74, speed_drum<100>, speed_100_next.list());
constinit frame::NextList speed_10_next = frame::next(speed_100);
constinit MovingImage speed_10 =
    drum(kMainSpeedX[1], kMainTopRowY, 0x74, speed_drum<10>, speed_10_next.list());
constinit frame::NextList speed_1_next = frame::next(speed_10);
constinit MovingImage speed_1 =
    drum(kMainSpeedX[0], kMainTopRowY, 0x74, speed_drum<1>, speed_1_next.list());
constinit frame::NextList sign_next = frame::next(speed_1);
constinit frame::Icon sign = frame::icon({
    .bitmap = kMainSignBitmap, .x = kMainSignX, .y = kMainLowRowY, .gauge = &AP_gauge,
    .next = sign_next.list(), .flags = kPartFlags, .token = 0x78, .switch_mode = 3,
    .images = 3, .callback = climb_sign});
constinit frame::NextList vs_1000_next = frame::next(sign);
constinit MovingImage vs_1000 =
    drum(kMainVerticalSpeedX[3], kMainLowRowY, 0x78, magnitude_digit<1000>, vs_1000_next.list());
constinit frame::NextList vs_100_next = frame::next(vs_1000);
constinit MovingImage vs_100 =
    drum(kMainVerticalSpeedX[2], kMainLowRowY, 0x78, magnitude_digit<100>, vs_100_next.list());
constinit frame::NextList vs_10_next = frame::next(vs_100);
constinit MovingImage vs_10 =
    drum(kMainVerticalSpeedX[1], kMainLowRowY, 0x78, magnitude_digit<10>, vs_10_next.list());
constinit frame::NextList vs_1_next = frame::next(vs_10);
constinit MovingImage vs_1 =
    drum(kMainVerticalSpeedX[0], kMainLowRowY, 0x78, magnitude_digit<1>, vs_1_next.list());
constinit frame::NextList blank_next = frame::next(vs_1);
constinit frame::Icon blank = frame::icon({
    .bitmap = kMainBlankBitmap, .x = kMainBlankX, .y = kMainLowRowY, .gauge = &AP_gauge,
    .next = blank_next.list(), .flags = kPartFlags, .switch_mode = 3, .images = 2,
    .callback = first_image});
constinit frame::NextList alt_10000_next = frame::next(blank);
// With 12300 selected and no terrain hold the five drums show 1, 2, 3, 0, 0; with the terrain hold
// engaged they show the clearance instead.
constinit MovingImage alt_10000 =
    drum(kMainAltitudeX[4], kMainLowRowY, 0, altitude_drum<10000>, alt_10000_next.list());
constinit frame::NextList alt_1000_next = frame::next(alt_10000);
constinit MovingImage alt_1000 =
    drum(kMainAltitudeX[3], kMainLowRowY, 0, altitude_drum<1000>, alt_1000_next.list());
constinit frame::NextList alt_100_next = frame::next(alt_1000);
constinit MovingImage alt_100 =
    drum(kMainAltitudeX[2], kMainLowRowY, 0, altitude_drum<100>, alt_100_next.list());
constinit frame::NextList alt_10_next = frame::next(alt_100);
constinit MovingImage alt_10 =
    drum(kMainAltitudeX[1], kMainLowRowY, 0, altitude_drum<10>, alt_10_next.list());
constinit frame::NextList alt_1_next = frame::next(alt_10);
// This drum does more than show a digit: altitude_units also stores the radar altitude and sends
// kAltitudeSet on each call. Using altitude_drum<1> here would show the same digit but stop the
// altitude commands, and a second drum with altitude_units would send them twice per update.
constinit MovingImage alt_1 =
    drum(kMainAltitudeX[0], kMainLowRowY, 0, altitude_units, alt_1_next.list());
constinit frame::NextList hdg_100_next = frame::next(alt_1);
constinit MovingImage hdg_100 =
    drum(kMainHeadingX[2], kMainTopRowY, 0x6B, token_digit<100>, hdg_100_next.list());
constinit frame::NextList hdg_10_next = frame::next(hdg_100);
constinit MovingImage hdg_10 =
    drum(kMainHeadingX[1], kMainTopRowY, 0x6B, token_digit<10>, hdg_10_next.list());
constinit frame::NextList hdg_1_next = frame::next(hdg_10);
// heading_units sets the speed mode and the shown altitude before returning its own digit. Placed
// after the altitude or speed drums, it would leave them showing the previous update's choice.
constinit MovingImage hdg_1 =
    drum(kMainHeadingX[0], kMainTopRowY, 0x6B, heading_units, hdg_1_next.list());
constinit frame::NextList terrain_lamp_next = frame::next(hdg_1);
// The two hold lamps read the panel's own state through callbacks, so their token is 0. hold_click
// clears the other hold when it engages one, so a click never leaves both lit.
constinit frame::Icon terrain_lamp = lamp(10, 0, terrain_lamp_next.list(), terrain_hold_lamp);
constinit frame::NextList altitude_lamp_next = frame::next(terrain_lamp);
constinit frame::Icon altitude_lamp = lamp(9, 0, altitude_lamp_next.list(), altitude_hold_lamp);
constinit frame::NextList lamp_75_next = frame::next(altitude_lamp);
// Tokens 0x75 and 0x73 are also the ones heading_units reads: the counter turns to Mach only when
// 0x75 is set and 0x73 is zero.
constinit frame::Icon lamp_75 = lamp(8, 0x75, lamp_75_next.list());
constinit frame::NextList lamp_73_next = frame::next(lamp_75);
constinit frame::Icon lamp_73 = lamp(7, 0x73, lamp_73_next.list());
constinit frame::NextList lamp_6c_next = frame::next(lamp_73);
constinit frame::Icon lamp_6c = lamp(6, 0x6C, lamp_6c_next.list());
constinit frame::NextList lamp_69_next = frame::next(lamp_6c);
constinit frame::Icon lamp_69 = lamp(5, 0x69, lamp_69_next.list());
constinit frame::NextList lamp_6a_next = frame::next(lamp_69);
constinit frame::Icon lamp_6a = lamp(4, 0x6A, lamp_6a_next.list());
constinit frame::NextList lamp_71_next = frame::next(lamp_6a);
constinit frame::Icon lamp_71 = lamp(3, 0x71, lamp_71_next.list());
constinit frame::NextList lamp_70_next = frame::next(lamp_71);
constinit frame::Icon lamp_70 = lamp(2, 0x70, lamp_70_next.list());
constinit frame::NextList lamp_318_next = frame::next(lamp_70);
constinit frame::Icon lamp_318 = lamp(1, 0x318, lamp_318_next.list());
constinit frame::NextList lamp_67_next = frame::next(lamp_318);
constinit frame::Icon lamp_67 = lamp(0, 0x67, lamp_67_next.list());
constinit frame::NextList root_next = frame::next(lamp_67);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kMainPanelBitmap, .gauge = &AP_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
// Only the root is listed, since the other elements are reached through its link; the null pointer
// ends the list.
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

// ---- mouse -----------------------------------------------------------------------
constexpr MouseArea button(int i, uint32 event, frame::MouseCallback callback = nullptr) {
  // Button i covers lamp i, so kMainButtons, kMainLampX and kMainLampY have to keep the same
  // order.
  const Box b = kMainButtons[i];
  return frame::click({.x = b.x, .y = b.y, .width = b.w, .height = b.h, .cursor = kCursorHand,
                       .mask = kSingleClick, .key_event = event, .callback = callback});
}
// One half of a knob, repeating while held: the left half steps down.
constexpr MouseArea half(int x, int y, int w, int h, bool up, frame::MouseCallback callback,
                         uint32 event = 0) {
  return frame::click({.x = x, .y = y, .width = w, .height = h,
                       .cursor = up ? kCursorUp : kCursorDown, .mask = kRepeatClick,
                       .key_event = event, .callback = callback});
}

// The knob areas are written in panel pixels, without a region for each knob, so moving a knob
// means changing these numbers as well as its Box. The speed knob has its steps of 10 in the upper
// half, the altitude knob in the lower half. For altitude_step, 1 and 10 mean fine and coarse, not
// feet: 10 adds 1000 feet to the selected altitude or 100 to the terrain clearance.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    button(0, 0x1002C),
    button(1, 0x102F0),
    button(2, 0x100BC),
    button(3, 0x100C0),
    button(4, 0x100BD),
    button(5, 0x100C1),
    button(6, 0x100BE),
    button(7, 0x10143),
    button(8, 0x1017E),
    button(9, 0, altitude_hold_click),
    button(10, 0, terrain_hold_click),
    half(84, 37, 13, 11, false, knob_click<speed_step, -1>),
    half(97, 37, 13, 11, true, knob_click<speed_step, 1>),
    half(84, 26, 13, 11, false, knob_click<speed_step, -10>),
    half(97, 26, 13, 11, true, knob_click<speed_step, 10>),
    half(172, 26, 13, 22, false, knob_click<heading_step, -1>),
    half(185, 26, 13, 22, true, knob_click<heading_step, 1>),
    half(84, 93, 13, 22, false, nullptr, kVerticalSpeedDown),
    half(97, 93, 13, 22, true, nullptr, kVerticalSpeedUp),
    half(172, 104, 13, 11, false, knob_click<altitude_step, -10>),
    half(185, 104, 13, 11, true, knob_click<altitude_step, 10>),
    half(172, 93, 13, 11, false, knob_click<altitude_step, -1>),
    half(185, 93, 13, 11, true, knob_click<altitude_step, 1>),
    frame::end_region(),
};

}  // namespace

// No gauge callback is set, so the work of each update is done by the drum callbacks heading_units
// and altitude_units.
constinit GaugeHeader800 AP_gauge = frame::gauge_header({
    .name = "AP", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
