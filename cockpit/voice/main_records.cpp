// cockpit_main: bitching_betty, the gauge whose one icon runs the voice
// warnings on every update, and Warning, the lamp whose click silences them.
#include "cockpit/shared/gauge.h"
#include "cockpit/voice/bitmaps.h"
#include "cockpit/voice/voice.h"

namespace cockpit {
namespace {

using namespace voice;

// ---- bitching_betty -----------------------------------------------------------
// The warnings run only while the host updates this icon, so the gauge must
// sit on a visible panel; the icon itself always shows its first image.
constinit frame::Icon speaker = frame::icon({
    .bitmap = kBettyIconBitmap, .x = kBettyIconX, .y = kBettyIconY,
    .gauge = &bitching_betty_gauge, .flags = kPartFlags, .token = 0x355, .switch_mode = 3,
    .images = 3, .callback = warning_update});
constinit frame::NextList betty_root_next = frame::next(speaker);
constinit frame::StaticImage betty_root = frame::static_image({
    .bitmap = kBettyBitmap, .gauge = &bitching_betty_gauge, .next = betty_root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* betty_elements[] = {&betty_root.head, nullptr};
constinit MouseArea betty_mouse[] = COCKPIT_NO_CLICKS;

// ---- Warning ------------------------------------------------------------------
double HOSTCALL lamp_dark(ElementHeader*) { return 0; }

constinit FailureRecord lamp_failures[] = {{2, 3}, {0, 0}};
constinit frame::Icon lamp = frame::icon({
    .bitmap = kMainWarningLampBitmap, .x = kMainLampX, .y = kMainLampY,
    .gauge = &Warning_gauge, .failures = lamp_failures, .flags = kPartFlags, .switch_mode = 3,
    .images = 2, .callback = lamp_dark});
constinit frame::NextList warning_root_next = frame::next(lamp);
constinit frame::StaticImage warning_root = frame::static_image({
    .bitmap = kMainWarningBitmap, .gauge = &Warning_gauge, .next = warning_root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* warning_elements[] = {&warning_root.head, nullptr};

constinit MouseArea warning_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = 0, .y = 0, .width = kMainWarningWidth, .height = kMainWarningHeight,
                  .cursor = kCursorHand, .mask = kSingleClick, .callback = silence}),
    frame::end_region(),
};

}  // namespace

constinit GaugeHeader800 Warning_gauge = frame::gauge_header({
    .name = "Warning", .elements = warning_elements, .routines = kRoutines,
    .mouse = warning_mouse});

constinit GaugeHeader800 bitching_betty_gauge = frame::gauge_header({
    .name = "bitching_betty", .elements = betty_elements, .routines = kRoutines,
    .mouse = betty_mouse});

}  // namespace cockpit
