// terrainradar: the two map displays (bezel, overlay, terrain textures), the
// eyebrow switch and lamp panel, the gear lamps and the virtual-cockpit click
// spots. The older build carries the same pictures under other numbers, and
// its own threat-display bezel.
#include <cmath>
#include <cstdint>

#include "artgen.h"

namespace {

using artgen::Bitmap;
constexpr double kPi = 3.14159265358979323846;

// A fixed sequence, so every build draws the same terrain.
struct Lcg {
  // Holds the seed at first and the whole state afterwards. Each drawing makes its own generator,
  // so no picture depends on which others were drawn before it.
  uint32_t s;
  double next() {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    s = s * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the least random ones in such a generator, leaves 24 bits. Divided
    // by 2^24 they give a value from 0 up to but not including 1.
    return (s >> 8) / 16777216.0;
  }
};

// Takes the colour as 0xRRGGBB: 0xFFB000 gives red 1.0, green 0.69 and blue 0.
void rgb(cairo_t* cr, int hex) {
  cairo_set_source_rgb(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0,
                       (hex & 0xFF) / 255.0);
}

// Only builds the path; the caller fills or strokes it. Starting a new path stops cairo_arc from
// drawing a line from an earlier point, but it also discards any path not yet painted.
void disc(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Leaves its own colour and line width set, so callers must choose theirs again before drawing on.
void screw(cairo_t* cr, double x, double y) {
  rgb(cr, 0x8A8A8A);
  disc(cr, x, y, 3.5);
  cairo_fill(cr);
  rgb(cr, 0x303030);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x - 2.5, y);
  cairo_line_to(cr, x + 2.5, y);
  cairo_stroke(cr);
}

// Round scope bezel of the current threat display, about the centre of the
// terrain window: the scope's sprite turns about (112, 112), its 204-pixel mask
// centred there.
constexpr double kScopeX = 112, kScopeY = 112;
void threat_bezel(cairo_t* cr, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  artgen::fill(cr, 0.17, 0.18, 0.19);
  rgb(cr, 0x505458);
  disc(cr, kScopeX, kScopeY, 110);
  cairo_fill(cr);
  rgb(cr, 0x000000);
  // Painted over the 110-pixel disc, the black one leaves a ring 8 pixels wide to carry the tick
  // marks.
  disc(cr, kScopeX, kScopeY, 102);
  cairo_fill(cr);
  rgb(cr, 0xD8D8D8);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 36; ++i) {
    // Marks stand 10 degrees apart. Every ninth, at 0, 90, 180 and 270 degrees, starts at radius
    // 103 instead of 106 and so is longer.
    double a = i * kPi / 18, r0 = i % 9 == 0 ? 103 : 106;
    cairo_move_to(cr, kScopeX + r0 * std::cos(a), kScopeY + r0 * std::sin(a));
    cairo_line_to(cr, kScopeX + 110 * std::cos(a), kScopeY + 110 * std::sin(a));
  }
  cairo_stroke(cr);
  screw(cr, 8, 8);
  screw(cr, w - 8, 8);
  screw(cr, 8, h - 8);
  screw(cr, w - 8, h - 8);
  rgb(cr, 0xE0E0E0);
  artgen::text_centered(cr, "TFR", 205, 214, 10);
}

// The older build's square, olive bezel with its legend.
void threat_bezel_legacy(cairo_t* cr, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  artgen::fill(cr, 0.25, 0.27, 0.18);
  rgb(cr, 0x000000);
  // The opening runs from 10 to 214, so its centre is (112, 112) as in the round bezel.
  cairo_rectangle(cr, 10, 10, 204, 204);
  cairo_fill(cr);
  rgb(cr, 0x9AA070);
  cairo_set_line_width(cr, 3);
  // A 3-pixel line centred on 8.5 covers 7 to 10, so the frame just meets the black opening
  // without covering it.
  cairo_rectangle(cr, 8.5, 8.5, 207, 207);
  cairo_stroke(cr);
  screw(cr, 5, 5);
  screw(cr, w - 5, 5);
  screw(cr, 5, h - 5);
  screw(cr, w - 5, h - 5);
  rgb(cr, 0xF0F0D0);
  artgen::text_centered(cr, "TERRAIN", 113, 219, 6);
}

