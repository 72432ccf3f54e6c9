// cockpit navigation and radios: the Comnav radio head, the DME, the Hsi
// with its card, arrow, pointers, flags, deviation bar and course drums,
// gpssel, the audio selectors and the marker lamps. The Hsi's turning parts
// are drawn pointing right (+x), as the host turns needle bitmaps: the card
// with north along +x.
#include <cmath>

#include "artgen.h"
#include "cockpit/nav/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace n = cockpit::nav;
using artgen::Bitmap;

constexpr double kPi = 3.14159265358979323846;
constexpr int kWhite = 0xF0F0F0;
constexpr int kMagenta = 0xF040F0;
constexpr int kCyan = 0x40E0F0;
constexpr int kYellow = 0xF0D040;
constexpr int kGreen = 0x30E030;
constexpr int kAmber = 0xF0A020;
constexpr int kRed = 0xE03020;

void rect(cairo_t* cr, double x, double y, double w, double h, int colour) {
  rgb(cr, colour);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void disc(cairo_t* cr, double x, double y, double r, int colour) {
  rgb(cr, colour);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
}

// Text centred at (x,y) in the present (possibly turned) coordinates.
void label(cairo_t* cr, const std::string& s, double x, double y, double size, int colour) {
  text(cr, s, x, y, size, colour);
}

// Small triangles that mark a knob half: up or down.
void arrowhead(cairo_t* cr, double x, double y, double size, bool up, int colour) {
  rgb(cr, colour);
  cairo_move_to(cr, x - size, up ? y + size / 2 : y - size / 2);
  cairo_line_to(cr, x + size, up ? y + size / 2 : y - size / 2);
  cairo_line_to(cr, x, up ? y - size / 2 : y + size / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// ---- Comnav --------------------------------------------------------------------
struct ComnavArt {
  int w, h;
  const n::Place* readouts;
  const n::Place* tuning;
};
const char* const kRadioNames[6] = {"COM 1", "COM 2", "XPDR", "NAV 1", "NAV 2", "ADF"};
// Readout order (COM 1, COM 2, XPDR, NAV 1, NAV 2, ADF) to tuning group order
// (COM 1, COM 2, NAV 1, NAV 2, ADF, XPDR).
constexpr int kTuningOf[6] = {0, 1, 5, 2, 3, 4};

void comnav_back(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  rgb(cr, 0x1C1E20);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
  cairo_stroke(cr);
}

// The face: names over each window, the windows (lit with the avionics) and
// arrows where the tuning areas step the digits down and up.
void comnav_face(cairo_t* cr, const ComnavArt& a, bool on) {
  const double s = a.w / 128.0;
  for (int i = 0; i < 6; ++i) {
    const n::Place r = a.readouts[i];
    label(cr, kRadioNames[i], r.x + n::kFrequencyWidth / 2.0, r.y - 5 * s, 6 * s, 0xD0D0D0);
    rect(cr, r.x, r.y, n::kFrequencyWidth, n::kFrequencyHeight, on ? 0x0E2A10 : 0x080808);
    const n::Place t = a.tuning[kTuningOf[i]];
    const double y = r.y + n::kFrequencyHeight + 2.5;
    if (i == 2 || i == 5) {
      // Digit knobs: up above the middle of each digit row, down below.
      const double cells[4][2] = {{0, 7}, {7, 6}, {13, 6}, {19, 7}};
      const double adf[4][2] = {{0, 8}, {8, 6}, {14, 8}, {23, 10}};
      for (int k = 0; k < 4; ++k) {
        const double* c = i == 5 ? adf[k] : cells[k];
        arrowhead(cr, t.x + c[0] + c[1] / 2, y, 2, false, kAmber);
      }
    } else {
      const double halves[4] = {5, 15.5, 26.5, 34.5};
      for (int k = 0; k < 4; ++k) arrowhead(cr, t.x + halves[k], y, 2, k % 2 == 1, kAmber);
    }
  }
}

std::vector<Bitmap> comnav(const ComnavArt& a) {
  return {
      {n::kComnavBitmap, a.w, a.h, 8, comnav_back},
      {n::kComnavFaceBitmap, a.w, a.h, 8, [a](cairo_t* cr, int, int) { comnav_face(cr, a, false); }},
      {n::kComnavFaceBitmap + 1, a.w, a.h, 8,
       [a](cairo_t* cr, int, int) { comnav_face(cr, a, true); }},
  };
}

// ---- DME -------------------------------------------------------------------------
void source_button(cairo_t* cr, int w, int h, bool second) {
  button(cr, w, h, "");
  label(cr, "DME", w / 2.0, 5, 4.5, 0xC0C0C0);
  label(cr, second ? "2" : "1", w / 2.0, 11.5, 8, second ? kAmber : kGreen);
}

std::vector<Bitmap> dme(bool main) {
  std::vector<Bitmap> b = {
      {n::kDmeBitmap, n::kDmeWidth, n::kDmeHeight, 8,
       [main](cairo_t* cr, int w, int h) {
         panel(cr, w, h);
         if (main) rect(cr, 4, 5, n::kDmePowerWidth, n::kDmePowerHeight, 0x080808);
         rect(cr, 45, 30, 19, 19, 0x1C1E20);
         if (!main) {
           // No icon stands over the switch here (the Hsi shows which DME
           // is selected): the background carries the button itself.
           cairo_save(cr);
           cairo_rectangle(cr, 46, 31, n::kSourceSize, n::kSourceSize);
           cairo_clip(cr);
           cairo_translate(cr, 46, 31);
           button(cr, n::kSourceSize, n::kSourceSize, "1/2", 6);
           cairo_restore(cr);
         }
         label(cr, "DME", 26, 39.5, 8, kWhite);
         label(cr, "SRC", 84, 39.5, 7, 0xB0B0B0);
       }},
  };
  for (int i = 0; i < 2; ++i)
    b.push_back({n::kDmeSourceBitmap + i, n::kSourceSize, n::kSourceSize, 8,
                 [i](cairo_t* cr, int w, int h) { source_button(cr, w, h, i == 1); }});
  if (main)
    for (int on = 0; on < 2; ++on)
      b.push_back({n::kDmePowerBitmap + on, n::kDmePowerWidth, n::kDmePowerHeight, 8,
                   [on](cairo_t* cr, int w, int h) {
                     rect(cr, 0, 0, w, h, on ? 0x0E2A10 : 0x080808);
                     rgb(cr, 0x2A2C2E);
                     cairo_set_line_width(cr, 1);
                     cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
                     cairo_stroke(cr);
                   }});
  return b;
}

// ---- Hsi ---------------------------------------------------------------------------
// Turns the drawing so that "up" in what follows comes out along +x.
void north_to_right(cairo_t* cr, double cx, double cy) {
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, kPi / 2);
}

// The compass card, north along +x, numerals every 30 degrees facing out.
void card(cairo_t* cr, int size) {
  const double r = size / 2.0;
  north_to_right(cr, r, r);
  disc(cr, 0, 0, r - 0.5, 0x141618);
  for (int deg = 0; deg < 360; deg += 5) {
    const double a = deg * kPi / 180;
    const double inner = r - (deg % 10 == 0 ? r * 0.16 : r * 0.09);
    rgb(cr, kWhite);
    cairo_set_line_width(cr, deg % 10 == 0 ? r / 30.0 + 0.5 : r / 45.0 + 0.3);
    cairo_move_to(cr, inner * std::sin(a), -inner * std::cos(a));
    cairo_line_to(cr, (r - 1) * std::sin(a), -(r - 1) * std::cos(a));
    cairo_stroke(cr);
  }
  for (int deg = 0; deg < 360; deg += 30) {
    const double a = deg * kPi / 180;
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    cairo_save(cr);
    cairo_rotate(cr, a);
    label(cr, names[deg / 30], 0, -r * 0.68, r * 0.2, deg % 90 == 0 ? kWhite : 0xD8D8D8);
    cairo_restore(cr);
  }
}

// The course arrow along +x: head beyond the bar, tail behind it, and the
// deviation dots across it, a dot every eight pixels of bar travel (a full
// deflection moves the bar about two dots).
void course_arrow(cairo_t* cr, int size, const n::HsiLayout& l) {
  const double r = size / 2.0;
  const double half_bar = l.bar_length / 2.0;
  const double dot = l.bar_length / 3.0;
  north_to_right(cr, r, r);
  rgb(cr, kMagenta);
  cairo_set_line_width(cr, size / 24.0);
  cairo_move_to(cr, 0, -half_bar - 1);
  cairo_line_to(cr, 0, -r * 0.78);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -r + 0.5);
  cairo_line_to(cr, -r * 0.16, -r * 0.72);
  cairo_line_to(cr, r * 0.16, -r * 0.72);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 0, half_bar + 1);
  cairo_line_to(cr, 0, r - 0.5);
  cairo_stroke(cr);
  for (int k = -2; k <= 2; ++k) {
    if (k == 0) continue;
    rgb(cr, kWhite);
    cairo_new_path(cr);
    cairo_arc(cr, k * dot, 0, size / 40.0 + 0.6, 0, 2 * kPi);
    cairo_stroke(cr);
  }
}

