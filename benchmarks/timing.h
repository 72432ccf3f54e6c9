#pragma once
// The timing loop of the benchmarks: the best of a number of trials, each
// trial running ours and then its peers, so that a slow spell of the shared
// machine falls on both sides of a ratio alike; and ours' heap allocations.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

#include "alloc_count.h"

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

template <std::size_t Peers>
struct Best {
  double ours = 1e30;
  std::array<double, Peers> peers;
  long allocations = 0;       // ours', over every trial
  long last_allocations = 0;  // ours', in the last trial
};

// `prepare` runs ahead of each trial, neither timed nor counted: work the
// host does between frames that would otherwise grow into the measurement.
template <class Prepare, class Ours, class... Peers>
Best<sizeof...(Peers)> best_of_prepared(int trials, Prepare&& prepare, Ours&& ours,
                                        Peers&&... peers) {
  Best<sizeof...(Peers)> best;
  best.peers.fill(1e30);
  for (int t = 0; t < trials; ++t) {
    prepare();
    const long before = allocation_count();
    Clock::time_point t0 = Clock::now();
    ours();
    best.ours = std::min(best.ours, seconds_since(t0));
    best.last_allocations = allocation_count() - before;
    best.allocations += best.last_allocations;
    std::size_t i = 0;
    ((t0 = Clock::now(), peers(), best.peers[i] = std::min(best.peers[i], seconds_since(t0)), ++i),
     ...);
  }
  return best;
}

template <class Ours, class... Peers>
Best<sizeof...(Peers)> best_of(int trials, Ours&& ours, Peers&&... peers) {
  return best_of_prepared(
      trials, [] {}, ours, peers...);
}
