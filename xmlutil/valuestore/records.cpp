// Records of the valuestore module: one gauge, "config", without graphics.
#include "config_gauge.h"

namespace valuestore {
namespace {
using Routines = frame::GenericRoutines<Linkage, ImportTable>;

// config_root needs this address before the header is defined, and the header leads back to
// config_root through config_elements.
extern frame::GaugeHeader800 config_header;
// constinit rejects an initializer that needs run-time code, so the record is complete before
// module_init can run.
constinit frame::StaticImage config_root = frame::static_image({
    .bitmap = 256,
    .gauge = &config_header,
    .flags = 0x83,
});
constinit frame::ElementHeader* config_elements[] = {&config_root.head};
constinit frame::GaugeHeader800 config_header = frame::gauge_header({
    .name = "config",
    .elements = config_elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 20,
    .callback = config_callback,
});
}  // namespace
}  // namespace valuestore

extern "C" {
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x900, valuestore::module_init, valuestore::module_deinit),
    {&valuestore::config_header, nullptr},
};
// config_callback reads the services pointer from here on every call, before it looks at the
// message.
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
