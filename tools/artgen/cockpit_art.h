#pragma once
// Drawing pieces of the cockpit instruments: dial faces whose ticks and
// numerals come from the same scales as the needle tables, needles, lamps,
// buttons, knobs and drum strips. Every family's art file builds on these.
#include <cairo.h>

#include <functional>
#include <string>

#include "cockpit/shared/scale.h"

namespace artgen::cockpit_art {

using ::cockpit::ScalePoint;

void rgb(cairo_t* cr, int hex);
// Panel grey with a darker rim; the face of most instruments.
void panel(cairo_t* cr, int w, int h);
// A round dial face (near black, so a transparent-black rule keeps it) with
// a bezel ring.
void dial_face(cairo_t* cr, double cx, double cy, double radius);
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size,
          int colour = 0xF0F0F0, bool bold = true);

// Ticks (from r_in to r_out) and numerals (at r_text) at every point of a
// scale about a pivot; label(value) gives each numeral ("" for none).
void scale_marks(cairo_t* cr, double px, double py, const ScalePoint* points, int count,
                 double r_in, double r_out, double r_text, double size,
                 const std::function<std::string(double)>& label, int colour = 0xF0F0F0);
template <std::size_t N>
void scale_marks(cairo_t* cr, double px, double py, const ScalePoint (&scale)[N], double r_in,
                 double r_out, double r_text, double size,
                 const std::function<std::string(double)>& label, int colour = 0xF0F0F0) {
  scale_marks(cr, px, py, scale, static_cast<int>(N), r_in, r_out, r_text, size, label, colour);
}
void tick(cairo_t* cr, double px, double py, double angle, double r_in, double r_out,
          double width, int colour);
// Minor ticks every `step` of value between the ends of a scale.
template <std::size_t N>
void minor_ticks(cairo_t* cr, double px, double py, const ScalePoint (&scale)[N], double step,
                 double r_in, double r_out, int colour = 0xB0B0B0) {
  for (double v = scale[0].value; v <= scale[N - 1].value + 1e-9; v += step)
    tick(cr, px, py, ::cockpit::angle_of(scale, v), r_in, r_out, 1.0, colour);
}

// A needle drawn pointing right (+x) from its pivot pixel, as the host turns
// needle bitmaps: the +x direction ends up on the dial point.
void needle(cairo_t* cr, int w, int h, int pivot_x, int pivot_y, int colour = 0xFFFFFF);
// A lamp lens with its legend, lit or dark.
void lamp(cairo_t* cr, int w, int h, bool lit, const std::string& legend, int lit_colour,
          double size = 0);
// A push button with a legend.
void button(cairo_t* cr, int w, int h, const std::string& legend, double size = 0);
// A round knob with a pointer line.
void knob(cairo_t* cr, int w, int h);
// A drum strip: cells of `cell` pixels from the top, the first showing the
// value `first` and each next one a value one higher (`step` = +1) or lower
// (-1); cells outside 0..9 wrap to a digit (10 is 0, -1 is 9) unless
// `blank_value` names the value whose cell stays empty.
void drum_strip(cairo_t* cr, int w, int h, int first, int step, int cells, double cell,
                int blank_value = 1000);
// The window a drum's strip shows through: one opaque cell at the top.
void drum_mask(cairo_t* cr, int w, int h);
// A switch gauge's plate: panel grey with its legend along the top edge.
void switch_plate(cairo_t* cr, int w, int h, const std::string& legend);
// A toggle lever over a plate, up when on (with a lit tip), down when off;
// everything around it is left transparent so the plate shows through.
void toggle_switch(cairo_t* cr, int w, int h, bool on);

}  // namespace artgen::cockpit_art
