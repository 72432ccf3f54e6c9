// cockpit light switches and annunciator panels: each switch's plate and
// lever, each caution lamp dark and lit with its legend.
#include "artgen.h"
#include "cockpit/lights/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace l = cockpit::lights;

// Builds the bitmap lists of two modules and hands them to the registrars at the end during static
// initialisation. Both lists go through the same switch table and differ only in the size taken
// from it and in the annunciator added. Numbers follow from a background number: the plate or
// panel has it, and the off and on images come after it.
void add_switch(std::vector<artgen::Bitmap>& b, const l::LightSwitch& s, l::Size size) {
  const std::string legend = s.legend;
  // The drawing function holds its own copy of the legend, so it stays valid after this call
  // returns.
  b.push_back({s.background, size.w, size.h, 8,
               [legend](cairo_t* cr, int w, int h) { switch_plate(cr, w, h, legend); }});
  // With a background of 300, the switch is 301 when off and 302 when on.
  for (int on = 0; on < 2; ++on)
    b.push_back({s.background + 1 + on, size.w, size.h, 8,
                 [on](cairo_t* cr, int w, int h) { toggle_switch(cr, w, h, on); }});
}

template <std::size_t N>
void add_annunciator(std::vector<artgen::Bitmap>& b, int background, l::Size size,
                     const l::AnnunciatorLamp (&lamps)[N]) {
  b.push_back({background, size.w, size.h, 8, [](cairo_t* cr, int w, int h) {
                 panel(cr, w, h);
                 rgb(cr, 0x0A0A0A);
                 cairo_rectangle(cr, 2, 2, w - 4, h - 4);
                 cairo_fill(cr);
               }});
  for (std::size_t i = 0; i < N; ++i) {
    const l::AnnunciatorLamp a = lamps[i];
    // Lamps take numbers in pairs, dark before lit: with a background of 400, lamp 2 gets 405 and
    // 406. Reordering the lamp table therefore renumbers the pictures.
    for (int lit = 0; lit < 2; ++lit)
      b.push_back({background + 1 + 2 * static_cast<int>(i) + lit, a.w, a.h, 8,
                   [a, lit](cairo_t* cr, int w, int h) {
                     lamp(cr, w, h, lit, a.legend, a.colour, h * 0.62);
                   }});
  }
}

std::vector<artgen::Bitmap> main_bitmaps() {
  std::vector<artgen::Bitmap> b;
  for (const l::LightSwitch& s : l::kSwitches) add_switch(b, s, s.main);
  add_annunciator(b, l::kMainAnnunciatorBackground, l::kMainAnnunciatorSize,
                  l::kMainAnnunciatorLamps);
  return b;
}

std::vector<artgen::Bitmap> aux_bitmaps() {
  std::vector<artgen::Bitmap> b;
  for (const l::LightSwitch& s : l::kSwitches) add_switch(b, s, s.aux);
  add_annunciator(b, l::kAuxAnnunciatorBackground, l::kAuxAnnunciatorSize, l::kAuxAnnunciatorLamps);
  return b;
}

const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
