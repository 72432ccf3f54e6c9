// cockpit engine and systems family: the engine and fuel dials (faces marked
// from the needles' own scales), their needles, the system switches and
// lamps, and the invisible automation gauge.
#include <cmath>

#include "artgen.h"
#include "cockpit/engine/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace e = cockpit::engine;
using Label = std::function<std::string(double)>;

// Rounds to the nearest integer, halves away from zero, so 2.5 prints as 3. Through thousands() a
// scale point of 2500 would therefore read "3": points that are not whole thousands need a label
// of their own.
std::string whole(double v) { return std::to_string(static_cast<int>(std::lround(v))); }
// Thousands, as the fuel and flow dials print them.
std::string thousands(double v) { return whole(v / 1000.0); }

// One round instrument: face, ticks and numerals at every point of its
// scale, minor ticks where the scale is linear, and its caption under the
// pivot.
struct Dial {
  e::Pivot at;
  // Borrowed, not copied: the array has to outlive the Dial, and points has to be its true length,
  // since draw_dial reads the last element through it.
  const cockpit::ScalePoint* scale;
  int points;
  // Turns a scale value into its numeral; an empty string leaves that tick unnumbered.
  Label label;
  // In the scale's own units, not in degrees or in printed units.
  double minor_step;  // 0: none
  const char* caption;
  // Negative values put the caption above the pivot, as rows grow downwards.
  double caption_at = 0.55;  // below the pivot, in radii
};

// Taking the scale as an array reference lets the compiler supply N, so the point count follows
// the table when points are added or removed. A plain pointer will not compile here.
template <std::size_t N>
Dial dial(e::Pivot at, const cockpit::ScalePoint (&scale)[N], Label label, double minor,
          const char* caption, double caption_at = 0.55) {
  return {at, scale, static_cast<int>(N), std::move(label), minor, caption, caption_at};
}

// Everything but the 3 pixel rim gap scales with the radius, so one routine serves the small and
// the large dials. The face goes down first, since the marks and the caption are drawn over it.
void draw_dial(cairo_t* cr, const Dial& d, double radius) {
  dial_face(cr, d.at.x, d.at.y, radius);
  // The numbered ticks run between these two radii: from 23.04 to 28 on a dial of radius 31, from
  // 35.64 to 43 on one of radius 46.
  const double r_out = radius - 3, r_in = radius - 3 - radius * 0.16;
  if (d.minor_step > 0) {
    const auto& first = d.scale[0];
    const auto& last = d.scale[d.points - 1];
    // The small slack keeps the tick at the end of the scale when repeated adding leaves v a hair
    // above the last value.
    for (double v = first.value; v <= last.value + 1e-9; v += d.minor_step) {
      // Interpolates between the two end points alone and ignores those between them, so it agrees
      // with the needle only on a linear scale; a bent scale has to pass a minor step of 0. On a
      // scale of 0 to 100 over 0 to 270 degrees, 50 lands at 135.
      const double a =
          first.angle + (last.angle - first.angle) * (v - first.value) / (last.value - first.value);
      tick(cr, d.at.x, d.at.y, a, r_out - radius * 0.08, r_out, 1.0, 0xB0B0B0);
    }
  }
  // Drawn after the minor ticks, so that the longer numbered tick covers a minor one at the same
  // angle.
  scale_marks(cr, d.at.x, d.at.y, d.scale, d.points, r_in, r_out, radius * 0.52, radius * 0.2,
              d.label);
  text(cr, d.caption, d.at.x, d.at.y + radius * d.caption_at, radius * 0.18, 0xFFC040);
}

