// VCgear and VCll: invisible click spots of the virtual cockpit, in the
// current builds only. The two current builds differ in the VCgear icon: the
// gun build fires the gun sound every 25th update while B > 0 and A > 5.
#include "platform/play_sound.h"
#include "radar.h"

#if !defined(TERRAINRADAR_BUILD_LEGACY)
namespace terrainradar {
namespace {

using frame::ElementHeader;

constexpr uint32 kGearToggle = 0x10022;
constexpr uint32 kLightToggle = 0x100D7;
constexpr uint32 kSteadyEvent = 0x10000;
// Has to stay below kCounterCycle: the counter only takes the values 0 to 24, so 25 or more would
// never match and the gun sound would never play.
constexpr int32 kGunUpdate = 5;
constexpr int32 kCounterCycle = 25;

constinit frame::TokenVar token_a = frame::token(0x266);
constinit frame::TokenVar token_b = frame::token(0x142);
constinit frame::TokenVar token_c = frame::token(0x170);

// Steps the counter on each call whatever the tokens hold, so the gun sound keeps to fixed slots:
// if its condition turns true just after the counter passed 5, 24 more updates go by before it
// plays. The result is 0.0 in both builds, so the callback matters for its side effects, not its
// value.
double HOSTCALL vcgear_image(ElementHeader*) {
  const double a = read_token(token_a);
  const double b = read_token(token_b);
  const double c = read_token(token_c);
  // Wraps one short of the cycle length: 23 becomes 24, and 24 becomes 0.
  state.vc_counter = state.vc_counter + 1 >= kCounterCycle ? 0 : state.vc_counter + 1;
  if constexpr (kBuild == Build::Gun) {
    if (b > 0 && a > 5 && state.vc_counter == kGunUpdate)
      platform::play_wave_file(kGunWave);
    else
      trigger(kSteadyEvent, 0);
    // Sent on every update on top of the branch above, so an update that plays the sound sends one
    // event and any other sends two.
    trigger(gun_second_event(a, b, c), 0);
  } else {
    (void)a, (void)b, (void)c;
  }
  return 0.0;
}

int32 HOSTCALL vcgear_click(uint32, uint32) {
  trigger(kGearToggle, 0);
  return 0;
}

// Plays its own click sound before the event goes out; vcgear_click sends its event silently.
int32 HOSTCALL vcll_click(uint32, uint32) {
  platform::play_wave_file(kClickWave);
  trigger(kLightToggle, 0);
  return 0;
}

constinit IconRecord vcgear_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.vc, .gauge = &vcgear_header, .flags = 0x7, .token = 0x355,
    .switch_mode = 3, .images = 3, .callback = vcgear_image});
// The icon hangs below the root, which is how vcgear_image becomes part of the gauge; nullptr ends
// the list.
constinit ElementHeader* vcgear_root_next[] = {&vcgear_icon.head, nullptr};
constinit frame::StaticImage vcgear_root = frame::static_image({
    .bitmap = kBitmaps.vc, .gauge = &vcgear_header, .next = vcgear_root_next});
constinit ElementHeader* vcgear_elements[] = {&vcgear_root.head};

constinit frame::StaticImage vcll_root = frame::static_image({
    .bitmap = kBitmaps.vc, .gauge = &vcll_header});
constinit ElementHeader* vcll_elements[] = {&vcll_root.head};

// Regions nest, so each needs its own end_region. The click fills the inner 100 by 50 region
// exactly.
constinit frame::MouseArea vcgear_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::region(0, 0, 100, 50),
    frame::click({.width = 100, .height = 50, .cursor = 5, .callback = vcgear_click}),
    frame::end_region(),
    frame::end_region(),
};
constinit frame::MouseArea vcll_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::region(0, 0, 100, 50),
    frame::click({.width = 100, .height = 50, .cursor = 5, .callback = vcll_click}),
    frame::end_region(),
    frame::end_region(),
};

}  // namespace

constinit HeaderRecord vcgear_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "VCgear",
    .elements = vcgear_elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = vcgear_mouse,
});

constinit HeaderRecord vcll_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "VCll",
    .elements = vcll_elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = vcll_mouse,
});

}  // namespace terrainradar
#endif
