#pragma once
// The rasteriser under every picture the stand-in host draws: module gauges,
// XML gauges and whole panel windows. Nearest-pixel sampling through 16.16
// fixed-point steps and angles from series of the four operations, so that the
// native and the Windows build draw the same pixels. Sources that use it are
// compiled without fused or extended-precision arithmetic (bench/draw's
// CMakeLists says how).
#include <cstdint>
#include <string>

#include "bench/picture.h"

namespace bench::raster {

inline constexpr double kPi = 3.14159265358979323846;

double sin_rad(double x);  // x in [-pi, pi]
double wrap_degrees(double deg);
double sin_deg(double deg);
double cos_deg(double deg);
// Degrees, as atan2 gives them: (-180, 180].
double atan2_deg(double y, double x);

struct Rect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Rect intersect(Rect a, Rect b);
// floor, held inside +-1e7 so that far-off positions stay far off without
// overflowing; NaN reads as the low end.
int clamp_int(double v);
int64_t fixed(double v);

// Destination pixel (dx, dy) shows source pixel floor(M (dx + 1/2, dy + 1/2) + t),
// computed in 16.16 fixed point from coefficients rounded once.
struct Mapping {
  double xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;
};

// A mask shows the source only where its own pixel is not pure black.
struct Mask {
  const Bitmap* bitmap = nullptr;
  int x = 0, y = 0;  // its top-left in the picture
};

// Draws `src` through the mapping into `area` of the picture. Keyed: source
// pixels of the transparent colour are left out (pure black in gauge bitmaps,
// kClear in a picture drawn before).
void draw_mapped(Picture& dst, const Bitmap& src, const Mapping& m, Rect area, bool keyed,
                 const Mask& mask = {}, Rgba transparent = kBlack);
// The picture of `src` with its top-left at (x, y).
void draw_at(Picture& dst, const Bitmap& src, int x, int y, bool keyed, const Mask& mask = {});
// The picture area that a bitmap covers once mapped: the forward mapping of its
// corners, given as the inverse `m`.
Rect covered(const Bitmap& src, const Mapping& m);

// The stand-in font: 5 by 7 pixel glyphs in cells 9 rows high; glyphs of an
// enlarged font keep one pixel between them.
inline constexpr int kCellHeight = 9;
int advance(int scale);
void draw_text_line(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale,
                    bool bold, Rect clip);

}  // namespace bench::raster
