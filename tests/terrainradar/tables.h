#pragma once
// What the radar gauges must do, written down once from the radar's
// description: the in-process tests drive the gauges' sources with these
// tables, the records walk of the shipped module files drives the callbacks
// it finds by raw offsets with the same ones.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace radar_tables {

using Event = std::pair<std::uint32_t, std::uint32_t>;  // key event, value

// Lamp A's key events on every update, for each state of the eyebrow's two
// push-switches.
struct LampAEvents {
  int switch1, switch2;
  std::vector<Event> events;
};
inline const LampAEvents kLampAEvents[] = {
    {0, 0, {{0x10187, 1}, {0x1018D, 1}}},
    {1, 0, {{0x101BF, 1}, {0x1018B, 1}, {0x1018D, 1}}},
    {0, 1, {{0x10187, 1}, {0x101C4, 1}, {0x10191, 0}}},
    {1, 1, {{0x101BF, 1}, {0x1018B, 1}, {0x101C4, 1}, {0x10191, 0}}},
};
inline const std::vector<Event>& lamp_a_events(int switch1, int switch2) {
  for (const LampAEvents& l : kLampAEvents)
    if (l.switch1 == switch1 && l.switch2 == switch2) return l.events;
  static const std::vector<Event> none;
  return none;
}

// The eyebrow's warning lamps (elements 3 to 5): image 0, lit, only past
// their thresholds.
struct LampThreshold {
  std::size_t element;
  std::uint32_t token;
  double value, image;
};
inline constexpr LampThreshold kWarningLamps[] = {
    {3, 0x80, -1, 0},     {3, 0x80, -0.01, 0},  {3, 0x80, -0.001, 0},    {3, 0x80, 0, 1},
    {3, 0x80, 5, 1},      {3, 0x80, 7, 1},      {4, 0xA3, -1, 0},        {4, 0xA3, -0.01, 0},
    {4, 0xA3, 0, 1},      {4, 0xA3, 7, 1},      {5, 0x146, 12000.01, 0}, {5, 0x146, 12000.5, 0},
    {5, 0x146, 20000, 0}, {5, 0x146, 40000, 0}, {5, 0x146, 12000, 1},    {5, 0x146, 11999, 1},
    {5, 0x146, 0, 1},     {5, 0x146, -5, 1},
};

// The gear lamps' tokens, left to right.
inline constexpr std::uint32_t kGearLampTokens[3] = {0x14D, 0x14C, 0x14E};

// The gun build's VC gear icon: the second of its two events from tokens A
// (0x266), B (0x142) and C (0x170), and whether the gun fires (B above 0 and
// A above 5), leaving out the first event once every 25 updates.
struct GunCase {
  double a, b, c;
  std::uint32_t second;
  bool fires;
};
inline const GunCase kGunCases[] = {
    {10, 1, 0, 0x102BF, true},    {10, 1, 1, 0x10000, true},
    {10, 1, 2, 0x10000, true},    {5.5, 2, 0, 0x102BF, true},
    {10, 0, 1, 0x102BF, false},   {10, 0, 0, 0x10000, false},
    {10, 0, 2, 0x10000, false},   {10, -1, 1, 0x10000, false},
    {10, -1, 0, 0x10000, false},  {5, 0, 1, 0x102BF, false},
    {5, 1, 1, 0x102BF, false},    {5, 1, 0, 0x10000, false},
    {5.01, 0, 1, 0x102BF, false}, {3, -1, 1, 0x102BF, false},
    {-3, -1, 1, 0x102BF, false},  {-2, 0, 0, 0x10000, false},
    {-10, 1, 0, 0x10000, false},  {std::numeric_limits<double>::quiet_NaN(), 1, 1, 0x102BF, false},
};

// Every picture the modules carry: its id in the current builds and in the
// older one (0: not there), size and colour depth, and whether the older
// build carries the very same picture under its own number (the eyebrow's
// and the gear's; the older threat display's root is another picture).
struct Picture {
  int current, older;
  int width, height, depth;
  bool renumbered;
};
inline constexpr Picture kPictures[] = {
    {200, 200, 226, 224, 8, false},   {300, 300, 204, 204, 8, false},
    {301, 301, 204, 204, 8, false},   {400, 400, 1000, 1000, 8, false},
    {401, 401, 204, 204, 8, false},   {1200, 700, 127, 138, 24, true},
    {1300, 800, 34, 79, 24, true},    {1301, 801, 34, 79, 24, true},
    {1400, 900, 34, 79, 24, true},    {1401, 901, 34, 79, 24, true},
    {1000, 500, 23, 23, 24, true},    {1001, 501, 2, 2, 24, true},
    {1100, 600, 23, 23, 24, true},    {1101, 601, 2, 2, 24, true},
    {2000, 1000, 35, 20, 24, true},   {2100, 1100, 9, 9, 24, true},
    {2101, 1101, 9, 9, 24, true},     {2102, 1102, 9, 9, 24, true},
    {2200, 1200, 166, 166, 8, false}, {2300, 2300, 697, 842, 8, false},
    {2301, 2301, 166, 166, 8, false}, {2400, 2400, 166, 166, 8, false},
    {2401, 2401, 166, 166, 8, false}, {100, 0, 100, 50, 24, false},
    {101, 0, 100, 50, 24, false},     {102, 0, 100, 50, 24, false},
};

}  // namespace radar_tables
