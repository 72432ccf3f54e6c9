#pragma once
// The one-button switch gauges (lights, battery, starter, park ...): a
// background, one two-image lamp over it that shows a token, and one area
// whose click sends a key event; the host does the switching. A gauge's
// records live in one object whose parts point at each other, so each switch
// is one line of data:
//
//   constinit SwitchGauge strobe = switch_gauge(strobe, Strobe_gauge, {...});
#include "cockpit/shared/gauge.h"

namespace cockpit {

struct SwitchFields {
  int32 background = 0;  // the lamp, over it from (0,0), at the next two ids
  uint32 token = 0;
  frame::ElementCallback image = nullptr;  // instead of showing the token directly
  FailureRecord failure{0, 0};             // key 0: no failure list
  uint32 event = 0;
  int32 area_width = 0;  // the area from (0,0)
  int32 area_height = 0;
};

struct SwitchGauge {
  frame::Icon lamp;
  frame::NextList next;
  frame::StaticImage root;
  frame::ElementHeader* elements[2];
  FailureRecord failures[2];
  MouseArea mouse[3];
};

constexpr SwitchGauge switch_gauge(SwitchGauge& self, GaugeHeader800& gauge, const SwitchFields& s) {
  SwitchGauge g{};
  g.failures[0] = s.failure;
  g.lamp = frame::icon({.bitmap = s.background + 1,
                        .gauge = &gauge,
                        .failures = s.failure.key != 0 ? self.failures : nullptr,
                        .flags = kPartFlags,
                        .token = s.token,
                        .switch_mode = 3,
                        .images = 2,
                        .callback = s.image});
  g.next = frame::next(self.lamp);
  g.root = frame::static_image({.bitmap = s.background,
                                .gauge = &gauge,
                                .next = self.next.list(),
                                .flags = kBackgroundFlags});
  g.elements[0] = &self.root.head;
  g.mouse[0] = frame::region(0, 0, 0, 0);
  g.mouse[1] = frame::click({.width = s.area_width,
                             .height = s.area_height,
                             .cursor = kCursorHand,
                             .mask = kSingleClick,
                             .key_event = s.event});
  g.mouse[2] = frame::end_region();
  return g;
}

constexpr GaugeHeader800 switch_header(const char* name, SwitchGauge& g) {
  return frame::gauge_header(
      {.name = name, .elements = g.elements, .routines = kRoutines, .mouse = g.mouse});
}

}  // namespace cockpit
