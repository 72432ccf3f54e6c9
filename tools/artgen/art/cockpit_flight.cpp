// cockpit flight instruments: the AOA strip and its scale in degrees.
#include <cmath>

#include "artgen.h"
#include "cockpit/flight/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace f = cockpit::flight;

constexpr double kPi = 3.14159265358979323846;

// ---- AOA
// ------------------------------------------------------------------------- The
// bar's top stands at the window row 85 - 85 x value / limit.
double aoa_row(double degrees) {
  const double v = degrees * kPi / 180.0;
  return f::kAoaY + f::kAoaWindowHeight -
         f::kAoaWindowHeight * v / f::kAoaLimit;
}

void aoa_face(cairo_t *cr, int w, int h) {
  panel(cr, w, h);
  rgb(cr, 0x0C0C0C);
  cairo_rectangle(cr, f::kAoaX - 1, f::kAoaY - 1, f::kAoaStripWidth + 2,
                  f::kAoaWindowHeight + 2);
  cairo_fill(cr);
  for (int d = 0; d <= 30; d += 5) {
    const double y = aoa_row(d);
    rgb(cr, 0xF0F0F0);
    cairo_set_line_width(cr, d % 10 == 0 ? 1.4 : 0.8);
    cairo_move_to(cr, d % 10 == 0 ? 11 : 13, y);
    cairo_line_to(cr, f::kAoaX - 1, y);
    cairo_stroke(cr);
    if (d % 10 == 0)
      text(cr, std::to_string(d), 6, y, 6);
  }
  text(cr, "AOA", w / 2.0, h - 3.5, 5, 0xE0E0E0);
}

void aoa_strip(cairo_t *cr, int w, int h) {
  rgb(cr, 0x101010);
  cairo_paint(cr);
  rgb(cr, 0xFFB020);
  cairo_rectangle(cr, 0, h - f::kAoaWindowHeight, w, f::kAoaWindowHeight);
  cairo_fill(cr);
}

std::vector<artgen::Bitmap> common_bitmaps() {
  return {
      {f::kAoaBitmap, f::kAoaWidth, f::kAoaHeight, 8, aoa_face},
      {f::kAoaStripBitmap, f::kAoaStripWidth, f::kAoaStripHeight, 8, aoa_strip},
      {f::kAoaStripBitmap + 1, f::kAoaStripWidth, f::kAoaWindowHeight, 8,
       drum_mask},
  };
}

std::vector<artgen::Bitmap> main_bitmaps() { return common_bitmaps(); }
std::vector<artgen::Bitmap> aux_bitmaps() { return common_bitmaps(); }

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

} // namespace
