/*
 * Draws instrument parts onto a cairo context that the caller has created. Colours are packed as
 * 0xRRGGBB and go through rgb(), which sets the source for whatever is painted next, so each piece
 * sets its colour before it fills or strokes. Dial marks share one polar conversion, so a tick and
 * its numeral line up on the same ray. Line width, cap and font stay set in the context after a
 * call, and later drawing inherits them unless it sets its own.
 */
#include "cockpit_art.h"

#include <cmath>

#include "artgen.h"

namespace artgen::cockpit_art {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Angles are in degrees clockwise from straight up. As y grows downwards, the cosine is
// subtracted: angle 0 gives (px, py - r) and angle 90 gives (px + r, py).
void clock_xy(double px, double py, double angle, double r, double& x, double& y) {
  const double a = angle * kPi / 180.0;
  x = px + r * std::sin(a);
  y = py - r * std::cos(a);
}
}  // namespace

void rgb(cairo_t* cr, int hex) {
  cairo_set_source_rgb(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0,
                       (hex & 0xFF) / 255.0);
}

void panel(cairo_t* cr, int w, int h) {
  rgb(cr, 0x2E3236);
  cairo_paint(cr);
  rgb(cr, 0x1C1E20);
  cairo_set_line_width(cr, 2);
  // A stroke is centred on its path, so a width of 2 on a path 1 pixel in covers exactly the outer
  // two pixels of each edge.
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
}

