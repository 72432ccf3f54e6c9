#pragma once
// The Chrono dial: a clock with hour and minute hands about (46,47), a small
// seconds dial about (46,32), and the stopwatch's minutes and seconds hands on
// the clock's pivot. The hour scale (a quarter turn per three) also carries
// the stopwatch minutes, so the hour numerals read as stopwatch minutes too.
#include "cockpit/shared/scale.h"

namespace cockpit::chrono {

inline constexpr int kClockX = 46, kClockY = 47;
inline constexpr int kSecondsX = 46, kSecondsY = 32;

inline constexpr ScalePoint kSmallSecondsScale[] = {
    {0, 0}, {15, 90}, {30, 180}, {45, 270}, {59, 356}};
inline constexpr ScalePoint kHourScale[] = {{0, 0}, {3, 90}, {6, 180}, {9, 270}};
inline constexpr ScalePoint kMinuteScale[] = {
    {0, 0}, {15, 90}, {30, 180}, {45, 270}, {59, 353}};

// Bitmaps, the same numbers in both modules.
inline constexpr int kFaceBitmap = 0x8000;            // 110 x 124
inline constexpr int kSmallSecondsBitmap = 0x8001;
inline constexpr int kStopwatchMinutesBitmap = 0x8002;
inline constexpr int kHourBitmap = 0x8003;
inline constexpr int kMinuteBitmap = 0x8004;
inline constexpr int kStopwatchSecondsBitmap = 0x8005;

inline constexpr int kFaceWidth = 110, kFaceHeight = 124;
// Hands are drawn pointing right from their pivot pixel.
inline constexpr int kSmallHandWidth = 14, kSmallHandHeight = 3;
inline constexpr int kSmallHandPivotX = 3, kSmallHandPivotY = 1;
inline constexpr int kHandHeight = 7;
inline constexpr int kHandPivotX = 8, kHandPivotY = 3;
inline constexpr int kHourHandWidth = 32;
inline constexpr int kMinuteHandWidth = 46;
inline constexpr int kStopwatchMinutesWidth = 30;
inline constexpr int kStopwatchSecondsWidth = 48;

// The two 17 x 17 buttons: start, and stop / reset.
inline constexpr int kButtonSize = 17;
struct ButtonPlace {
  int x, y;
};
inline constexpr ButtonPlace kMainStart{46, 91}, kMainStopReset{8, 92};
inline constexpr ButtonPlace kAuxStart{92, 54}, kAuxStopReset{83, 72};

}  // namespace cockpit::chrono