// Range rings and the own-aircraft mark; the second image has no mark.
void scope_overlay(cairo_t* cr, int w, int h, bool with_aircraft) {
  artgen::fill(cr, 0, 0, 0);
  const double cx = w / 2.0, cy = h / 2.0;
  // The flag also picks the brightness: the image without the aircraft has dimmer rings.
  rgb(cr, with_aircraft ? 0x40FF40 : 0x208020);
  cairo_set_line_width(cr, 1);
  // At width 204 the rings have radii 25.5, 51 and 76.5. The strict comparison leaves out 102,
  // which would touch the edge.
  for (double r = w / 8.0; r < w / 2.0; r += w / 8.0) {
    disc(cr, cx, cy, r);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx, 2);
  cairo_line_to(cr, cx, h - 2);
  cairo_move_to(cr, 2, cy);
  cairo_line_to(cr, w - 2, cy);
  cairo_stroke(cr);
  if (!with_aircraft) return;
  rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx, cy - 9);
  cairo_line_to(cr, cx, cy + 8);
  cairo_move_to(cr, cx - 8, cy - 1);
  cairo_line_to(cr, cx + 8, cy - 1);
  cairo_move_to(cr, cx - 4, cy + 7);
  cairo_line_to(cr, cx + 4, cy + 7);
  cairo_stroke(cr);
}

// Terrain as the radar paints it: height bands in greens, valleys dark.
void radar_terrain(cairo_t* cr, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  artgen::fill(cr, 0.0, 0.08, 0.0);
  Lcg rng{20021};
  const int bands[] = {0x0A3A0A, 0x146414, 0x1E8C1E, 0x32B432, 0x64DC64, 0xB4FFB4};
  for (int hill = 0; hill < 90; ++hill) {
    // The three draws happen in this order for each hill, so adding or moving one changes all the
    // terrain after it. Radii run from 20 to just under 110, and parts beyond the edge are
    // clipped.
    double x = rng.next() * w, y = rng.next() * h, r = 20 + rng.next() * 90;
    // Each band is a smaller, brighter disc on top of the last: a radius of 100 gives 100, 72,
    // 51.8, 37.3, 26.9 and 19.3. A hill of radius 20 stops after five bands, as the sixth would be
    // 3.87.
    for (int b = 0; b < 6 && r > 4; ++b, r *= 0.72) {
      rgb(cr, bands[b]);
      disc(cr, x, y, r);
      cairo_fill(cr);
    }
  }
  rgb(cr, 0x003300);
  cairo_set_line_width(cr, 1);
  for (int g = 0; g <= w; g += 100) {
    // The half-pixel offset centres a 1-pixel line on a pixel column or row instead of on the
    // border between two.
    cairo_move_to(cr, g + 0.5, 0);
    cairo_line_to(cr, g + 0.5, h);
    cairo_move_to(cr, 0, g + 0.5);
    cairo_line_to(cr, w, g + 0.5);
  }
  cairo_stroke(cr);
}

// A moving map: land, lakes, a river, roads and a grid.
void moving_map(cairo_t* cr, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  artgen::fill(cr, 0.55, 0.66, 0.42);
  Lcg rng{2004};
  for (int i = 0; i < 40; ++i) {
    rgb(cr, i % 3 ? 0x7C8F52 : 0xA89060);
    disc(cr, rng.next() * w, rng.next() * h, 15 + rng.next() * 60);
    cairo_fill(cr);
  }
  rgb(cr, 0x3C6EB4);
  for (int i = 0; i < 6; ++i) {
    disc(cr, rng.next() * w, rng.next() * h, 10 + rng.next() * 25);
    cairo_fill(cr);
  }
  // The river keeps the blue set for the lakes.
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 0, h * 0.2);
  cairo_curve_to(cr, w * 0.3, h * 0.35, w * 0.6, h * 0.1, w, h * 0.45);
  cairo_stroke(cr);
  rgb(cr, 0xC83C28);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w * 0.1, h);
  cairo_line_to(cr, w * 0.45, h * 0.55);
  cairo_line_to(cr, w * 0.9, 0);
  cairo_move_to(cr, 0, h * 0.7);
  cairo_line_to(cr, w, h * 0.8);
  cairo_stroke(cr);
  rgb(cr, 0x404040);
  cairo_set_line_width(cr, 1);
  // Runs until both sides are passed. At 697 by 842 the width alone would stop at 640 and lose the
  // rows at 720 and 800; the columns drawn there fall outside and are clipped.
  for (int g = 0; g <= w || g <= h; g += 80) {
    cairo_move_to(cr, g + 0.5, 0);
    cairo_line_to(cr, g + 0.5, h);
    cairo_move_to(cr, 0, g + 0.5);
    cairo_line_to(cr, w, g + 0.5);
  }
  cairo_stroke(cr);
}

void round_mask(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0, 0, 0);
  rgb(cr, 0xFFFFFF);
  disc(cr, w / 2.0, h / 2.0, w / 2.0 - 1);
  cairo_fill(cr);
  (void)h;
}

