// Records of the dicebox module: two gauges without graphics that share one
// root element, which names the first of them.
#include "random_gauges.h"

namespace dicebox {
namespace {
using Routines = frame::GenericRoutines<Linkage, ImportTable>;

// Declared ahead because the records form a ring: the root points to this header, and the header
// reaches the root through the element list.
extern frame::GaugeHeader800 random_header;
constinit frame::StaticImage shared_root = frame::static_image({
    .bitmap = 256,
    .gauge = &random_header,
    .flags = 0x83,
});
constinit frame::ElementHeader* shared_elements[] = {&shared_root.head};
constinit frame::GaugeHeader800 random_header = frame::gauge_header({
    .name = "random_number",
    .elements = shared_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 20,
    .callback = random_callback,
});
// Uses the same element list as the first gauge; only the name and the callback, and with it the
// state, differ.
constinit frame::GaugeHeader800 single_header = frame::gauge_header({
    .name = "single_instance",
    .elements = shared_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 20,
    .callback = single_callback,
});
}  // namespace
}  // namespace dicebox

extern "C" {
// The gauge list ends with a null pointer, so a new gauge goes before it and the record's count
// must grow too.
FRAME_EXPORT constinit frame::LinkageRecord<2> Linkage = {
    frame::linkage_head(0x900, dicebox::module_nothing, dicebox::module_nothing),
    {&dicebox::random_header, &dicebox::single_header, nullptr},
};
// The gauge callbacks take the host's services from this record on each message.
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
