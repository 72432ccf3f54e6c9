// The head-up display colour selector: a push button that sends two key
// events and a published "hudcolor" cell that other gauges read and write.
#include "gauge_module.h"

namespace headup_tint {
namespace {

using namespace editorgauges;

constinit FirstDrawLatch first_draw{};
// The cell starts at 0 and is shared under this name from PreInstall to PreKill. It has static
// storage, so it outlives that span.
constinit PublishedVariable hudcolor{0, "hudcolor"};

frame::PanelServices* services() { return ImportTable.services; }

// Sends the two events in this order on every click. The published cell is not touched here.
int32 HOSTCALL colour_click(uint32, uint32) {
  send_key_event(services(), 65912);
  send_key_event(services(), 65913);
  return 0;
}

// Publishing and withdrawing form a pair: what PreInstall registers, PreKill removes before the
// module goes away.
void HOSTCALL gauge_callback(frame::GaugeHeader*, int32 message, uint32) {
  switch (message) {
    case frame::PreInstall:
      hudcolor.publish(services());
      break;
    case frame::PreDraw:
      // Resets the cell once, at the first draw, so a value another gauge stored between
      // publishing and that moment is overwritten. Later writes are kept.
      if (first_draw.first()) hudcolor.cell = 0;
      break;
    case frame::PreKill:
      hudcolor.withdraw(services());
      break;
    default:
      break;
  }
}

using Routines = frame::GenericRoutines<Linkage, ImportTable>;
extern frame::GaugeHeader800 header;
constinit frame::FailureRecord no_failures[] = {{0, 0}};
// The only element: a fixed background with no successor and no callback.
constinit frame::StaticImage e0 = frame::static_image({
    .bitmap = 256, .x = 0, .y = 0, .gauge = &header, .next = nullptr, .failures = no_failures,
    .flags = kEditorImageFlags});
constinit ElementHeader* elements[] = {&e0.head};

// One clickable area, 15 by 16, between the opening region and the end record that closes the
// list.
constinit frame::MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = 2, .y = 1, .width = 15, .height = 16, .cursor = 5,
                  .mask = kLeftSingleClick, .key_event = 0, .callback = colour_click}),
    frame::end_region(),
};

constinit frame::GaugeHeader800 header = frame::gauge_header({
    .name = "headup_tint",
    .elements = elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 100,
    .mouse = mouse,
    .callback = gauge_callback,
});

}  // namespace
}  // namespace headup_tint

extern "C" {
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x800, editorgauges::module_nothing, editorgauges::module_nothing),
    {&headup_tint::header, nullptr},
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
