/*
 * Walks a scale by value and ticks each stop; the small tolerance keeps the last tick despite
 * accumulated rounding error.
 */
#pragma once
namespace artgen::cockpit_art {

template <std::size_t N>
void minor_ticks(cairo_t* cr, double px, double py, const ScalePoint (&scale)[N], double step,
                 double r_in, double r_out, int colour) {
  for (double v = scale[0].value; v <= scale[N - 1].value + 1e-9; v += step)
    tick(cr, px, py, ::cockpit::angle_of(scale, v), r_in, r_out, 1.0, colour);
}

}  // namespace artgen::cockpit_art
