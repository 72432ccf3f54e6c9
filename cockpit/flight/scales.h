#pragma once
// The flight instruments: dial scales (values at clock angles about each
// needle's pivot), strip and drum geometry, and the family's bitmaps. The
// needle tables and the artwork generator both read these, so a printed
// numeral and the needle that points at it cannot disagree.
//
// Where a scale passes twelve o'clock its angles are written past 360 (or
// below 0), so they rise with the value: 444 is the pixel of 84, and the
// artwork interpolates its minor ticks the short way round, as the needle
// goes.
#include "cockpit/shared/scale.h"

namespace cockpit::flight {

// ---- AOA: a bar that rises in a window as the angle of attack grows ---------------------
inline constexpr double kAoaLimit = 0.523599;  // radians, the top of the strip's range
inline constexpr int kAoaX = 17, kAoaY = 7;
inline constexpr int kAoaWidth = 26, kAoaHeight = 98;
// The strip is two windows tall, dark above lit: at offset o the lit part
// fills the bottom o rows of the window.
inline constexpr int kAoaStripWidth = 5, kAoaStripHeight = 170;
inline constexpr int kAoaWindowHeight = 85;

// ---- Compass: a card that slides behind a window ----------------------------------------
inline constexpr int kCompassWidth = 59, kCompassHeight = 32;
inline constexpr int kCompassCardWidth = 348, kCompassCardHeight = 40;
inline constexpr int kCompassWindowX = 4, kCompassWindowY = 4;
inline constexpr int kCompassWindowWidth = 51, kCompassWindowHeight = 24;

// ---- the 76-pixel dials -----------------------------------------------------------------
inline constexpr int kDialSize = 76;
inline constexpr int kDialPivot = 38;

inline constexpr ScalePoint kVsiScale[] = {{-6000, 96}, {0, 270}, {6000, 444}};

inline constexpr ScalePoint kAirspeedScale[] = {
    {0, 0},     {80, 19},   {90, 27},   {100, 35},  {150, 90},  {200, 134}, {250, 166},
    {300, 192}, {350, 211}, {400, 231}, {450, 249}, {500, 264}, {550, 279}, {600, 292},
    {650, 305}, {700, 316}, {750, 327}, {800, 336}, {850, 345}, {1000, 355}};
// Mach drums, hundredths first: the units sit left of the decimal point.
inline constexpr int kMachDrumX[] = {44, 37, 27};
inline constexpr int kMachDrumY = 16;

inline constexpr int kRadaltHeight = 75;
inline constexpr int kRadaltPivotY = 37;
inline constexpr ScalePoint kRadaltScale[] = {{0, 0},      {250, 44},   {500, 90},
                                              {1000, 135}, {2000, 180}, {3000, 226},
                                              {4000, 270}, {5000, 315}, {99999, 316}};

// ---- G: three needles on one scale ------------------------------------------------------
inline constexpr int kGSize = 67;
inline constexpr int kGPivot = 33;
inline constexpr ScalePoint kGScale[] = {{-5, -99}, {0, 0}, {5, 99}, {12, 249}};
inline constexpr int kGResetX = 56, kGResetY = 57, kGResetWidth = 11, kGResetHeight = 10;

// ---- Altimeter --------------------------------------------------------------------------
// One needle turn per 1000 feet: the table alternates between the top point (0,
// 1000, 2000 ...) and the bottom point (500, 1500 ...).
inline constexpr int kMainAltimeterEntries = 14;  // up to 6500 feet
inline constexpr int kAuxAltimeterEntries = 42;   // up to 20500 feet
inline constexpr int kMainAltimeterSize = 76, kMainAltimeterPivot = 38;
inline constexpr int kAuxAltimeterWidth = 153, kAuxAltimeterHeight = 151;
inline constexpr int kAuxAltimeterPivotX = 76, kAuxAltimeterPivotY = 75;

// Drum geometry of each module: barometric units to thousands, the rolling
// hundreds, thousands and ten-thousands.
struct Place {
  int x, y;
};
struct AltimeterDrums {
  Place baro[4];
  Place hundreds;
  Place thousands[2];
  int baro_width, baro_cell;          // strip: 10 cells 0..9
  int hundreds_width, hundreds_cell;  // strip: 12 cells 9,0,1,...,9,0
  int thousands_width, thousands_cell;
};
inline constexpr AltimeterDrums kMainAltimeterDrums = {
    {{52, 43}, {47, 43}, {42, 43}, {37, 43}}, {25, 27}, {{18, 32}, {12, 32}}, 4, 8, 10, 20, 6, 10};
inline constexpr AltimeterDrums kAuxAltimeterDrums = {
    {{100, 82}, {92, 82}, {84, 82}, {76, 84}}, {56, 60}, {{42, 66}, {32, 66}}, 4, 8, 12, 28, 9, 16};
// The knob halves: down (0x1015C) on the left, up (0x1015B) on the right.
struct Box {
  int x, y, width, height;
};
inline constexpr Box kMainKnobDown = {0, 64, 5, 12}, kMainKnobUp = {5, 64, 5, 12};
inline constexpr Box kAuxKnobDown = {0, 119, 26, 32}, kAuxKnobUp = {26, 119, 26, 32};

// Mach drums: 10 cells 0..9.
inline constexpr int kMachDrumWidth = 6, kMachDrumCell = 10;

// ---- Stall ------------------------------------------------------------------------------
// The lamp fills the face but for a rim.
struct StallLayout {
  int width, height, inset;
};
inline constexpr StallLayout kMainStall = {30, 23, 2}, kAuxStall = {126, 99, 4};

// ---- Ai ---------------------------------------------------------------------------------
inline constexpr ScalePoint kBankScale[] = {{0, 180},   {10, 191},  {20, 201},  {30, 211},
                                            {60, 241},  {180, 357}, {270, 450}, {300, 480},
                                            {330, 511}, {340, 521}, {350, 531}};
// Pitch moves the ball by 1.5 pixels a degree.
inline constexpr double kBallPixelsPerDegree = 1.5;
inline constexpr int kBallSize = 256;
// Positions of the chain in cockpit_main; cockpit_aux draws the same chain
// at twice the scale on its 230 x 228 face.
struct AiLayout {
  int width, height;
  int cx, cy;         // ball centre and bank pointer pivot
  int window_radius;  // the ball's round aperture
  int symbol_x, symbol_y, symbol_width, symbol_height;
  int pointer_length;  // the bank pointer's tip, on the bank scale
  int flag_x, flag_y, bars_flag_x, bars_flag_y, flag_width, flag_height;
  int slider_x, slider_y, slider_size;
};
inline constexpr AiLayout kMainAi = {
    .width = 115, .height = 114, .cx = 56, .cy = 49, .window_radius = 38,
    .symbol_x = 22, .symbol_y = 48, .symbol_width = 69, .symbol_height = 5,
    .pointer_length = 46, .flag_x = 72, .flag_y = 56, .bars_flag_x = 15, .bars_flag_y = 75,
    .flag_width = 18, .flag_height = 8, .slider_x = 53, .slider_y = 101, .slider_size = 9};
inline constexpr AiLayout kAuxAi = {
    .width = 230, .height = 228, .cx = 112, .cy = 98, .window_radius = 76,
    .symbol_x = 44, .symbol_y = 96, .symbol_width = 138, .symbol_height = 10,
    .pointer_length = 92, .flag_x = 144, .flag_y = 112, .bars_flag_x = 30, .bars_flag_y = 150,
    .flag_width = 36, .flag_height = 16, .slider_x = 106, .slider_y = 202, .slider_size = 18};
// The deviation bars keep their size in both modules and move in windows
// centred on the ball: the lateral bar across, the vertical bar up and down.
inline constexpr int kLateralBarWidth = 2, kLateralBarHeight = 73;
inline constexpr int kVerticalBarWidth = 80, kVerticalBarHeight = 15;
inline constexpr int kBarsWindow = 80;

// ---- Trims (cockpit_aux) ----------------------------------------------------------------
inline constexpr int kTrimsWidth = 72, kTrimsHeight = 64;
inline constexpr Place kTrimPivot = {23, 44}, kFlapPivotA = {22, 10}, kFlapPivotB = {41, 8};
inline constexpr ScalePoint kTrimScale[] = {{-0.24, 126}, {0, 90}, {0.1, 49}, {0.24, 5}};
inline constexpr ScalePoint kFlapScaleA[] = {{0, 270}, {4000, 245}, {12500, 234}, {18000, 234}};
inline constexpr ScalePoint kFlapScaleB[] = {{0, 90}, {9000, 111}, {13500, 124}, {18000, 144}};

// ---- bitmaps: the same numbers in both modules ------------------------------------------
inline constexpr int kAoaBitmap = 0x3000;         // background
inline constexpr int kAoaStripBitmap = 0x3001;    // strip, window at +1
inline constexpr int kDialNeedleBitmap = 0x3008;  // 76-pixel dials
inline constexpr int kLongNeedleBitmap = 0x3009;  // cockpit_aux altimeter
inline constexpr int kCompassBitmap = 0x3010;
inline constexpr int kCompassCardBitmap = 0x3011;  // window at +1
inline constexpr int kVsiBitmap = 0x3020;
inline constexpr int kGBitmap = 0x3030;
inline constexpr int kGMaxNeedleBitmap = 0x3031;
inline constexpr int kGMinNeedleBitmap = 0x3032;
inline constexpr int kGNeedleBitmap = 0x3033;
inline constexpr int kAltimeterBitmap = 0x3040;
inline constexpr int kBaroDrumBitmap = 0x3041;       // window at +1
inline constexpr int kHundredsDrumBitmap = 0x3043;   // window at +1
inline constexpr int kThousandsDrumBitmap = 0x3045;  // window at +1
inline constexpr int kAirspeedBitmap = 0x3050;
inline constexpr int kMachDrumBitmap = 0x3051;  // window at +1
inline constexpr int kRadaltBitmap = 0x3060;
inline constexpr int kStallBitmap = 0x3070;
inline constexpr int kStallLampBitmap = 0x3071;  // dark, lit
inline constexpr int kAiBitmap = 0x3080;
inline constexpr int kBallBitmap = 0x3081;  // aperture at +1
inline constexpr int kSymbolBitmap = 0x3083;
inline constexpr int kBankPointerBitmap = 0x3084;
inline constexpr int kAiFlagBitmap = 0x3085;    // 2 images
inline constexpr int kBarsFlagBitmap = 0x3087;  // 2 images
inline constexpr int kSlipBallBitmap = 0x3089;
inline constexpr int kLateralBarBitmap = 0x308A;   // window at +1
inline constexpr int kVerticalBarBitmap = 0x308C;  // window at +1
inline constexpr int kTrimsBitmap = 0x3090;
inline constexpr int kTrimNeedleBitmap = 0x3091;
inline constexpr int kFlapNeedleABitmap = 0x3092;
inline constexpr int kFlapNeedleBBitmap = 0x3093;

// Needle bitmaps point right from their pivot pixel.
struct NeedleArt {
  int width, height, pivot_x, pivot_y;
};
inline constexpr NeedleArt kDialNeedle = {36, 7, 8, 3};
inline constexpr NeedleArt kLongNeedle = {70, 9, 10, 4};
inline constexpr NeedleArt kGNeedle = {33, 7, 8, 3};
inline constexpr int kBankPointerHeight = 9, kBankPointerPivotY = 4;
inline constexpr NeedleArt kTrimNeedle = {24, 7, 7, 3};
inline constexpr NeedleArt kFlapNeedleA = {18, 3, 0, 1};
inline constexpr NeedleArt kFlapNeedleB = {18, 5, 0, 2};

}  // namespace cockpit::flight
