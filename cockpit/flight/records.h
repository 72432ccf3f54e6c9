#pragma once
// Records both modules' flight instruments build alike: the dial needles and
// drum digits.
#include "cockpit/flight/flight.h"
#include "cockpit/flight/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::flight {

using frame::ElementCallback;

// A needle on one of the family's dials: the table comes from the dial's
// scale, the bitmap's pivot from its art.
template <std::size_t N>
constexpr frame::Needle
dial_needle(int bitmap, const NeedleArt &art, int x, int y,
            GaugeHeader800 &gauge, frame::ElementHeader **next,
            FailureRecord *failures, DialTable<N> &table, uint32 token,
            ElementCallback callback, uint32 turn_limit = 0) {
  return frame::needle({.bitmap = bitmap,
                        .x = x,
                        .y = y,
                        .pivot_x = art.pivot_x,
                        .pivot_y = art.pivot_y,
                        .gauge = &gauge,
                        .next = next,
                        .failures = failures,
                        .flags = kPartFlags,
                        .token = token,
                        .table = table.data(),
                        .entries = N,
                        .turn_limit = turn_limit,
                        .callback = callback});
}

// One digit of a drum counter: a strip sliding vertically over `low`..`high`.
constexpr frame::MovingImage
drum(int bitmap, int x, int y, GaugeHeader800 &gauge,
     frame::ElementHeader **next, uint32 token, ElementCallback callback,
     double low = 0, double high = 9, FailureRecord *failures = nullptr) {
  return frame::moving_image({.bitmap = bitmap,
                              .x = x,
                              .y = y,
                              .gauge = &gauge,
                              .next = next,
                              .failures = failures,
                              .flags = kPartFlags,
                              .token_y = token,
                              .min_y = low,
                              .max_y = high,
                              .callback_y = callback});
}

} // namespace cockpit::flight
