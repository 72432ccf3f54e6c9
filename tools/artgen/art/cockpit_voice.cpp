// cockpit voice warnings: the Warning lamps of both modules (in cockpit_main
// also the button that silences the voice) and bitching_betty's plate with
// its speaker.
#include "artgen.h"
#include "cockpit/voice/bitmaps.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace v = cockpit::voice;

// Builds the voice-warning pictures of two modules, which the registrars at the end receive during
// static initialisation. Both modules get a plain warning panel and a dark and lit lamp, while the
// main one adds a second panel and the speaker images. States are told apart by number alone: the
// loop counter is both the offset from the base number and the state drawn.
constexpr int kWarningRed = 0xF03020;

// The speaker; `waves` sound arcs beside it (the gauge always shows none).
void speaker(cairo_t* cr, int w, int h, int waves) {
  rgb(cr, 0x141414);
  cairo_paint(cr);
  rgb(cr, 0xD8D8D8);
  const double cy = h / 2.0;
  cairo_rectangle(cr, 1, cy - 1.5, 2, 3);
  cairo_fill(cr);
  // The cone widens from 3 pixels high at the box to 8 at its mouth. Only the height centres the
  // speaker; its x positions are fixed from the left edge.
  cairo_move_to(cr, 3, cy - 1.5);
  cairo_line_to(cr, 6, cy - 4);
  cairo_line_to(cr, 6, cy + 4);
  cairo_line_to(cr, 3, cy + 1.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < waves; ++i) {
    // Without a fresh path, cairo would join the arc to any current point with a straight line.
    cairo_new_path(cr);
    // The arcs open to the right, 0.9 radians either side of the axis. Two waves give radii of 2.5
    // and 4.5.
    cairo_arc(cr, 5, cy, 2.5 + 2 * i, -0.9, 0.9);
    cairo_stroke(cr);
  }
  (void)w;
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {v::kMainWarningBitmap, v::kMainWarningWidth, v::kMainWarningHeight, 8,
       [](cairo_t* cr, int w, int h) { panel(cr, w, h); }},
      {v::kBettyBitmap, v::kBettySize, v::kBettySize, 8,
       [](cairo_t* cr, int w, int h) { panel(cr, w, h); }},
  };
  for (int lit = 0; lit < 2; ++lit)
    b.push_back(
        {v::kMainWarningLampBitmap + lit, v::kMainLampWidth, v::kMainLampHeight, 8,
         [lit](cairo_t* cr, int w, int h) { lamp(cr, w, h, lit, "WARN", kWarningRed, 7); }});
  // The offset equals the number of arcs, so the base number is the silent speaker.
  for (int waves = 0; waves < 3; ++waves)
    b.push_back({v::kBettyIconBitmap + waves, v::kBettyIconSize, v::kBettyIconSize, 8,
                 [waves](cairo_t* cr, int w, int h) { speaker(cr, w, h, waves); }});
  return b;
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {v::kAuxWarningBitmap, v::kAuxWarningWidth, v::kAuxWarningHeight, 8,
       [](cairo_t* cr, int w, int h) { panel(cr, w, h); }},
  };
  for (int lit = 0; lit < 2; ++lit)
    b.push_back(
        {v::kAuxWarningLampBitmap + lit, v::kAuxLampWidth, v::kAuxLampHeight, 8,
         [lit](cairo_t* cr, int w, int h) { lamp(cr, w, h, lit, "WARNING", kWarningRed, 20); }});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
