#pragma once
// Records both modules' engine dials build from.
#include "cockpit/engine/engine.h"
#include "cockpit/engine/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::engine {

// The needle pictures of one module's Engine gauge.
struct NeedleArt {
  int32 long_bitmap, short_bitmap, pivot_x, pivot_y;
};
inline constexpr NeedleArt kMainNeedles{kMainLongNeedle, kMainShortNeedle, kMainNeedlePivotX,
                                        kMainNeedlePivotY};
inline constexpr NeedleArt kAuxNeedles{kAuxLongNeedle, kAuxShortNeedle, kAuxNeedlePivotX,
                                       kAuxNeedlePivotY};

// Where a needle stands and what it shows. The first needle of a dial is the
// long one, the second (drawn over it) the short one; turn limit 3 unless
// the dial says otherwise.
struct EngineNeedle {
  Pivot at;
  bool long_needle = true;
  uint32 token = 0;
  uint32 turn_limit = 3;
  frame::ElementCallback callback = nullptr;
};

template <std::size_t N>
constexpr frame::Needle engine_needle(const NeedleArt& art, GaugeHeader800& gauge,
                                      FailureRecord* failures, DialTable<N>& table,
                                      frame::ElementHeader** next, const EngineNeedle& n) {
  return frame::needle({.bitmap = n.long_needle ? art.long_bitmap : art.short_bitmap,
                        .x = n.at.x,
                        .y = n.at.y,
                        .pivot_x = art.pivot_x,
                        .pivot_y = art.pivot_y,
                        .gauge = &gauge,
                        .next = next,
                        .failures = failures,
                        .flags = kPartFlags,
                        .token = n.token,
                        .table = table.data(),
                        .entries = N,
                        .turn_limit = n.turn_limit,
                        .callback = n.callback});
}

inline double HOSTCALL temperature_value(ElementHeader* e) {
  return celsius(own<frame::Needle>(e));
}

}  // namespace cockpit::engine

namespace cockpit::engine {

// Extfuel in either module: one needle with a two-point scale, turn limit 6,
// failure (20, 1), over its dial. The records point at each other, so the
// gauge is one object.
struct ExtfuelFields {
  int32 background = 0;
  int32 needle = 0;
  Pivot at{};
  DialTable<2> table{};
  int32 pivot_x = 0, pivot_y = 0;
  uint32 token = 0;
  frame::ElementCallback callback = nullptr;
};

struct ExtfuelGauge {
  DialTable<2> table;
  FailureRecord failures[2];
  frame::Needle needle;
  frame::NextList next;
  frame::StaticImage root;
  frame::ElementHeader* elements[2];
  MouseArea mouse[2];
};

constexpr ExtfuelGauge extfuel_gauge(ExtfuelGauge& self, GaugeHeader800& gauge,
                                     const ExtfuelFields& s) {
  ExtfuelGauge g{};
  g.table = s.table;
  g.failures[0] = {20, 1};
  g.needle = frame::needle({.bitmap = s.needle,
                            .x = s.at.x,
                            .y = s.at.y,
                            .pivot_x = s.pivot_x,
                            .pivot_y = s.pivot_y,
                            .gauge = &gauge,
                            .failures = self.failures,
                            .flags = kPartFlags,
                            .token = s.token,
                            .table = self.table.data(),
                            .entries = 2,
                            .turn_limit = 6,
                            .callback = s.callback});
  g.next = frame::next(self.needle);
  g.root = frame::static_image({.bitmap = s.background,
                                .gauge = &gauge,
                                .next = self.next.list(),
                                .flags = kBackgroundFlags});
  g.elements[0] = &self.root.head;
  g.mouse[0] = frame::region(0, 0, 0, 0);
  g.mouse[1] = frame::end_region();
  return g;
}

constexpr GaugeHeader800 extfuel_header(ExtfuelGauge& g) {
  return frame::gauge_header(
      {.name = "Extfuel", .elements = g.elements, .routines = kRoutines, .mouse = g.mouse});
}

}  // namespace cockpit::engine
