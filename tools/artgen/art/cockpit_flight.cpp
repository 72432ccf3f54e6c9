// cockpit flight instruments: the AOA strip, compass card, VSI, G meter,
// altimeter and airspeed faces with their drums, radar altimeter, stall
// lamp, attitude indicator and the trim and flap dial. Every dial's ticks
// and numerals come from the scales its needles are built from.
#include <algorithm>
#include <cmath>

#include "artgen.h"
#include "cockpit/flight/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace f = cockpit::flight;

constexpr double kPi = 3.14159265358979323846;

// ---- AOA --------------------------------------------------------------------------------
// The bar's top stands at the window row 85 - 85 x value / limit.
double aoa_row(double degrees) {
  const double v = degrees * kPi / 180.0;
  return f::kAoaY + f::kAoaWindowHeight - f::kAoaWindowHeight * v / f::kAoaLimit;
}

void aoa_face(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  rgb(cr, 0x0C0C0C);
  cairo_rectangle(cr, f::kAoaX - 1, f::kAoaY - 1, f::kAoaStripWidth + 2, f::kAoaWindowHeight + 2);
  cairo_fill(cr);
  for (int d = 0; d <= 30; d += 5) {
    const double y = aoa_row(d);
    rgb(cr, 0xF0F0F0);
    cairo_set_line_width(cr, d % 10 == 0 ? 1.4 : 0.8);
    cairo_move_to(cr, d % 10 == 0 ? 11 : 13, y);
    cairo_line_to(cr, f::kAoaX - 1, y);
    cairo_stroke(cr);
    if (d % 10 == 0) text(cr, std::to_string(d), 6, y, 6);
  }
  // The name under the bar's window: centred on the face it ran into the 0.
  text(cr, "AOA", std::min(f::kAoaX + f::kAoaStripWidth / 2.0, w - 7.0), h - 3, 5, 0xE0E0E0);
}

void aoa_strip(cairo_t* cr, int w, int h) {
  rgb(cr, 0x101010);
  cairo_paint(cr);
  rgb(cr, 0xFFB020);
  cairo_rectangle(cr, 0, h - f::kAoaWindowHeight, w, f::kAoaWindowHeight);
  cairo_fill(cr);
}

