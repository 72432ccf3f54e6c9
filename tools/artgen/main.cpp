// artgen TABLE OUTDIR: draws TABLE's bitmaps into OUTDIR/<id>.bmp and writes
// OUTDIR/bitmaps.rc naming them as BITMAP resources. With ARTGEN_PNG=1 in the
// environment it also writes each picture as OUTDIR/<id>.png.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "artgen.h"

namespace artgen {

namespace {
std::vector<Table>& registry() {
  static std::vector<Table> t;
  return t;
}
}  // namespace

Registrar::Registrar(std::string name, std::vector<Bitmap> bitmaps) {
  registry().push_back({std::move(name), std::move(bitmaps)});
}
const std::vector<Table>& tables() { return registry(); }

void fill(cairo_t* cr, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
}

void text_centered(cairo_t* cr, const char* text, double cx, double cy, double size,
                   const char* face, cairo_font_weight_t weight) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, weight);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_show_text(cr, text);
}

}  // namespace artgen

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: artgen TABLE OUTDIR\n");
    return 2;
  }
  const std::string name = argv[1], dir = argv[2];
  // A module's table may be registered in parts (one per gauge family); the
  // parts together must not give one resource number twice.
  std::vector<const artgen::Bitmap*> bitmaps;
  std::set<int> ids;
  for (const artgen::Table& t : artgen::tables()) {
    if (t.name != name) continue;
    for (const artgen::Bitmap& b : t.bitmaps) {
      if (!ids.insert(b.id).second) {
        std::fprintf(stderr, "artgen: %s draws bitmap %d twice\n", name.c_str(), b.id);
        return 1;
      }
      bitmaps.push_back(&b);
    }
  }
  if (!bitmaps.empty()) {
    std::ofstream rc(dir + "/bitmaps.rc");
    for (const artgen::Bitmap* bp : bitmaps) {
      const artgen::Bitmap& b = *bp;
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width, b.height);
      cairo_t* cr = cairo_create(s);
      b.draw(cr, b.width, b.height);
      cairo_destroy(cr);
      cairo_surface_flush(s);
      const std::string file = dir + "/" + std::to_string(b.id) + ".bmp";
      bool ok = artgen::write_bmp(file, s, b.depth);
      // ARTGEN_PNG=1: a PNG beside each bitmap, to look at the artwork.
      if (const char* png = std::getenv("ARTGEN_PNG"); png && *png == '1')
        cairo_surface_write_to_png(s, (dir + "/" + std::to_string(b.id) + ".png").c_str());
      cairo_surface_destroy(s);
      if (!ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        return 1;
      }
      rc << b.id << " BITMAP \"" << file << "\"\n";
    }
    return rc.good() ? 0 : 1;
  }
  std::fprintf(stderr, "artgen: no table named %s\n", name.c_str());
  return 1;
}
