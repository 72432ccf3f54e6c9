// The power-lights panel: twelve lamp buttons that send key events, one lamp
// showing a toggle of the gauge's own, and the published "apupower" cell. It
// keeps the outside sound library loaded while it lives.
#include <cstddef>

#include "gauge_module.h"

namespace powerlamps {
namespace {

using namespace editorgauges;

constinit FirstDrawLatch first_draw{};
// Shared with other gauges by name. The cell starts at 0 and becomes 1 at the first draw; this
// gauge does not read it back.
constinit PublishedVariable apupower{0, "apupower"};
// The state behind the PITOT lamp. It is kept here and not taken from a token.
constinit int32 PitotToggle = 0;
constinit SoundLibraryBinding sound{};

frame::PanelServices* services() { return ImportTable.services; }

double HOSTCALL pitot_lamp(ElementHeader*) { return static_cast<double>(PitotToggle); }

// Flips the local state and sends the key event in the same click. The lamp shows the local
// toggle, so a change made elsewhere in the simulator does not alter it.
int32 HOSTCALL pitot_click(uint32, uint32) {
  toggle(PitotToggle);
  send_key_event(services(), 66579);
  return 0;
}

// Setup and teardown are paired: the cell published at PreInstall is withdrawn at PreKill, and the
// library bound at PreInitialize is released there. No tokens are refreshed, because the lamps
// read their own values.
void HOSTCALL gauge_callback(frame::GaugeHeader*, int32 message, uint32) {
  switch (message) {
    case frame::PreInstall:
      apupower.publish(services());
      break;
    case frame::PreInitialize:
      sound.bind_always();
      break;
    case frame::PreDraw:
      if (first_draw.first()) {
        // Applied once. It overrides the initial 0 and anything stored in the cell before the
        // first draw; the toggle starts off in the same step.
        apupower.cell = 1;
        PitotToggle = 0;
      }
      break;
    case frame::PreKill:
      sound.release();
      apupower.withdraw(services());
      break;
    default:
      break;
  }
}

// ---- records ----------------------------------------------------------------------
extern frame::GaugeHeader800 header;
constinit frame::FailureRecord no_failures[] = {{0, 0}};
// Lets own_slot return an icon's own value, so eleven of the lamps need no callback of their own.
constexpr std::size_t kLampVar = offsetof(frame::Icon, var);

// Every lamp is a two-image icon differing only in bitmap, place, token, successor and callback.
constexpr frame::Icon lamp(int32 bitmap, int32 x, int32 y, uint32 token, ElementHeader** next,
                           frame::ElementCallback callback) {
  return frame::icon({.bitmap = bitmap, .x = x, .y = y, .gauge = &header, .next = next,
                      .failures = no_failures, .flags = kEditorImageFlags, .token = token,
                      .switch_mode = 3, .images = 2, .callback = callback});
}

// The tail of the chain, hence the null next. The numbers run row by row, left to right: e1 to e6
// at y 179, e7 to e12 at y 291.
constinit frame::Icon e12 = lamp(9728, 630, 291, 14, nullptr, own_slot<kLampVar>);
constinit frame::NextList n11 = frame::next(e12);
constinit frame::Icon e11 = lamp(8192, 516, 291, 369, n11.entries, own_slot<kLampVar>);
constinit frame::NextList n10 = frame::next(e11);
constinit frame::Icon e10 = lamp(9216, 398, 291, 10, n10.entries, own_slot<kLampVar>);
constinit frame::NextList n9 = frame::next(e10);
// Token 0, because pitot_lamp supplies the value from PitotToggle.
constinit frame::Icon e9 = lamp(6400, 279, 291, 0, n9.entries, pitot_lamp);
constinit frame::NextList n8 = frame::next(e9);
constinit frame::Icon e8 = lamp(6144, 159, 291, 621, n8.entries, own_slot<kLampVar>);
constinit frame::NextList n7 = frame::next(e8);
constinit frame::Icon e7 = lamp(5888, 40, 291, 773, n7.entries, own_slot<kLampVar>);
constinit frame::NextList n6 = frame::next(e7);
constinit frame::Icon e6 = lamp(5632, 631, 179, 368, n6.entries, own_slot<kLampVar>);
constinit frame::NextList n5 = frame::next(e6);
constinit frame::Icon e5 = lamp(5376, 517, 179, 622, n5.entries, own_slot<kLampVar>);
constinit frame::NextList n4 = frame::next(e5);
constinit frame::Icon e4 = lamp(5120, 397, 179, 619, n4.entries, own_slot<kLampVar>);
constinit frame::NextList n3 = frame::next(e4);
constinit frame::Icon e3 = lamp(4864, 279, 179, 11, n3.entries, own_slot<kLampVar>);
constinit frame::NextList n2 = frame::next(e3);
constinit frame::Icon e2 = lamp(4608, 160, 179, 620, n2.entries, own_slot<kLampVar>);
constinit frame::NextList n1 = frame::next(e2);
constinit frame::Icon e1 = lamp(4352, 40, 179, 364, n1.entries, own_slot<kLampVar>);
constinit frame::NextList n0 = frame::next(e1);
constinit frame::StaticImage e0 = frame::static_image({
    .bitmap = 256, .x = 0, .y = 0, .gauge = &header, .next = n0.entries, .failures = no_failures,
    .flags = kEditorImageFlags});
// Lists the background alone; the lamps follow through its next list.
constinit ElementHeader* elements[] = {&e0.head};

// Only place, size and callback vary. key_event stays 0, so the callback does all the work of the
// click.
constexpr frame::MouseArea button(int32 x, int32 y, int32 w, int32 h, frame::MouseCallback callback) {
  return frame::click({.x = x, .y = y, .width = w, .height = h, .cursor = 5,
                       .mask = kLeftSingleClick, .key_event = 0, .callback = callback});
}

// The buttons follow the order of the lamps: the first lies over e1, the ninth, PITOT, over e9.
// Moving a lamp means moving its button as well, since nothing links the two. The end record
// closes the list.
constinit frame::MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    button(39, 176, 75, 71, key_click<66241>),   // MSTR
    button(159, 176, 73, 72, key_click<66376>),  // STRT
    button(280, 177, 72, 71, key_click<65560>),  // APU
    button(396, 176, 74, 71, key_click<66379>),  // NAV
    button(517, 177, 72, 69, key_click<66377>),  // STRB
    button(631, 177, 73, 71, key_click<66239>),  // BCN
    button(38, 288, 76, 73, key_click<66293>),   // AVNC
    button(159, 289, 74, 71, key_click<66378>),  // FUEL PUMP
    button(276, 288, 76, 72, pitot_click),       // PITOT
    button(396, 288, 74, 70, key_click<65750>),  // PNL
    button(515, 288, 72, 73, key_click<66240>),  // SRCH
    button(630, 289, 74, 70, key_click<65751>),  // LDG
    frame::end_region(),
};

// The newer generation leaves every routine slot empty.
constinit frame::GaugeHeader800 header = frame::gauge_header({
    .name = "powerlamps",
    .elements = elements,
    .routines = {},
    .size_hint = 100,
    .mouse = mouse,
    .callback = gauge_callback,
});

}  // namespace
}  // namespace powerlamps

extern "C" {
// The count of 1 covers this gauge's header; the null after it ends the list.
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x800, editorgauges::module_nothing, editorgauges::module_nothing),
    {&powerlamps::header, nullptr},
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
