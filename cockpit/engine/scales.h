#pragma once
// The engine and fuel dials and the bitmaps of the engine and systems family,
// the same numbers in both modules (each module carries only its own gauges'
// pictures). The images of an icon follow its first id. Header only: the
// artwork generator draws the dial faces from these scales.
//
// Every dial sweeps clockwise through twelve o'clock, so its angles are
// written on past 360 where it crosses it: the needle points are the same,
// and the face's minor ticks follow the needle's way round rather than the
// short way back.
#include "cockpit/shared/scale.h"

namespace cockpit::engine {

// ---- Engine, cockpit_main (194 x 195) ---------------------------------------
inline constexpr int kMainEngineWidth = 194, kMainEngineHeight = 195;
inline constexpr ScalePoint kMainSpeedScale[] = {{0, 242}, {100, 79 + 360}};
inline constexpr ScalePoint kMainTemperatureScale[] = {{0, 239}, {900, 120 + 360}};
inline constexpr ScalePoint kMainFlowScale[] = {
    {0, 239},        {2000, 267},       {4000, 299},       {6000, 331},
    {8000, 3 + 360}, {10000, 31 + 360}, {30000, 77 + 360}, {50000, 120 + 360}};
inline constexpr ScalePoint kMainInternalFuelScale[] = {{0, 240}, {12000, 121 + 360}};
inline constexpr ScalePoint kMainPairScale[] = {
    {0, 241}, {7060.69, 321}, {14121.6, 39 + 360}, {21182.4, 118 + 360}};
inline constexpr ScalePoint kMainOilScale[] = {{-20, 241},      {0, 273},         {50, 355},
                                               {100, 72 + 360}, {130, 119 + 360}, {999, 121 + 360}};

struct Pivot {
  int x, y;
};
inline constexpr Pivot kMainSpeed1{31, 31}, kMainSpeed2{97, 31};
inline constexpr Pivot kMainTemperature1{31, 98}, kMainTemperature2{97, 98};
inline constexpr Pivot kMainFlow1{30, 165}, kMainFlow2{96, 165};
inline constexpr Pivot kMainInternalFuel{163, 165};
inline constexpr Pivot kMainPair{163, 31};
inline constexpr Pivot kMainOil{163, 98};

inline constexpr int kMainEngineBackground = 0x6010;
// The first needle of a dial is the long one; the second, drawn over it, the
// short one. Both turn about (7,3).
inline constexpr int kMainLongNeedle = 0x6011, kMainShortNeedle = 0x6012;
inline constexpr int kMainLongNeedleWidth = 31, kMainShortNeedleWidth = 24;
inline constexpr int kMainNeedleHeight = 7;
inline constexpr int kMainNeedlePivotX = 7, kMainNeedlePivotY = 3;

// ---- Engine, cockpit_aux (110 x 299) ----------------------------------------
inline constexpr int kAuxEngineWidth = 110, kAuxEngineHeight = 299;
inline constexpr ScalePoint kAuxSpeedScale[] = {{0, 247}, {100, 114 + 360}};
inline constexpr ScalePoint kAuxTemperatureScale[] = {{0, 246}, {400, 358}, {900, 115 + 360}};
inline constexpr ScalePoint kAuxFlowScale[] = {
    {0, 239},         {1000, 292},      {2000, 343},       {3000, 35 + 360},
    {4000, 61 + 360}, {5000, 90 + 360}, {7000, 155 + 360}, {12000, 185 + 360}};
inline constexpr Pivot kAuxSpeed{60, 53}, kAuxTemperature{60, 150}, kAuxFlow{53, 252};

inline constexpr int kAuxEngineBackground = 0x6020;
inline constexpr int kAuxLongNeedle = 0x6021, kAuxShortNeedle = 0x6022;
inline constexpr int kAuxLongNeedleWidth = 50, kAuxShortNeedleWidth = 38;
inline constexpr int kAuxNeedleHeight = 11;
inline constexpr int kAuxNeedlePivotX = 10, kAuxNeedlePivotY = 5;

// ---- Extfuel ----------------------------------------------------------------
inline constexpr int kMainExtfuelSize = 60;
inline constexpr Pivot kMainExtfuelPivot{30, 30};
inline constexpr ScalePoint kMainExtfuelScale[] = {{0, 231}, {13000, 131 + 360}};
inline constexpr int kMainExtfuelBackground = 0x6030, kMainExtfuelNeedle = 0x6031;
inline constexpr int kMainExtfuelNeedleWidth = 28;  // 7 high, turns about (7,3)

inline constexpr int kAuxExtfuelSize = 90;
inline constexpr Pivot kAuxExtfuelPivot{45, 45};
inline constexpr ScalePoint kAuxExtfuelScale[] = {{0, 230}, {6000, 131 + 360}};
inline constexpr int kAuxExtfuelBackground = 0x6038, kAuxExtfuelNeedle = 0x6039;
inline constexpr int kAuxExtfuelNeedleWidth = 42;  // 11 high, turns about (10,5)

// ---- auto_flaps (cockpit_main) ----------------------------------------------
inline constexpr int kAutoFlapsBackground = 0x6000;  // 29 x 61
inline constexpr int kAutoFlapsLamp = 0x6001;        // off, on
inline constexpr int kAutoFlapsWidth = 29, kAutoFlapsHeight = 61;
// The lamp fills the gauge's one clickable area.
inline constexpr int kAutoFlapsLampX = 2, kAutoFlapsLampY = 28;
inline constexpr int kAutoFlapsLampWidth = 26, kAutoFlapsLampHeight = 29;

// ---- calculator (cockpit_main): nothing to see -----------------------------
// One black pixel: the background is drawn opaque, so the smallest picture
// is the least visible one.
inline constexpr int kCalculatorBackground = 0x6040;  // then three icon images
inline constexpr int kCalculatorSize = 1;

// ---- eyebrow (cockpit_main, 127 x 138) --------------------------------------
inline constexpr int kEyebrowWidth = 127, kEyebrowHeight = 138;
inline constexpr int kEyebrowBackground = 0x6050;
inline constexpr int kEyebrowSwitch1Lamp = 0x6051, kEyebrowSwitch2Lamp = 0x6053;
inline constexpr int kEyebrowSwitchWidth = 33, kEyebrowSwitchHeight = 78;
inline constexpr int kEyebrowLeverLeftLamp = 0x6055, kEyebrowLeverRightLamp = 0x6057;
inline constexpr int kEyebrowLeverWidth = 36, kEyebrowLeverHeight = 20;
inline constexpr int kEyebrowSpoilerLamp = 0x6059;
inline constexpr int kEyebrowSpoilerWidth = 30, kEyebrowSpoilerHeight = 14;

// ---- battery (cockpit_main, 23 x 23) ----------------------------------------
inline constexpr int kBatteryBackground = 0x6060, kBatterySize = 23;

// ---- DLGlar (cockpit_aux, 77 x 180) -----------------------------------------
inline constexpr int kDlglarWidth = 77, kDlglarHeight = 180;
inline constexpr int kDlglarBackground = 0x6070;
inline constexpr int kDlglarBatteryLamp = 0x6071;  // 18 x 40
inline constexpr int kDlglarBatteryWidth = 18, kDlglarBatteryHeight = 40;
inline constexpr int kDlglarSwitchLamp = 0x6073;      // token 0x37F
inline constexpr int kDlglarGenerator1Lamp = 0x6075;  // token 0x235
inline constexpr int kDlglarGenerator2Lamp = 0x6077;  // token 0x23F
inline constexpr int kDlglarTallWidth = 18, kDlglarTallHeight = 45;
inline constexpr int kDlglarLeftLamp = 0x6079;   // three images
inline constexpr int kDlglarRightLamp = 0x607C;  // three images
inline constexpr int kDlglarTripleWidth = 23, kDlglarTripleHeight = 22;

// ---- starter, elec, park (cockpit_aux) --------------------------------------
inline constexpr int kStarterBackground = 0x6080, kStarterWidth = 24, kStarterHeight = 40;
inline constexpr int kElecBackground = 0x6084, kElecSize = 30;
inline constexpr int kParkBackground = 0x6088, kParkWidth = 80, kParkHeight = 77;

}  // namespace cockpit::engine
