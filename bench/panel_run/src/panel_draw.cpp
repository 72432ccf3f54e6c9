// A panel window drawn as the simulator shows it: the background, then every
// gauge of the window in line order (later lines on top), each scaled from its
// own size into its box and clipped to it. DLL gauges come from the drawing
// room's renderer, XML gauges from their draw list, rasterised here through
// the same fixed-point rasteriser, so that both builds draw the same pixels.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "bench/panel_host.h"
#include "bench/raster.h"

namespace bench::panelrun {
namespace {

namespace xg = xmlgauge::gauge;
using raster::clamp_int;
using raster::Mapping;
using raster::Rect;

// Where a window says no colour and has no bitmap, and what a custom draw of
// a host module (a moving map) shows in its place.
constexpr Rgba kNoBackground = opaque(0x000000);
constexpr Rgba kPlaceholderFill = opaque(0x303030), kPlaceholderEdge = opaque(0x909090);

// From gauge design pixels to picture pixels: origin plus scale.
struct Place {
  double ox = 0, oy = 0, sx = 1, sy = 1;
  double x(double gx) const { return ox + gx * sx; }
  double y(double gy) const { return oy + gy * sy; }
  Rect rect(double left, double top, double right, double bottom) const {
    return {clamp_int(x(left) + 0.5), clamp_int(y(top) + 0.5), clamp_int(x(right) + 0.5),
            clamp_int(y(bottom) + 0.5)};
  }
};

void fill(Picture& pic, Rect r, Rgba c) {
  r = raster::intersect(r, {0, 0, pic.width, pic.height});
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) pic.at(x, y) = c;
}

// Every pixel whose centre lies within `half` of the segment.
void segment(Picture& pic, Rect clip, double x0, double y0, double x1, double y1, double half,
             Rgba c) {
  const Rect box = raster::intersect(
      clip, {clamp_int(std::min(x0, x1) - half), clamp_int(std::min(y0, y1) - half),
             clamp_int(std::max(x0, x1) + half) + 1, clamp_int(std::max(y0, y1) + half) + 1});
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int py = box.y0; py < box.y1; ++py)
    for (int px = box.x0; px < box.x1; ++px) {
      const double cx = px + 0.5 - x0, cy = py + 0.5 - y0;
      const double t = length2 > 0 ? std::clamp((cx * dx + cy * dy) / length2, 0.0, 1.0) : 0.0;
      const double ex = cx - t * dx, ey = cy - t * dy;
      if (ex * ex + ey * ey <= half * half) pic.at(px, py) = c;
    }
}

// Even-odd fill, sampled at pixel centres.
void fill_polygon(Picture& pic, Rect clip, const std::vector<std::pair<double, double>>& pts,
                  Rgba c) {
  if (pts.size() < 3) return;
  double top = pts[0].second, bottom = top;
  for (const auto& p : pts) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
  const Rect rows =
      raster::intersect(clip, {clip.x0, clamp_int(top), clip.x1, clamp_int(bottom) + 1});
  std::vector<double> crossings;
  for (int py = rows.y0; py < rows.y1; ++py) {
    const double y = py + 0.5;
    crossings.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      if ((a.second <= y) != (b.second <= y))
        crossings.push_back(a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int x0 = std::max(rows.x0, clamp_int(crossings[i] - 0.5) + 1);
      const int x1 = std::min(rows.x1, clamp_int(crossings[i + 1] - 0.5) + 1);
      for (int px = x0; px < x1; ++px) pic.at(px, py) = c;
    }
  }
}

bool read_file(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The mapping that shows `src` scaled into the picture rectangle `to`.
Mapping stretch(const Bitmap& src, double x, double y, double width, double height) {
  Mapping m;
  m.xx = src.width / width;
  m.yy = src.height / height;
  m.tx = -x * m.xx;
  m.ty = -y * m.yy;
  return m;
}

void draw_text(Picture& pic, const xg::DrawItem& item, const Place& at, Rect clip) {
  const Rect box = at.rect(item.at.x, item.at.y, item.at.x + item.size.x, item.at.y + item.size.y);
  const Rect shown = raster::intersect(box, clip);
  if (item.has_background) fill(pic, shown, opaque(item.background));
  // The stand-in font at the requested height, or the box's: whole multiples
  // of its 9-row cell.
  const double height = (item.font_size > 0 ? item.font_size : item.size.y) * at.sy;
  const int scale = std::max(1, clamp_int(height / raster::kCellHeight));
  std::vector<std::string> lines(1);
  for (char ch : item.text) {
    if (ch == '\n' && item.multiline)
      lines.emplace_back();
    else if (ch != '\r')
      lines.back() += ch == '\n' || ch == '\t' ? ' ' : ch;
  }
  const int line_height = raster::kCellHeight * scale;
  const int block = line_height * static_cast<int>(lines.size()) - 2 * scale;
  int y = box.y0;
  if (item.vertical == xg::Align::centre) y += (box.y1 - box.y0 - block) / 2;
  if (item.vertical == xg::Align::end) y += box.y1 - box.y0 - block;
  for (const std::string& line : lines) {
    const int width = label_width(line, scale);
    int x = box.x0;
    if (item.adjust == xg::Align::centre) x += (box.x1 - box.x0 - width) / 2;
    if (item.adjust == xg::Align::end) x += box.x1 - box.x0 - width;
    raster::draw_text_line(pic, line, x, y, opaque(item.colour), scale, false, shown);
    y += line_height;
  }
}

}  // namespace

