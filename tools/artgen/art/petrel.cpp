// The sample aircraft's own XML gauges: the face of the fuel-dump switch panel
// (its 2004-schema gauge takes its design size from this background image).
// No pure black anywhere: it is the transparent colour of gauge bitmaps.
#include "artgen.h"

namespace {

void fuel_dump_face(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0.16, 0.18, 0.20);
  cairo_set_source_rgb(cr, 0.35, 0.38, 0.44);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  // Screw heads in the corners.
  for (double x : {6.0, w - 6.0})
    for (double y : {6.0, h - 6.0}) {
      cairo_arc(cr, x, y, 2.5, 0, 6.2832);
      cairo_set_source_rgb(cr, 0.45, 0.48, 0.52);
      cairo_fill(cr);
    }
  cairo_set_source_rgb(cr, 0.85, 0.86, 0.88);
  artgen::text_centered(cr, "FUEL DUMP", w / 2.0, 9, 9);
  // Guards round the two switches.
  cairo_set_source_rgb(cr, 0.55, 0.12, 0.10);
  cairo_set_line_width(cr, 2);
  for (double x : {8.0, 78.0}) {
    cairo_rectangle(cr, x, 16, 64, 28);
    cairo_stroke(cr);
  }
}

artgen::Registrar petrel{"petrel", {{1, 150, 60, 24, fuel_dump_face}}};

}  // namespace
