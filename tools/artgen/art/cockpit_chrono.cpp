// cockpit Chrono: the clock face with hour numerals (which the stopwatch
// minutes hand reads too), minute ticks, the small seconds dial, the start
// and stop / reset buttons (placed per module), and the five hands.
#include <cmath>

#include "artgen.h"
#include "cockpit/chrono/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace c = cockpit::chrono;

constexpr int kWhite = 0xF0F0F0;
constexpr int kStopwatch = 0xFF8C1A;
// The small seconds dial, as large as fits between the 12 and the pivot.
constexpr double kSecondsRadius = 12.5;

std::string hours(double v) { return v == 0 ? "12" : std::to_string(static_cast<int>(v)); }

void push_button(cairo_t* cr, c::ButtonPlace b, const char* legend, double legend_x,
                 double legend_y, double legend_size = 6) {
  const double r = c::kButtonSize / 2.0;
  rgb(cr, 0x1A1A1A);
  cairo_new_path(cr);
  cairo_arc(cr, b.x + r, b.y + r, r, 0, 6.2832);
  cairo_fill(cr);
  rgb(cr, 0x8A8E92);
  cairo_new_path(cr);
  cairo_arc(cr, b.x + r, b.y + r, r - 3, 0, 6.2832);
  cairo_fill(cr);
  if (*legend) text(cr, legend, legend_x, legend_y, legend_size, kStopwatch);
}

void face(cairo_t* cr, int w, int h, bool main) {
  panel(cr, w, h);
  dial_face(cr, c::kClockX, c::kClockY, 44);
  // Minute ticks on the minute scale, heavier every five minutes.
  for (int m = 0; m < 60; ++m) {
    const double a = cockpit::angle_of(c::kMinuteScale, m);
    tick(cr, c::kClockX, c::kClockY, a, m % 5 == 0 ? 37 : 39, 42, m % 5 == 0 ? 1.6 : 0.8,
         m % 5 == 0 ? kWhite : 0xA0A0A0);
  }
  // The hour numerals: the scale's points and the hours between them.
  for (int hr = 0; hr < 12; ++hr) {
    const double a = hr <= 9 ? cockpit::angle_of(c::kHourScale, hr) : 270.0 + (hr - 9) * 30.0;
    const double rad = a * 3.14159265358979 / 180.0;
    const bool major = hr % 3 == 0;
    // The 12 stands further out, clear of the small seconds dial below it.
    const double r = hr == 0 ? 33.5 : 30;
    text(cr, hours(hr), c::kClockX + r * std::sin(rad), c::kClockY - r * std::cos(rad),
         major ? 9 : 7, major ? kWhite : 0xC8C8C8);
  }
  // The small seconds dial below twelve.
  rgb(cr, 0x2A2C2E);
  cairo_new_path(cr);
  cairo_arc(cr, c::kSecondsX, c::kSecondsY, kSecondsRadius, 0, 6.2832);
  cairo_fill(cr);
  // Ticks every five seconds at the rim, heavier at the scale's points, and
  // the points' numerals inside them (59 lies a hair before 0: the 0 at the
  // top stands for both).
  for (int s = 0; s < 60; s += 5)
    tick(cr, c::kSecondsX, c::kSecondsY, cockpit::angle_of(c::kSmallSecondsScale, s),
         kSecondsRadius - (s % 15 == 0 ? 3 : 2), kSecondsRadius, s % 15 == 0 ? 1.2 : 0.7,
         s % 15 == 0 ? kWhite : 0xB0B0B0);
  for (const cockpit::ScalePoint& p : c::kSmallSecondsScale) {
    if (p.value == 59) continue;
    const double rad = p.angle * 3.14159265358979 / 180.0;
    text(cr, std::to_string(static_cast<int>(p.value)), c::kSecondsX + 7 * std::sin(rad),
         c::kSecondsY - 7 * std::cos(rad), 5, kWhite);
  }
  text(cr, "CHRONO", c::kClockX, 62, 5, 0xB0B0B0);
  if (main) {
    push_button(cr, c::kMainStart, "START", c::kMainStart.x + 8.5 + 20, 99);
    push_button(cr, c::kMainStopReset, "STOP", c::kMainStopReset.x + 8.5 + 20, 96);
    text(cr, "RESET", c::kMainStopReset.x + 8.5 + 20, 104, 6, kStopwatch);
  } else {
    // Right of the dial there is room only above the start button; the
    // stop / reset legend goes below its button, clear of the dial.
    push_button(cr, c::kAuxStart, "START", c::kAuxStart.x + 8.5, c::kAuxStart.y - 4.5, 4.5);
    push_button(cr, c::kAuxStopReset, "STOP", c::kAuxStopReset.x + 8.5, c::kAuxStopReset.y + 22);
    text(cr, "RESET", c::kAuxStopReset.x + 8.5, c::kAuxStopReset.y + 30, 6, kStopwatch);
  }
}

void hand(cairo_t* cr, int w, int h, int pivot_x, int pivot_y, int colour) {
  needle(cr, w, h, pivot_x, pivot_y, colour);
}

// The stopwatch seconds hand: a thin sweep hand with a counterweight.
void sweep_hand(cairo_t* cr, int w, int h) {
  (void)h;
  rgb(cr, kStopwatch);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 0, c::kHandPivotY + 0.5);
  cairo_line_to(cr, w, c::kHandPivotY + 0.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c::kHandPivotX + 0.5, c::kHandPivotY + 0.5, 2.5, 0, 6.2832);
  cairo_fill(cr);
}

std::vector<artgen::Bitmap> bitmaps(bool main) {
  using artgen::Bitmap;
  return {
      {c::kFaceBitmap, c::kFaceWidth, c::kFaceHeight, 8,
       [main](cairo_t* cr, int w, int h) { face(cr, w, h, main); }},
      {c::kSmallSecondsBitmap, c::kSmallHandWidth, c::kSmallHandHeight, 8,
       [](cairo_t* cr, int w, int h) {
         hand(cr, w, h, c::kSmallHandPivotX, c::kSmallHandPivotY, kWhite);
       }},
      {c::kStopwatchMinutesBitmap, c::kStopwatchMinutesWidth, c::kHandHeight, 8,
       [](cairo_t* cr, int w, int h) { hand(cr, w, h, c::kHandPivotX, c::kHandPivotY, kStopwatch); }},
      {c::kHourBitmap, c::kHourHandWidth, c::kHandHeight, 8,
       [](cairo_t* cr, int w, int h) { hand(cr, w, h, c::kHandPivotX, c::kHandPivotY, kWhite); }},
      {c::kMinuteBitmap, c::kMinuteHandWidth, c::kHandHeight, 8,
       [](cairo_t* cr, int w, int h) { hand(cr, w, h, c::kHandPivotX, c::kHandPivotY, kWhite); }},
      {c::kStopwatchSecondsBitmap, c::kStopwatchSecondsWidth, c::kHandHeight, 8,
       [](cairo_t* cr, int w, int h) { sweep_hand(cr, w, h); }},
  };
}

const artgen::Registrar main_part{"cockpit_main", bitmaps(true)};
const artgen::Registrar aux_part{"cockpit_aux", bitmaps(false)};

}  // namespace
