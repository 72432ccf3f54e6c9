// cockpit_aux: DME is only the source switch here; the readout is part of
// the Hsi.
#include "cockpit/nav/records.h"

namespace cockpit {
namespace {

using namespace nav;

constinit frame::StaticImage root = frame::static_image({
    .bitmap = kDmeBitmap, .gauge = &DME_gauge, .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    dme_source_area({46, 31}),
    frame::end_region(),
};

}  // namespace

constinit GaugeHeader800 DME_gauge = frame::gauge_header({
    .name = "DME", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
