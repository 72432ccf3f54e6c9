#pragma once
// Artwork tables: each module's file in art/ registers one table of bitmaps
// (resource id, size, colour depth, and a drawing function over cairo).
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Bitmap {
  int id;
  int width;
  int height;
  int depth;  // bits per pixel in the file: 4 or 8 (palette), 16, 24 or 32
  // Draws the picture; the surface starts fully transparent black.
  std::function<void(cairo_t*, int width, int height)> draw;
};

struct Table {
  std::string name;
  std::vector<Bitmap> bitmaps;
};

// Registers a table at start-up: static artgen::Registrar r{"module", {...}};
struct Registrar {
  Registrar(std::string name, std::vector<Bitmap> bitmaps);
};

const std::vector<Table>& tables();

// Writes a Windows bitmap file of the given depth from a cairo ARGB32 surface.
// 4- and 8-bit files get a palette of the colours used (or, when there are
// more, sixteen fixed colours or a 6x7x6 cube). Returns false on a write error.
bool write_bmp(const std::string& path, cairo_surface_t* surface, int depth);

// Common drawing helpers.
void fill(cairo_t* cr, double r, double g, double b);
void text_centered(cairo_t* cr, const char* text, double cx, double cy, double size,
                   const char* face = "Sans", cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_BOLD);

}  // namespace artgen
