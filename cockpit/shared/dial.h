#pragma once
// Needle tables from dial scales: each value of the scale becomes the dial
// pixel at its clock angle about the needle's position.
#include <array>

#include "cockpit/shared/scale.h"
#include "frame/builders.h"

namespace cockpit {

template <std::size_t N>
using DialTable = std::array<frame::NonlinearityEntry, N>;

template <std::size_t N>
constexpr DialTable<N> dial_table(int pivot_x, int pivot_y, const ScalePoint (&scale)[N]) {
  DialTable<N> t{};
  for (std::size_t i = 0; i < N; ++i) {
    const DialPoint p = dial_point(pivot_x, pivot_y, scale[i].angle);
    t[i] = frame::point(p.x, p.y, scale[i].value);
  }
  return t;
}

}  // namespace cockpit
