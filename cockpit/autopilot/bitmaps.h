#pragma once
// Bitmaps and layout of the autopilot panels, shared with their artwork so
// the knobs, buttons and drum windows drawn on the backgrounds sit under the
// click areas and drums of the records. cockpit_main's panel takes the ids
// from 0x2000, cockpit_aux's (its own layout, drawn larger) from 0x2080; the
// images of an icon follow its first id.

namespace cockpit::autopilot {

struct Box {
  int x, y, w, h;
};

// ---- cockpit_main, 200 x 120
// -------------------------------------------------
inline constexpr int kMainPanelBitmap = 0x2000;
inline constexpr int kMainPanelWidth = 200, kMainPanelHeight = 120;
// Lamps (dark, lit): the nine token lamps in the order of the chain, then the
// altitude-hold and terrain-hold lamps.
inline constexpr int kMainLampBitmap = 0x2002;  // 2 ids per lamp, 11 lamps
inline constexpr int kMainLampCount = 11;
inline constexpr int kMainLampWidth = 15, kMainLampHeight = 13;
// Every drum of the panel slides the same strip of 0 to 9 behind its window.
inline constexpr int kMainDrumBitmap = 0x2020;  // strip; window at the next id
inline constexpr int kMainDrumWidth = 7, kMainDrumCell = 11;
inline constexpr int kMainSignBitmap = 0x2022;   // up, down, level (3 images)
inline constexpr int kMainBlankBitmap = 0x2025;  // the unused sign cell (2 images)
inline constexpr int kMainPointBitmap = 0x2027;  // Mach decimal point: none, dot
inline constexpr int kMainPointWidth = 3, kMainPointHeight = 3;

// Knob halves (left down, right up) and the buttons, in gauge pixels.
inline constexpr Box kMainSpeedKnob{84, 26, 26, 22};
inline constexpr Box kMainHeadingKnob{172, 26, 26, 22};
inline constexpr Box kMainVerticalSpeedKnob{84, 93, 26, 22};
inline constexpr Box kMainAltitudeKnob{172, 93, 26, 22};
inline constexpr Box kMainButtons[] = {
    {2, 12, 21, 21},   {2, 50, 21, 21},   {3, 76, 20, 20},   {3, 98, 20, 20},
    {121, 29, 21, 21}, {143, 29, 21, 21}, {37, 91, 21, 21},  {36, 29, 20, 21},
    {58, 29, 20, 21},  {122, 92, 21, 21}, {145, 92, 21, 21},
};
inline constexpr int kMainLampX[] = {5, 5, 5, 5, 124, 146, 39, 38, 60, 125, 148};
inline constexpr int kMainLampY[] = {16, 54, 80, 101, 33, 33, 96, 33, 33, 96, 96};
inline constexpr const char* kMainLampLegends[] = {"AP",  "YD",  "NAV", "APP", "HDG", "LVL",
                                                   "ALT", "IAS", "MCH", "SEL", "TER"};
// Drum rows: the x of each digit from the units leftwards, and the row's y.
inline constexpr int kMainHeadingX[] = {147, 140, 133};
inline constexpr int kMainAltitudeX[] = {160, 153, 146, 139, 132};
inline constexpr int kMainVerticalSpeedX[] = {73, 66, 59, 52};
inline constexpr int kMainSpeedX[] = {64, 55, 45};
inline constexpr int kMainTopRowY = 10, kMainLowRowY = 73;
inline constexpr int kMainBlankX = 125, kMainSignX = 45;
inline constexpr int kMainPointX = 52, kMainPointY = 17;

// ---- cockpit_aux, 239 x 153
// --------------------------------------------------
inline constexpr int kAuxPanelBitmap = 0x2080;
inline constexpr int kAuxPanelWidth = 239, kAuxPanelHeight = 153;
inline constexpr int kAuxLampBitmap = 0x2082;  // 2 ids per lamp, 5 lamps
inline constexpr int kAuxLampCount = 5;
inline constexpr int kAuxMasterLampWidth = 42, kAuxLampSize = 28;
inline constexpr int kAuxDrumBitmap = 0x20A0;  // strip; window at the next id
inline constexpr int kAuxDrumWidth = 10, kAuxDrumCell = 16;
inline constexpr int kAuxSignBitmap = 0x20A2;   // vertical speed: up, down, level
inline constexpr int kAuxMinusBitmap = 0x20A5;  // altitude: none, minus
inline constexpr int kAuxPlateBitmap = 0x20A7;  // the fixed plate (2 images)
inline constexpr int kAuxPlateSize = 12;

inline constexpr int kAuxLampX[] = {3, 205, 166, 130, 93};
inline constexpr int kAuxLampY = 76;
inline constexpr const char* kAuxLampLegends[] = {"AP", "HDG", "ALT", "ALT", "IAS"};
inline constexpr Box kAuxMasterButton{4, 79, 40, 21};
// Knob origins; each knob is four 30 x 15 boxes (the vertical-speed knob two
// 30 x 30 halves), the top one the largest step up.
inline constexpr Box kAuxSpeedKnob{91, 12, 30, 60};
inline constexpr Box kAuxHeadingKnob{205, 10, 30, 60};
inline constexpr Box kAuxVerticalSpeedKnob{130, 10, 30, 60};
inline constexpr Box kAuxAltitudeKnob{166, 10, 30, 60};
inline constexpr int kAuxHeadingX[] = {216, 205, 195};
inline constexpr int kAuxAltitudeX[] = {169, 159, 148, 138, 127};
inline constexpr int kAuxVerticalSpeedX[] = {106, 96, 84, 73};
inline constexpr int kAuxSpeedX[] = {42, 27, 12};
inline constexpr int kAuxRowY = 132;
inline constexpr int kAuxMinusX = 117, kAuxSignX = 63;
inline constexpr int kAuxPlateX = 78, kAuxPlateY = 25;

}  // namespace cockpit::autopilot
