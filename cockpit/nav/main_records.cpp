// cockpit_main: DME (readout and source switch) and gpssel.
#include "cockpit/nav/records.h"

namespace cockpit {
namespace {

using namespace nav;

// ---- DME ----------------------------------------------------------------------
constinit FailureRecord dme_failures[] = {{21, 3}, {0, 0}};
// The last link of the chain, hence the null next. Read forwards, it runs dme_root, power, source,
// dme_string.
constinit frame::TextString dme_string = dme_readout_string({6, 12}, 15, 0x01, DME_gauge, nullptr,
                                                          dme_failures);
constinit frame::NextList source_next = frame::next(dme_string);
// The same position is given to dme_source_area in the mouse list below. Move both together, or
// the clickable area no longer matches the icon.
constinit frame::Icon source = dme_source_icon({46, 31}, DME_gauge, source_next.list(),
                                               dme_failures);
constinit frame::NextList power_next = frame::next(source);
constinit frame::Icon power = frame::icon({
    .bitmap = kDmePowerBitmap, .x = 4, .y = 5, .gauge = &DME_gauge, .next = power_next.list(),
    .failures = dme_failures, .flags = kPartFlags, .token = 0x2E4, .switch_mode = 3,
    .images = 2});
constinit frame::NextList dme_root_next = frame::next(power);
// The root names no failure record, unlike the three elements chained after it, which share
// dme_failures.
constinit frame::StaticImage dme_root = frame::static_image({
    .bitmap = kDmeBitmap, .gauge = &DME_gauge, .next = dme_root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* dme_elements[] = {&dme_root.head, nullptr};
constinit MouseArea dme_mouse[] = {
    frame::region(0, 0, 0, 0),
    dme_source_area({46, 31}),
    frame::end_region(),
};

// ---- gpssel -------------------------------------------------------------------
constinit frame::StaticImage gpssel_root = frame::static_image({
    .bitmap = kGpsselBitmap, .gauge = &gpssel_gauge, .flags = kBackgroundFlags});
// A single picture with nothing chained to it: the gauge has no state of its own to show.
constinit frame::ElementHeader* gpssel_elements[] = {&gpssel_root.head, nullptr};
// One square button from the corner, kGpsselSize on each side. Its click goes to gps_window_click,
// which toggles the panel window kGpsWindow.
constinit MouseArea gpssel_mouse[] = {
    frame::region(0, 0, 0, 0),
    button(0, 0, kGpsselSize, kGpsselSize, gps_window_click),
    frame::end_region(),
};

}  // namespace

constinit GaugeHeader800 DME_gauge = frame::gauge_header({
    .name = "DME", .elements = dme_elements, .routines = kRoutines, .mouse = dme_mouse});

constinit GaugeHeader800 gpssel_gauge = frame::gauge_header({
    .name = "gpssel", .elements = gpssel_elements, .routines = kRoutines,
    .mouse = gpssel_mouse});

}  // namespace cockpit