// The deviation bar at the texture's centre, along the course (up in the
// texture, which the host turns with the course).
void deviation_bar(cairo_t* cr, int size, const n::HsiLayout& l) {
  rect(cr, size / 2.0 - l.bar_length / 16.0, size / 2.0 - l.bar_length / 2.0, l.bar_length / 8.0,
       l.bar_length, kMagenta);
}

void deviation_mask(cairo_t* cr, const n::HsiLayout& l) {
  disc(cr, l.cx - l.sprite.x, l.cy - l.sprite.y, l.deviation_window, 0xFFFFFF);
}

// A pointer along row 40 from its pivot at x = 6: `double_bar` for the
// second pointer, a single bar with an arrowhead for the bearing pointer.
void pointer(cairo_t* cr, int w, int colour, bool double_bar) {
  const double y = n::kPointerPivotY + 0.5;
  rgb(cr, colour);
  cairo_set_line_width(cr, 1.2);
  for (double off : double_bar ? std::vector<double>{-1.5, 1.5} : std::vector<double>{0}) {
    cairo_move_to(cr, 0, y + off);
    cairo_line_to(cr, w - 6, y + off);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, w, y);
  cairo_line_to(cr, w - 7, y - 3);
  cairo_line_to(cr, w - 7, y + 3);
  cairo_close_path(cr);
  cairo_fill(cr);
  disc(cr, n::kPointerPivotX + 0.5, y, 1.5, colour);
}

