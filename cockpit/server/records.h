#pragma once
// Records both modules' flap dials share: the two needle tables.
#include "cockpit/server/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::server {

inline constexpr auto kLowerTable = dial_table(kLowerPivotX, kLowerPivotY, kLowerScale);
inline constexpr auto kUpperTable = dial_table(kUpperPivotX, kUpperPivotY, kUpperScale);

// A flap needle, as every flap dial carries both: token 0x149 on the
// needle's own table, failure (20, 1).
template <std::size_t N>
constexpr frame::Needle flap_needle(int pivot_x, int pivot_y, GaugeHeader800& gauge,
                                    frame::ElementHeader** next, FailureRecord* failures,
                                    DialTable<N>& table) {
  return frame::needle({.bitmap = kNeedleBitmap, .x = pivot_x, .y = pivot_y,
                        .pivot_x = kNeedlePivotX, .pivot_y = kNeedlePivotY, .gauge = &gauge,
                        .next = next, .failures = failures, .flags = kPartFlags,
                        .token = 0x149, .table = table.data(), .entries = N});
}

}  // namespace cockpit::server