// All white, so unlike round_mask it marks the whole rectangle.
void square_mask(cairo_t* cr, int, int) { artgen::fill(cr, 1, 1, 1); }

void map_frame(cairo_t* cr, int w, int h) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  artgen::fill(cr, 0, 0, 0);
  rgb(cr, 0x3A3D40);
  cairo_set_line_width(cr, 6);
  // Inset by half the line width, so the 6-pixel border lies wholly inside the bitmap.
  cairo_rectangle(cr, 3, 3, w - 6, h - 6);
  cairo_stroke(cr);
  rgb(cr, 0xC0C0C0);
  artgen::text_centered(cr, "MAP", w / 2.0, h - 10, 8);
}

void map_overlay(cairo_t* cr, int w, int h, bool with_aircraft) {
  artgen::fill(cr, 0, 0, 0);
  const double cx = w / 2.0, cy = h / 2.0;
  rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 12; ++i) {
    // Angles start at the top and run clockwise, hence sine for x and minus cosine for y: i = 3
    // points right. At size 166 a tick runs from 71 to 79 pixels out.
    double a = i * kPi / 6;
    cairo_move_to(cr, cx + (cx - 12) * std::sin(a), cy - (cy - 12) * std::cos(a));
    cairo_line_to(cr, cx + (cx - 4) * std::sin(a), cy - (cy - 4) * std::cos(a));
  }
  cairo_stroke(cr);
  if (!with_aircraft) return;
  rgb(cr, 0xFFE000);
  cairo_move_to(cr, cx, cy - 10);
  cairo_line_to(cr, cx + 7, cy + 8);
  // This point lies above the two tail corners and cuts the notch in the arrowhead.
  cairo_line_to(cr, cx, cy + 4);
  cairo_line_to(cr, cx - 7, cy + 8);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void eyebrow_panel(cairo_t* cr, int w, int h) {
  artgen::fill(cr, 0.22, 0.23, 0.24);
  rgb(cr, 0x101010);
  // Left and top of each lamp. The well starts one pixel further left, so {22, 1} gives 21 to 46,
  // room for a 23-pixel lamp; the legends below are centred 11 pixels right of these left edges.
  const int lamps[][2] = {{22, 1}, {89, 1}, {92, 47}};
  for (auto& l : lamps) {
    cairo_rectangle(cr, l[0] - 1, l[1], 25, 24);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 10, 55, 36, 81);
  // The two switch wells overlap from x 44 to 46. Both rectangles run the same way, so the shared
  // strip is filled too.
  cairo_rectangle(cr, 44, 55, 36, 81);
  cairo_fill(cr);
  rgb(cr, 0xE8E8E8);
  artgen::text_centered(cr, "WARN", 33, 31, 7);
  artgen::text_centered(cr, "WARN", 100, 31, 7);
  artgen::text_centered(cr, "LIMIT", 103, 77, 7);
  screw(cr, 6, h - 6);
  screw(cr, w - 6, h - 6);
}

// A push-switch: lever down and a dark legend off, lever up and a lit legend on.
void push_switch(cairo_t* cr, int w, int h, const char* legend, bool on) {
  artgen::fill(cr, 0.12, 0.12, 0.13);
  rgb(cr, 0x5A5E62);
  cairo_rectangle(cr, 3, 3, w - 6, h - 6);
  cairo_fill(cr);
  rgb(cr, on ? 0x40FF60 : 0x1C3020);
  cairo_rectangle(cr, 5, 6, w - 10, 14);
  cairo_fill(cr);
  rgb(cr, on ? 0x000000 : 0x80A080);
  artgen::text_centered(cr, legend, w / 2.0, 13, 8);
  rgb(cr, 0xC8C8C8);
  cairo_rectangle(cr, w / 2.0 - 5, on ? 26 : 46, 10, 28);
  cairo_fill(cr);
  rgb(cr, 0xFFFFFF);
  // Drawn last because the lever in its off position reaches down to y 74, over the word centred
  // at y 71.
  artgen::text_centered(cr, on ? "ON" : "OFF", w / 2.0, h - 8, 7);
}

