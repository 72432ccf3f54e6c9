#pragma once
// The head-up display family: bitmap numbers and sizes, and the tape scales
// that the tape callbacks and the artwork share, so that a tape's printed
// numerals and the value it is moved to cannot disagree.
//
// Header only and free of the host records: the artwork generator includes it.

namespace cockpit::hud {

// A moving strip as the host slides it: the value `min` shows the strip's
// first `window` pixels, `max` its last, linearly between. `row(v)` is the
// strip pixel that then sits at the window's centre line.
struct Tape {
  double min;
  double max;
  int window;  // pixels along the direction of travel
  int strip;
  constexpr double offset(double v) const { return (v - min) / (max - min) * (strip - window); }
  constexpr double row(double v) const { return offset(v) + window / 2.0; }
};

// ---- cockpit_main HUD ------------------------------------------------------------
inline constexpr int kMainHudBitmap = 0x5000;  // the glass, 400 x 305
inline constexpr int kMainHudWidth = 400, kMainHudHeight = 305;

// The bright set's bitmaps start at kBrightBase, the dim set's at kDimBase;
// each set numbers its pictures the same way from its base.
inline constexpr int kBrightBase = 0x5010;
inline constexpr int kDimBase = 0x5030;
enum MainHudPicture : int {
  kSymbologyArt = 0,     // 3 images, 400 x 305
  kLadderArt = 3,        // sprite texture; its window at +1
  kAltitudeTapeArt = 5,  // strip; its window at +1
  kSpeedTapeArt = 7,     // strip; its window at +1
  kHeadingTapeArt = 9,   // strip; its window at +1
  kSlipPointerArt = 11,  // needle
  kClimbCaretArt = 12,   // slider
  kBallMarkerArt = 13,   // slider
  kDirectorCueArt = 14,  // slider
};

// The boresight: the gauge pixel the ladder's centre sits on and turns
// about (its pivot). The ladder moves 15 texture pixels per degree of pitch
// and is drawn 1.36 times its texture size, clipped by its window.
inline constexpr int kBoresightX = 197, kBoresightY = 139;
inline constexpr int kLadderX = 115, kLadderY = 29;
inline constexpr int kLadderWindowWidth = 2 * (kBoresightX - kLadderX);   // 164
inline constexpr int kLadderWindowHeight = 2 * (kBoresightY - kLadderY);  // 220
// Wide enough for the window turned through any bank, tall enough for the
// rungs to 90 degrees either way.
inline constexpr int kLadderTextureWidth = 205, kLadderTextureHeight = 2903;
inline constexpr double kLadderPixelsPerDegree = 15.0;
inline constexpr float kLadderTextureScale = 1.36f;

// Altitude tape: the value is minus the altitude in feet, so the top of the
// strip is the highest altitude; 20 feet a pixel.
inline constexpr int kAltitudeTapeX = 292, kAltitudeTapeY = 87;
inline constexpr int kAltitudeTapeWidth = 40;
inline constexpr Tape kAltitudeTape{-59162, 500, 110, 110 + 2983};
// Speed tape: minus the speed in knots, 2 pixels a knot.
inline constexpr int kSpeedTapeX = 71, kSpeedTapeY = 87;
inline constexpr int kSpeedTapeWidth = 32;
inline constexpr Tape kSpeedTape{-898, 0, 110, 110 + 1796};
// Heading tape: degrees, 4 pixels a degree, sliding sideways.
inline constexpr int kHeadingTapeX = 140, kHeadingTapeY = 200;
inline constexpr int kHeadingTapeHeight = 14;
inline constexpr Tape kHeadingTape{0, 360, 115, 115 + 1440};

inline constexpr int kSlipPointerWidth = 24, kSlipPointerHeight = 11;
inline constexpr int kSlipPivotX = 10, kSlipPivotY = 5;
inline constexpr int kMarkerSize = 15;  // the three sliders

// ---- cockpit_main controls ------------------------------------------------------------
inline constexpr int kControlPanelBitmap = 0x5208;
inline constexpr int kControlPanelWidth = 200, kControlPanelHeight = 96;

inline constexpr int kHudselMainBitmap = 0x5220;  // 24 x 24
inline constexpr int kHudselMainSize = 24;

// The virtual-cockpit buttons: one picture each, 100 x 50.
inline constexpr int kVcBitmap =
    0x5230;  // VCavionic, VChudalt, VChudhdg, VChudon, VChudspd, VChudbrt
inline constexpr int kVcWidth = 100, kVcHeight = 50;

inline constexpr int kAvionicMainBitmap = 0x5240;  // 170 x 70
inline constexpr int kAvionicMainWidth = 170, kAvionicMainHeight = 70;
// Five lamps of two images each, from kAvionicLampBitmap: avionics, HUD power,
// speed source, altitude source, heading source.
inline constexpr int kAvionicLampBitmap = 0x5242;
inline constexpr int kAvionicLampWidth = 26, kAvionicLampHeight = 46;

// ---- cockpit_aux HUD ------------------------------------------------------------------
inline constexpr int kAuxHudBitmap = 0x5100;  // the glass, 603 x 642
inline constexpr int kAuxHudWidth = 603, kAuxHudHeight = 642;
// The first set's bitmaps from kFirstBase, the second's from kSecondBase.
inline constexpr int kFirstBase = 0x5110;
inline constexpr int kSecondBase = 0x5140;
enum AuxHudPicture : int {
  kSourceLegendArt = 0,      // 2 images
  kGlassArt = 2,             // 2 images, 603 x 642
  kAoaTapeArt = 4,           // strip; window at +1
  kAoaBarArt = 6,            // strip; window at +1
  kVsTapeArt = 8,            // strip; window at +1
  kVsBarUpArt = 10,          // strip; window at +1
  kVsBarDownArt = 12,        // strip; window at +1
  kAltitudePointerArt = 14,  // needle
  kAltitudeDrumArt = 15,     // strip; window at +1 (all five altitude digits)
  kSpeedDrumArt = 17,        // strip; window at +1 (all four speed digits)
  kAuxHeadingTapeArt = 19,   // strip; window at +1
  kAuxLadderArt = 21,        // sprite texture; window at +1
};

inline constexpr int kSourceLegendWidth = 48, kSourceLegendHeight = 20;
// Angle of attack in radians; the tape shows degrees, 8 pixels a degree.
inline constexpr int kAoaTapeWidth = 20;
inline constexpr Tape kAoaTape{-0.027271, 0.550869, 300, 300 + 265};
inline constexpr int kAoaBarWidth = 6;
inline constexpr Tape kAoaBar{0, 0.523599, 270, 540};
// Vertical speed in feet a minute, 5 pixels per 100.
inline constexpr int kVsTapeWidth = 18;
inline constexpr Tape kVsTape{-4000, 4000, 420, 420 + 400};
inline constexpr int kVsBarWidth = 12;
inline constexpr Tape kVsBarUp{0, 4000, 192, 384};
inline constexpr Tape kVsBarDown{-4000, 0, 192, 384};
// The altitude pointer: drawn pointing right from (0,1), visible only in its
// last pixels, which clear the altitude digits it turns among.
inline constexpr int kAltitudePointerWidth = 80, kAltitudePointerHeight = 3;
inline constexpr int kAltitudePointerMark = 22;
// Drum cells: 9 at the top down to 0, then the blank cell.
inline constexpr int kDrumCellWidth = 18, kDrumCellHeight = 26, kDrumCells = 11;
// Heading tape: degrees, 6 pixels a degree.
inline constexpr int kAuxHeadingTapeHeight = 30;
inline constexpr Tape kAuxHeadingTape{0, 360, 330, 330 + 2160};
// The ladder turns about gauge pixel (288,288), its pivot, where its centre
// sits: 1.5 texture pixels per degree of pitch, drawn at 0.9 of its size.
inline constexpr int kAuxLadderX = 78, kAuxLadderY = 150;
inline constexpr int kAuxBoresight = 288;
inline constexpr int kAuxLadderWindowWidth = 2 * (kAuxBoresight - kAuxLadderX);   // 420
inline constexpr int kAuxLadderWindowHeight = 2 * (kAuxBoresight - kAuxLadderY);  // 276
inline constexpr int kAuxLadderTextureWidth = 560, kAuxLadderTextureHeight = 830;
inline constexpr double kAuxLadderPixelsPerDegree = 1.5;
inline constexpr float kAuxLadderTextureScale = 0.9f;

// ---- cockpit_aux controls ----------------------------------------------------------------
inline constexpr int kAvionicAuxBitmap = 0x5280;  // 480 x 140
inline constexpr int kAvionicAuxWidth = 480, kAvionicAuxHeight = 140;
inline constexpr int kPowerLampBitmap = 0x5282;  // 2 images, 61 x 61
inline constexpr int kPowerLampSize = 61;
inline constexpr int kColourLampBitmap = 0x5284;  // 2 images, 25 x 42
inline constexpr int kColourLampWidth = 25, kColourLampHeight = 42;
// The number HudSwitch's background names; the module carries a picture under
// it, so the switch is drawn wherever it is placed.
inline constexpr int kHudSwitchBitmap = 0x1471;  // 100 x 31
inline constexpr int kHudSwitchWidth = 100, kHudSwitchHeight = 31;
inline constexpr int kHudselAuxBitmap = 0x52A0;  // 16 x 62
inline constexpr int kHudselAuxWidth = 16, kHudselAuxHeight = 62;

}  // namespace cockpit::hud
