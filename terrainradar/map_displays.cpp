// The two moving-map displays. Each sprite keeps its own pair of scroll
// offsets although both read the same tokens, so the displays move apart.
#include "radar.h"

namespace terrainradar {
namespace {

using frame::ElementHeader;

// One token record per scroll callback: the host fills the one it is handed.
constinit frame::TokenVar scroll_tokens[4] = {
    frame::token(kTokenScrollX), frame::token(kTokenScrollY),
    frame::token(kTokenScrollX), frame::token(kTokenScrollY)};

// A indexes both the offset and the token record, so scroll_tokens must follow the order of
// ScrollAxis: X, Y, X, Y. Each call moves the offset, so the speed depends on how often the host
// calls. With offset 0 and a token of 1609.708 it returns 0 and stores about 0.1. With 150.2 it
// returns 150.2 and stores -150, and the token is not added in that step.
template <ScrollAxis A>
double HOSTCALL scroll(ElementHeader*) {
  return scroll_step(state.scroll[A], read_token(scroll_tokens[A]));
}

// Icon and sprite of the threat display fail together.
constinit frame::FailureRecord threat_failures[] = {{21, 3}, {0, 0}};
// Used by the map texture only; the overlay icon of map_display has no failure list, unlike its
// threat counterpart.
constinit frame::FailureRecord map_failures[] = {{21, 3}, {0, 0}};

// ---- threat_warning --------------------------------------------------------
constinit frame::Sprite threat_texture = frame::sprite({
    .bitmap = kBitmaps.threat_texture,
    .x = 10,
    .y = 10,
    .pivot_x = 112,
    .pivot_y = 112,
    .gauge = &threat_warning_header,
    .failures = threat_failures,
    .flags = 0x7,
    .scale_x = 0.1,
    .scale_y = -0.1,
    .token_angle = kTokenRotation,
    .scale_angle = 1.0,
    .callback_x = scroll<ThreatX>,
    .callback_y = scroll<ThreatY>,
    .callback_angle = map_rotation,
});
// Here the overlay comes before the texture in the chain, while map_display links them the other
// way round.
constinit ElementHeader* threat_overlay_next[] = {&threat_texture.head, nullptr};
// map_overlay returns 0.0 whatever the token holds, so the callback never asks for the second of
// the two images.
constinit IconRecord threat_overlay = frame::icon<IconRecord>({
    .bitmap = kBitmaps.threat_overlay,
    .x = 10,
    .y = 10,
    .gauge = &threat_warning_header,
    .next = threat_overlay_next,
    .failures = threat_failures,
    .flags = 0x7,
    .token = kTokenOverlay,
    .switch_mode = 0,
    .images = 2,
    .callback = map_overlay,
});
constinit ElementHeader* threat_root_next[] = {&threat_overlay.head, nullptr};
constinit frame::StaticImage threat_root = frame::static_image({
    .bitmap = kBitmaps.threat_root,
    .gauge = &threat_warning_header,
    .next = threat_root_next,
    .flags = 0x11,
});
constinit ElementHeader* threat_elements[] = {&threat_root.head};

// ---- map_display -------------------------------------------------------------
constinit IconRecord map_overlay_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.map_overlay,
    .gauge = &map_display_header,
    .flags = 0x7,
    .token = kTokenOverlay,
    .switch_mode = 0,
    .images = 2,
    .callback = map_overlay,
});
constinit ElementHeader* map_texture_next[] = {&map_overlay_icon.head, nullptr};
constinit frame::Sprite map_texture = frame::sprite({
    .bitmap = kBitmaps.map_texture,
    .pivot_x = 83,
    .pivot_y = 83,
    .gauge = &map_display_header,
    .next = map_texture_next,
    .failures = map_failures,
    .flags = 0x7,
    .scale_x = 1.0,
    .scale_y = -1.0,
    .token_angle = kTokenRotation,
    .scale_angle = 1.0,
    .callback_x = scroll<MapX>,
    .callback_y = scroll<MapY>,
    .callback_angle = map_rotation,
});
constinit ElementHeader* map_root_next[] = {&map_texture.head, nullptr};
constinit frame::StaticImage map_root = frame::static_image({
    .bitmap = kBitmaps.map_root,
    .gauge = &map_display_header,
    .next = map_root_next,
    .flags = 0x11,
});
// Only the root is listed; the texture and the overlay are reached through the next lists.
constinit ElementHeader* map_elements[] = {&map_root.head};

// Both displays: a help-less region over the picture, nothing to click.
constinit frame::MouseArea threat_mouse[] = {
    frame::region(0, 0, 0, 0), frame::region(0, 0, 226, 224), frame::end_region(),
    frame::end_region()};
constinit frame::MouseArea map_mouse[] = {
    frame::region(0, 0, 0, 0), frame::region(0, 0, 226, 224), frame::end_region(),
    frame::end_region()};

}  // namespace

// The record type and kHeaderVersion both follow the build choice and must change together. The
// header sits outside the unnamed namespace because the Linkage table in another source file takes
// its address.
constinit HeaderRecord threat_warning_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "threat_warning",
    .elements = threat_elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = threat_mouse,
});

constinit HeaderRecord map_display_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "map_display",
    .elements = map_elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = map_mouse,
});

}  // namespace terrainradar