void lamp(cairo_t* cr, int w, int h, int lit, int rim) {
  artgen::fill(cr, 0, 0, 0);
  rgb(cr, rim);
  disc(cr, w / 2.0, h / 2.0, w / 2.0 - 0.5);
  cairo_fill(cr);
  rgb(cr, lit);
  // Covers all but the outer 2.5 pixels of the disc below, which remain as the rim.
  disc(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
  cairo_fill(cr);
  rgb(cr, 0xFFFFFF);
  disc(cr, w / 2.0 - 3, h / 2.0 - 3, 2);
  cairo_fill(cr);
}

void speck(cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }

void gear_panel(cairo_t* cr, int, int) {
  artgen::fill(cr, 0.16, 0.16, 0.17);
  rgb(cr, 0x000000);
  // The wells have the 9 by 9 size of the gear lamp bitmaps, with the middle one set higher.
  const int spots[][2] = {{0, 9}, {13, 0}, {26, 9}};
  for (auto& s : spots) {
    cairo_rectangle(cr, s[0], s[1], 9, 9);
    cairo_fill(cr);
  }
}

// 0 up (dark), 1 in transit (red), 2 down and locked (green).
void gear_lamp(cairo_t* cr, int w, int h, int colour) {
  artgen::fill(cr, 0, 0, 0);
  rgb(cr, colour);
  disc(cr, w / 2.0, h / 2.0, w / 2.0 - 0.5);
  cairo_fill(cr);
}

void vc_spot(cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }

// Each value is the first id of a run: a switch takes two (off, on), a warning or caution lamp two
// (lamp, speck) and gear_lamp three. The tables at the end fill it by position, so the member
// order matters.
struct Ids {
  int eyebrow_root, switch1, switch2, warning_lamp, caution_lamp, gear_root, gear_lamp, map_root;
};

// Both tables come from this one list; legacy changes only the bezel and drops the click spots.
// Ids written as plain numbers are the same in both, so the values passed in must keep clear of
// them.
std::vector<Bitmap> radar_bitmaps(const Ids& id, bool legacy) {
  std::vector<Bitmap> out = {
      {200, 226, 224, 8, legacy ? threat_bezel_legacy : threat_bezel},
      {300, 204, 204, 8, [](cairo_t* cr, int w, int h) { scope_overlay(cr, w, h, true); }},
      {301, 204, 204, 8, [](cairo_t* cr, int w, int h) { scope_overlay(cr, w, h, false); }},
      {400, 1000, 1000, 8, radar_terrain},
      {401, 204, 204, 8, round_mask},
      {id.eyebrow_root, 127, 138, 24, eyebrow_panel},
      {id.switch1, 34, 79, 24, [](cairo_t* cr, int w, int h) { push_switch(cr, w, h, "TF", false); }},
      {id.switch1 + 1, 34, 79, 24, [](cairo_t* cr, int w, int h) { push_switch(cr, w, h, "TF", true); }},
      {id.switch2, 34, 79, 24, [](cairo_t* cr, int w, int h) { push_switch(cr, w, h, "RDR", false); }},
      {id.switch2 + 1, 34, 79, 24, [](cairo_t* cr, int w, int h) { push_switch(cr, w, h, "RDR", true); }},
      {id.warning_lamp, 23, 23, 24, [](cairo_t* cr, int w, int h) { lamp(cr, w, h, 0xFF2020, 0x601010); }},
      {id.warning_lamp + 1, 2, 2, 24, speck},
      {id.caution_lamp, 23, 23, 24, [](cairo_t* cr, int w, int h) { lamp(cr, w, h, 0xFFB000, 0x604000); }},
      {id.caution_lamp + 1, 2, 2, 24, speck},
      {id.gear_root, 35, 20, 24, gear_panel},
      {id.gear_lamp, 9, 9, 24, [](cairo_t* cr, int w, int h) { gear_lamp(cr, w, h, 0x303030); }},
      {id.gear_lamp + 1, 9, 9, 24, [](cairo_t* cr, int w, int h) { gear_lamp(cr, w, h, 0xFF2020); }},
      {id.gear_lamp + 2, 9, 9, 24, [](cairo_t* cr, int w, int h) { gear_lamp(cr, w, h, 0x20FF20); }},
      {id.map_root, 166, 166, 8, map_frame},
      {2300, 697, 842, 8, moving_map},
      {2301, 166, 166, 8, square_mask},
      {2400, 166, 166, 8, [](cairo_t* cr, int w, int h) { map_overlay(cr, w, h, true); }},
      {2401, 166, 166, 8, [](cairo_t* cr, int w, int h) { map_overlay(cr, w, h, false); }},
  };
  // Adds ids 100 to 102 to the current table only.
  if (!legacy)
    for (int i = 0; i < 3; ++i) out.push_back({100 + i, 100, 50, 24, vc_spot});
  return out;
}

artgen::Registrar current{"terrainradar",
                          radar_bitmaps({1200, 1300, 1400, 1000, 1100, 2000, 2100, 2200}, false)};
// The same number can mean different pictures in the two tables: 1000 is the warning lamp above
// but the gear panel here.
artgen::Registrar older{"terrainradar_legacy",
                        radar_bitmaps({700, 800, 900, 500, 600, 1000, 1100, 1200}, true)};

}  // namespace
