// Compass, VSI, G, Radalt and Stall: the same records in both modules but
// for the few fields where the modules differ (the air-data source of the
// VSI, the G needles' turn limit, the stall lamp's size, switch mode and
// failure action).
#include "cockpit/flight/records.h"

namespace cockpit {
namespace {

using namespace flight;
using frame::Needle;

// ---- Compass ----------------------------------------------------------------------------
// The card slides the other way round: x = 360 - heading.
double HOSTCALL compass_x(ElementHeader* element) {
  // Heading 90 gives x = 270. Headings from 0 to 360 come out as 360 down to 0, which stays inside
  // the min_x and max_x set on the card below.
  return 360.0 - own_x(element);
}

constinit FailureRecord compass_failures[] = {{12, 1}, {0, 0}};
constinit frame::MovingImage compass_card = frame::moving_image(
    {.bitmap = kCompassCardBitmap, .x = kCompassWindowX, .y = kCompassWindowY,
     .gauge = &Compass_gauge, .failures = compass_failures, .flags = kPartFlags,
     .token_x = 0x53, .min_x = 0, .max_x = 360, .callback_x = compass_x});
constinit frame::NextList compass_root_next = frame::next(compass_card);
constinit frame::StaticImage compass_root = frame::static_image(
    {.bitmap = kCompassBitmap, .gauge = &Compass_gauge, .next = compass_root_next.list(),
     .flags = kBackgroundFlags});
// Only the background is listed, and the null ends the list. The card is reached through the
// background's next list, so an element left out of that chain would not belong to the gauge.
constinit frame::ElementHeader* compass_elements[] = {&compass_root.head, nullptr};
constinit MouseArea compass_mouse[] = COCKPIT_NO_CLICKS;

// ---- VSI --------------------------------------------------------------------------------
double HOSTCALL vsi_value(ElementHeader* element) {
  // The two arguments serve different modules: cockpit_main uses the field and ignores the
  // element, cockpit_aux uses the element's token and ignores the field. A raw 1000 becomes about
  // 766 feet per minute, and from about 7829 up the needle stays at 6000.
  return vertical_speed_fpm(air_data<Needle>(element, &AirData::vertical_speed));
}

// Zero sits at clock angle 270, nine o'clock. The ends, 96 and 444 (the pixel of 84), stop six
// degrees either side of three o'clock, so full climb and full descent remain distinct.
constinit DialTable<3> vsi_table = dial_table(kDialPivot, kDialPivot, kVsiScale);
constinit FailureRecord vsi_failures[] = {{19, 1}, {0, 0}};
constinit Needle vsi_needle =
    dial_needle(kDialNeedleBitmap, kDialNeedle, kDialPivot, kDialPivot, VSI_gauge, nullptr,
                vsi_failures, vsi_table, air_token(0x41), vsi_value, 18);
constinit frame::NextList vsi_root_next = frame::next(vsi_needle);
constinit frame::StaticImage vsi_root = frame::static_image(
    {.bitmap = kVsiBitmap, .gauge = &VSI_gauge, .next = vsi_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* vsi_elements[] = {&vsi_root.head, nullptr};
constinit MouseArea vsi_mouse[] = COCKPIT_NO_CLICKS;

// ---- G ----------------------------------------------------------------------------------
// The needles are chained maximum, minimum, present: the maximum needle runs
// first after a reset and clears the pending flag.
double g_here(ElementHeader* element) { return g_of(own<Needle>(element)); }
// One g is a raw 624, so 1248 reads as 2 g. Unlike g_present, this callback and g_minimum change
// the cockpit state, so how often and in what order they run matters.
double HOSTCALL g_maximum(ElementHeader* element) { return maximum_g(g_here(element)); }
double HOSTCALL g_minimum(ElementHeader* element) { return minimum_g(g_here(element)); }
double HOSTCALL g_present(ElementHeader* element) { return present_g(g_here(element)); }

// Clicked at a steady 3 g, this puts both extremes at 1. On the next update the maximum needle
// skips recording, clears the flag and shows 1; the update after that records 3. The minimum
// needle runs after the flag is cleared, so it can record in that first update.
int32 HOSTCALL g_reset(uint32, uint32) {
  reset_g();
  return 0;
}

constexpr uint32 kGTurnLimit = kMain ? 1 : 18;
// The three tables hold the same points, so an edit to kGScale moves all three needles together.
// The scale runs from -99 (the pixel of 261) through 0 at the top to 249, leaving a twelve-degree
// gap between -5 g and 12 g.
constinit DialTable<4> g_max_table = dial_table(kGPivot, kGPivot, kGScale);
constinit DialTable<4> g_min_table = dial_table(kGPivot, kGPivot, kGScale);
constinit DialTable<4> g_table = dial_table(kGPivot, kGPivot, kGScale);
constinit FailureRecord g_failures[] = {{19, 1}, {0, 0}};
// The chain is written from its tail, because each element needs the list of the one after it to
// exist already. This needle has no next and so comes last; swapping the maximum and minimum
// needles would change which one clears the reset.
constinit Needle g_needle =
    dial_needle(kGNeedleBitmap, kGNeedle, kGPivot, kGPivot, G_gauge, nullptr,
                g_failures, g_table, 0x15F, g_present, kGTurnLimit);
constinit frame::NextList g_min_next = frame::next(g_needle);
constinit Needle g_min_needle =
    dial_needle(kGMinNeedleBitmap, kGNeedle, kGPivot, kGPivot, G_gauge,
                g_min_next.list(), g_failures, g_min_table, 0x15F, g_minimum, kGTurnLimit);
constinit frame::NextList g_max_next = frame::next(g_min_needle);
constinit Needle g_max_needle =
    dial_needle(kGMaxNeedleBitmap, kGNeedle, kGPivot, kGPivot, G_gauge,
                g_max_next.list(), g_failures, g_max_table, 0x15F, g_maximum, kGTurnLimit);
constinit frame::NextList g_root_next = frame::next(g_max_needle);
constinit frame::StaticImage g_root = frame::static_image(
    {.bitmap = kGBitmap, .gauge = &G_gauge, .next = g_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* g_elements[] = {&g_root.head, nullptr};
// The reset area is the bottom right corner of the 67-pixel face: 56 + 11 and 57 + 10 both reach
// 67. A change to kGSize needs the matching change here.
constinit MouseArea g_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = kGResetX, .y = kGResetY, .width = kGResetWidth, .height = kGResetHeight,
                  .cursor = kCursorHand, .mask = kSingleClick, .callback = g_reset}),
    frame::end_region(),
};

// ---- Radalt -----------------------------------------------------------------------------
double HOSTCALL radalt_feet(ElementHeader* element) {
  // The token is read as metres while the scale is in feet: 1524 becomes 5000, at clock angle 315.
  // There is no limit here, so the table has to cover large heights itself.
  return own<Needle>(element) * kFeetPerMetre;
}

// The last point, 99999 feet at 316, lets the needle move only one degree beyond the 5000 mark.
// The pivot is one pixel higher than on the other dials because this face is 75 pixels tall.
constinit DialTable<9> radalt_table = dial_table(kDialPivot, kRadaltPivotY, kRadaltScale);
constinit FailureRecord radalt_failures[] = {{7, 1}, {0, 0}};
constinit Needle radalt_needle =
    dial_needle(kDialNeedleBitmap, kDialNeedle, kDialPivot, kRadaltPivotY, Radalt_gauge,
                nullptr, radalt_failures, radalt_table, 0x266, radalt_feet, 3);
constinit frame::NextList radalt_root_next = frame::next(radalt_needle);
constinit frame::StaticImage radalt_root = frame::static_image(
    {.bitmap = kRadaltBitmap, .gauge = &Radalt_gauge, .next = radalt_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* radalt_elements[] = {&radalt_root.head, nullptr};
constinit MouseArea radalt_mouse[] = COCKPIT_NO_CLICKS;

// ---- Stall ------------------------------------------------------------------------------
double HOSTCALL stall_image(ElementHeader* element) {
  // Whatever the token's size or sign, the result is 0 or 1, the only indexes valid for the lamp's
  // two images: dark, then lit.
  return own<frame::Icon>(element) != 0 ? 1 : 0;
}

// The inset serves as both x and y, so the lamp starts at (2, 2) in cockpit_main and at (4, 4) in
// cockpit_aux, leaving the rim of the background visible.
constexpr const StallLayout& kStall = kMain ? kMainStall : kAuxStall;
constinit FailureRecord stall_failures[] = {{20, kMain ? 3u : 1u}, {0, 0}};
constinit frame::Icon stall_lamp = frame::icon(
    {.bitmap = kStallLampBitmap, .x = kStall.inset, .y = kStall.inset, .gauge = &Stall_gauge,
     .failures = stall_failures, .flags = kPartFlags, .token = 0x43,
     .switch_mode = kMain ? 0u : 3u, .images = 2, .callback = stall_image});
constinit frame::NextList stall_root_next = frame::next(stall_lamp);
constinit frame::StaticImage stall_root = frame::static_image(
    {.bitmap = kStallBitmap, .gauge = &Stall_gauge, .next = stall_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* stall_elements[] = {&stall_root.head, nullptr};
constinit MouseArea stall_mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

// The elements above already hold the addresses of these headers, so the definitions must stay in
// namespace cockpit; inside the unnamed namespace they would be different objects.
constinit GaugeHeader800 Compass_gauge = frame::gauge_header(
    {.name = "Compass", .elements = compass_elements, .routines = kRoutines,
     .mouse = compass_mouse});
constinit GaugeHeader800 VSI_gauge = frame::gauge_header(
    {.name = "VSI", .elements = vsi_elements, .routines = kRoutines, .mouse = vsi_mouse});
constinit GaugeHeader800 G_gauge = frame::gauge_header(
    {.name = "G", .elements = g_elements, .routines = kRoutines, .mouse = g_mouse});
constinit GaugeHeader800 Radalt_gauge = frame::gauge_header(
    {.name = "Radalt", .elements = radalt_elements, .routines = kRoutines,
     .mouse = radalt_mouse});
constinit GaugeHeader800 Stall_gauge = frame::gauge_header(
    {.name = "Stall", .elements = stall_elements, .routines = kRoutines, .mouse = stall_mouse});

}  // namespace cockpit
