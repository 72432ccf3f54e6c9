// cockpit_aux: Warning, a plain lamp on token 0x43 (this module has no voice).
#include "cockpit/shared/gauge.h"
#include "cockpit/voice/bitmaps.h"

namespace cockpit {
namespace {

using namespace voice;

constinit FailureRecord lamp_failures[] = {{20, 1}, {0, 0}};
// With no callback the icon follows token 0x43 directly: 0 shows the dark image 0x1121, 1 the lit
// image 0x1122.
constinit frame::Icon lamp = frame::icon({
    .bitmap = kAuxWarningLampBitmap, .x = kAuxLampX, .y = kAuxLampY, .gauge = &Warning_gauge,
    .failures = lamp_failures, .flags = kPartFlags, .token = 0x43, .switch_mode = 3,
    .images = 2});
constinit frame::NextList root_next = frame::next(lamp);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kAuxWarningBitmap, .gauge = &Warning_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

// Kept outside the unnamed namespace so that the Linkage list, built in another source file, can
// take its address; the lamp and root above already point back to it.
constinit GaugeHeader800 Warning_gauge = frame::gauge_header({
    .name = "Warning", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
