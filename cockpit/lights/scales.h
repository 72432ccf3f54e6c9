#pragma once
// The light switches and the annunciator panels: bitmaps, sizes and where
// the lamps sit, the same numbers in both modules (each module carries only
// its own pictures). Header only: the artwork generator draws from it.

namespace cockpit::lights {

struct Size {
  int w, h;
};

// A switch gauge: its background at `background`, the switch itself (off,
// on) over it at the next two ids. The gauge is as large as its one area.
struct LightSwitch {
  const char* legend;
  int background;
  Size main, aux;
};
enum SwitchIndex { kLL, kTaxi, kStrobe, kPanel, kNav, kPitot, kDeice, kBeacon };
inline constexpr LightSwitch kSwitches[] = {
    {"LDG", 0x7000, {30, 25}, {48, 49}},    {"TAXI", 0x7010, {21, 26}, {48, 49}},
    {"STROBE", 0x7020, {21, 26}, {48, 49}}, {"PANEL", 0x7030, {21, 26}, {21, 26}},
    {"NAV", 0x7040, {21, 26}, {48, 49}},    {"PITOT", 0x7050, {21, 16}, {21, 26}},
    {"DEICE", 0x7060, {21, 19}, {21, 26}},  {"BCN", 0x7070, {21, 19}, {21, 26}},
};

// An annunciator lamp: position, size, legend and lit colour. Lamp i of a
// panel has its images (dark, lit) at background + 1 + 2i.
struct AnnunciatorLamp {
  int x, y, w, h;
  const char* legend;
  int colour;
};
inline constexpr int kAmber = 0xFFB020, kRed = 0xFF3A28, kGreen = 0x40E040;

inline constexpr int kMainAnnunciatorBackground = 0x7100;
inline constexpr Size kMainAnnunciatorSize{121, 81};
inline constexpr AnnunciatorLamp kMainAnnunciatorLamps[] = {
    {0, 1, 60, 12, "ENG OVSPD", kRed},   {0, 13, 60, 11, "ENG CAUT", kAmber},
    {0, 24, 60, 11, "SPD BRK", kAmber},  {0, 35, 60, 11, "BRAKES", kAmber},
    {1, 46, 60, 12, "FLAPS", kAmber},    {1, 58, 60, 11, "AUTO FLAP", kAmber},
    {1, 69, 60, 12, "GEAR SPD", kRed},   {60, 1, 60, 12, "MASTER", kAmber},
    {60, 13, 60, 11, "OIL TEMP", kRed},  {60, 24, 60, 11, "GEN 1", kGreen},
    {61, 35, 60, 12, "GEN 2", kGreen},   {61, 47, 60, 11, "START 1", kGreen},
    {61, 58, 60, 11, "START 2", kGreen}, {61, 69, 60, 12, "FUEL LOW", kRed},
};

inline constexpr int kAuxAnnunciatorBackground = 0x7180;
inline constexpr Size kAuxAnnunciatorSize{259, 121};
inline constexpr AnnunciatorLamp kAuxAnnunciatorLamps[] = {
    {166, 51, 60, 11, "SPD BRK", kAmber}, {117, 64, 60, 11, "BRAKES", kAmber},
    {117, 13, 60, 11, "FLAPS", kAmber},   {67, 102, 44, 8, "GEAR SPD", kRed},
    {67, 64, 44, 8, "GEN", kGreen},       {67, 27, 44, 8, "OIL TEMP", kRed},
    {14, 76, 44, 8, "MASTER", kAmber},    {14, 50, 44, 8, "START", kGreen},
    {14, 25, 44, 8, "FUEL LOW", kRed},
};

}  // namespace cockpit::lights
