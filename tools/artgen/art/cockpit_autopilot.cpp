// cockpit AP: the two autopilot panels. The backgrounds carry the drum
// windows, button bezels, knobs and legends at the places the records put
// their drums, lamps and click areas (the layout comes from the same header);
// the drums of each panel share one strip of 0 to 9 from the top, so that a
// drum at y value v shows the digit v.
#include <string>

#include "artgen.h"
#include "cockpit/autopilot/bitmaps.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace a = cockpit::autopilot;

constexpr int kLampGreen = 0x40E040;
constexpr int kDrumFace = 0x0C0C0C;
constexpr int kLegend = 0xE0E0E0;

void box(cairo_t* cr, double x, double y, double w, double h, int colour) {
  rgb(cr, colour);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A window of `cells` drum cells in a row, from x to the right.
void drum_window(cairo_t* cr, int x, int y, int w, int h) {
  box(cr, x - 1, y - 1, w + 2, h + 2, 0x101010);
}

void bezel(cairo_t* cr, const a::Box& b) {
  box(cr, b.x, b.y, b.w, b.h, 0x202326);
  rgb(cr, 0x6A6E72);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
  cairo_stroke(cr);
}

// A knob centred in its box, with "-" and "+" at the halves that step it.
void side_knob(cairo_t* cr, const a::Box& b, const std::string& title, double title_y) {
  cairo_save(cr);
  cairo_translate(cr, b.x + (b.w - b.h) / 2.0, b.y);
  knob(cr, b.h, b.h);
  cairo_restore(cr);
  text(cr, "-", b.x + 2, b.y + b.h / 2.0, 8, kLegend);
  text(cr, "+", b.x + b.w - 2, b.y + b.h / 2.0, 7, kLegend);
  text(cr, title, b.x + b.w / 2.0, title_y, 6, kLegend);
}

void main_panel(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  for (const a::Box& b : a::kMainButtons) bezel(cr, b);
  const int cell = a::kMainDrumCell, dw = a::kMainDrumWidth;
  for (int x : a::kMainHeadingX) drum_window(cr, x, a::kMainTopRowY, dw, cell);
  for (int x : a::kMainSpeedX) drum_window(cr, x, a::kMainTopRowY, dw, cell);
  for (int x : a::kMainAltitudeX) drum_window(cr, x, a::kMainLowRowY, dw, cell);
  for (int x : a::kMainVerticalSpeedX) drum_window(cr, x, a::kMainLowRowY, dw, cell);
  drum_window(cr, a::kMainSignX, a::kMainLowRowY, dw, cell);
  drum_window(cr, a::kMainBlankX, a::kMainLowRowY, dw, cell);
  text(cr, "SPD", 58, 5, 6, kLegend);
  text(cr, "HDG", 144, 5, 6, kLegend);
  text(cr, "V/S", 62, 67, 6, kLegend);
  text(cr, "ALT  FT", 149, 67, 6, kLegend);
  side_knob(cr, a::kMainSpeedKnob, "SPD", 52);
  side_knob(cr, a::kMainHeadingKnob, "HDG", 52);
  side_knob(cr, a::kMainVerticalSpeedKnob, "V/S", 88);
  side_knob(cr, a::kMainAltitudeKnob, "ALT", 88);
}

// A glyph cell of a drum row (signs, the blank cell).
void cell_glyph(cairo_t* cr, int w, int h, const std::string& glyph) {
  rgb(cr, kDrumFace);
  cairo_paint(cr);
  if (!glyph.empty()) text(cr, glyph, w / 2.0, h / 2.0, h * 0.8, 0xF4F4F4);
}

void mach_point(cairo_t* cr, int w, int h, bool shown) {
  if (!shown) return;  // transparent: the panel shows through
  rgb(cr, 0xF4F4F4);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_fill(cr);
}

// A panel's lamps, dark and lit, at two ids each from `first`.
void add_lamps(std::vector<artgen::Bitmap>& b, int first, int count, const char* const* legends,
               int width, int first_width, int height, double size) {
  for (int i = 0; i < count; ++i)
    for (int lit = 0; lit < 2; ++lit)
      b.push_back({first + 2 * i + lit, i == 0 ? first_width : width, height, 8,
                   [legend = std::string(legends[i]), lit, size](cairo_t* cr, int w, int h) {
                     lamp(cr, w, h, lit, legend, kLampGreen, size);
                   }});
}

// A panel's drum strip (0 to 9 from the top) and its window, the vertical-
// speed sign (climbing, descending, level) and the cell that is blank or
// shows a minus.
void add_drums(std::vector<artgen::Bitmap>& b, int strip, int sign, int minus, int width,
               int cell) {
  b.push_back({strip, width, 10 * cell, 8,
               [cell](cairo_t* cr, int w, int h) { drum_strip(cr, w, h, 0, 1, 10, cell); }});
  b.push_back({strip + 1, width, cell, 8, drum_mask});
  const char* signs[] = {"+", "-", ""};
  for (int i = 0; i < 3; ++i)
    b.push_back({sign + i, width, cell, 8, [g = std::string(signs[i])](cairo_t* cr, int w, int h) {
                   cell_glyph(cr, w, h, g);
                 }});
  for (int i = 0; i < 2; ++i)
    b.push_back({minus + i, width, cell, 8,
                 [i](cairo_t* cr, int w, int h) { cell_glyph(cr, w, h, i ? "-" : ""); }});
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {a::kMainPanelBitmap, a::kMainPanelWidth, a::kMainPanelHeight, 8, main_panel}};
  add_lamps(b, a::kMainLampBitmap, a::kMainLampCount, a::kMainLampLegends, a::kMainLampWidth,
            a::kMainLampWidth, a::kMainLampHeight, 5.5);
  add_drums(b, a::kMainDrumBitmap, a::kMainSignBitmap, a::kMainBlankBitmap, a::kMainDrumWidth,
            a::kMainDrumCell);
  for (int i = 0; i < 2; ++i)
    b.push_back({a::kMainPointBitmap + i, a::kMainPointWidth, a::kMainPointHeight, 8,
                 [i](cairo_t* cr, int w, int h) { mach_point(cr, w, h, i == 1); }});
  return b;
}