void main_engine_face(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  // The temperature labels divide by 100 but the minor step stays in scale units: 100 there means
  // one tick for each printed unit. The dials with step 0 get ticks at their scale points only.
  const Dial dials[] = {
      dial(e::kMainSpeed1, e::kMainSpeedScale, whole, 10, "RPM 1"),
      dial(e::kMainSpeed2, e::kMainSpeedScale, whole, 10, "RPM 2"),
      dial(
          e::kMainTemperature1, e::kMainTemperatureScale, [](double v) { return whole(v / 100); },
          100, "EGT x100"),
      dial(
          e::kMainTemperature2, e::kMainTemperatureScale, [](double v) { return whole(v / 100); },
          100, "EGT x100"),
      dial(e::kMainFlow1, e::kMainFlowScale, thousands, 0, "FF x1000"),
      dial(e::kMainFlow2, e::kMainFlowScale, thousands, 0, "FF x1000"),
      dial(e::kMainInternalFuel, e::kMainInternalFuelScale, thousands, 1000, "FUEL x1000"),
      dial(e::kMainPair, e::kMainPairScale, thousands, 0, "x1000"),
      // 999 sits two degrees past 130: its tick marks the stop, unnumbered.
      dial(
          e::kMainOil, e::kMainOilScale,
          [](double v) { return v > 500 ? std::string() : whole(v); }, 0, "OIL C"),
  };
  for (const Dial& d : dials) draw_dial(cr, d, 31);
}

void aux_engine_face(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  // The caption offset of -0.22 works out at 46 x 0.22, about 10 pixels above the pivot.
  const Dial dials[] = {
      dial(e::kAuxSpeed, e::kAuxSpeedScale, whole, 10, "RPM %"),
      dial(e::kAuxTemperature, e::kAuxTemperatureScale, whole, 100, "EGT C"),
      // Its numerals reach round to the bottom: the caption sits above the
      // pivot.
      dial(e::kAuxFlow, e::kAuxFlowScale, thousands, 0, "FF", -0.22),
  };
  for (const Dial& d : dials) draw_dial(cr, d, 46);
}

// The face is square and the radius stops one pixel short of half its size, which keeps the rim
// inside the bitmap as long as the pivot is at the centre. "EXT" stands above the pivot, opposite
// the dial's own caption below it.
void extfuel_face(cairo_t* cr, int size, const Dial& d) {
  panel(cr, size, size);
  draw_dial(cr, d, size / 2.0 - 1);
  text(cr, "EXT", d.at.x, d.at.y - size * 0.22, size * 0.12, 0xE0E0E0);
}

// Both needles share one height and one pivot and differ in width and colour. The pivot is
// captured by value because the drawing functions are returned and outlive the parameters.
std::vector<artgen::Bitmap> needles(int long_id, int short_id, int long_w, int short_w, int h,
                                    int px, int py) {
  return {
      {long_id, long_w, h, 8, [px, py](cairo_t* cr, int w, int hh) { needle(cr, w, hh, px, py); }},
      {short_id, short_w, h, 8,
       [px, py](cairo_t* cr, int w, int hh) { needle(cr, w, hh, px, py, 0xFFB030); }},
  };
}

// A lamp's two images (dark, lit) at consecutive ids.
void add_lamp(std::vector<artgen::Bitmap>& b, int id, int w, int h, const std::string& legend,
              int colour, double size) {
  // Takes up id and id + 1, so the caller's next id must be at least two further on. The legend is
  // captured as a copy: the string made from a literal at the call is gone once this function
  // returns.
  for (int lit = 0; lit < 2; ++lit)
    b.push_back({id + lit, w, h, 8, [lit, legend, colour, size](cairo_t* cr, int ww, int hh) {
                   lamp(cr, ww, hh, lit, legend, colour, size);
                 }});
}

// A switch gauge: its plate and the lever off and on over it.
void add_switch(std::vector<artgen::Bitmap>& b, int id, int w, int h, const std::string& legend) {
  // Takes up three ids in a row: the plate at id, the lever off at id + 1 and on at id + 2.
  b.push_back(
      {id, w, h, 8, [legend](cairo_t* cr, int ww, int hh) { switch_plate(cr, ww, hh, legend); }});
  for (int on = 0; on < 2; ++on)
    b.push_back({id + 1 + on, w, h, 8,
                 [on](cairo_t* cr, int ww, int hh) { toggle_switch(cr, ww, hh, on); }});
}