void PanelHost::draw_xml(Picture& pic, const PanelGauge& g, const Box& pixels,
                         std::vector<std::string>& notes) {
  const auto [own_w, own_h] = design_size(g, Box{0, 0, pixels.width, pixels.height});
  const Place at{
      .ox = pixels.x, .oy = pixels.y, .sx = pixels.width / own_w, .sy = pixels.height / own_h};
  const Rect gauge_clip = raster::intersect(
      {clamp_int(pixels.x + 0.5), clamp_int(pixels.y + 0.5),
       clamp_int(pixels.x + pixels.width + 0.5), clamp_int(pixels.y + pixels.height + 0.5)},
      {0, 0, pic.width, pic.height});
  const xg::DrawList& list = g.xml->draw_list();
  std::string why;
  for (const xg::DrawItem& item : list.items) {
    Rect clip = gauge_clip;
    if (item.clipped)
      clip = raster::intersect(
          clip, at.rect(item.clip.left, item.clip.top, item.clip.right, item.clip.bottom));
    if (clip.empty()) continue;
    const double line_half = std::max(0.5, item.line_width * (at.sx + at.sy) / 4.0);
    auto points = [&] {
      std::vector<std::pair<double, double>> pts;
      for (std::uint32_t i = 0; i < item.point_count; ++i) {
        const xg::Point& p = list.points[item.first_point + i];
        pts.emplace_back(at.x(p.x), at.y(p.y));
      }
      return pts;
    };
    switch (item.kind) {
      case xg::DrawKind::image: {
        const Bitmap* b = g.files->bitmap(item.name, item.size.x * at.sx, why);
        if (!b) {
          notes.push_back(g.name + ": " + why);
          break;
        }
        const double kx = item.size.x > 0 ? b->width / item.size.x : 1.0;
        const double ky = item.size.y > 0 ? b->height / item.size.y : 1.0;
        // Picture pixel d shows bitmap pixel K (R(-angle) (d / S - pivot) + axis):
        // the image turns clockwise about its pivot, its axis on the pivot.
        const double degrees = item.angle * 180.0 / raster::kPi;
        const double c = raster::cos_deg(degrees), sn = raster::sin_deg(degrees);
        Mapping m;
        m.xx = kx * c / at.sx, m.xy = kx * sn / at.sy;
        m.yx = -ky * sn / at.sx, m.yy = ky * c / at.sy;
        const double wx = -at.ox / at.sx - item.pivot.x, wy = -at.oy / at.sy - item.pivot.y;
        m.tx = kx * (c * wx + sn * wy + item.axis.x);
        m.ty = ky * (-sn * wx + c * wy + item.axis.y);
        Rect area = raster::intersect(raster::covered(*b, m), clip);
        if (area.empty()) break;
        raster::Mask mask;
        Bitmap window;
        if (!item.mask.empty()) {
          const Bitmap* mb = g.files->bitmap(item.mask, item.mask_size.x * at.sx, why);
          if (!mb) {
            notes.push_back(g.name + ": " + why);
            break;
          }
          // The mask scaled into the picture over the image's area: pure black
          // (and everything outside the mask) hides the image.
          const double mw = item.mask_size.x > 0 ? item.mask_size.x : mb->width;
          const double mh = item.mask_size.y > 0 ? item.mask_size.y : mb->height;
          window = Bitmap(area.x1 - area.x0, area.y1 - area.y0, kBlack);
          Mapping mm = stretch(*mb, at.x(item.mask_at.x) - area.x0, at.y(item.mask_at.y) - area.y0,
                               mw * at.sx, mh * at.sy);
          raster::draw_mapped(window, *mb, mm, {0, 0, window.width, window.height}, false);
          mask = {&window, area.x0, area.y0};
        }
        raster::draw_mapped(pic, *b, m, area, true, mask);
        break;
      }
      case xg::DrawKind::text:
        draw_text(pic, item, at, clip);
        break;
      case xg::DrawKind::rectangle: {
        const Rect r =
            at.rect(item.at.x, item.at.y, item.at.x + item.size.x, item.at.y + item.size.y);
        if (item.filled) fill(pic, raster::intersect(r, clip), opaque(item.fill_colour));
        if (item.outlined) {
          const int w = std::max(1, clamp_int(item.line_width * at.sx + 0.5));
          const Rgba c = opaque(item.line_colour);
          fill(pic, raster::intersect({r.x0, r.y0, r.x1, r.y0 + w}, clip), c);
          fill(pic, raster::intersect({r.x0, r.y1 - w, r.x1, r.y1}, clip), c);
          fill(pic, raster::intersect({r.x0, r.y0, r.x0 + w, r.y1}, clip), c);
          fill(pic, raster::intersect({r.x1 - w, r.y0, r.x1, r.y1}, clip), c);
        }
        break;
      }
      case xg::DrawKind::polygon: {
        const auto pts = points();
        if (item.filled) fill_polygon(pic, clip, pts, opaque(item.fill_colour));
        if (item.outlined)
          for (size_t i = 0; i < pts.size() && pts.size() > 1; ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            segment(pic, clip, a.first, a.second, b.first, b.second, line_half,
                    opaque(item.line_colour));
          }
        break;
      }
      case xg::DrawKind::polyline:
      case xg::DrawKind::line: {
        const auto pts = points();
        for (size_t i = 0; i + 1 < pts.size(); ++i)
          segment(pic, clip, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second,
                  line_half, opaque(item.line_colour));
        break;
      }
      case xg::DrawKind::placeholder: {
        const Rect r =
            at.rect(item.at.x, item.at.y, item.at.x + item.size.x, item.at.y + item.size.y);
        fill(pic, raster::intersect(r, clip), kPlaceholderEdge);
        fill(pic, raster::intersect({r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1}, clip),
             kPlaceholderFill);
        break;
      }
    }
  }
}

