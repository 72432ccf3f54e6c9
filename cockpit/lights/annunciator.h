#pragma once
// The caution lamps both modules' annunciators share, and the records of a
// lamp panel. Every lamp that compares tokens reads them through its own
// records on each update and keeps what it returned; nothing else reads it.
#include "cockpit/lights/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::lights {

double HOSTCALL spoilers_lamp(ElementHeader*);     // 0x146 or 0x147 above 0
double HOSTCALL brakes_lamp(ElementHeader*);       // 0x140 or 0x141 above 1
double HOSTCALL flaps_lamp(ElementHeader*);        // either flap token beyond the limit
double HOSTCALL gear_speed_lamp(ElementHeader*);   // fast with a gear leg not up
double HOSTCALL temperature_lamp(ElementHeader*);  // either 0x231, 0x23B out of range

// What a lamp shows: a token of its own, or its callback.
struct LampSource {
  uint32 token = 0;
  frame::ElementCallback callback = nullptr;
};

// A panel of two-image lamps over a background, with one tooltip region and
// nothing to click. Its records point at each other, so a panel is one
// object built from its lamp table.
template <std::size_t N>
struct LampPanel {
  frame::Icon lamps[N];
  frame::NextList next[N];
  frame::StaticImage root;
  frame::ElementHeader* elements[2];
  FailureRecord failures[2];
  MouseArea mouse[4];
};

template <std::size_t N>
constexpr LampPanel<N> lamp_panel(LampPanel<N>& self, GaugeHeader800& gauge, int32 background,
                                  Size size, const AnnunciatorLamp (&where)[N],
                                  const LampSource (&what)[N]) {
  LampPanel<N> p{};
  p.failures[0] = {20, 3};
  for (std::size_t i = 0; i < N; ++i) {
    p.lamps[i] = frame::icon({.bitmap = background + 1 + 2 * static_cast<int32>(i),
                              .x = where[i].x,
                              .y = where[i].y,
                              .gauge = &gauge,
                              .next = i + 1 < N ? self.next[i + 1].list() : nullptr,
                              .failures = self.failures,
                              .flags = kPartFlags,
                              .token = what[i].token,
                              .switch_mode = 3,
                              .images = 2,
                              .callback = what[i].callback});
    p.next[i] = frame::next(self.lamps[i]);
  }
  p.root = frame::static_image({.bitmap = background,
                                .gauge = &gauge,
                                .next = self.next[0].list(),
                                .flags = kBackgroundFlags});
  p.elements[0] = &self.root.head;
  // The help id is the host's; the panel names none.
  p.mouse[0] = frame::region(0, 0, 0, 0);
  p.mouse[1] = frame::region(0, 0, size.w, size.h, 0);
  p.mouse[2] = frame::end_region();
  p.mouse[3] = frame::end_region();
  return p;
}

// A callback lamp's image: 1 lit, 0 dark, kept as the lamp's last state.
inline double lamp_state(double& shown, bool lit) {
  shown = lit ? 1 : 0;
  return shown;
}

}  // namespace cockpit::lights
