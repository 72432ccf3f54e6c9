// The head-up display overlay: thin symbology over a black field, drawn once
// per colour. The green and red builds carry the same pictures; three of them
// sit at other resource numbers in the red build.
#include <cmath>
#include <cstdio>

#include "artgen.h"

namespace {

// Draws thin line pictures in one ink colour, mostly over a field that the drawing function first
// fills black. overlay() builds the list for one colour, pairing resource numbers and sizes with
// lambdas; those that need the ink hold a copy, so they stay valid after it returns. The two
// registrars at the end call it for green and for red during static initialisation. The drawing
// functions share nothing but the cairo context, and their small helpers expect to start with no
// path pending there.
struct Ink {
  double r, g, b;
};

// Strokes whatever path has been built so far and then clears it, as cairo_stroke does. Colour and
// width are set here, so callers need only build the path.
void stroke(cairo_t* cr, const Ink& ink, double width) {
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A path left unfinished by the caller would be stroked along with this line, in this ink and
// width.
void line(cairo_t* cr, const Ink& ink, double x0, double y0, double x1, double y1, double w = 1.5) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke(cr, ink, w);
}

void label(cairo_t* cr, const Ink& ink, const char* text, double cx, double cy, double size) {
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  artgen::text_centered(cr, text, cx, cy, size);
}

void frame_symbology(cairo_t* cr, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  cairo_rectangle(cr, 212, 1, 56, 24);  // heading box
  stroke(cr, ink, 1.5);
  cairo_rectangle(cr, 2, 160, 66, 30);  // speed box
  stroke(cr, ink, 1.5);
  cairo_rectangle(cr, 412, 160, 66, 30);  // altitude box
  stroke(cr, ink, 1.5);
  // Bank arc with marks every 10 degrees to 60, about the display centre.
  const double cx = 239, cy = 174, r = 150;
  // Cairo measures angles from +x and, with y downwards, they grow clockwise. Subtracting 90 puts
  // zero at the top, so the arc runs from -150 to -30 degrees.
  cairo_arc(cr, cx, cy, r, (-90 - 60) * M_PI / 180, (-90 + 60) * M_PI / 180);
  stroke(cr, ink, 1.2);
  for (int a = -60; a <= 60; a += 10) {
    // Marks at multiples of 30 are 10 long, the others 5. For a = 30, t is -60 degrees and the
    // mark runs from about (314, 44) to (319, 35). The long marks end at radius 160, which is also
    // the radius of the disc mask 4609 about the same centre.
    double t = (a - 90) * M_PI / 180, len = a % 30 == 0 ? 10 : 5;
    line(cr, ink, cx + r * std::cos(t), cy + r * std::sin(t), cx + (r + len) * std::cos(t),
         cy + (r + len) * std::sin(t));
  }
  // Aircraft symbol: a circle with wings and a fin.
  cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
  stroke(cr, ink, 1.5);
  line(cr, ink, cx - 26, cy, cx - 6, cy);
  line(cr, ink, cx + 6, cy, cx + 26, cy);
  line(cr, ink, cx, cy - 6, cx, cy - 14);
  // Vertical scale at the right and horizontal scale at the bottom.
  line(cr, ink, 408, 95, 408, 250);
  // Eleven marks 15.5 apart fill the line exactly, from 95 to 250. Marks 0, 5 and 10 are the long
  // ones.
  for (int i = 0; i <= 10; ++i) line(cr, ink, 408, 95 + i * 15.5, i % 5 ? 403 : 398, 95 + i * 15.5);
  line(cr, ink, 160, 270, 320, 270);
  for (int i = 0; i <= 10; ++i) line(cr, ink, 160 + i * 16, 270, 160 + i * 16, i % 5 ? 265 : 260);
}

void compass_rose(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  // The radius comes from the width alone, so the bitmap must be at least as high as it is wide.
  // At 320 wide it is 158.
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  stroke(cr, ink, 1.5);
  for (int deg = 0; deg < 360; deg += 5) {
    double t = (deg - 90) * M_PI / 180, len = deg % 10 ? 6 : 12;
    line(cr, ink, cx + r * std::cos(t), cy + r * std::sin(t), cx + (r - len) * std::cos(t),
         cy + (r - len) * std::sin(t), deg % 10 ? 1.0 : 1.5);
  }
  static const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
  for (int i = 0; i < 12; ++i) {
    double t = (i * 30 - 90) * M_PI / 180, rr = r - 26;
    // The origin moves to the numeral's place and then turns, so its top faces outward. Save and
    // restore keep these turns from adding up: "E" (i = 3) is turned 90 degrees at the right-hand
    // side.
    cairo_save(cr);
    cairo_translate(cr, cx + rr * std::cos(t), cy + rr * std::sin(t));
    cairo_rotate(cr, i * 30 * M_PI / 180);
    label(cr, ink, names[i], 0, 0, i % 3 ? 14 : 18);
    cairo_restore(cr);
  }
}

void pitch_ladder(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  // The step is the distance between rungs 10 degrees apart. The 90 degree rungs lie 270 pixels
  // from the centre, at y = 10 and y = 550 in the 560 high bitmap.
  const double cx = w / 2.0, cy = h / 2.0, step = 30;  // 3 pixels per degree
  line(cr, ink, 10, cy, w - 10.0, cy, 2);  // horizon
  for (int deg = 10; deg <= 90; deg += 10) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", deg);
    for (int sign : {-1, 1}) {
      // A positive sign goes up the bitmap: with cy = 280, the 20 degree rungs are at y = 220 and
      // y = 340.
      double y = cy - sign * deg / 10.0 * step;
      if (sign > 0) {
        line(cr, ink, cx - 90, y, cx - 30, y);
        line(cr, ink, cx + 30, y, cx + 90, y);
      } else {  // dashed below the horizon
        // Five dashes of 8 pixels with gaps of 6, starting at offsets 90, 76, 62, 48 and 34 and
        // mirrored on the right.
        for (double x = 90; x > 30; x -= 14) {
          line(cr, ink, cx - x, y, cx - x + 8, y);
          line(cr, ink, cx + x - 8, y, cx + x, y);
        }
      }
      // The end ticks point towards the horizon, down from rungs above it and up from rungs below.
      line(cr, ink, cx - 90, y, cx - 90, y + sign * 6);
      line(cr, ink, cx + 90, y, cx + 90, y + sign * 6);
      label(cr, ink, text, cx - 108, y, 11);
      label(cr, ink, text, cx + 108, y, 11);
    }
  }
}

