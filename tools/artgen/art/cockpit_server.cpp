// cockpit ServerZUL / ServerZULVC: the flap dial with both needles' scales
// marked in percent of full travel, the gear lever and, in cockpit_aux, the
// gear-leg lamps and the automatic-flap switch.
#include <cmath>

#include "artgen.h"
#include "cockpit/server/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace s = cockpit::server;

std::string percent(double v) { return std::to_string(static_cast<int>(std::lround(v / 163.84))); }

// cockpit_aux puts its gear-leg lamps over the top left corner and its lever
// at the top of the right column, so the legends move below them there.
void flap_dial(cairo_t* cr, int w, int h, bool aux) {
  panel(cr, w, h);
  text(cr, "FLAPS", 28, aux ? 96 : 12, 9, 0xE0E0E0);
  text(cr, "%", 28, 112, 8, 0xA0A0A0);
  if (aux) text(cr, "GEAR", 30, 25, 6, 0xE0E0E0);
  // The second needle marks the first half of the travel, the first the rest.
  rgb(cr, 0x0C0C0C);
  cairo_rectangle(cr, 56, 16, 54, 104);
  cairo_fill(cr);
  scale_marks(cr, s::kUpperPivotX, s::kUpperPivotY, s::kUpperScale, 27, 34, 41, 7,
              [](double v) { return v > 8192 ? std::string() : percent(v); });
  scale_marks(cr, s::kLowerPivotX, s::kLowerPivotY, s::kLowerScale, 27, 34, 41, 7,
              [](double v) { return v < 8191 ? std::string() : percent(v); });
  if (aux) return;
  rgb(cr, 0x101010);
  cairo_rectangle(cr, 111, 30, 29, 90);
  cairo_fill(cr);
  text(cr, "GEAR", 125, 24, 7, 0xE0E0E0);
}

void flap_needle(cairo_t* cr, int w, int h) {
  needle(cr, w, h, s::kNeedlePivotX, s::kNeedlePivotY, 0xFFFFFF);
}

void gear_lever(cairo_t* cr, int w, int h, bool down) {
  rgb(cr, 0x101010);
  cairo_paint(cr);
  rgb(cr, 0x9A9A9A);
  cairo_rectangle(cr, w / 2.0 - 2, 6, 4, h - 12);
  cairo_fill(cr);
  rgb(cr, 0xE8E8E8);
  const double y = down ? h - 14 : 6;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, y + 4, 7, 0, 6.2832);
  cairo_fill(cr);
  text(cr, down ? "DN" : "UP", w / 2.0, down ? 8 : h - 8, 7, down ? 0x40FF40 : 0xFFB040);
}

// Leg lamps: 0 locked down (green), 1 in transit (red), 2 up (dark).
void leg(cairo_t* cr, int w, int h, int image) {
  const int colours[] = {0x30E030, 0xE03020, 0x303030};
  lamp(cr, w, h, image != 2, "", colours[image]);
  rgb(cr, image == 2 ? 0x505050 : 0x101010);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 4.0, 0, 6.2832);
  cairo_fill(cr);
}

// The automatic-flap switch of cockpit_aux: its legend on two lines, as the
// lamp is narrow and tall.
void auto_flap_lamp(cairo_t* cr, int w, int h, bool on) {
  lamp(cr, w, h, on, "", 0x40E040);
  const int ink = on ? 0x101010 : 0x8A8A8A;
  text(cr, "AUTO", w / 2.0, h / 2.0 - 5, 5, ink);
  text(cr, "FLAP", w / 2.0, h / 2.0 + 5, 5, ink);
}

std::vector<artgen::Bitmap> common_bitmaps(bool aux) {
  return {
      {s::kDialBitmap, s::kDialWidth, s::kDialHeight, 8,
       [aux](cairo_t* cr, int w, int h) { flap_dial(cr, w, h, aux); }},
      {s::kNeedleBitmap, s::kNeedleWidth, s::kNeedleHeight, 8, flap_needle},
      {s::kGearBitmap, s::kGearWidth, s::kGearHeight, 8,
       [](cairo_t* cr, int w, int h) { gear_lever(cr, w, h, false); }},
      {s::kGearBitmap + 1, s::kGearWidth, s::kGearHeight, 8,
       [](cairo_t* cr, int w, int h) { gear_lever(cr, w, h, true); }},
  };
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b = common_bitmaps(true);
  for (int i = 0; i < 3; ++i)
    b.push_back({s::kGearLegBitmap + i, s::kLegSize, s::kLegSize, 8,
                 [i](cairo_t* cr, int w, int h) { leg(cr, w, h, i); }});
  for (int on = 0; on < 2; ++on)
    b.push_back({s::kAutoFlapBitmap + on, s::kAutoFlapWidth, s::kAutoFlapHeight, 8,
                 [on](cairo_t* cr, int w, int h) { auto_flap_lamp(cr, w, h, on); }});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", common_bitmaps(false)};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
