// The power-lights panel: a grey panel with twelve button wells, and for each
// button an unlit and a lit (green) lamp face marked with its function.
#include <string>

#include "artgen.h"

namespace {

// One row feeds both the well in panel() and the two faces made in bitmaps(), so a new row adds
// all three.
struct Lamp {
  // The unlit face uses this id and the lit face the next one, so id + 1 must stay free.
  int id;
  const char* marking;
  int x, y;  // the button box of the panel
  // Sizes the well only; the faces have fixed sizes of their own.
  int w, h;
};

constexpr Lamp kLamps[] = {
    {4352, "MSTR", 39, 176, 75, 71},      {4608, "STRT", 159, 176, 73, 72},
    {4864, "APU", 280, 177, 72, 71},      {5120, "NAV", 396, 176, 74, 71},
    {5376, "STRB", 517, 177, 72, 69},     {5632, "BCN", 631, 177, 73, 71},
    {5888, "AVNC", 38, 288, 76, 73},      {6144, "FUEL PUMP", 159, 289, 74, 71},
    {6400, "PITOT", 276, 288, 76, 72},    {9216, "PNL", 396, 288, 74, 70},
    {8192, "SRCH", 515, 288, 72, 73},     {9728, "LDG", 630, 289, 74, 70},
};

void panel(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0.30, 0.31, 0.33);
  cairo_set_source_rgb(cr, 0.22, 0.23, 0.25);
  cairo_set_line_width(cr, 4);
  cairo_rectangle(cr, 2, 2, w - 4.0, h - 4.0);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  artgen::text_centered(cr, "POWER", w / 2.0, 120, 28);
  for (const Lamp& l : kLamps) {
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    // The well is 2 pixels larger than the box on each side: MSTR at 39, 176 with 75 by 71 becomes
    // 79 by 75 at 37, 174.
    cairo_rectangle(cr, l.x - 2, l.y - 2, l.w + 4, l.h + 4);
    cairo_fill(cr);
  }
}

void face(cairo_t* cr, int w, int h, const char* marking, bool lit) {
  if (lit)
    artgen::fill(cr, 0.15, 0.85, 0.25);
  else
    artgen::fill(cr, 0.10, 0.22, 0.12);
  cairo_set_source_rgb(cr, 0.45, 0.47, 0.50);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 1.5, 1.5, w - 3.0, h - 3.0);
  cairo_stroke(cr);
  if (lit)
    cairo_set_source_rgb(cr, 0.95, 1.0, 0.95);
  else
    cairo_set_source_rgb(cr, 0.55, 0.62, 0.56);
  const std::string m = marking;
  // Only the first space splits the marking, so there are at most two lines: "FUEL PUMP" becomes
  // FUEL above PUMP, each 9 pixels from the centre.
  const size_t space = m.find(' ');
  if (space == std::string::npos) {
    artgen::text_centered(cr, marking, w / 2.0, h / 2.0, m.size() > 4 ? 13 : 16);
  } else {
    artgen::text_centered(cr, m.substr(0, space).c_str(), w / 2.0, h / 2.0 - 9, 13);
    artgen::text_centered(cr, m.substr(space + 1).c_str(), w / 2.0, h / 2.0 + 9, 13);
  }
}

std::vector<artgen::Bitmap> bitmaps() {
  std::vector<artgen::Bitmap> b = {{256, 750, 528, 24, panel}};
  for (const Lamp& l : kLamps) {
    const char* marking = l.marking;
    // The lambda outlives the loop, so it captures the pointer by value; the string literal it
    // points to lasts for the whole run.
    b.push_back({l.id, 73, 69, 24,
                 [marking](cairo_t* cr, int w, int h) { face(cr, w, h, marking, false); }});
    b.push_back({l.id + 1, 73, 68, 24,
                 [marking](cairo_t* cr, int w, int h) { face(cr, w, h, marking, true); }});
  }
  return b;
}

// kLamps is a compile-time constant, so it is ready when this start-up call reads it.
artgen::Registrar powerlamps{"powerlamps", bitmaps()};

}  // namespace