// The course knob's pointer: a knob with its index along +x.
void knob_pointer(cairo_t* cr, int size) {
  const double r = size / 2.0;
  disc(cr, r, r, r - 0.5, 0x2A2C2E);
  rgb(cr, kWhite);
  cairo_set_line_width(cr, size / 8.0);
  cairo_move_to(cr, r, r);
  cairo_line_to(cr, size - 1, r);
  cairo_stroke(cr);
}

void hsi_back(cairo_t* cr, int w, int h, const n::HsiLayout& l, bool main) {
  const double s = l.card / 78.0;
  panel(cr, w, h);
  disc(cr, l.cx, l.cy, l.card / 2.0 + 2 * s, 0x0C0C0C);
  // The lubber line over the top of the card.
  rgb(cr, kWhite);
  cairo_move_to(cr, l.cx, l.cy - l.card / 2.0 + 3 * s);
  cairo_line_to(cr, l.cx - 3 * s, l.cy - l.card / 2.0 - 2 * s);
  cairo_line_to(cr, l.cx + 3 * s, l.cy - l.card / 2.0 - 2 * s);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The glideslope scale: a dot every 9 units of deviation x scale, either side.
  const double gs_x = l.glideslope.x + l.slider_width / 2.0;
  const double gs_y = l.glideslope.y + l.slider_height / 2.0;
  rect(cr, gs_x - 3 * s, gs_y - 0.5, 6 * s, 1.2, kWhite);
  for (int k = -2; k <= 2; ++k)
    if (k != 0) disc(cr, gs_x, gs_y + k * 63.5 * l.glideslope_scale, 1.2 * s, kWhite);
  // The course drums' window and legend.
  const n::Place hundreds = l.drums[2];
  rect(cr, hundreds.x - 1, hundreds.y - 1, 3 * l.drum_width + 2, l.drum_cell + 2, 0x080808);
  label(cr, "CRS", hundreds.x - 10 * s, hundreds.y + l.drum_cell / 2.0, 6 * s, 0xC0C0C0);
  if (main) {
    // The course knob's halves and the source button.
    label(cr, "CRS", 15, 86, 5, 0xC0C0C0);
    arrowhead(cr, 5, 97, 2, false, kAmber);
    arrowhead(cr, 25, 97, 2, true, kAmber);
  } else {
    disc(cr, 35, 160, 16, 0x1C1E20);
    label(cr, "CRS", 35, 181, 7, 0xC0C0C0);
    arrowhead(cr, 18, 160, 4, false, kAmber);
    arrowhead(cr, 52, 160, 4, true, kAmber);
    // The readout's window stops short of the lubber line.
    rect(cr, n::kAuxHsiDmeText.x, n::kAuxHsiDmeText.y, 100, 18, 0x080808);
  }
}

