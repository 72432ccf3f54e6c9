// cockpit_main: ServerZUL (flap dial, gear lever, the server callback) and
// ServerZULVC (the same dial for the virtual cockpit, nothing else).
#include "cockpit/server/records.h"
#include "cockpit/server/server.h"

namespace cockpit {
namespace {

using namespace server;

// The host fills the last double of every needle entry: one table per needle.
constinit DialTable<5> lower_table = kLowerTable;
// Both needles read token 0x149, so the tables decide which one moves. At 4096 the upper needle is
// at 111 while the lower rests at 88; at 13598 the lower is at 119 while the upper rests at 88.
constinit DialTable<4> upper_table = kUpperTable;
constinit DialTable<5> vc_lower_table = kLowerTable;
constinit DialTable<4> vc_upper_table = kUpperTable;
constinit FailureRecord needle_failures[] = {{20, 1}, {0, 0}};
constinit FailureRecord vc_needle_failures[] = {{20, 1}, {0, 0}};

// ---- ServerZUL -------------------------------------------------------------
constinit frame::Icon gear = frame::icon({
    .bitmap = kGearBitmap, .x = 111, .y = 30, .gauge = &ServerZUL_gauge,
    .flags = kPartFlags, .token = 0x14B, .switch_mode = 3, .images = 2});
// gear ends the chain and so has no next. An element to follow it must be defined above it and
// linked from it.
constinit frame::NextList upper_next = frame::next(gear);
constinit frame::Needle upper = flap_needle(kUpperPivotX, kUpperPivotY, ServerZUL_gauge,
                                                upper_next.list(), needle_failures, upper_table);
constinit frame::NextList lower_next = frame::next(upper);
constinit frame::Needle lower = flap_needle(kLowerPivotX, kLowerPivotY, ServerZUL_gauge,
                                                lower_next.list(), needle_failures, lower_table);
constinit frame::NextList root_next = frame::next(lower);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kDialBitmap, .gauge = &ServerZUL_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

// The lever sits 30 pixels lower than in cockpit_aux, and its click box starts at the icon's
// corner; change both places together.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = 111, .y = 30, .width = 29, .height = 124, .cursor = kCursorHand,
                  .mask = kSingleClick, .key_event = kGearToggle}),
    frame::end_region(),
};

// ---- ServerZULVC -----------------------------------------------------------
constinit frame::Needle vc_upper = flap_needle(kUpperPivotX, kUpperPivotY, ServerZULVC_gauge,
                                                nullptr, vc_needle_failures, vc_upper_table);
// This chain ends at vc_upper and shares no record with ServerZUL's, since a record holds one
// gauge pointer and one next.
constinit frame::NextList vc_lower_next = frame::next(vc_upper);
constinit frame::Needle vc_lower = flap_needle(kLowerPivotX, kLowerPivotY, ServerZULVC_gauge,
                                                vc_lower_next.list(), vc_needle_failures, vc_lower_table);
constinit frame::NextList vc_root_next = frame::next(vc_lower);
constinit frame::StaticImage vc_root = frame::static_image({
    .bitmap = kDialBitmap, .gauge = &ServerZULVC_gauge, .next = vc_root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* vc_elements[] = {&vc_root.head, nullptr};

}  // namespace

// No automatic-flap switch is drawn here, yet gauge_callback still passes state.AutoFlapSchedule
// to update on each PreUpdate.
constinit GaugeHeader800 ServerZUL_gauge = frame::gauge_header({
    .name = "ServerZUL", .elements = elements, .routines = kRoutines, .mouse = mouse,
    .callback = server::gauge_callback});

// With no callback and no mouse list this dial only shows the flaps. Giving it gauge_callback as
// well would run update, and send its commands, a second time whenever both gauges are loaded.
constinit GaugeHeader800 ServerZULVC_gauge = frame::gauge_header({
    .name = "ServerZULVC", .elements = vc_elements, .routines = kRoutines});

}  // namespace cockpit
