// gear: three landing-gear position lamps, each with its own state. A
// negative reading keeps the lamp as it was.
#include "radar.h"

namespace terrainradar {
namespace {

using frame::ElementHeader;

// The lowest reading that counts as fully down; anything between 0 and this gives the middle
// image.
constexpr double kGearDown = 16383.0;
constinit frame::TokenVar gear_tokens[3] = {frame::token(0x14D), frame::token(0x14C),
                                            frame::token(0x14E)};

// G selects both the token record and the remembered lamp state, so the two arrays must keep the
// same order. A reading of 0 stores 0, 8000 stores 1 and 16383 stores 2. A NaN fails every
// comparison and, like a negative reading, leaves the stored value alone.
template <int G>
double HOSTCALL gear_lamp(ElementHeader*) {
  const double v = read_token(gear_tokens[G]);
  int32& lamp = state.gear[G];
  if (v == 0)
    lamp = 0;
  else if (v > 0 && v < kGearDown)
    lamp = 1;
  else if (v >= kGearDown)
    lamp = 2;
  // The result stays within 0 to 2, matching the three images of each icon.
  return lamp;
}

constinit frame::FailureRecord failures[] = {{20, 3}, {0, 0}};

// No token is set here because gear_lamp ignores its element and reads gear_tokens itself. The
// left icon does name one, yet its callback takes the same route.
constinit IconRecord right = frame::icon<IconRecord>({
    .bitmap = kBitmaps.gear_lamp, .x = 26, .y = 9, .gauge = &gear_header, .failures = failures,
    .flags = 0x7, .switch_mode = 3, .images = 3, .callback = gear_lamp<2>});
constinit ElementHeader* middle_next[] = {&right.head, nullptr};
constinit IconRecord middle = frame::icon<IconRecord>({
    .bitmap = kBitmaps.gear_lamp, .x = 13, .y = 0, .gauge = &gear_header, .next = middle_next,
    .failures = failures, .flags = 0x7, .switch_mode = 3, .images = 3,
    .callback = gear_lamp<1>});
constinit ElementHeader* left_next[] = {&middle.head, nullptr};
constinit IconRecord left = frame::icon<IconRecord>({
    .bitmap = kBitmaps.gear_lamp, .x = 0, .y = 9, .gauge = &gear_header, .next = left_next,
    .failures = failures, .flags = 0x7, .token = 0x14D, .switch_mode = 3, .images = 3,
    .callback = gear_lamp<0>});
// The root leads to left, then middle, then right; the host's element list names the root alone.
constinit ElementHeader* root_next[] = {&left.head, nullptr};
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kBitmaps.gear_root, .gauge = &gear_header, .next = root_next, .flags = 0x3});
constinit ElementHeader* elements[] = {&root.head};

constinit frame::MouseArea mouse[] = {frame::region(0, 0, 0, 0, 0xA903), frame::end_region()};

}  // namespace

constinit HeaderRecord gear_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "gear",
    .elements = elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = mouse,
});

}  // namespace terrainradar
