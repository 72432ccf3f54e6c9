// The attitude indicator: sky-and-ground ball (5.2 pixels per degree of
// pitch), the ball with its pitch ladder, magenta command bars, bank
// pointer, aircraft symbol and the deviation scales with their pointers.
#include <cmath>
#include <cstdio>

#include "artgen.h"

namespace {

// At this scale the 90 degree rungs of the ladder lie 468 pixels from the horizon, well inside the
// 748.5 pixels that half of the 1497-pixel bitmap offers.
constexpr double kPixelsPerDegree = 5.2;

// Serves both as a bitmap of its own and as the bottom layer of ladder(), so the two pictures
// share one horizon row. At a height of 1497 the horizon is 748.5, and the white line covers rows
// 747 to 750 exactly.
void sky_and_ground(cairo_t* cr, int w, int h) {
  const double horizon = h / 2.0;
  cairo_set_source_rgb(cr, 0.20, 0.55, 0.90);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.50, 0.32, 0.15);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, horizon - 1.5, w, 3);
  cairo_fill(cr);
}

void ladder(cairo_t* cr, int w, int h) {
  sky_and_ground(cr, w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  for (int deg = 5; deg <= 90; deg += 5) {
    for (int sign : {-1, 1}) {
      // Cairo's y grows downward, so sign 1 puts a rung above the horizon: 10 degrees at height
      // 1497 gives 696.5, and sign -1 gives 800.5. Multiples of ten get the 80-pixel rung, the
      // fives between them a 36-pixel one.
      const double y = cy - sign * deg * kPixelsPerDegree, half = deg % 10 ? 18 : 40;
      cairo_move_to(cr, cx - half, y);
      cairo_line_to(cr, cx + half, y);
      cairo_stroke(cr);
      // Only the long rungs carry numbers. The test stands after the stroke, so that the short
      // rungs are still drawn.
      if (deg % 10) continue;
      char text[8];
      std::snprintf(text, sizeof text, "%d", deg);
      artgen::text_centered(cr, text, cx - half - 16, y, 13);
      artgen::text_centered(cr, text, cx + half + 16, y, 13);
    }
  }
}

// The smaller side sets the radius, which keeps the disc round and inside an oblong bitmap: 350 by
// 310 gives 151, leaving 4 pixels above and below and 24 at each side.
void window_mask(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 4, 0, 2 * M_PI);
  cairo_fill(cr);
}

void command_bars(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_rectangle(cr, 8, h / 2.0 - 2.5, w - 16.0, 5);   // pitch bar
  cairo_rectangle(cr, w / 2.0 - 2.5, 60, 5, h - 120.0);  // roll bar
  // Both bars are filled as one path. They run in the same direction, so under cairo's default
  // winding rule the crossing stays solid.
  cairo_fill(cr);
}

void deviation_scale(cairo_t* cr, int w, int h, bool horizontal) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.5);
  const double len = horizontal ? w : h, across = horizontal ? h / 2.0 : w / 2.0;
  // Index 0 is left out because the centre bar goes there. A length of 152 puts the circles at
  // 15.2, 45.6, 106.4 and 136.8.
  for (int i : {-2, -1, 1, 2}) {
    const double along = len / 2.0 + i * len / 5.0;
    if (horizontal)
      cairo_arc(cr, along, across, 4, 0, 2 * M_PI);
    else
      cairo_arc(cr, across, along, 4, 0, 2 * M_PI);
    // Stroking inside the loop clears the path. Otherwise cairo_arc would join each circle to the
    // next with a straight line.
    cairo_stroke(cr);
  }
  if (horizontal)
    cairo_rectangle(cr, w / 2.0 - 1.5, 2, 3, h - 4.0);
  else
    cairo_rectangle(cr, 2, h / 2.0 - 1.5, w - 4.0, 3);
  cairo_fill(cr);
}

// The corners are the midpoints of the sides, one pixel in, so one function serves both the wide
// and the tall bitmap.
void green_diamond(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0, 0, 0);
  cairo_set_source_rgb(cr, 0, 0.9, 0);
  cairo_move_to(cr, w / 2.0, 1);
  cairo_line_to(cr, w - 1.0, h / 2.0);
  cairo_line_to(cr, w / 2.0, h - 1.0);
  cairo_line_to(cr, 1, h / 2.0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void blank(cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }

// Plain functions and captureless lambdas both convert to the draw member. deviation_scale needs a
// lambda around it to supply its fourth argument.
artgen::Registrar horizonball{
    "horizonball",
    {
        {256, 350, 315, 24, [](cairo_t* cr, int, int) { artgen::fill(cr, 0.12, 0.12, 0.13); }},
        {6144, 499, 1497, 24, sky_and_ground},
        {6145, 350, 310, 24, window_mask},
        {5632, 499, 1497, 24, ladder},
        {5633, 350, 310, 24, window_mask},
        {4608, 186, 345, 24, command_bars},
        {4609, 350, 310, 24, window_mask},
        {8192, 127, 24, 24,
         [](cairo_t* cr, int w, int h) {
           artgen::fill(cr, 0, 0, 0);
           cairo_set_source_rgb(cr, 1, 1, 1);
           // The tip points left, at (111, 12) in the 127 by 24 bitmap; everything left of it
           // stays black.
           cairo_move_to(cr, w - 16.0, h / 2.0);
           cairo_line_to(cr, w - 1.0, 2);
           cairo_line_to(cr, w - 1.0, h - 2.0);
           cairo_close_path(cr);
           cairo_fill(cr);
         }},
        {5888, 266, 183, 24,
         [](cairo_t* cr, int w, int h) {
           artgen::fill(cr, 0, 0, 0);
           cairo_set_source_rgb(cr, 1, 1, 1);
           const double cy = h / 2.0;
           cairo_rectangle(cr, 10, cy - 3, 80, 6);           // left wing bar
           cairo_rectangle(cr, w - 90.0, cy - 3, 80, 6);     // right wing bar
           // The two ticks hang from the inner ends of the wing bars, reaching 12 pixels below
           // them.
           cairo_rectangle(cr, 84, cy - 3, 6, 18);
           cairo_rectangle(cr, w - 90.0, cy - 3, 6, 18);
           cairo_rectangle(cr, w / 2.0 - 4, cy - 4, 8, 8);   // centre dot
           cairo_rectangle(cr, 0, cy - 1, 6, 2);             // reference marks
           cairo_rectangle(cr, w - 6.0, cy - 1, 6, 2);
           cairo_fill(cr);
         }},
        {5889, 266, 183, 24, blank},
        {5120, 28, 28, 24,
         [](cairo_t* cr, int w, int h) {
           artgen::fill(cr, 0, 0, 0);
           cairo_set_source_rgb(cr, 1, 1, 1);
           cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 2 * M_PI);
           cairo_fill(cr);
         }},
        {5376, 152, 26, 24, [](cairo_t* cr, int w, int h) { deviation_scale(cr, w, h, true); }},
        {5377, 3, 3, 24, blank},
        {8960, 26, 152, 24, [](cairo_t* cr, int w, int h) { deviation_scale(cr, w, h, false); }},
        {8961, 3, 3, 24, blank},
        {9216, 26, 21, 24, green_diamond},
        {9472, 21, 26, 24, green_diamond},
        {9728, 21, 26, 24, green_diamond},
    },
};

}  // namespace
