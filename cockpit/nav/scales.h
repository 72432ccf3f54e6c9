#pragma once
// The navigation and radio gauges: bitmaps, sizes and the places both the
// records and the artwork read. The Hsi's rotating parts (card, course arrow,
// pointers, the deviation bar) all take degrees on one scale whose clock
// angle is the value itself, so a value of -90 points at nine o'clock.
#include "cockpit/shared/scale.h"

namespace cockpit::nav {

// Degrees at their own clock angle, a point every 45 degrees so that the
// host never has to guess the way round between two points. It spans
// -360 to 360: the card shows -(heading), the arrow course - heading.
inline constexpr ScalePoint kDegreeScale[] = {
    {-360, -360}, {-315, -315}, {-270, -270}, {-225, -225}, {-180, -180}, {-135, -135},
    {-90, -90},   {-45, -45},   {0, 0},       {45, 45},     {90, 90},     {135, 135},
    {180, 180},   {225, 225},   {270, 270},   {315, 315},   {360, 360}};

// ---- bitmaps (the same numbers in both modules) -----------------------------
// The images of an icon follow its first id; a moving image's or sprite's
// mask follows its strip or texture.
inline constexpr int kComnavBitmap = 0x4000;        // background
inline constexpr int kComnavFaceBitmap = 0x4001;    // full-size icon: off, on
inline constexpr int kDmeBitmap = 0x4010;           // background 110 x 51
inline constexpr int kDmePowerBitmap = 0x4011;      // cockpit_main: off, on
inline constexpr int kDmeSourceBitmap = 0x4013;     // DME 1, DME 2 (17 x 17)
inline constexpr int kHsiBitmap = 0x4020;           // background
inline constexpr int kCardBitmap = 0x4021;
inline constexpr int kArrowBitmap = 0x4022;
inline constexpr int kKnobBitmap = 0x4023;
inline constexpr int kGlideslopeBitmap = 0x4024;
inline constexpr int kGlideslopeFlagBitmap = 0x4025;  // cockpit_main: in view, out of view
inline constexpr int kNavFlagBitmap = 0x4027;         // cockpit_main: dark, lit
inline constexpr int kToFromBitmap = 0x4029;          // cockpit_main: none, TO, FROM
inline constexpr int kPointerBitmap = 0x402C;         // token 0x27
inline constexpr int kBearingBitmap = 0x402D;
inline constexpr int kNavSourceBitmap = 0x402E;       // NAV 1, NAV 2
inline constexpr int kDeviationBitmap = 0x4030;       // sprite texture; its mask at 0x4031
inline constexpr int kGpsLampBitmap = 0x4032;         // token 0x11A: dark, lit
inline constexpr int kDrumBitmap = 0x4034;            // course drum strip; its mask at 0x4035
inline constexpr int kGpsselBitmap = 0x4040;
// Audio selectors: background at the base, lamp images at base + 1 and + 2.
inline constexpr int kCom1Bitmap = 0x4050;
inline constexpr int kCom2Bitmap = 0x4054;
inline constexpr int kNav1Bitmap = 0x4058;
inline constexpr int kNav2Bitmap = 0x405C;
inline constexpr int kMkrBitmap = 0x4060;
inline constexpr int kAdfBitmap = 0x4064;
inline constexpr int kMarkerBitmap = 0x4070;          // background 14 x 65
inline constexpr int kOuterMarkerBitmap = 0x4071;     // dark, lit
inline constexpr int kMiddleMarkerBitmap = 0x4073;
inline constexpr int kInnerMarkerBitmap = 0x4075;

// ---- Comnav ------------------------------------------------------------------
inline constexpr int kMainComnavWidth = 128, kMainComnavHeight = 75;
inline constexpr int kAuxComnavWidth = 160, kAuxComnavHeight = 94;
inline constexpr int kFrequencyWidth = 40, kFrequencyHeight = 16;
struct Place {
  int x, y;
};
// Readouts: top row COM 1, COM 2, transponder; bottom row NAV 1, NAV 2, ADF.
inline constexpr Place kMainReadouts[6] = {{3, 20}, {45, 20}, {89, 20},
                                           {3, 51}, {45, 51}, {87, 51}};
inline constexpr Place kAuxReadouts[6] = {{13, 26}, {62, 26}, {115, 26},
                                          {13, 66}, {62, 66}, {113, 66}};
// Tuning groups: COM 1, COM 2, NAV 1, NAV 2, ADF, transponder.
inline constexpr Place kMainTuning[6] = {{6, 22}, {47, 22}, {6, 53}, {49, 53}, {91, 53}, {92, 22}};
inline constexpr Place kAuxTuning[6] = {{13, 26}, {62, 26}, {13, 66}, {62, 66}, {113, 66}, {115, 26}};

// ---- DME ----------------------------------------------------------------------
inline constexpr int kDmeWidth = 110, kDmeHeight = 51;
inline constexpr int kDmePowerWidth = 102, kDmePowerHeight = 24;
inline constexpr int kSourceSize = 17;

// ---- Hsi ------------------------------------------------------------------------
// One layout per module; cockpit_aux draws the instrument 1.8 times larger.
struct HsiLayout {
  int width, height;
  int cx, cy;  // what every rotating part turns about
  int card;    // card bitmap, square, pivot at its centre
  int arrow;   // course arrow bitmap, square, pivot at its centre
  Place knob;
  int knob_size;
  Place glideslope;
  int slider_width, slider_height;
  double glideslope_scale;
  int pointer_width, pointer_height;  // pivot (6,40) in both
  Place nav_source;
  int nav_source_width, nav_source_height;
  Place sprite;
  int texture;  // square
  int mask_width, mask_height;
  double deviation_scale;
  int bar_length, deviation_window;  // the bar and the disc it shows through
  Place gps_lamp;
  int gps_width, gps_height;
  Place drums[3];  // units, tens, hundreds
  int drum_width, drum_cell;
};

inline constexpr int kPointerPivotX = 6, kPointerPivotY = 40;

inline constexpr HsiLayout kMainHsi{
    .width = 109, .height = 104, .cx = 54, .cy = 48, .card = 78, .arrow = 48,
    .knob = {11, 95}, .knob_size = 10, .glideslope = {10, 45}, .slider_width = 8,
    .slider_height = 6, .glideslope_scale = 0.142, .pointer_width = 42, .pointer_height = 44,
    .nav_source = {86, 90}, .nav_source_width = 20, .nav_source_height = 11, .sprite = {0, 1},
    .texture = 256, .mask_width = 109, .mask_height = 103, .deviation_scale = -0.13,
    .bar_length = 24, .deviation_window = 30, .gps_lamp = {19, 58}, .gps_width = 14,
    .gps_height = 8, .drums = {{91, 2}, {84, 2}, {77, 2}}, .drum_width = 7, .drum_cell = 10};

inline constexpr HsiLayout kAuxHsi{
    .width = 220, .height = 186, .cx = 110, .cy = 110, .card = 140, .arrow = 86,
    .knob = {35, 160}, .knob_size = 18, .glideslope = {14, 105}, .slider_width = 14,
    .slider_height = 10, .glideslope_scale = 0.256, .pointer_width = 70, .pointer_height = 44,
    .nav_source = {171, 139}, .nav_source_width = 36, .nav_source_height = 39, .sprite = {0, 0},
    .texture = 460, .mask_width = 220, .mask_height = 186, .deviation_scale = -0.234,
    .bar_length = 43, .deviation_window = 54, .gps_lamp = {47, 128}, .gps_width = 25,
    .gps_height = 14, .drums = {{194, 4}, {182, 4}, {170, 4}}, .drum_width = 12, .drum_cell = 18};

// Main only.
inline constexpr int kGsFlagWidth = 16, kGsFlagHeight = 9;
inline constexpr Place kGsFlag{10, 2}, kNavFlag{83, 14}, kToFrom{90, 65};
inline constexpr int kToFromWidth = 14, kToFromHeight = 10;
// The aux Hsi's DME readout and source switch.
inline constexpr Place kAuxHsiDmeText{39, 17}, kAuxHsiDmeSource{54, 165};

// ---- small gauges -------------------------------------------------------------
inline constexpr int kGpsselSize = 24;
inline constexpr int kSelectorWidth = 20, kSelectorHeight = 24;
inline constexpr int kSelectorLampWidth = 20, kSelectorLampHeight = 14;
inline constexpr int kNarrowLampWidth = 19, kNarrowLampHeight = 15;  // Com2, Mkr
inline constexpr int kMarkerWidth = 14, kMarkerHeight = 65, kMarkerLamp = 14;
inline constexpr int kMarkerLampY[3] = {3, 27, 49};

}  // namespace cockpit::nav
