// Records of the jettison module: one gauge, "fuel_dump", without graphics.
#include "fuel_dump.h"

namespace jettison {
namespace {
using Routines = frame::GenericRoutines<Linkage, ImportTable>;

// Declared ahead of its definition because the records form a ring: the image points at this
// header, and the header reaches the image through the element list.
extern frame::GaugeHeader800 fuel_dump_header;
constinit frame::StaticImage fuel_dump_root = frame::static_image({
    .bitmap = 256,
    .gauge = &fuel_dump_header,
    .flags = 0x4083,
});
constinit frame::ElementHeader* fuel_dump_elements[] = {&fuel_dump_root.head};
constinit frame::GaugeHeader800 fuel_dump_header = frame::gauge_header({
    .name = "fuel_dump",
    .elements = fuel_dump_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 30,
    .callback = fuel_dump_callback,
});
}  // namespace
}  // namespace jettison

extern "C" {
// The 1 counts gauge headers without the closing null; another gauge needs it raised here and in
// FRAME_DECLARE_MODULE_RECORDS.
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x900, jettison::module_init, jettison::module_deinit),
    {&jettison::fuel_dump_header, nullptr},
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
