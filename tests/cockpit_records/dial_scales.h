#pragma once
// The scales of the flight instruments' needles, written down once from the
// instruments' descriptions: each value with the clock angle (degrees
// clockwise from twelve o'clock about the needle's position) at which its
// dial point lies. The walk of the shipped module files and the in-process
// needle test both read them.
#include <vector>

namespace dial_scales {

struct Mark {
  double value, angle;
};

inline const std::vector<Mark> kVerticalSpeed = {{-6000, 96}, {0, 270}, {6000, 84}};
inline const std::vector<Mark> kAccelerometer = {{-5, 261}, {0, 0}, {5, 99}, {12, 249}};
inline const std::vector<Mark> kAirspeed = {
    {0, 0},     {80, 19},   {90, 27},   {100, 35},  {150, 90},  {200, 134}, {250, 166},
    {300, 192}, {350, 211}, {400, 231}, {450, 249}, {500, 264}, {550, 279}, {600, 292},
    {650, 305}, {700, 316}, {750, 327}, {800, 336}, {850, 345}, {1000, 355}};
inline const std::vector<Mark> kRadarAltitude = {{0, 0},      {250, 44},   {500, 90},
                                                 {1000, 135}, {2000, 180}, {3000, 226},
                                                 {4000, 270}, {5000, 315}, {99999, 316}};
// The attitude indicator's bank pointer.
inline const std::vector<Mark> kBank = {{0, 180},   {10, 191},  {20, 201}, {30, 211},
                                        {60, 241},  {180, 357}, {270, 90}, {300, 120},
                                        {330, 151}, {340, 161}, {350, 171}};
// cockpit_aux's trim dials: elevator trim, and the two needles of token 0x14A.
inline const std::vector<Mark> kElevatorTrim = {{-0.24, 126}, {0, 90}, {0.1, 49}, {0.24, 5}};
inline const std::vector<Mark> kTrimLeft = {{0, 270}, {4000, 245}, {12500, 234}, {18000, 234}};
inline const std::vector<Mark> kTrimRight = {{0, 90}, {9000, 111}, {13500, 124}, {18000, 144}};

// The altimeter's hand: one turn per 1000 feet, so the table alternates
// between top and bottom every 500.
inline std::vector<Mark> altimeter(int entries) {
  std::vector<Mark> s;
  for (int k = 0; k < entries; ++k) s.push_back({500.0 * k, k % 2 ? 180.0 : 0.0});
  return s;
}

}  // namespace dial_scales
