// Records of the panelaudio module: the "Sound" engine gauge (no graphics)
// and the "Debugger" read-out.
#include "debugger_gauge.h"
#include "frame/builders.h"
#include "monitor.h"
#include "sound_gauge.h"

// The count has to agree with LinkageRecord<2> and its two header pointers at the end, so a
// further gauge changes all of them together.
FRAME_DECLARE_MODULE_RECORDS(2)

namespace panelaudio {
namespace {
using Routines = frame::GenericRoutines<Linkage, ImportTable>;

// ---- "Sound" ----------------------------------------------------------------
extern frame::GaugeHeader800 sound_header;
// Root element and gauge header point at each other, which is why sound_header is declared extern
// before it is defined.
constinit frame::StaticImage sound_root = frame::static_image({
    .bitmap = 256,
    .gauge = &sound_header,
    .flags = 0x83,
});
constinit frame::ElementHeader* sound_elements[] = {&sound_root.head};
constinit frame::GaugeHeader800 sound_header = frame::gauge_header({
    .name = "Sound",
    .elements = sound_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 10,
    .callback = sound_callback,
});

// ---- "Debugger" ---------------------------------------------------------------
extern frame::GaugeHeader800 debugger_header;

// Fills in what the three text lines share; position, size, character count, callback and
// successor come from the caller. Being constexpr, it lets the constinit records below be built at
// compile time, so they need no start-up order.
constexpr frame::TextStringFields debugger_line(int32 x, int32 y, uint32 w, uint32 h,
                                              uint32 chars, frame::ElementCallback cb,
                                              frame::ElementHeader** next) {
  frame::TextStringFields t{};
  t.x = x;
  t.y = y;
  t.gauge = &debugger_header;
  t.next = next;
  t.flags = 0x83;
  t.width = w;
  t.height = h;
  t.colour = 0xFFFFFF;
  t.font = "Arial";
  t.weight = 500;
  t.char_set = 1;
  t.format = 0;
  t.length = chars;
  t.callback = cb;
  return t;
}

// The chain is built from its tail, because each record takes the next list of the one defined
// before it. This line ends the chain with nullptr; debugger_second, debugger_top and the root
// follow in front of it.
constinit frame::TextString debugger_main =
    frame::text_string(debugger_line(5, 12, 130, 10, 130, debugger_main_line, nullptr));
constinit frame::NextList debugger_main_next = frame::next(debugger_main);
constinit frame::TextString debugger_second = frame::text_string(
    debugger_line(30, 2, 120, 10, 65, debugger_second_line, debugger_main_next.entries));
constinit frame::NextList debugger_second_next = frame::next(debugger_second);
constinit frame::TextString debugger_top = frame::text_string(
    debugger_line(5, 2, 117, 10, 10, debugger_top_line, debugger_second_next.entries));
constinit frame::NextList debugger_top_next = frame::next(debugger_top);
constinit frame::StaticImage debugger_root = frame::static_image({
    .bitmap = 512,
    .gauge = &debugger_header,
    .next = debugger_top_next.entries,
    .flags = 0x83,
});
constinit frame::ElementHeader* debugger_elements[] = {&debugger_root.head};

// Entry order matters: StorageAddress writes to index 2, so an entry inserted ahead of
// storage_area would shift its target. The click areas do not overlap: x 1 to 75 goes to
// debugger_previous, 76 to 149 to debugger_next.
constinit frame::MouseArea debugger_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::region(0, 0, 150, 25),
    frame::storage_area(nullptr),  // the configuration path, set at load
    frame::end_region(),
    frame::click({.x = 1, .y = 1, .width = 75, .height = 25, .cursor = 2, .mask = 0x20200000u,
                  .callback = debugger_previous}),
    frame::click({.x = 76, .y = 1, .width = 74, .height = 25, .cursor = 1, .mask = 0x20200000u,
                  .callback = debugger_next}),
    frame::end_region(),
};

constinit frame::GaugeHeader800 debugger_header = frame::gauge_header({
    .name = "Debugger",
    .elements = debugger_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 100,
    .mouse = debugger_mouse,
});

// The kind-4 record carries the address of the configuration path text,
// which lives in the module state rather than in static data of its own.
struct StorageAddress {
  // Runs while the module's static objects are initialised; the constinit table is already in
  // place by then.
  StorageAddress() { debugger_mouse[2].storage = state().config_path; }
} storage_address;

}  // namespace

frame::PanelServices* services() { return ImportTable.services; }

}  // namespace panelaudio

extern "C" {
// The null entry ends the gauge list. C linkage keeps the symbol name plain, so it can be looked
// up by name.
FRAME_EXPORT constinit frame::LinkageRecord<2> Linkage = {
    frame::linkage_head(0x900, panelaudio::module_init, panelaudio::module_deinit),
    {&panelaudio::sound_header, &panelaudio::debugger_header, nullptr},
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