// The captions stand at fixed pixels, not at places worked out from w and h, so they have to be
// moved by hand if the switches above them move.
void eyebrow_plate(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  text(cr, "SYS 1", 27, 50, 7, 0xE0E0E0);
  text(cr, "SYS 2", 61, 50, 7, 0xE0E0E0);
}

void dlglar_plate(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  text(cr, "BAT", 11, 131, 6, 0xE0E0E0);
  text(cr, "GEN1", 10, 74, 5, 0xE0E0E0);
  text(cr, "GEN2", 40, 72, 5, 0xE0E0E0);
  text(cr, "L", 13, 46, 6, 0xE0E0E0);
  text(cr, "R", 62, 46, 6, 0xE0E0E0);
}

// The three-image system lamps: 0 armed, 1 switched off, 2 running.
void add_system_lamp(std::vector<artgen::Bitmap>& b, int id) {
  // The lambda below copies both arrays, so it does not refer to these locals after the return;
  // the string literals the pointers lead to last for the whole run.
  const char* legends[] = {"ARM", "OFF", "ON"};
  const int colours[] = {0xFFB020, 0x606060, 0x40E040};
  for (int i = 0; i < 3; ++i)
    b.push_back({id + i, e::kDlglarTripleWidth, e::kDlglarTripleHeight, 8,
                 [i, legends, colours](cairo_t* cr, int w, int h) {
                   // Image 1 is the only one drawn dark; armed and running are both lit and differ
                   // by legend and colour.
                   lamp(cr, w, h, i != 1, legends[i], colours[i], 7);
                 }});
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {e::kMainEngineBackground, e::kMainEngineWidth, e::kMainEngineHeight, 8, main_engine_face},
      {e::kMainExtfuelBackground, e::kMainExtfuelSize, e::kMainExtfuelSize, 8,
       [](cairo_t* cr, int, int) {
         extfuel_face(cr, e::kMainExtfuelSize,
                      dial(e::kMainExtfuelPivot, e::kMainExtfuelScale, thousands, 1000, "x1000"));
       }},
      {e::kMainExtfuelNeedle, e::kMainExtfuelNeedleWidth, e::kMainNeedleHeight, 8,
       [](cairo_t* cr, int w, int h) {
         needle(cr, w, h, e::kMainNeedlePivotX, e::kMainNeedlePivotY);
       }},
      {e::kAutoFlapsBackground, e::kAutoFlapsWidth, e::kAutoFlapsHeight, 8,
       [](cairo_t* cr, int w, int h) {
         panel(cr, w, h);
         text(cr, "AUTO", w / 2.0, 9, 7, 0xE0E0E0);
         text(cr, "FLAPS", w / 2.0, 19, 7, 0xE0E0E0);
       }},
      {e::kEyebrowBackground, e::kEyebrowWidth, e::kEyebrowHeight, 8, eyebrow_plate},
  };
  // The fuel needle above has its own width but turns about the same pivot as these two.
  for (const artgen::Bitmap& n :
       needles(e::kMainLongNeedle, e::kMainShortNeedle, e::kMainLongNeedleWidth,
               e::kMainShortNeedleWidth, e::kMainNeedleHeight, e::kMainNeedlePivotX,
               e::kMainNeedlePivotY))
    b.push_back(n);
  // Not add_lamp, because the legend changes with the state here: OFF when dark, ON when lit.
  for (int on = 0; on < 2; ++on)
    b.push_back(
        {e::kAutoFlapsLamp + on, e::kAutoFlapsLampWidth, e::kAutoFlapsLampHeight, 8,
         [on](cairo_t* cr, int w, int h) { lamp(cr, w, h, on, on ? "ON" : "OFF", 0x40E040, 8); }});
  // The automation gauge shows nothing: transparent black throughout.
  for (int i = 0; i < 4; ++i)
    b.push_back({e::kCalculatorBackground + i, e::kCalculatorSize, e::kCalculatorSize, 8,
                 [](cairo_t*, int, int) {}});
  for (int on = 0; on < 2; ++on) {
    // The two base ids must be at least two apart, since each switch also uses the id after its
    // own.
    for (int id : {e::kEyebrowSwitch1Lamp, e::kEyebrowSwitch2Lamp})
      b.push_back({id + on, e::kEyebrowSwitchWidth, e::kEyebrowSwitchHeight, 8,
                   [on](cairo_t* cr, int w, int h) { toggle_switch(cr, w, h, on); }});
  }
  add_lamp(b, e::kEyebrowLeverLeftLamp, e::kEyebrowLeverWidth, e::kEyebrowLeverHeight, "THRUST",
           0x40E040, 7);
  add_lamp(b, e::kEyebrowLeverRightLamp, e::kEyebrowLeverWidth, e::kEyebrowLeverHeight, "THRUST",
           0x40E040, 7);
  // Lit (image 1) while the speed brakes are in, 12000 or less: an amber
  // SPD BRK legend there would read as the brakes being out.
  add_lamp(b, e::kEyebrowSpoilerLamp, e::kEyebrowSpoilerWidth, e::kEyebrowSpoilerHeight, "SPLR IN",
           0x40E040, 5.5);
  add_switch(b, e::kBatteryBackground, e::kBatterySize, e::kBatterySize, "BAT");
  return b;
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {e::kAuxEngineBackground, e::kAuxEngineWidth, e::kAuxEngineHeight, 8, aux_engine_face},
      {e::kAuxExtfuelBackground, e::kAuxExtfuelSize, e::kAuxExtfuelSize, 8,
       [](cairo_t* cr, int, int) {
         extfuel_face(cr, e::kAuxExtfuelSize,
                      dial(e::kAuxExtfuelPivot, e::kAuxExtfuelScale, thousands, 500, "L x1000"));
       }},
      {e::kAuxExtfuelNeedle, e::kAuxExtfuelNeedleWidth, e::kAuxNeedleHeight, 8,
       [](cairo_t* cr, int w, int h) {
         needle(cr, w, h, e::kAuxNeedlePivotX, e::kAuxNeedlePivotY);
       }},
      {e::kDlglarBackground, e::kDlglarWidth, e::kDlglarHeight, 8, dlglar_plate},
  };
  // Same pattern as in main_bitmaps, with this module's own needle sizes and pivot.
  for (const artgen::Bitmap& n : needles(
           e::kAuxLongNeedle, e::kAuxShortNeedle, e::kAuxLongNeedleWidth, e::kAuxShortNeedleWidth,
           e::kAuxNeedleHeight, e::kAuxNeedlePivotX, e::kAuxNeedlePivotY))
    b.push_back(n);
  for (int on = 0; on < 2; ++on) {
    b.push_back({e::kDlglarBatteryLamp + on, e::kDlglarBatteryWidth, e::kDlglarBatteryHeight, 8,
                 [on](cairo_t* cr, int w, int h) { toggle_switch(cr, w, h, on); }});
    // These three share one size and take two ids each, lever off first.
    for (int id : {e::kDlglarSwitchLamp, e::kDlglarGenerator1Lamp, e::kDlglarGenerator2Lamp})
      b.push_back({id + on, e::kDlglarTallWidth, e::kDlglarTallHeight, 8,
                   [on](cairo_t* cr, int w, int h) { toggle_switch(cr, w, h, on); }});
  }
  // Each call takes three ids, so the two base ids must be at least three apart.
  add_system_lamp(b, e::kDlglarLeftLamp);
  add_system_lamp(b, e::kDlglarRightLamp);
  add_switch(b, e::kStarterBackground, e::kStarterWidth, e::kStarterHeight, "START");
  add_switch(b, e::kElecBackground, e::kElecSize, e::kElecSize, "ELEC");
  add_switch(b, e::kParkBackground, e::kParkWidth, e::kParkHeight, "PARK BRAKE");
  return b;
}

// Runs during static initialisation, before main(). Only the lists of sizes and drawing functions
// are built at this point. The chrono and flight art register under the same two part names.
const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
