// The exported records and the state of the module being built. Module init
// and deinit have nothing to do; the gauges live in their families' files and
// the roster of each module names them in Linkage order.
#include "cockpit/shared/gauge.h"

namespace cockpit {

constinit CockpitState state{};

namespace {
void HOSTCALL module_routine() {}
}  // namespace

}  // namespace cockpit

extern "C" {
#define COCKPIT_LIST_GAUGE(name) &cockpit::name##_gauge,
FRAME_EXPORT constinit frame::LinkageRecord<cockpit::kGaugeCount> Linkage = {
    frame::linkage_head(0x800, cockpit::module_routine, cockpit::module_routine),
    {COCKPIT_ROSTER(COCKPIT_LIST_GAUGE) nullptr},
};
#undef COCKPIT_LIST_GAUGE
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
