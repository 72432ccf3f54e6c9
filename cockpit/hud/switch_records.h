/*
 * Builds the records of a simple gauge at compile time from a background bitmap and a set of click
 * areas. PictureSwitch keeps picture, element list and mouse list in one object, and header passes
 * pointers to those arrays on. The object must therefore outlive its header and stay where it was
 * built, since elements points at its own root.
 */
#pragma once
// Records of the HUD family's plain switches: one picture and a few click
// areas with the hand cursor, nothing that moves.
#include <array>

#include "cockpit/shared/gauge.h"

namespace cockpit::hud {

constexpr MouseArea hand_button(int x, int y, int width, int height, frame::MouseCallback callback,
                                uint32 event = 0) {
  return frame::click({.x = x,
                       .y = y,
                       .width = width,
                       .height = height,
                       .cursor = kCursorHand,
                       .mask = kSingleClick,
                       .key_event = event,
                       .callback = callback});
}

template <std::size_t Areas>
struct PictureSwitch {
  frame::StaticImage root;
  ElementHeader* elements[2];
  // Two entries more than the caller's areas, for the empty opening region and the end marker: one
  // button makes three.
  MouseArea mouse[Areas + 2];

  constexpr PictureSwitch(int bitmap, GaugeHeader800& gauge,
                          const std::array<MouseArea, Areas>& areas)
      : root(frame::static_image({.bitmap = bitmap, .gauge = &gauge, .flags = kBackgroundFlags})),
        elements{&root.head, nullptr},
        mouse{} {
    mouse[0] = frame::region(0, 0, 0, 0);
    for (std::size_t i = 0; i < Areas; ++i) mouse[i + 1] = areas[i];
    mouse[Areas + 1] = frame::end_region();
  }
  constexpr GaugeHeader800 header(const char* name) {
    return frame::gauge_header(
        {.name = name, .elements = elements, .routines = kRoutines, .mouse = mouse});
  }
};

}  // namespace cockpit::hud
