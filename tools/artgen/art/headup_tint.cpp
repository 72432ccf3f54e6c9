// The colour selector: a bevelled square button, green upper-left half and
// red lower-right half.
#include "artgen.h"

namespace {
artgen::Registrar headup_tint{
    "headup_tint",
    {{256, 19, 19, 8,
      [](cairo_t* cr, int w, int h) {
        artgen::fill(cr, 0.25, 0.25, 0.25);
        cairo_set_source_rgb(cr, 0.0, 0.8, 0.0);
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, w - 2.0, 2);
        cairo_line_to(cr, 2, h - 2.0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.85, 0.0, 0.0);
        cairo_move_to(cr, w - 2.0, 2);
        cairo_line_to(cr, w - 2.0, h - 2.0);
        cairo_line_to(cr, 2, h - 2.0);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Bevel: light upper and left edges, dark lower and right edges.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, 0.5, h - 0.5);
        cairo_line_to(cr, 0.5, 0.5);
        cairo_line_to(cr, w - 0.5, 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, w - 0.5, 0.5);
        cairo_line_to(cr, w - 0.5, h - 0.5);
        cairo_line_to(cr, 0.5, h - 0.5);
        cairo_stroke(cr);
      }}},
};
}  // namespace
