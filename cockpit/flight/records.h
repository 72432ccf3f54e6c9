#pragma once
// Records both modules' flight instruments build alike: the dial needles and
// drum digits.
#include <type_traits>

#include "cockpit/flight/flight.h"
#include "cockpit/flight/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::flight {

using frame::ElementCallback;

// A needle on one of the family's dials: the table comes from the dial's
// scale, the bitmap's pivot from its art.
template <std::size_t N>
constexpr frame::Needle dial_needle(int bitmap, const NeedleArt& art, int x, int y,
                                    GaugeHeader800& gauge, frame::ElementHeader** next,
                                    FailureRecord* failures, DialTable<N>& table, uint32 token,
                                    ElementCallback callback, uint32 turn_limit = 0) {
  return frame::needle({.bitmap = bitmap, .x = x, .y = y, .pivot_x = art.pivot_x,
                        .pivot_y = art.pivot_y, .gauge = &gauge, .next = next,
                        .failures = failures, .flags = kPartFlags, .token = token,
                        .table = table.data(), .entries = N, .turn_limit = turn_limit,
                        .callback = callback});
}

// One digit of a drum counter: a strip sliding vertically over `low`..`high`.
constexpr frame::MovingImage drum(int bitmap, int x, int y, GaugeHeader800& gauge,
                                  frame::ElementHeader** next, uint32 token,
                                  ElementCallback callback, double low = 0, double high = 9) {
  return frame::moving_image({.bitmap = bitmap, .x = x, .y = y, .gauge = &gauge, .next = next,
                              .flags = kPartFlags, .token_y = token,
                              .min_y = low, .max_y = high, .callback_y = callback});
}

// Where the air-data readers (altimeter, VSI, airspeed) take their values:
// in cockpit_main the AOA gauge's last sample, never the live tokens; in
// cockpit_aux the element's own token (air_token says which one to carry).
#if defined(COCKPIT_MODULE_MAIN)
template <typename E>
double air_data(ElementHeader*, double AirData::*field) {
  return state.AirDataSample.*field;
}
constexpr uint32 air_token(uint32) { return 0; }
#else
// Drums carry their token on the y axis, needles on their one record.
template <typename E>
double air_data(ElementHeader* element, double AirData::*) {
  if constexpr (std::is_same_v<E, frame::MovingImage>)
    return own_y(element);
  else
    return own<E>(element);
}
constexpr uint32 air_token(uint32 token) { return token; }
#endif

// The altimeter needle: one turn per 1000 feet, the entries alternating
// between the top point (0, 1000, ...) and the bottom point (500, 1500, ...).
template <std::size_t N>
constexpr DialTable<N> altimeter_table(int pivot_x, int pivot_y) {
  DialTable<N> t{};
  for (std::size_t i = 0; i < N; ++i) {
    const DialPoint p = dial_point(pivot_x, pivot_y, i % 2 == 0 ? 0.0 : 180.0);
    t[i] = frame::point(p.x, p.y, 500.0 * static_cast<double>(i));
  }
  return t;
}

}  // namespace cockpit::flight