// A knob of four boxes (or two halves), labelled with its steps from the top.
void step_knob(cairo_t* cr, const a::Box& k, const std::string& title,
               const std::vector<std::string>& steps) {
  box(cr, k.x, k.y, k.w, k.h, 0x202326);
  const double row = static_cast<double>(k.h) / static_cast<double>(steps.size());
  rgb(cr, 0x6A6E72);
  cairo_set_line_width(cr, 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    cairo_rectangle(cr, k.x + 0.5, k.y + row * static_cast<double>(i) + 0.5, k.w - 1, row - 1);
    cairo_stroke(cr);
  }
  for (std::size_t i = 0; i < steps.size(); ++i)
    text(cr, steps[i], k.x + k.w / 2.0, k.y + row * (static_cast<double>(i) + 0.5), 7, kLegend);
  rgb(cr, 0x6A6E72);
  text(cr, title, k.x + k.w / 2.0, k.y - 4, 6, kLegend);
}

void aux_panel(cairo_t* cr, int w, int h) {
  panel(cr, w, h);
  const int cell = a::kAuxDrumCell, dw = a::kAuxDrumWidth, y = a::kAuxRowY;
  for (int x : a::kAuxHeadingX) drum_window(cr, x, y, dw, cell);
  for (int x : a::kAuxAltitudeX) drum_window(cr, x, y, dw, cell);
  for (int x : a::kAuxVerticalSpeedX) drum_window(cr, x, y, dw, cell);
  for (int x : a::kAuxSpeedX) drum_window(cr, x, y, dw, cell);
  drum_window(cr, a::kAuxMinusX, y, dw, cell);
  drum_window(cr, a::kAuxSignX, y, dw, cell);
  // The vertical-speed units drum and the altitude's minus cell stand side
  // by side: a light rule keeps "+1800" and "-12500" from reading as one
  // number.
  box(cr, a::kAuxMinusX - 1, y - 1, 1, cell + 2, 0x8A8E92);
  text(cr, "SPD KT", 32, 125, 7, kLegend);
  text(cr, "V/S", 90, 125, 7, kLegend);
  text(cr, "ALT FT", 148, 125, 7, kLegend);
  text(cr, "HDG", 211, 125, 7, kLegend);
  step_knob(cr, a::kAuxSpeedKnob, "SPD", {"+10", "+1", "-1", "-10"});
  step_knob(cr, a::kAuxHeadingKnob, "HDG", {"+10", "+1", "-1", "-10"});
  step_knob(cr, a::kAuxVerticalSpeedKnob, "V/S", {"UP", "DN"});
  step_knob(cr, a::kAuxAltitudeKnob, "ALT", {"+1000", "+100", "-100", "-1000"});
}

// A panel screw.
void screw(cairo_t* cr, int w, int h) {
  rgb(cr, 0x8A8E92);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 6.2832);
  cairo_fill(cr);
  rgb(cr, 0x303336);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 3, h / 2.0);
  cairo_line_to(cr, w - 3, h / 2.0);
  cairo_stroke(cr);
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b = {
      {a::kAuxPanelBitmap, a::kAuxPanelWidth, a::kAuxPanelHeight, 8, aux_panel}};
  add_lamps(b, a::kAuxLampBitmap, a::kAuxLampCount, a::kAuxLampLegends, a::kAuxLampSize,
            a::kAuxMasterLampWidth, a::kAuxLampSize, 9);
  add_drums(b, a::kAuxDrumBitmap, a::kAuxSignBitmap, a::kAuxMinusBitmap, a::kAuxDrumWidth,
            a::kAuxDrumCell);
  for (int i = 0; i < 2; ++i)
    b.push_back({a::kAuxPlateBitmap + i, a::kAuxPlateSize, a::kAuxPlateSize, 8, screw});
  return b;
}

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