void dial_face(cairo_t* cr, double cx, double cy, double radius) {
  rgb(cr, 0x4A4E52);
  // cairo_arc joins the arc to an existing current point with a line, and drawing text leaves such
  // a point behind. Starting a new path avoids the stray line.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
  rgb(cr, 0x0C0C0C);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius - 2, 0, 2 * kPi);
  cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, int colour,
          bool bold) {
  rgb(cr, colour);
  text_centered(cr, s.c_str(), cx, cy, size, "Sans",
                bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

void tick(cairo_t* cr, double px, double py, double angle, double r_in, double r_out,
          double width, int colour) {
  double x0, y0, x1, y1;
  clock_xy(px, py, angle, r_in, x0, y0);
  clock_xy(px, py, angle, r_out, x1, y1);
  rgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void scale_marks(cairo_t* cr, double px, double py, const ScalePoint* points, int count,
                 double r_in, double r_out, double r_text, double size,
                 const std::function<std::string(double)>& label, int colour) {
  for (int i = 0; i < count; ++i) {
    tick(cr, px, py, points[i].angle, r_in, r_out, 1.6, colour);
    const std::string s = label(points[i].value);
    // An empty label drops only the numeral; the tick is already drawn.
    if (s.empty()) continue;
    double x, y;
    clock_xy(px, py, points[i].angle, r_text, x, y);
    text(cr, s, x, y, size, colour);
  }
}

void needle(cairo_t* cr, int w, int h, int pivot_x, int pivot_y, int colour) {
  rgb(cr, colour);
  // Half the needle's thickness, at least 1 so that a very thin bitmap still shows something. A
  // height of 9 gives 4: the tail reaches 2.4 pixels to each side and the last 4 pixels narrow
  // from 2 to a point. The 0.5 added to the pivot aims at the centre of its pixel.
  const double half = std::max(1.0, h / 2.0 - 0.5);
  cairo_move_to(cr, 0, pivot_y + 0.5 - half * 0.6);
  cairo_line_to(cr, w - 4, pivot_y + 0.5 - half * 0.5);
  cairo_line_to(cr, w, pivot_y + 0.5);
  cairo_line_to(cr, w - 4, pivot_y + 0.5 + half * 0.5);
  cairo_line_to(cr, 0, pivot_y + 0.5 + half * 0.6);
  cairo_close_path(cr);
  cairo_fill(cr);
  rgb(cr, 0x808080);
  cairo_new_path(cr);
  cairo_arc(cr, pivot_x + 0.5, pivot_y + 0.5, half, 0, 2 * kPi);
  cairo_fill(cr);
}

void lamp(cairo_t* cr, int w, int h, bool lit, const std::string& legend, int lit_colour,
          double size) {
  rgb(cr, 0x141414);
  cairo_paint(cr);
  // A quarter of the lit colour plus a grey floor. The mask removes bits shifted in from the
  // neighbouring channel: 0xFF8000 becomes 0x3F2000, then 0x4F3010. A channel reaches 0x4F at
  // most, so the addition cannot carry.
  const int dark = ((lit_colour >> 2) & 0x3F3F3F) + 0x101010;
  rgb(cr, lit ? lit_colour : dark);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_fill(cr);
  if (!legend.empty()) {
    // Without a given size the legend is limited by the height or by its length: on a 40 by 20
    // lamp, three letters get 12 and nine letters about 7.1.
    const double s = size > 0 ? size : std::min(h * 0.6, w * 1.6 / legend.size());
    text(cr, legend, w / 2.0, h / 2.0, s, lit ? 0x101010 : 0x8A8A8A);
  }
}

void button(cairo_t* cr, int w, int h, const std::string& legend, double size) {
  rgb(cr, 0x3C4044);
  cairo_paint(cr);
  rgb(cr, 0x6A6E72);
  cairo_set_line_width(cr, 1);
  // With a line width of 1, the half-pixel offset puts the stroke on whole pixels and keeps it
  // sharp.
  cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
  cairo_stroke(cr);
  if (!legend.empty()) {
    const double s = size > 0 ? size : std::min(h * 0.5, w * 1.5 / legend.size());
    text(cr, legend, w / 2.0, h / 2.0, s, 0xE8E8E8);
  }
}

void knob(cairo_t* cr, int w, int h) {
  const double r = std::min(w, h) / 2.0 - 1;
  rgb(cr, 0x202224);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * kPi);
  cairo_fill(cr);
  rgb(cr, 0xD0D0D0);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, w / 2.0, h / 2.0);
  cairo_line_to(cr, w / 2.0, h / 2.0 - r);
  cairo_stroke(cr);
}

void drum_strip(cairo_t* cr, int w, int h, int first, int step, int cells, double cell,
                int blank_value) {
  rgb(cr, 0x0C0C0C);
  cairo_paint(cr);
  (void)h;
  for (int i = 0; i < cells; ++i) {
    const int value = first + i * step;
    // Compares the value before it wraps to a digit, so a blank value of 10 leaves the cell of 0
    // drawn.
    if (value == blank_value) continue;
    // The remainder of a negative number is negative in C++, hence the second step: -3 gives -3,
    // then 7.
    const int digit = ((value % 10) + 10) % 10;
    text(cr, std::to_string(digit), w / 2.0, cell * i + cell / 2.0, cell * 0.8, 0xF4F4F4);
  }
}

void drum_mask(cairo_t* cr, int w, int h) {
  rgb(cr, 0xFFFFFF);
  cairo_paint(cr);
  (void)w;
  (void)h;
}

void switch_plate(cairo_t* cr, int w, int h, const std::string& legend) {
  panel(cr, w, h);
  // The floor of 5 applies to the height rule only; a long legend can still go below it. Counting
  // at least one letter avoids dividing by zero for an empty legend.
  double size = std::min(std::max(h * 0.22, 5.0), w * 1.5 / std::max<size_t>(legend.size(), 1));
  // Wide capitals ("PARK BRAKE", "START") outgrow the estimate: shrink the
  // legend until it fits the plate, or its ends are cut off.
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // The measurement must use the same face, weight and size as text() below, or the fit would be
  // wrong.
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, legend.c_str(), &ext);
  const double room = w - 1.0;
  // Text width grows roughly in proportion to the font size, so one scaling is enough.
  if (ext.width > room) size *= room / ext.width;
  text(cr, legend, w / 2.0, size * 0.5 + 2, size, 0xE8E8E8);
}

void toggle_switch(cairo_t* cr, int w, int h, bool on) {
  // Below the plate's legend, so the lever up does not cover it.
  const double cx = w / 2.0, cy = h * 0.64;
  const double r = std::max(2.0, std::min(w, h) * 0.18);
  rgb(cr, 0x606468);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r + 1.5, 0, 2 * kPi);
  cairo_fill(cr);
  const double reach = h * 0.24;
  // The lowered tip stays 2 pixels inside the bitmap: at a height of 12 it would be at 10.56 and
  // is held at 10.
  const double tip_y = on ? cy - reach : std::min(cy + reach, h - 2.0);
  rgb(cr, 0xD8D8D8);
  cairo_set_line_width(cr, std::max(1.5, r * 0.8));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, tip_y);
  cairo_stroke(cr);
  rgb(cr, on ? 0x40FF40 : 0x909090);
  cairo_new_path(cr);
  cairo_arc(cr, cx, tip_y, std::max(1.5, r * 0.6), 0, 2 * kPi);
  cairo_fill(cr);
}

}  // namespace artgen::cockpit_art
