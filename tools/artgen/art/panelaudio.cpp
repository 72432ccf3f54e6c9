// panelaudio: the engine gauge "Sound" is invisible (a 10x10 black square),
// the read-out "Debugger" is a dark 150x25 plate whose left and right halves
// are the previous-item and next-item click areas.
#include "artgen.h"

namespace {

void debugger_plate(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0.08, 0.08, 0.1);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
  cairo_rectangle(cr, 0.5, 0.5, w - 1.0, h - 1.0);
  cairo_stroke(cr);
  // Faint marks at the lower corners show which half steps which way.
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  cairo_move_to(cr, 2, h - 3.0);
  cairo_line_to(cr, 5, h - 6.0);
  cairo_line_to(cr, 5, h - 1.0);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, w - 2.0, h - 3.0);
  cairo_line_to(cr, w - 5.0, h - 6.0);
  cairo_line_to(cr, w - 5.0, h - 1.0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

artgen::Registrar panelaudio{
    "panelaudio",
    {
        {256, 10, 10, 8, [](cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }},
        // The artwork writer's smallest palette depth is 8 bits.
        {512, 150, 25, 4, debugger_plate},
    },
};

}  // namespace
