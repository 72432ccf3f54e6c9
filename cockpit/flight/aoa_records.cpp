// AOA, the same strip in both modules. In cockpit_main its callback also
// takes the air-data sample that the altimeter, VSI, airspeed indicator and
// head-up display show.
#include "cockpit/flight/records.h"

namespace cockpit {
namespace {

using namespace flight;

#if defined(COCKPIT_MODULE_MAIN)
constinit TokenVar sample_mach = frame::token(0x40);
constinit TokenVar sample_airspeed = frame::token(0x3D);
constinit TokenVar sample_altitude = frame::token(0x4A);
constinit TokenVar sample_vertical_speed = frame::token(0x41);

// The sample is taken on every update of the strip, before the angle, and
// only there: the readers show it rather than the live tokens.
void take_sample() {
  AirData& s = state.AirDataSample;
  s.mach_raw = read(sample_mach);
  s.airspeed = read(sample_airspeed);
  s.altitude = read(sample_altitude);
  s.vertical_speed = read(sample_vertical_speed);
}
#else
void take_sample() {}
#endif

double HOSTCALL aoa_y(ElementHeader* element) {
  take_sample();
  return aoa_strip(element);
}

constinit FailureRecord failures[] = {{20, 1}, {0, 0}};
constinit frame::MovingImage strip = frame::moving_image({
    .bitmap = kAoaStripBitmap, .x = kAoaX, .y = kAoaY, .gauge = &AOA_gauge,
    .failures = failures, .flags = kPartFlags, .token_y = 0x315, .min_y = 0,
    .max_y = kAoaLimit, .callback_y = aoa_y});
constinit frame::NextList root_next = frame::next(strip);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kAoaBitmap, .gauge = &AOA_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

constinit GaugeHeader800 AOA_gauge = frame::gauge_header(
    {.name = "AOA", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