void hsi_icon_pair(std::vector<Bitmap>& b, int id, int w, int h, const char* off, const char* on,
                   int lit_colour) {
  b.push_back({id, w, h, 8, [off](cairo_t* cr, int w2, int h2) {
                 lamp(cr, w2, h2, false, off, 0x606060);
               }});
  b.push_back({id + 1, w, h, 8, [on, lit_colour](cairo_t* cr, int w2, int h2) {
                 lamp(cr, w2, h2, true, on, lit_colour);
               }});
}

std::vector<Bitmap> hsi(const n::HsiLayout& l, bool main) {
  std::vector<Bitmap> b = {
      {n::kHsiBitmap, l.width, l.height, 8,
       [&l, main](cairo_t* cr, int w, int h) { hsi_back(cr, w, h, l, main); }},
      {n::kCardBitmap, l.card, l.card, 8, [&l](cairo_t* cr, int, int) { card(cr, l.card); }},
      {n::kArrowBitmap, l.arrow, l.arrow, 8,
       [&l](cairo_t* cr, int, int) { course_arrow(cr, l.arrow, l); }},
      {n::kKnobBitmap, l.knob_size, l.knob_size, 8,
       [&l](cairo_t* cr, int, int) { knob_pointer(cr, l.knob_size); }},
      {n::kGlideslopeBitmap, l.slider_width, l.slider_height, 8,
       [](cairo_t* cr, int w, int h) {
         rgb(cr, kMagenta);
         cairo_move_to(cr, 0, h / 2.0);
         cairo_line_to(cr, w / 2.0, 0);
         cairo_line_to(cr, w, h / 2.0);
         cairo_line_to(cr, w / 2.0, h);
         cairo_close_path(cr);
         cairo_fill(cr);
       }},
      {n::kPointerBitmap, l.pointer_width, l.pointer_height, 8,
       [&l](cairo_t* cr, int, int) { pointer(cr, l.pointer_width, kCyan, true); }},
      {n::kBearingBitmap, l.pointer_width, l.pointer_height, 8,
       [&l](cairo_t* cr, int, int) { pointer(cr, l.pointer_width, kYellow, false); }},
      {n::kDeviationBitmap, l.texture, l.texture, 8,
       [&l](cairo_t* cr, int, int) { deviation_bar(cr, l.texture, l); }},
      {n::kDeviationBitmap + 1, l.mask_width, l.mask_height, 8,
       [&l](cairo_t* cr, int, int) { deviation_mask(cr, l); }},
      {n::kDrumBitmap, l.drum_width, l.drum_cell * 10, 8,
       [&l](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, 0, 1, 10, l.drum_cell); }},
      {n::kDrumBitmap + 1, l.drum_width, l.drum_cell, 8, drum_mask},
  };
  for (int i = 0; i < 2; ++i)
    b.push_back({n::kNavSourceBitmap + i, l.nav_source_width, l.nav_source_height, 8,
                 [i](cairo_t* cr, int w, int h) {
                   button(cr, w, h, "");
                   label(cr, i ? "NAV2" : "NAV1", w / 2.0, h / 2.0, std::min(h * 0.7, w / 3.4),
                         i ? kAmber : kGreen);
                 }});
  hsi_icon_pair(b, n::kGpsLampBitmap, l.gps_width, l.gps_height, "GPS", "GPS", kGreen);
  if (main) {
    // The glideslope flag is in view (red) until the glideslope is received.
    b.push_back({n::kGlideslopeFlagBitmap, n::kGsFlagWidth, n::kGsFlagHeight, 8,
                 [](cairo_t* cr, int w, int h) { lamp(cr, w, h, true, "GS", kRed); }});
    b.push_back({n::kGlideslopeFlagBitmap + 1, n::kGsFlagWidth, n::kGsFlagHeight, 8,
                 [](cairo_t* cr, int w, int h) { lamp(cr, w, h, false, "GS", 0x606060); }});
    hsi_icon_pair(b, n::kNavFlagBitmap, n::kGsFlagWidth, n::kGsFlagHeight, "NAV", "NAV", kRed);
    const char* const to_from[3] = {"", "TO", "FR"};
    for (int i = 0; i < 3; ++i)
      b.push_back({n::kToFromBitmap + i, n::kToFromWidth, n::kToFromHeight, 8,
                   [i, to_from](cairo_t* cr, int w, int h) {
                     rect(cr, 0, 0, w, h, 0x141414);
                     if (i) label(cr, to_from[i], w / 2.0, h / 2.0, h * 0.75, kWhite);
                   }});
  }
  return b;
}

