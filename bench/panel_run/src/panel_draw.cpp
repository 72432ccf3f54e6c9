// A panel window drawn as the simulator shows it: the background, then every
// gauge of the window in line order (later lines on top), each drawn at the
// size of its box and clipped to it. DLL gauges come from the drawing room's
// renderer at their own size and are scaled into the box; XML gauges are
// drawn from their draw list by the drawing room straight at the box's size.
// Scaling samples pixel centres in whole numbers, so both builds draw alike.
#include <algorithm>
#include <cmath>

#include "bench/panel_host.h"
#include "bench/xml_render.h"

namespace bench::panelrun {
namespace {

// Where a window says no colour and has no bitmap.
constexpr Rgba kNoBackground = opaque(0x000000);

// A box's pixels: its edges rounded to the nearest pixel, so that boxes that
// touch in window coordinates touch in the picture.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

int nearest(double v) {
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::floor(v + 0.5));
}

PixelBox pixels_of(const Box& b, double scale_x, double scale_y) {
  const int x0 = nearest(b.x * scale_x), y0 = nearest(b.y * scale_y);
  const int x1 = nearest((b.x + b.width) * scale_x), y1 = nearest((b.y + b.height) * scale_y);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The picture at another size: each pixel shows the source pixel under its
// centre.
Picture scaled(const Picture& src, int width, int height) {
  if (src.width == width && src.height == height) return src;
  Picture out(width, height);
  if (src.width == 0 || src.height == 0) return out;
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((2 * int64_t{y} + 1) * src.height / (2 * int64_t{height}));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((2 * int64_t{x} + 1) * src.width / (2 * int64_t{width}));
      out.at(x, y) = src.at(sx, sy);
    }
  }
  return out;
}

// Pictures larger than this are not drawn: a box of a damaged panel line
// could ask for gigabytes.
constexpr int64_t kLargestPicture = 16384LL * 16384LL;

bool drawable(int width, int height) {
  return width > 0 && height > 0 && int64_t{width} * height <= kLargestPicture;
}

}  // namespace

Picture PanelHost::render(const PanelWindow& w, std::vector<std::string>& notes) {
  const panels::Window& cfg = *w.cfg;
  const int width = nearest(w.space_width * w.scale_x),
            height = nearest(w.space_height * w.scale_y);
  if (!(w.space_width > 0 && w.space_height > 0) || !drawable(width, height)) {
    notes.push_back("[" + cfg.section +
                    "] has no size that can be drawn: no bitmap that can be measured, no size_mm");
    return {};
  }
  Rgba fill = kNoBackground;
  if (cfg.background_color) {
    const auto& c = *cfg.background_color;
    fill = opaque(static_cast<uint32_t>((c[0] & 0xFF) << 16 | (c[1] & 0xFF) << 8 | (c[2] & 0xFF)));
  }
  Picture pic(width, height, fill);
  if (cfg.file && !cfg.file->empty()) {
    Bitmap bmp;
    std::string bytes, why;
    if (!w.background)
      notes.push_back("[" + cfg.section + "]: bitmap " + *cfg.file + " is not found");
    else if (!panels::read_bytes(*w.background, bytes) || !decode_bmp(bytes, bmp, why))
      notes.push_back("[" + cfg.section + "]: bitmap " + *cfg.file + ": " + why);
    else
      compose(pic, scaled(bmp, width, height), 0, 0);
  }
  for (size_t gi : w.gauges) {
    PanelGauge& g = gauges_[gi];
    const std::optional<Box> b = box(g);
    if (!b) {
      notes.push_back(g.name + ": its size is not known; not drawn");
      continue;
    }
    const PixelBox px = pixels_of(*b, w.scale_x, w.scale_y);
    if (!drawable(px.width, px.height)) {
      notes.push_back(g.name + ": its box of " + std::to_string(px.width) + "x" +
                      std::to_string(px.height) + " pixels is not drawn");
      continue;
    }
    if (g.xml) {
      const auto [own_w, own_h] = design_size(g, *b);
      Picture gauge(px.width, px.height);
      std::vector<std::string> drawn;
      draw_xml(g.xml->draw_list(), g.files->bitmaps, px.width / own_w, px.height / own_h, gauge,
               drawn);
      for (const std::string& n : drawn) notes.push_back(g.name + ": " + n);
      compose(pic, gauge, px.x, px.y);
      continue;
    }
    Rendering r;
    const bool ok = bench::render(*g.dll, bitmaps(g.dll->module), r);
    for (const std::string& n : r.notes) notes.push_back(g.name + ": " + n);
    if (ok) compose(pic, scaled(r.picture, px.width, px.height), px.x, px.y);
  }
  return pic;
}

}  // namespace bench::panelrun