void disc_mask(cairo_t* cr, int w, int h, double cx, double cy, double r) {
  (void)w, (void)h;
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Here w and h are the size of the white rectangle, not of the bitmap as in the neighbouring
// functions.
void rect_mask(cairo_t* cr, double x, double y, double w, double h) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void diamond(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  cairo_move_to(cr, w / 2.0, 0.5);
  cairo_line_to(cr, w - 0.5, h / 2.0);
  cairo_line_to(cr, w / 2.0, h - 0.5);
  cairo_line_to(cr, 0.5, h / 2.0);
  // Closing the path gives the top corner a proper join instead of two loose line ends.
  cairo_close_path(cr);
  stroke(cr, ink, 1.2);
}

void cross_with_ticks(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  const double cx = w / 2.0, cy = h / 2.0;
  line(cr, ink, cx, 2, cx, h - 2.0, 1);
  line(cr, ink, 2, cy, w - 2.0, cy, 1);
  for (int i = -4; i <= 4; ++i) {
    // The middle tick is left out, as the arms cross there. The outermost ticks lie 44 pixels from
    // the centre vertically and 36 horizontally.
    if (!i) continue;
    line(cr, ink, cx - 3, cy + i * 11, cx + 3, cy + i * 11, 1);
    line(cr, ink, cx + i * 9, cy - 3, cx + i * 9, cy + 3, 1);
  }
}

void pointer_needle(cairo_t* cr, int w, int h, const Ink& ink, char head) {
  artgen::fill(cr, 0, 0, 0);
  const double cy = h / 2.0;
  // The shapes are placed from the right edge and the rest stays black: at 156 wide, the double
  // bar runs from 116 to 154. A letter with no case gives an all-black picture.
  switch (head) {
    case 'p':  // pointer head at the outer end
      cairo_move_to(cr, w - 1.0, cy);
      cairo_line_to(cr, w - 14.0, 1);
      cairo_line_to(cr, w - 14.0, h - 1.0);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
      cairo_fill(cr);
      break;
    case 'd':  // double bar
      line(cr, ink, w - 40.0, cy - 3, w - 2.0, cy - 3);
      line(cr, ink, w - 40.0, cy + 3, w - 2.0, cy + 3);
      break;
    case 'c':  // pointer with circle
      line(cr, ink, w - 50.0, cy, w - 2.0, cy);
      cairo_arc(cr, w - 26.0, cy, 5, 0, 2 * M_PI);
      stroke(cr, ink, 1.2);
      break;
    case 'a':  // arrow
      line(cr, ink, w - 44.0, cy, w - 2.0, cy);
      line(cr, ink, w - 2.0, cy, w - 9.0, cy - 5);
      line(cr, ink, w - 2.0, cy, w - 9.0, cy + 5);
      break;
    case 'b':  // bracket
      line(cr, ink, w - 12.0, 1, w - 2.0, 1);
      line(cr, ink, w - 2.0, 1, w - 2.0, h - 1.0);
      line(cr, ink, w - 2.0, h - 1.0, w - 12.0, h - 1.0);
      break;
  }
}

void direction_arrow(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  const double cy = h / 2.0;
  line(cr, ink, 2, cy, w - 2.0, cy);
  line(cr, ink, w - 2.0, cy, w - 8.0, 0.5);
  line(cr, ink, w - 2.0, cy, w - 8.0, h - 0.5);
}

// The corners are bitmap pixels and may be given in either direction, since a lone triangle fills
// the same both ways.
void filled_triangle(cairo_t* cr, const Ink& ink, double x0, double y0, double x1, double y1,
                     double x2, double y2) {
  artgen::fill(cr, 0, 0, 0);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_fill(cr);
}

void solid(cairo_t* cr, const Ink& ink) { artgen::fill(cr, ink.r, ink.g, ink.b); }

void letter_h(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_rectangle(cr, 0, 0, 1.5, h);
  cairo_rectangle(cr, w - 1.5, 0, 1.5, h);
  // The crossbar overlaps both uprights. Cairo's default winding rule keeps the overlaps filled,
  // because the rectangles run the same way round.
  cairo_rectangle(cr, 0, h / 2.0 - 0.75, w, 1.5);
  cairo_fill(cr);
}

void small_cross(cairo_t* cr, int w, int h, const Ink& ink) {
  artgen::fill(cr, 0, 0, 0);
  // In a 7 pixel bitmap the centre is 3.5, so a line one pixel wide covers exactly one column or
  // row and stays sharp.
  line(cr, ink, w / 2.0, 0, w / 2.0, h, 1);
  line(cr, ink, 0, h / 2.0, w, h / 2.0, 1);
}

std::vector<artgen::Bitmap> overlay(Ink ink, bool red) {
  // The same number can mean different pictures: 5888 is the diamond in the red build and the
  // upward triangle in the green one. The diamond's number also fixes the cross with ticks, which
  // takes the next one.
  const int diamond_id = red ? 5888 : 10240, caret_id = red ? 5120 : 5888,
            cross_id = red ? 10240 : 12288;
  std::vector<artgen::Bitmap> b = {
      {256, 480, 330, 24, [ink](cairo_t* cr, int, int) { frame_symbology(cr, ink); }},
      {4608, 320, 320, 24, [ink](cairo_t* cr, int w, int h) { compass_rose(cr, w, h, ink); }},
      {4609, 480, 330, 24, [](cairo_t* cr, int w, int h) { disc_mask(cr, w, h, 239, 174, 160); }},
      {9728, 260, 560, 24, [ink](cairo_t* cr, int w, int h) { pitch_ladder(cr, w, h, ink); }},
      {9729, 480, 330, 24, [](cairo_t* cr, int, int) { rect_mask(cr, 109, 40, 260, 230); }},
      {5376, 6, 5, 24, [ink](cairo_t* cr, int, int) { filled_triangle(cr, ink, 0, 0, 6, 2.5, 0, 5); }},
      {5632, 156, 15, 24, [ink](cairo_t* cr, int w, int h) { pointer_needle(cr, w, h, ink, 'p'); }},
      {diamond_id, 11, 11, 24, [ink](cairo_t* cr, int w, int h) { diamond(cr, w, h, ink); }},
      {diamond_id + 1, 81, 101, 24,
       [ink](cairo_t* cr, int w, int h) { cross_with_ticks(cr, w, h, ink); }},
      {8192, 19, 19, 24,
       [ink](cairo_t* cr, int, int) {
         artgen::fill(cr, 0, 0, 0);
         cairo_arc(cr, 9.5, 9.5, 8, 0, 2 * M_PI);
         stroke(cr, ink, 1.5);
       }},
      {8448, 61, 7, 24, [ink](cairo_t* cr, int w, int h) { direction_arrow(cr, w, h, ink); }},
      {8704, 156, 15, 24, [ink](cairo_t* cr, int w, int h) { pointer_needle(cr, w, h, ink, 'd'); }},
      {8960, 156, 15, 24, [ink](cairo_t* cr, int w, int h) { pointer_needle(cr, w, h, ink, 'c'); }},
      {9216, 156, 15, 24, [ink](cairo_t* cr, int w, int h) { pointer_needle(cr, w, h, ink, 'a'); }},
      {9472, 156, 15, 24, [ink](cairo_t* cr, int w, int h) { pointer_needle(cr, w, h, ink, 'b'); }},
      {6400, 80, 3, 24, [ink](cairo_t* cr, int, int) { solid(cr, ink); }},
      {6144, 3, 80, 24, [ink](cairo_t* cr, int, int) { solid(cr, ink); }},
      {caret_id, 5, 6, 24,
       [ink](cairo_t* cr, int, int) { filled_triangle(cr, ink, 2.5, 0, 5, 6, 0, 6); }},
      {cross_id, 7, 7, 24, [ink](cairo_t* cr, int w, int h) { small_cross(cr, w, h, ink); }},
  };
  // These two exist only in the green build. In the red one 5120 already belongs to the upward
  // triangle, so adding them there would use that number twice.
  if (!red) {
    b.push_back({5120, 6, 8, 24, [](cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }});
    b.push_back({5121, 6, 8, 24, [ink](cairo_t* cr, int w, int h) { letter_h(cr, w, h, ink); }});
  }
  return b;
}

artgen::Registrar lime{"headup_lime", overlay({0, 1, 0}, false)};
artgen::Registrar ruby{"headup_ruby", overlay({1, 0, 0}, true)};

}  // namespace
