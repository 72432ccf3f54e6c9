// cockpit_aux: the HUD's switches. Avionic carries the HUD power switch and
// the colour-set switch with their lamps, HudSwitch a second power switch,
// Hudsel a second colour-set switch.
#include "cockpit/hud/hud.h"
#include "cockpit/hud/scales.h"
#include "cockpit/hud/switch_records.h"
#include "cockpit/shared/gauge.h"

namespace cockpit {
namespace {

using namespace hud;

// The HUD's power also changes panel windows: switching off closes the HUD's
// window 10002 before window 0, switching on opens window 0 first. A power
// value other than 0 and 1 is left alone, as every switch here leaves it.
int32 HOSTCALL power_switch(uint32, uint32) {
  if (state.HudPower == 1) {
    state.HudPower = 0;
    toggle_panel_window(10002);
    toggle_panel_window(0);
  } else if (state.HudPower == 0) {
    state.HudPower = 1;
    toggle_panel_window(0);
    toggle_panel_window(10002);
  }
  return 0;
}

int32 HOSTCALL colour_switch(uint32, uint32) {
  toggle(state.HudColourSet);
  return 0;
}

// HudSwitch's left half: a switch position that commands nothing.
int32 HOSTCALL no_action(uint32, uint32) { return 0; }

// ---- Avionic ---------------------------------------------------------------------
double HOSTCALL power_lamp(ElementHeader*) { return state.HudPower; }
double HOSTCALL colour_lamp(ElementHeader*) { return state.HudColourSet; }

constinit frame::Icon colour = frame::icon({.bitmap = kColourLampBitmap,
                                            .x = 445,
                                            .y = 71,
                                            .gauge = &Avionic_gauge,
                                            .flags = kPartFlags,
                                            .switch_mode = 3,
                                            .images = 2,
                                            .callback = colour_lamp});
constinit frame::NextList power_next = frame::next(colour);
constinit frame::Icon power = frame::icon({.bitmap = kPowerLampBitmap,
                                           .x = 329,
                                           .y = 56,
                                           .gauge = &Avionic_gauge,
                                           .next = power_next.list(),
                                           .flags = kPartFlags,
                                           .switch_mode = 3,
                                           .images = 2,
                                           .callback = power_lamp});
constinit frame::NextList avionic_root_next = frame::next(power);
constinit frame::StaticImage avionic_root = frame::static_image({.bitmap = kAvionicAuxBitmap,
                                                                 .gauge = &Avionic_gauge,
                                                                 .next = avionic_root_next.list(),
                                                                 .flags = kBackgroundFlags});
constinit ElementHeader* avionic_elements[] = {&avionic_root.head, nullptr};
constinit MouseArea avionic_mouse[] = {
    frame::region(0, 0, 0, 0),
    hand_button(329, 56, kPowerLampSize, kPowerLampSize, power_switch),
    hand_button(445, 71, kColourLampWidth, kColourLampHeight, colour_switch),
    frame::end_region(),
};

// ---- HudSwitch and Hudsel ---------------------------------------------------------
// HudSwitch's background is bitmap 0x1471, the number its record names; a
// module without it would leave the switch undrawn.
constinit PictureSwitch<2> hud_switch(kHudSwitchBitmap, HudSwitch_gauge,
                                      {hand_button(0, 0, 50, 31, no_action),
                                       hand_button(50, 0, 50, 31, power_switch)});
constinit PictureSwitch<1> hudsel(kHudselAuxBitmap, Hudsel_gauge,
                                  {hand_button(0, 0, kHudselAuxWidth, kHudselAuxHeight,
                                               colour_switch)});

}  // namespace

constinit GaugeHeader800 Avionic_gauge = frame::gauge_header({.name = "Avionic",
                                                              .elements = avionic_elements,
                                                              .routines = kRoutines,
                                                              .mouse = avionic_mouse});
constinit GaugeHeader800 Hudsel_gauge = hudsel.header("Hudsel");
constinit GaugeHeader800 HudSwitch_gauge = hud_switch.header("HudSwitch");

}  // namespace cockpit