// ---- gpssel, selectors, marker ----------------------------------------------------
struct SelectorArt {
  int bitmap;
  const char* legend;
  bool narrow;
};
constexpr SelectorArt kSelectors[6] = {
    {n::kCom1Bitmap, "COM1", false}, {n::kCom2Bitmap, "COM2", true},
    {n::kNav1Bitmap, "NAV1", false}, {n::kNav2Bitmap, "NAV2", false},
    {n::kMkrBitmap, "MKR", true},    {n::kAdfBitmap, "ADF", false}};

std::vector<Bitmap> panels() {
  std::vector<Bitmap> b;
  for (const SelectorArt& s : kSelectors) {
    const int lw = s.narrow ? n::kNarrowLampWidth : n::kSelectorLampWidth;
    const int lh = s.narrow ? n::kNarrowLampHeight : n::kSelectorLampHeight;
    b.push_back({s.bitmap, n::kSelectorWidth, n::kSelectorHeight, 8,
                 [lh](cairo_t* cr, int w, int h) {
                   button(cr, w, h, "");
                   arrowhead(cr, w / 2.0, lh + (h - lh) / 2.0, 2.5, false, 0x909090);
                 }});
    const char* legend = s.legend;
    b.push_back({s.bitmap + 1, lw, lh, 8,
                 [legend](cairo_t* cr, int w, int h) { lamp(cr, w, h, false, legend, kGreen, 6); }});
    b.push_back({s.bitmap + 2, lw, lh, 8,
                 [legend](cairo_t* cr, int w, int h) { lamp(cr, w, h, true, legend, kGreen, 6); }});
  }
  b.push_back({n::kMarkerBitmap, n::kMarkerWidth, n::kMarkerHeight, 8,
               [](cairo_t* cr, int w, int h) { panel(cr, w, h); }});
  const int ids[3] = {n::kOuterMarkerBitmap, n::kMiddleMarkerBitmap, n::kInnerMarkerBitmap};
  const char* const legends[3] = {"O", "M", "I"};
  const int colours[3] = {0x3070F0, kAmber, kWhite};
  for (int i = 0; i < 3; ++i)
    for (int on = 0; on < 2; ++on)
      b.push_back({ids[i] + on, n::kMarkerLamp, n::kMarkerLamp, 8,
                   [i, on, legends, colours](cairo_t* cr, int w, int h) {
                     lamp(cr, w, h, on, legends[i], colours[i], 9);
                   }});
  return b;
}

std::vector<Bitmap> module(bool main) {
  std::vector<Bitmap> b =
      main ? comnav({n::kMainComnavWidth, n::kMainComnavHeight, n::kMainReadouts, n::kMainTuning})
           : comnav({n::kAuxComnavWidth, n::kAuxComnavHeight, n::kAuxReadouts, n::kAuxTuning});
  for (std::vector<Bitmap> part : {dme(main), hsi(main ? n::kMainHsi : n::kAuxHsi, main), panels()})
    b.insert(b.end(), part.begin(), part.end());
  if (main)
    b.push_back({n::kGpsselBitmap, n::kGpsselSize, n::kGpsselSize, 8,
                 [](cairo_t* cr, int w, int h) { button(cr, w, h, "GPS", 7); }});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", module(true)};
const artgen::Registrar aux_part{"cockpit_aux", module(false)};

}  // namespace
