#pragma once
// Bitmaps of the voice warnings, shared with their artwork. cockpit_main
// and cockpit_aux draw their Warning lamps at different sizes, so each
// module has its own ids; the images of an icon follow its first id.

namespace cockpit::voice {

// cockpit_main Warning: the lamp that also silences the voice.
inline constexpr int kMainWarningBitmap = 0x1100;      // 30 x 25
inline constexpr int kMainWarningLampBitmap = 0x1101;  // dark, lit (2 images)
inline constexpr int kMainWarningWidth = 30, kMainWarningHeight = 25;
inline constexpr int kMainLampX = 2, kMainLampY = 2;
inline constexpr int kMainLampWidth = 26, kMainLampHeight = 21;

// bitching_betty: a small plate with the speaker icon.
inline constexpr int kBettyBitmap = 0x1111;      // 14 x 14
inline constexpr int kBettyIconBitmap = 0x1112;  // 3 images
inline constexpr int kBettySize = 14;
inline constexpr int kBettyIconX = 2, kBettyIconY = 2, kBettyIconSize = 10;

// cockpit_aux Warning: a plain lamp on token 0x43.
inline constexpr int kAuxWarningBitmap = 0x1120;      // 126 x 99
inline constexpr int kAuxWarningLampBitmap = 0x1121;  // dark, lit (2 images)
inline constexpr int kAuxWarningWidth = 126, kAuxWarningHeight = 99;
inline constexpr int kAuxLampX = 8, kAuxLampY = 8;
inline constexpr int kAuxLampWidth = 110, kAuxLampHeight = 83;

}  // namespace cockpit::voice
