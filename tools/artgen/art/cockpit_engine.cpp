// cockpit engine and systems family: the automatic-flap switch.
#include "artgen.h"
#include "cockpit/engine/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace e = cockpit::engine;

void auto_flaps_plate(cairo_t *cr, int w, int h) {
  panel(cr, w, h);
  text(cr, "AUTO", w / 2.0, 9, 7, 0xE0E0E0);
  text(cr, "FLAPS", w / 2.0, 19, 7, 0xE0E0E0);
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {e::kAutoFlapsBackground, e::kAutoFlapsWidth, e::kAutoFlapsHeight, 8,
       auto_flaps_plate},
  };
  for (int on = 0; on < 2; ++on)
    b.push_back({e::kAutoFlapsLamp + on, e::kAutoFlapsLampWidth,
                 e::kAutoFlapsLampHeight, 8, [on](cairo_t *cr, int w, int h) {
                   lamp(cr, w, h, on, on ? "ON" : "OFF", 0x40E040, 8);
                 }});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};

} // namespace