std::string whole(double v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A round instrument face filling the bitmap, with its name under the pivot.
void round_face(cairo_t* cr, int w, int h, double cx, double cy, double r) {
  panel(cr, w, h);
  dial_face(cr, cx, cy, r);
}

// ---- Compass ----------------------------------------------------------------------------
// The card stands at offset (360 - heading) / 360 x (card - window) pixels in
// the window, so the heading under the lubber line sits at the card pixel
// window/2 + that offset: headings fall to the right, as on a standby card.
double card_x(double heading) {
  const double travel = f::kCompassCardWidth - f::kCompassWindowWidth;
  return f::kCompassWindowWidth / 2.0 + (360.0 - heading) / 360.0 * travel;
}

void compass_face(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  rgb(cr, 0x0C0C0C);
  cairo_rectangle(cr, f::kCompassWindowX - 1, f::kCompassWindowY - 1, f::kCompassWindowWidth + 2,
                  f::kCompassWindowHeight + 2);
  cairo_fill(cr);
  // The lubber marks above and below the window.
  rgb(cr, 0xFFB020);
  const double x = f::kCompassWindowX + f::kCompassWindowWidth / 2.0;
  cairo_move_to(cr, x - 2.5, 0);
  cairo_line_to(cr, x + 2.5, 0);
  cairo_line_to(cr, x, f::kCompassWindowY - 0.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  const double bottom = f::kCompassWindowY + f::kCompassWindowHeight + 0.5;
  cairo_move_to(cr, x - 2.5, h);
  cairo_line_to(cr, x + 2.5, h);
  cairo_line_to(cr, x, bottom);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void compass_card(cairo_t* cr, int w, int h) {
  (void)h;
  rgb(cr, 0x101010);
  cairo_paint(cr);
  const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
  const double rows = f::kCompassWindowHeight;
  for (int d = -40; d <= 400; d += 5) {
    const double x = card_x(d);
    if (x < -2 || x > w + 2) continue;
    const int heading = ((d % 360) + 360) % 360;
    const bool major = heading % 30 == 0;
    rgb(cr, 0xF0F0F0);
    cairo_set_line_width(cr, heading % 10 == 0 ? 1.2 : 0.8);
    cairo_move_to(cr, x, rows);
    cairo_line_to(cr, x, rows - (major ? 7 : heading % 10 == 0 ? 5 : 3));
    cairo_stroke(cr);
    if (major) text(cr, names[heading / 30], x, 8, 9, heading % 90 == 0 ? 0xFFD040 : 0xF0F0F0);
  }
}

// ---- VSI --------------------------------------------------------------------------------
constexpr double kDialCentre = f::kDialPivot;
constexpr double kDialRadius = f::kDialSize / 2.0 - 1;

void vsi_face(cairo_t* cr, int w, int h) {
  round_face(cr, w, h, kDialCentre, kDialCentre, kDialRadius);
  minor_ticks(cr, kDialCentre, kDialCentre, f::kVsiScale, 500, 31, 34);
  // The two 6000 marks stand twelve degrees apart either side of three
  // o'clock: one 6 between them serves both, where two would print over
  // each other.
  scale_marks(cr, kDialCentre, kDialCentre, f::kVsiScale, 29, 35, 23, 8, [](double v) {
    return std::fabs(v) == 6000 ? std::string() : whole(std::fabs(v) / 1000);
  });
  text(cr, "6", kDialCentre + 23, kDialCentre, 8);
  for (double v : {-4000.0, -2000.0, 2000.0, 4000.0}) {
    tick(cr, kDialCentre, kDialCentre, cockpit::angle_of(f::kVsiScale, v), 29, 35, 1.6, 0xF0F0F0);
    double x, y;
    const double a = cockpit::angle_of(f::kVsiScale, v) * kPi / 180.0;
    x = kDialCentre + 23 * std::sin(a);
    y = kDialCentre - 23 * std::cos(a);
    text(cr, whole(std::fabs(v) / 1000), x, y, 8);
  }
  text(cr, "UP", 52, 30, 6, 0xC0C0C0);
  text(cr, "DN", 52, 46, 6, 0xC0C0C0);
  text(cr, "VS", 24, 31, 6, 0xC0C0C0);  // above the needle at rest
  text(cr, "x1000", 24, 45, 4.5, 0xA0A0A0, false);
}

// ---- G ----------------------------------------------------------------------------------
void g_face(cairo_t* cr, int w, int h) {
  round_face(cr, w, h, f::kGPivot, f::kGPivot, f::kGSize / 2.0 - 1);
  minor_ticks(cr, f::kGPivot, f::kGPivot, f::kGScale, 1, 27, 30);
  // -5 and 12 stand 12 degrees apart on the left: their numerals sit either
  // side of their ticks so that they do not run into each other.
  scale_marks(cr, f::kGPivot, f::kGPivot, f::kGScale, 25, 31, 19, 8,
              [](double v) { return v == -5 || v == 12 ? std::string() : whole(v); });
  for (auto [v, angle] : {std::pair{-5.0, 272.0}, std::pair{12.0, 238.0}}) {
    const double a = angle * kPi / 180.0;
    text(cr, whole(v), f::kGPivot + 19 * std::sin(a), f::kGPivot - 19 * std::cos(a), 8);
  }
  text(cr, "G", f::kGPivot, f::kGPivot + 12, 7, 0xC0C0C0);
  // The reset button in the corner.
  rgb(cr, 0x3C4044);
  cairo_rectangle(cr, f::kGResetX, f::kGResetY, f::kGResetWidth, f::kGResetHeight);
  cairo_fill(cr);
  rgb(cr, 0x8A8E92);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, f::kGResetX + 0.5, f::kGResetY + 0.5, f::kGResetWidth - 1,
                  f::kGResetHeight - 1);
  cairo_stroke(cr);
  text(cr, "R", f::kGResetX + f::kGResetWidth / 2.0, f::kGResetY + f::kGResetHeight / 2.0, 6);
}

// ---- Altimeter --------------------------------------------------------------------------
// One turn per 1000 feet: the numerals 0 to 9 are the hundreds.
constexpr cockpit::ScalePoint kAltitudeTurn[] = {{0, 0}, {500, 180}, {1000, 360}};

void drum_frame(cairo_t* cr, int x, int y, int w, int h) {
  rgb(cr, 0x050505);
  cairo_rectangle(cr, x - 1, y - 1, w + 2, h + 2);
  cairo_fill(cr);
}

void altimeter_face(cairo_t* cr, int w, int h, const f::AltimeterDrums& d, double cx, double cy,
                    const f::Box& down, const f::Box& up, double k) {
  round_face(cr, w, h, cx, cy, std::min(w, h) / 2.0 - 1);
  minor_ticks(cr, cx, cy, kAltitudeTurn, 20, 32 * k, 35 * k);
  // The thousands drums stand across the numerals 7 and 8 on the small face:
  // a numeral whose rows would run into the drums' frame moves up or down
  // clear of it, beside its tick, so that it is neither hidden nor cut.
  const double top = d.thousands[0].y - 1.5, bottom = d.thousands[0].y + d.thousands_cell + 1.5;
  const double left = d.thousands[1].x - 1, right = d.thousands[0].x + d.thousands_width + 1;
  const double half = 8 * k * 0.38;  // half the height of a digit
  for (int hundreds = 0; hundreds < 10; ++hundreds) {
    const double a = hundreds * 36.0;
    tick(cr, cx, cy, a, 29 * k, 36 * k, 1.6 * k, 0xF0F0F0);
    const double r = 25 * k;
    const double x = cx + r * std::sin(a * kPi / 180);
    double y = cy - r * std::cos(a * kPi / 180);
    if (x + half > left && x - half < right && y + half > top && y - half < bottom)
      y = y < (top + bottom) / 2 ? top - half : bottom + half;
    text(cr, std::to_string(hundreds), x, y, 8 * k);
  }
  for (const f::Place& p : d.baro) drum_frame(cr, p.x, p.y, d.baro_width, d.baro_cell);
  drum_frame(cr, d.hundreds.x, d.hundreds.y, d.hundreds_width, d.hundreds_cell);
  for (const f::Place& p : d.thousands)
    drum_frame(cr, p.x, p.y, d.thousands_width, d.thousands_cell);
  text(cr, "IN HG", d.baro[1].x, d.baro[0].y + d.baro_cell + 4 * k, 4 * k, 0xC0C0C0, false);
  // Under the hundreds drum: below the thousands it would run into the 7.
  text(cr, "FT", d.hundreds.x + d.hundreds_width / 2.0, d.hundreds.y + d.hundreds_cell + 4 * k,
       4.5 * k, 0xC0C0C0, false);
  // The setting knob over the corner of the face, its left half turning the
  // setting down and its right half up.
  const double knob_w = up.x + up.width - down.x;
  cairo_save(cr);
  cairo_translate(cr, down.x, down.y);
  knob(cr, knob_w, down.height);
  rgb(cr, 0x8A8E92);
  cairo_set_line_width(cr, 1);
  cairo_new_path(cr);
  cairo_arc(cr, knob_w / 2.0, down.height / 2.0, std::min<double>(knob_w, down.height) / 2.0 - 1, 0,
            2 * kPi);
  cairo_stroke(cr);
  cairo_restore(cr);
  text(cr, "-", down.x + down.width / 2.0, down.y + down.height / 2.0, 6 * k, 0xFFB020);
  text(cr, "+", up.x + up.width / 2.0, up.y + up.height / 2.0, 6 * k, 0xFFB020);
}

// ---- Airspeed ---------------------------------------------------------------------------
// Numerals in tens of knots just inside the ticks: the Mach drums take the
// upper middle of the face. Every point has its tick, but where the points
// crowd (80 to 100 at the top, 600 to 1000 on the upper left, eight to ten
// degrees apart) a numeral at each would print over its neighbours, so there
// every other one carries its numeral; 0 gives its place to 1000, five
// degrees before it (the needle's rest at the top needs none).
bool airspeed_numeral(double knots) {
  for (double crowded : {0.0, 90.0, 650.0, 750.0, 850.0})
    if (knots == crowded) return false;
  return true;
}

void airspeed_face(cairo_t* cr, int w, int h) {
  round_face(cr, w, h, kDialCentre, kDialCentre, kDialRadius);
  minor_ticks(cr, kDialCentre, kDialCentre, f::kAirspeedScale, 10, 33, 35);
  scale_marks(cr, kDialCentre, kDialCentre, f::kAirspeedScale, 31, 36, 28, 5,
              [](double v) { return airspeed_numeral(v) ? whole(v / 10) : std::string(); });
  for (int i = 0; i < 3; ++i)
    drum_frame(cr, f::kMachDrumX[i], f::kMachDrumY, f::kMachDrumWidth, f::kMachDrumCell);
  rgb(cr, 0xF0F0F0);
  cairo_rectangle(cr, f::kMachDrumX[2] + f::kMachDrumWidth + 1.5, f::kMachDrumY + 8, 1.5, 1.5);
  cairo_fill(cr);
  text(cr, "MACH", 38, 30, 4.5, 0xC0C0C0, false);
  text(cr, "KNOTS", 38, 52, 4.5, 0xC0C0C0, false);
  text(cr, "x10", 38, 58, 4, 0xA0A0A0, false);
}

// ---- Radalt -----------------------------------------------------------------------------
void radalt_face(cairo_t* cr, int w, int h) {
  round_face(cr, w, h, kDialCentre, f::kRadaltPivotY, kDialRadius - 0.5);
  minor_ticks(cr, kDialCentre, f::kRadaltPivotY, f::kRadaltScale, 50, 33, 35);
  // The last point, 99999 feet a degree past 5000, shares the 5000 tick.
  scale_marks(cr, kDialCentre, f::kRadaltPivotY, f::kRadaltScale, 30, 36, 24, 6.5, [](double v) {
    if (v > 5000) return std::string();
    return v < 1000 ? whole(v) : whole(v / 1000) + "K";
  });
  text(cr, "RAD ALT", 38, 50, 5, 0xC0C0C0, false);
  text(cr, "FT", 38, 56, 5, 0xC0C0C0, false);
}

// ---- Stall ------------------------------------------------------------------------------
void stall_face(cairo_t* cr, int w, int h) { panel(cr, w, h); }

// ---- Ai ---------------------------------------------------------------------------------
// Bank in degrees either way; the inverted mark at the top has no room for
// its numeral above the ball and keeps its tick alone.
std::string bank_label(double v) {
  return v == 180 ? std::string() : whole(v <= 180 ? v : 360 - v);
}

void ai_face(cairo_t* cr, int w, int h, const f::AiLayout& a) {
  panel(cr, w, h);
  const double k = a.width / 115.0;
  dial_face(cr, a.cx, a.cy, a.window_radius + 9 * k);
  scale_marks(cr, a.cx, a.cy, f::kBankScale, a.window_radius + 1 * k, a.window_radius + 5 * k,
              a.pointer_length + 5 * k, 4.5 * k, bank_label);
  // The slip tube the slider ball rides in.
  rgb(cr, 0x0C0C0C);
  cairo_rectangle(cr, a.slider_x - 30 * k, a.slider_y - 1, a.slider_size + 60 * k,
                  a.slider_size + 2);
  cairo_fill(cr);
  rgb(cr, 0xF0F0F0);
  cairo_set_line_width(cr, 1);
  for (double x : {a.slider_x - 1.0, a.slider_x + a.slider_size + 1.0}) {
    cairo_move_to(cr, x, a.slider_y - 1);
    cairo_line_to(cr, x, a.slider_y + a.slider_size + 1);
    cairo_stroke(cr);
  }
}

// The ball: sky over ground, pitch lines every 10 degrees at 1.5 pixels a
// degree, their numerals on both sides.
void ball(cairo_t* cr, int w, int h) {
  const double c = h / 2.0;
  rgb(cr, 0x2878C8);
  cairo_rectangle(cr, 0, 0, w, c);
  cairo_fill(cr);
  rgb(cr, 0x7A4A22);
  cairo_rectangle(cr, 0, c, w, h - c);
  cairo_fill(cr);
  rgb(cr, 0xF0F0F0);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 0, c);
  cairo_line_to(cr, w, c);
  cairo_stroke(cr);
  for (int p = -80; p <= 80; p += 5) {
    if (p == 0) continue;
    const double y = c - p * f::kBallPixelsPerDegree;
    const double half = p % 10 == 0 ? 14 : 6;
    cairo_set_line_width(cr, 1);
    rgb(cr, 0xF0F0F0);
    cairo_move_to(cr, w / 2.0 - half, y);
    cairo_line_to(cr, w / 2.0 + half, y);
    cairo_stroke(cr);
    if (p % 10 == 0) {
      text(cr, std::to_string(std::abs(p)), w / 2.0 - half - 7, y, 7);
      text(cr, std::to_string(std::abs(p)), w / 2.0 + half + 7, y, 7);
    }
  }
}

void ball_window(cairo_t* cr, const f::AiLayout& a) {
  rgb(cr, 0xFFFFFF);
  cairo_new_path(cr);
  cairo_arc(cr, a.cx, a.cy, a.window_radius, 0, 2 * kPi);
  cairo_fill(cr);
}

// The aircraft symbol: its wing bars are centred on the ball's pivot row,
// where the horizon stands at zero pitch, so level flight reads level; the
// centre mark points down from them.
void symbol(cairo_t* cr, int w, int h, const f::AiLayout& a) {
  (void)h;
  const double k = a.width / 115.0;
  const double line = a.cy - a.symbol_y;
  rgb(cr, 0xFFA020);
  const double gap = w * 0.12;
  cairo_rectangle(cr, 0, line - k, w / 2.0 - gap, 2 * k);
  cairo_rectangle(cr, w / 2.0 + gap, line - k, w / 2.0 - gap, 2 * k);
  cairo_fill(cr);
  cairo_move_to(cr, w / 2.0 - 3 * k, line - k);
  cairo_line_to(cr, w / 2.0 + 3 * k, line - k);
  cairo_line_to(cr, w / 2.0, line + 3 * k);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The bank pointer: a triangle at the end of a bare arm, its tip on the scale.
void bank_pointer(cairo_t* cr, int w, int h) {
  const double y = f::kBankPointerPivotY + 0.5;
  rgb(cr, 0xFFA020);
  cairo_move_to(cr, w, y);
  cairo_line_to(cr, w - h, y - h / 2.0);
  cairo_line_to(cr, w - h, y + h / 2.0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void slip_ball(cairo_t* cr, int w, int h) {
  rgb(cr, 0xF0F0F0);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 0.5, 0, 2 * kPi);
  cairo_fill(cr);
}

void bar(cairo_t* cr, int w, int h) {
  rgb(cr, 0xFF40FF);
  if (w < h)
    cairo_rectangle(cr, 0, 0, w, h);
  else
    cairo_rectangle(cr, 0, h / 2.0 - 1, w, 2);
  cairo_fill(cr);
}

// ---- Trims ------------------------------------------------------------------------------
// Three small scales on one plate: trim in degrees about its pivot, the two
// flap needles in thousands of the flap token. 12500 and 18000 share one
// point on the first flap scale, which carries the lower numeral. That scale
// turns about a pivot 22 pixels from the plate's left edge and ends at it:
// its numerals sit just inside the edge, and the wide 12.5, eleven degrees
// from the 4, goes below its tick rather than over that numeral.
void trims_face(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  const f::Place t = f::kTrimPivot, a = f::kFlapPivotA, b = f::kFlapPivotB;
  minor_ticks(cr, t.x, t.y, f::kTrimScale, 0.02, 19, 21);
  scale_marks(cr, t.x, t.y, f::kTrimScale, 18, 22, 27, 5,
              [](double v) { return whole(v * 180 / kPi); });
  text(cr, "TRIM", t.x - 12, t.y + 12, 5, 0xC0C0C0, false);
  scale_marks(cr, a.x, a.y, f::kFlapScaleA, 14, 18, 20, 4.5,
              [](double v) { return v >= 12500 ? std::string() : whole(v / 1000); });
  const double low = cockpit::angle_of(f::kFlapScaleA, 12500) * kPi / 180.0;
  text(cr, "12.5", a.x + 18 * std::sin(low) + 1, a.y - 18 * std::cos(low) + 5, 4.5);
  scale_marks(cr, b.x, b.y, f::kFlapScaleB, 14, 18, 23, 4.5,
              [](double v) { return v == 13500 ? std::string("13.5") : whole(v / 1000); });
  text(cr, "FLAP", 32, 3.5, 5, 0xC0C0C0, false);
}

std::vector<artgen::Bitmap> common_bitmaps() {
  const f::NeedleArt& n = f::kDialNeedle;
  const f::NeedleArt& g = f::kGNeedle;
  return {
      {f::kAoaBitmap, f::kAoaWidth, f::kAoaHeight, 8, aoa_face},
      {f::kAoaStripBitmap, f::kAoaStripWidth, f::kAoaStripHeight, 8, aoa_strip},
      {f::kAoaStripBitmap + 1, f::kAoaStripWidth, f::kAoaWindowHeight, 8, drum_mask},
      {f::kDialNeedleBitmap, n.width, n.height, 8,
       [n](cairo_t* cr, int w, int h) { needle(cr, w, h, n.pivot_x, n.pivot_y); }},
      {f::kCompassBitmap, f::kCompassWidth, f::kCompassHeight, 8, compass_face},
      {f::kCompassCardBitmap, f::kCompassCardWidth, f::kCompassCardHeight, 8, compass_card},
      {f::kCompassCardBitmap + 1, f::kCompassWindowWidth, f::kCompassWindowHeight, 8, drum_mask},
      {f::kVsiBitmap, f::kDialSize, f::kDialSize, 8, vsi_face},
      {f::kGBitmap, f::kGSize, f::kGSize, 8, g_face},
      {f::kGMaxNeedleBitmap, g.width, g.height, 8,
       [g](cairo_t* cr, int w, int h) { needle(cr, w, h, g.pivot_x, g.pivot_y, 0xFFB030); }},
      {f::kGMinNeedleBitmap, g.width, g.height, 8,
       [g](cairo_t* cr, int w, int h) { needle(cr, w, h, g.pivot_x, g.pivot_y, 0x50C8FF); }},
      {f::kGNeedleBitmap, g.width, g.height, 8,
       [g](cairo_t* cr, int w, int h) { needle(cr, w, h, g.pivot_x, g.pivot_y); }},
      {f::kAirspeedBitmap, f::kDialSize, f::kDialSize, 8, airspeed_face},
      {f::kMachDrumBitmap, f::kMachDrumWidth, 10 * f::kMachDrumCell, 8,
       [](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, 0, 1, 10, f::kMachDrumCell); }},
      {f::kMachDrumBitmap + 1, f::kMachDrumWidth, f::kMachDrumCell, 8, drum_mask},
      {f::kRadaltBitmap, f::kDialSize, f::kRadaltHeight, 8, radalt_face},
      {f::kLateralBarBitmap, f::kLateralBarWidth, f::kLateralBarHeight, 8, bar},
      {f::kLateralBarBitmap + 1, f::kBarsWindow, f::kLateralBarHeight, 8, drum_mask},
      {f::kVerticalBarBitmap, f::kVerticalBarWidth, f::kVerticalBarHeight, 8, bar},
      {f::kVerticalBarBitmap + 1, f::kBarsWindow, f::kBarsWindow, 8, drum_mask},
      {f::kBallBitmap, f::kBallSize, f::kBallSize, 8, ball},
  };
}

// What differs between the modules: the altimeter's face and drums, the
// stall lamp's size and the attitude indicator's scale.
void add_module_bitmaps(std::vector<artgen::Bitmap>& b, const f::AltimeterDrums& d, int alt_w,
                        int alt_h, double cx, double cy, const f::Box& down, const f::Box& up,
                        const f::StallLayout& s, const f::AiLayout& a) {
  const double k = alt_w / 76.0;
  b.push_back(
      {f::kAltimeterBitmap, alt_w, alt_h, 8, [d, cx, cy, down, up, k](cairo_t* cr, int w, int h) {
         altimeter_face(cr, w, h, d, cx, cy, down, up, k);
       }});
  b.push_back({f::kBaroDrumBitmap, d.baro_width, 10 * d.baro_cell, 8,
               [d](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, 0, 1, 10, d.baro_cell); }});
  b.push_back({f::kBaroDrumBitmap + 1, d.baro_width, d.baro_cell, 8, drum_mask});
  b.push_back(
      {f::kHundredsDrumBitmap, d.hundreds_width, 12 * d.hundreds_cell, 8,
       [d](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, -1, 1, 12, d.hundreds_cell); }});
  b.push_back({f::kHundredsDrumBitmap + 1, d.hundreds_width, d.hundreds_cell, 8, drum_mask});
  b.push_back(
      {f::kThousandsDrumBitmap, d.thousands_width, 10 * d.thousands_cell, 8,
       [d](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, 0, 1, 10, d.thousands_cell); }});
  b.push_back({f::kThousandsDrumBitmap + 1, d.thousands_width, d.thousands_cell, 8, drum_mask});
  b.push_back({f::kStallBitmap, s.width, s.height, 8, stall_face});
  for (int lit = 0; lit < 2; ++lit)
    b.push_back(
        {f::kStallLampBitmap + lit, s.width - 2 * s.inset, s.height - 2 * s.inset, 8,
         [lit](cairo_t* cr, int w, int h) { lamp(cr, w, h, lit, "STALL", 0xFF3020, w * 0.2); }});
  b.push_back({f::kAiBitmap, a.width, a.height, 8,
               [a](cairo_t* cr, int w, int h) { ai_face(cr, w, h, a); }});
  b.push_back({f::kBallBitmap + 1, a.width, a.height, 8,
               [a](cairo_t* cr, int, int) { ball_window(cr, a); }});
  b.push_back({f::kSymbolBitmap, a.symbol_width, a.symbol_height, 8,
               [a](cairo_t* cr, int w, int h) { symbol(cr, w, h, a); }});
  b.push_back({f::kBankPointerBitmap, a.pointer_length, f::kBankPointerHeight, 8, bank_pointer});
  for (int lit = 0; lit < 2; ++lit) {
    b.push_back({f::kAiFlagBitmap + lit, a.flag_width, a.flag_height, 8,
                 [lit](cairo_t* cr, int w, int h) { lamp(cr, w, h, lit, "FLAG", 0xFFB020); }});
    b.push_back({f::kBarsFlagBitmap + lit, a.flag_width, a.flag_height, 8,
                 [lit](cairo_t* cr, int w, int h) { lamp(cr, w, h, lit, "ILS", 0x40E040); }});
  }
  b.push_back({f::kSlipBallBitmap, a.slider_size, a.slider_size, 8, slip_ball});
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b = common_bitmaps();
  add_module_bitmaps(b, f::kMainAltimeterDrums, f::kMainAltimeterSize, f::kMainAltimeterSize,
                     f::kMainAltimeterPivot, f::kMainAltimeterPivot, f::kMainKnobDown,
                     f::kMainKnobUp, f::kMainStall, f::kMainAi);
  return b;
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b = common_bitmaps();
  add_module_bitmaps(b, f::kAuxAltimeterDrums, f::kAuxAltimeterWidth, f::kAuxAltimeterHeight,
                     f::kAuxAltimeterPivotX, f::kAuxAltimeterPivotY, f::kAuxKnobDown, f::kAuxKnobUp,
                     f::kAuxStall, f::kAuxAi);
  const f::NeedleArt& l = f::kLongNeedle;
  b.push_back({f::kLongNeedleBitmap, l.width, l.height, 8,
               [l](cairo_t* cr, int w, int h) { needle(cr, w, h, l.pivot_x, l.pivot_y); }});
  b.push_back({f::kTrimsBitmap, f::kTrimsWidth, f::kTrimsHeight, 8, trims_face});
  for (auto [id, art] : {std::pair{f::kTrimNeedleBitmap, f::kTrimNeedle},
                         std::pair{f::kFlapNeedleABitmap, f::kFlapNeedleA},
                         std::pair{f::kFlapNeedleBBitmap, f::kFlapNeedleB}})
    b.push_back({id, art.width, art.height, 8,
                 [art](cairo_t* cr, int w, int h) { needle(cr, w, h, art.pivot_x, art.pivot_y); }});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