Picture PanelHost::render(const PanelWindow& w, std::vector<std::string>& notes) {
  const panels::Window& cfg = *w.cfg;
  if (!(w.space_width > 0 && w.space_height > 0)) {
    notes.push_back("[" + cfg.section +
                    "] has no size: no bitmap that can be measured, no size_mm");
    return {};
  }
  Picture pic(clamp_int(w.space_width * w.scale_x + 0.5),
              clamp_int(w.space_height * w.scale_y + 0.5),
              cfg.background_color ? opaque(static_cast<uint32_t>((*cfg.background_color)[0] << 16 |
                                                                  (*cfg.background_color)[1] << 8 |
                                                                  (*cfg.background_color)[2]))
                                   : kNoBackground);
  if (cfg.file && !cfg.file->empty()) {
    Bitmap bmp;
    std::string bytes, why;
    if (!w.background)
      notes.push_back("[" + cfg.section + "]: bitmap " + *cfg.file + " is not found");
    else if (!read_file(*w.background, bytes) || !decode_bmp_file(bytes, bmp, why))
      notes.push_back("[" + cfg.section + "]: bitmap " + *cfg.file + ": " + why);
    else
      raster::draw_mapped(pic, bmp, stretch(bmp, 0, 0, pic.width, pic.height),
                          {0, 0, pic.width, pic.height}, false);
  }
  for (size_t gi : w.gauges) {
    PanelGauge& g = gauges_[gi];
    const std::optional<Box> b = box(g);
    if (!b) {
      notes.push_back(g.name + ": its size is not known; not drawn");
      continue;
    }
    const Box pixels{.x = b->x * w.scale_x,
                     .y = b->y * w.scale_y,
                     .width = b->width * w.scale_x,
                     .height = b->height * w.scale_y};
    if (g.xml) {
      draw_xml(pic, g, pixels, notes);
      continue;
    }
    Rendering r;
    const bool drawn = bench::render(*g.dll, bitmaps(g.dll->module), r);
    for (const std::string& n : r.notes) notes.push_back(g.name + ": " + n);
    if (!drawn) continue;
    const Rect area = raster::intersect(
        {clamp_int(pixels.x + 0.5), clamp_int(pixels.y + 0.5),
         clamp_int(pixels.x + pixels.width + 0.5), clamp_int(pixels.y + pixels.height + 0.5)},
        {0, 0, pic.width, pic.height});
    raster::draw_mapped(pic, r.picture,
                        stretch(r.picture, pixels.x, pixels.y, pixels.width, pixels.height), area,
                        true, {}, kClear);
  }
  return pic;
}

}  // namespace bench::panelrun
