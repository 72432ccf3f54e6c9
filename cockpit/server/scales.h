#pragma once
// The flap dial of ServerZUL and ServerZULVC: two needles on token 0x149
// (0 to 16384). The first, lower on the dial, sweeps the second half of the
// travel and rests below it; the second sweeps the first half and rests
// beyond it. The six marks are the settings the flap schedule commands.
#include "cockpit/shared/scale.h"

namespace cockpit::server {

inline constexpr int kLowerPivotX = 64, kLowerPivotY = 88;
inline constexpr int kUpperPivotX = 65, kUpperPivotY = 30;

inline constexpr ScalePoint kLowerScale[] = {
    {0, 88}, {8191, 88}, {10813, 103}, {13598, 119}, {16384, 135}};
inline constexpr ScalePoint kUpperScale[] = {
    {0, 135}, {4096, 111}, {8192, 88}, {16384, 88}};

}  // namespace cockpit::server

namespace cockpit::server {

// Bitmaps of the family, the same numbers in both modules. The images of an
// icon follow its first id.
inline constexpr int kDialBitmap = 0x1000;      // 149 x 124
inline constexpr int kNeedleBitmap = 0x1001;    // both flap needles
inline constexpr int kGearBitmap = 0x1002;      // lever up, down (2 images)
inline constexpr int kGearLegBitmap = 0x1004;   // cockpit_aux: down, moving, up (3 images)
inline constexpr int kAutoFlapBitmap = 0x1007;  // cockpit_aux: off, on (2 images)

inline constexpr int kDialWidth = 149, kDialHeight = 124;
// Needles are drawn pointing right from their pivot pixel.
inline constexpr int kNeedleWidth = 38, kNeedleHeight = 7;
inline constexpr int kNeedlePivotX = 6, kNeedlePivotY = 3;
inline constexpr int kGearWidth = 29, kGearHeight = 60;
inline constexpr int kLegSize = 16;
inline constexpr int kAutoFlapWidth = 20, kAutoFlapHeight = 37;

}  // namespace cockpit::server
