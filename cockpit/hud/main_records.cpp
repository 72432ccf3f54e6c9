// cockpit_main: the HUD's controls. Avionic selects the HUD's power and its
// three sources, Hudsel its brightness, the virtual-cockpit buttons do the
// same with a click, and hud_control_panel carries the knobs beside it.
#include "cockpit/hud/hud.h"
#include "cockpit/hud/scales.h"
#include "cockpit/hud/switch_records.h"
#include "cockpit/shared/gauge.h"
#include "common/format.h"

namespace cockpit {
namespace {

using namespace hud;

// Both avionics buttons send this event: the Avionic panel's first button through its mouse
// record, the virtual-cockpit one through send() in its callback. Changing it here keeps the two
// in step.
constexpr uint32 kAvionicsSwitch = 0x102F5;

// The field is a template argument because a mouse callback receives only two numbers, both
// ignored here. Each instantiation is therefore a plain function bound to one field of the shared
// state.
template <int32 MainState::*Variable>
int32 HOSTCALL toggle_click(uint32, uint32) {
  toggle(state.*Variable);
  return 0;
}

// Same binding as toggle_click, but through click_and_toggle, for the virtual-cockpit buttons.
// Both forms change the same MainState fields, so a click in either place shows on the Avionic
// lamps.
template <int32 MainState::*Variable>
int32 HOSTCALL vc_toggle_click(uint32, uint32) {
  click_and_toggle(state.*Variable);
  return 0;
}

// ---- Avionic ---------------------------------------------------------------------
double HOSTCALL power_lamp(ElementHeader*) { return state.HudPower; }
// The speed and heading lamps are lit for the first source (0).
double HOSTCALL speed_lamp(ElementHeader*) { return state.HudSpeedSource == 0 ? 1 : 0; }
// Not inverted, unlike the speed and heading lamps: source 0 returns 0 and leaves this lamp dark,
// source 1 lights it.
double HOSTCALL altitude_lamp(ElementHeader*) { return state.HudAltitudeSource; }
double HOSTCALL heading_lamp(ElementHeader*) { return state.HudHeadingSource == 0 ? 1 : 0; }

// A lamp is driven either by a token or by a callback; callers pass 0 or nullptr for the one they
// do not use. A null next ends the chain.
constexpr frame::Icon lamp(int index, int x, int y, uint32 token, frame::ElementCallback callback,
                           ElementHeader** next) {
  // Each lamp owns two consecutive bitmaps, hence the step of 2: index 3 gives 0x5242 + 6 =
  // 0x5248.
  return frame::icon({.bitmap = kAvionicLampBitmap + 2 * index,
                      .x = x,
                      .y = y,
                      .gauge = &Avionic_gauge,
                      .next = next,
                      .flags = kPartFlags,
                      .token = token,
                      .switch_mode = 3,
                      .images = 2,
                      .callback = callback});
}

// The chain is declared from its tail, since each record takes the address of the one after it and
// that name must already exist. Followed from the root it runs avionics, power, speed, altitude,
// heading.
constinit frame::Icon heading_source = lamp(4, 137, 18, 0, heading_lamp, nullptr);
constinit frame::NextList altitude_next = frame::next(heading_source);
constinit frame::Icon altitude_source = lamp(3, 108, 18, 0, altitude_lamp, altitude_next.list());
constinit frame::NextList speed_next = frame::next(altitude_source);
constinit frame::Icon speed_source = lamp(2, 81, 18, 0, speed_lamp, speed_next.list());
constinit frame::NextList power_next = frame::next(speed_source);
constinit frame::Icon power = lamp(1, 50, 17, 0, power_lamp, power_next.list());
constinit frame::NextList avionics_next = frame::next(power);
// The one lamp here fed by a token instead of a callback, because the avionics state is not a
// field of MainState.
constinit frame::Icon avionics = lamp(0, 9, 17, 0x2E4, nullptr, avionics_next.list());
constinit frame::NextList avionic_root_next = frame::next(avionics);
constinit frame::StaticImage avionic_root = frame::static_image({.bitmap = kAvionicMainBitmap,
                                                                 .gauge = &Avionic_gauge,
                                                                 .next = avionic_root_next.list(),
                                                                 .flags = kBackgroundFlags});
// Only the root is listed, closed by a null; the lamps are reached through its next list.
constinit ElementHeader* avionic_elements[] = {&avionic_root.head, nullptr};

// The five buttons are 21 x 39.
constexpr MouseArea button(int x, int y, uint32 event, frame::MouseCallback callback) {
  return hand_button(x, y, 21, 39, callback, event);
}
// The first button sends its event and has no callback; the other four pass event 0 and toggle a
// field directly. Their order from left to right matches the lamps, so a moved lamp needs its
// button moved too.
constinit MouseArea avionic_mouse[] = {
    frame::region(0, 0, 0, 0),
    button(12, 25, kAvionicsSwitch, nullptr),
    button(47, 25, 0, toggle_click<&MainState::HudPower>),
    button(80, 26, 0, toggle_click<&MainState::HudSpeedSource>),
    button(108, 25, 0, toggle_click<&MainState::HudAltitudeSource>),
    button(137, 25, 0, toggle_click<&MainState::HudHeadingSource>),
    frame::end_region(),
};

// ---- Hudsel and the virtual-cockpit buttons ---------------------------------------------
int32 HOSTCALL vc_avionics_click(uint32, uint32) {
  // A callback is needed here because the click sound has to be played as well as the event sent.
  play(kClickWave);
  send(kAvionicsSwitch, 0);
  return 0;
}

using OneButton = PictureSwitch<1>;
// The index picks the picture from kVcBitmap, so it must follow the order listed there: index 3,
// VChudon, uses 0x5233.
constexpr OneButton vc_button(int index, GaugeHeader800& gauge, frame::MouseCallback callback) {
  return OneButton(kVcBitmap + index, gauge, {hand_button(0, 0, kVcWidth, kVcHeight, callback)});
}
// The click area covers the whole 24 x 24 picture. It flips the same HudBright field as vc_bright.
constinit OneButton hudsel(kHudselMainBitmap, Hudsel_gauge,
                           {hand_button(0, 0, kHudselMainSize, kHudselMainSize,
                                        toggle_click<&MainState::HudBright>)});
constinit OneButton vc_avionic = vc_button(0, VCavionic_gauge, vc_avionics_click);
constinit OneButton vc_altitude =
    vc_button(1, VChudalt_gauge, vc_toggle_click<&MainState::HudAltitudeSource>);
constinit OneButton vc_heading =
    vc_button(2, VChudhdg_gauge, vc_toggle_click<&MainState::HudHeadingSource>);
constinit OneButton vc_power = vc_button(3, VChudon_gauge, vc_toggle_click<&MainState::HudPower>);
constinit OneButton vc_speed =
    vc_button(4, VChudspd_gauge, vc_toggle_click<&MainState::HudSpeedSource>);
constinit OneButton vc_bright =
    vc_button(5, VChudbrt_gauge, vc_toggle_click<&MainState::HudBright>);

// ---- hud_control_panel ----------------------------------------------------------------
constexpr uint32 kKnobDown = 0x1015C, kKnobUp = 0x1015B, kKnobPush = 0x10030;
constexpr uint32 kBugSet = 0x100AA;

// The cast holds only for an element that really is a TextString, so this callback belongs on
// records such as counter. It writes the text in place, padded on the left to four characters: 75
// becomes two spaces and "75".
double HOSTCALL counter_text(ElementHeader* e) {
  auto* t = reinterpret_cast<frame::TextString*>(e);
  const int32 n = truncate(t->var[0].value.d);
  common::format_text<"%4d">(t->text, t->length, n);
  return n;
}

// The bug moves ten from where the simulation holds it. The sum saturates
// like every integer part, so a hostile token commands a bounded value.
constinit TokenVar bug_for_down = frame::token(0x13E);
constinit TokenVar bug_for_up = frame::token(0x13E);
int32 HOSTCALL bug_down(uint32, uint32) {
  // The event carries the new setting, not a step, so the current value is read first. Ten is
  // taken off before the fraction is dropped: 95.7 gives 85.7 and sends 85.
  send(kBugSet, truncate(read(bug_for_down) - 10));
  return 0;
}
int32 HOSTCALL bug_up(uint32, uint32) {
  send(kBugSet, truncate(read(bug_for_up) + 10));
  return 0;
}

// Token 0x4B sits in the first slot, which counter_text reads as var[0]. The length of 4 goes with
// the width in its "%4d" format, so change them together.
constinit frame::TextString counter = frame::text_string({.x = 6,
                                                          .y = 6,
                                                          .gauge = &hud_control_panel_gauge,
                                                          .flags = kPartFlags,
                                                          .tokens = {0x4B, 0, 0},
                                                          .width = 24,
                                                          .height = 10,
                                                          .colour = 0xC8C8C8,
                                                          .background = 0,
                                                          .highlight = 0x5C5C5C,
                                                          .font = "Tahoma",
                                                          .weight = 800,
                                                          .char_set = 1,
                                                          .format = 0x25,
                                                          .length = 4,
                                                          .callback = counter_text});
constinit frame::NextList panel_root_next = frame::next(counter);
constinit frame::StaticImage panel_root = frame::static_image({.bitmap = kControlPanelBitmap,
                                                               .gauge = &hud_control_panel_gauge,
                                                               .next = panel_root_next.list(),
                                                               .flags = kBackgroundFlags});
constinit ElementHeader* panel_elements[] = {&panel_root.head, nullptr};

// One side of a knob, acting by event or by callback; the bug knob passes event 0 and a callback,
// the others an event alone.
constexpr MouseArea knob_half(int x, int y, int width, int32 cursor, uint32 event,
                              frame::MouseCallback callback = nullptr) {
  return frame::click({.x = x,
                       .y = y,
                       .width = width,
                       .height = 14,
                       .cursor = cursor,
                       .mask = kRepeatClick,
                       .key_event = event,
                       .callback = callback});
}
// The upper knob has three touching zones, x 1 to 13 for down, 13 to 25 for push and 25 to 37 for
// up. The lower knobs have two halves of 18 pixels, such as 11 to 29 and 29 to 47. Keep the zones
// from overlapping when moving them.
constinit MouseArea panel_mouse[] = {
    frame::region(0, 0, 0, 0),
    knob_half(1, 40, 12, kCursorDown, kKnobDown),
    knob_half(25, 40, 12, kCursorUp, kKnobUp),
    frame::click({.x = 13,
                  .y = 40,
                  .width = 12,
                  .height = 14,
                  .cursor = kCursorHand,
                  .mask = kSingleClick,
                  .key_event = kKnobPush}),
    knob_half(11, 78, 18, kCursorDown, 0, bug_down),
    knob_half(29, 78, 18, kCursorUp, 0, bug_up),
    knob_half(85, 78, 18, kCursorDown, 0x102E6),
    knob_half(103, 78, 18, kCursorUp, 0x102E7),
    knob_half(159, 78, 18, kCursorDown, 0x102E4),
    knob_half(177, 78, 18, kCursorUp, 0x102E5),
    frame::end_region(),
};

}  // namespace

// The headers are defined last because they point at the tables above, while the records in those
// tables already hold the headers' addresses. They stand outside the unnamed namespace so that
// other sources can link to them.
constinit GaugeHeader800 hud_control_panel_gauge = frame::gauge_header({.name = "hud_control_panel",
                                                                        .elements = panel_elements,
                                                                        .routines = kRoutines,
                                                                        .mouse = panel_mouse});
constinit GaugeHeader800 Avionic_gauge = frame::gauge_header({.name = "Avionic",
                                                              .elements = avionic_elements,
                                                              .routines = kRoutines,
                                                              .mouse = avionic_mouse});
// Each header must come from the switch that was constructed with that same gauge; pairing them
// differently would leave the switch's records pointing at another gauge.
constinit GaugeHeader800 Hudsel_gauge = hudsel.header("Hudsel");
constinit GaugeHeader800 VCavionic_gauge = vc_avionic.header("VCavionic");
constinit GaugeHeader800 VChudalt_gauge = vc_altitude.header("VChudalt");
constinit GaugeHeader800 VChudhdg_gauge = vc_heading.header("VChudhdg");
constinit GaugeHeader800 VChudon_gauge = vc_power.header("VChudon");
constinit GaugeHeader800 VChudspd_gauge = vc_speed.header("VChudspd");
constinit GaugeHeader800 VChudbrt_gauge = vc_bright.header("VChudbrt");

}  // namespace cockpit
