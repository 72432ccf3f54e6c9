#pragma once
// Bitmaps of the engine and systems family, the same numbers in both
// modules (each module carries only its own gauges' pictures). The images
// of an icon follow its first id. Header only: the artwork generator reads
// it too.

namespace cockpit::engine {

// ---- auto_flaps (cockpit_main) ----------------------------------------------
inline constexpr int kAutoFlapsBackground = 0x6000; // 29 x 61
inline constexpr int kAutoFlapsLamp = 0x6001;       // off, on
inline constexpr int kAutoFlapsWidth = 29, kAutoFlapsHeight = 61;
// The lamp fills the gauge's one clickable area.
inline constexpr int kAutoFlapsLampX = 2, kAutoFlapsLampY = 28;
inline constexpr int kAutoFlapsLampWidth = 26, kAutoFlapsLampHeight = 29;

} // namespace cockpit::engine
