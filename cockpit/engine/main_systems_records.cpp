// cockpit_main: the system switches auto_flaps.
#include "cockpit/engine/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit {
namespace {

using namespace engine;

// ---- auto_flaps
// -------------------------------------------------------------- The switch of
// the flap schedule that ServerZUL runs.
double HOSTCALL auto_flaps_image(ElementHeader *) {
  return state.AutoFlapSchedule;
}

int32 HOSTCALL auto_flaps_click(uint32, uint32) {
  toggle(state.AutoFlapSchedule);
  return 0;
}

constinit frame::Icon auto_flaps_lamp =
    frame::icon({.bitmap = kAutoFlapsLamp,
                 .x = kAutoFlapsLampX,
                 .y = kAutoFlapsLampY,
                 .gauge = &auto_flaps_gauge,
                 .flags = kPartFlags,
                 .switch_mode = 3,
                 .images = 2,
                 .callback = auto_flaps_image});
constinit frame::NextList auto_flaps_next = frame::next(auto_flaps_lamp);
constinit frame::StaticImage auto_flaps_root =
    frame::static_image({.bitmap = kAutoFlapsBackground,
                         .gauge = &auto_flaps_gauge,
                         .next = auto_flaps_next.list(),
                         .flags = kBackgroundFlags});
constinit frame::ElementHeader *auto_flaps_elements[] = {&auto_flaps_root.head,
                                                         nullptr};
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

} // namespace

constinit GaugeHeader800 auto_flaps_gauge =
    frame::gauge_header({.name = "auto_flaps",
                         .elements = auto_flaps_elements,
                         .routines = kRoutines,
                         .mouse = auto_flaps_mouse});

} // namespace cockpit
