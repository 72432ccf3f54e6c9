#include "bench/xml_render.h"

#include <algorithm>
#include <cmath>

#include "bench/render.h"
#include "common/angles.h"

namespace bench {

namespace {

using xmlgauge::gauge::Align;
using xmlgauge::gauge::DrawItem;
using xmlgauge::gauge::DrawKind;
using xmlgauge::gauge::DrawList;
using xmlgauge::gauge::Point;

constexpr double kPi = common::kPi;
// The stand-in font's cell: 7 rows of glyph and 2 between lines.
constexpr int kCellRows = 9;
constexpr Rgba kPlaceholder = opaque(0x808080);

std::string lower(std::string_view s) {
  std::string l(s);
  for (char& c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return l;
}

int floor_int(double v) {
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::floor(v));
}

// Pixels of the picture, with the item's clip in design pixels.
struct Canvas {
  Picture& out;
  double sx, sy;
  const DrawItem& item;

  bool shows(int x, int y) const {
    if (!out.inside(x, y)) return false;
    if (!item.clipped) return true;
    const double dx = (x + 0.5) / sx, dy = (y + 0.5) / sy;
    return item.clip.contains(dx, dy);
  }
  void plot(int x, int y, Rgba c) {
    if (shows(x, y)) out.at(x, y) = c;
  }
  void fill(double x0, double y0, double x1, double y1, Rgba c) {
    for (int y = floor_int(y0 * sy); y < floor_int(y1 * sy); ++y)
      for (int x = floor_int(x0 * sx); x < floor_int(x1 * sx); ++x) plot(x, y, c);
  }
  // A box's four edges, in design pixels.
  void outline(Point a, Point b, double width, Rgba c) {
    const Point corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], width, c);
  }
  // A segment in design pixels, `width` design pixels wide.
  void line(Point a, Point b, double width, Rgba c) {
    const double ax = a.x * sx, ay = a.y * sy, bx = b.x * sx, by = b.y * sy;
    const int steps = std::min(
        100000, std::max(floor_int(std::max(std::fabs(bx - ax), std::fabs(by - ay))), 0) + 1);
    const int w = std::max(1, floor_int(width * sx + 0.5));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = floor_int(ax + (bx - ax) * t) - w / 2;
      const int y = floor_int(ay + (by - ay) * t) - w / 2;
      for (int dy = 0; dy < w; ++dy)
        for (int dx = 0; dx < w; ++dx) plot(x + dx, y + dy, c);
    }
  }
};

void draw_image(Canvas& cv, XmlBitmaps& bitmaps, std::vector<std::string>& notes) {
  const DrawItem& it = cv.item;
  double w = it.size.x, h = it.size.y;
  if (w <= 0 || h <= 0) {
    const auto own = bitmaps.image(it.name);
    if (!own) {
      notes.push_back("image " + std::string(it.name) + ": not found");
      return;
    }
    w = own->width;
    h = own->height;
  }
  std::string why;
  const Bitmap* bmp = bitmaps.variant(it.name, w * cv.sx, why);
  if (!bmp) {
    notes.push_back("image " + std::string(it.name) + ": " + why);
    return;
  }
  const Bitmap* mask = nullptr;
  double mask_w = 0, mask_h = 0;
  if (!it.mask.empty()) {
    mask_w = it.mask_size.x;
    mask_h = it.mask_size.y;
    if (mask_w <= 0 || mask_h <= 0) {
      const auto own = bitmaps.image(it.mask);
      mask_w = own ? own->width : 0;
      mask_h = own ? own->height : 0;
    }
    mask = mask_w > 0 ? bitmaps.variant(it.mask, mask_w * cv.sx, why) : nullptr;
    if (!mask) {
      notes.push_back("mask " + std::string(it.mask) + ": " + (why.empty() ? "not found" : why));
      return;
    }
  }
  const double degrees = it.angle * 180.0 / kPi;
  const double c = common::cos_deg(degrees), s = common::sin_deg(degrees);
  // The picture area the turned image covers.
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (double cx : {0.0, w})
    for (double cy : {0.0, h}) {
      const double vx = cx - it.axis.x, vy = cy - it.axis.y;
      const double px = (it.pivot.x + c * vx - s * vy) * cv.sx;
      const double py = (it.pivot.y + s * vx + c * vy) * cv.sy;
      x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
  const int ax0 = std::max(0, floor_int(x0) - 1), ay0 = std::max(0, floor_int(y0) - 1);
  const int ax1 = std::min(cv.out.width, floor_int(x1) + 2);
  const int ay1 = std::min(cv.out.height, floor_int(y1) + 2);
  const double kx = bmp->width / w, ky = bmp->height / h;
  for (int y = ay0; y < ay1; ++y)
    for (int x = ax0; x < ax1; ++x) {
      if (!cv.shows(x, y)) continue;
      const double dx = (x + 0.5) / cv.sx - it.pivot.x, dy = (y + 0.5) / cv.sy - it.pivot.y;
      // Back through the turn to the image's own design pixels.
      const double qx = c * dx + s * dy + it.axis.x, qy = -s * dx + c * dy + it.axis.y;
      const int ix = floor_int(qx * kx), iy = floor_int(qy * ky);
      if (ix < 0 || iy < 0 || ix >= bmp->width || iy >= bmp->height) continue;
      const Rgba colour = bmp->at(ix, iy);
      if (colour == kBlack) continue;
      if (mask) {
        const int mx = floor_int(((x + 0.5) / cv.sx - it.mask_at.x) * mask->width / mask_w);
        const int my = floor_int(((y + 0.5) / cv.sy - it.mask_at.y) * mask->height / mask_h);
        if (mx < 0 || my < 0 || mx >= mask->width || my >= mask->height) continue;
        if (mask->at(mx, my) == kBlack) continue;
      }
      cv.out.at(x, y) = colour;
    }
}

// The lines a text box shows: brace escapes of formatted text left out, tabs
// as blanks, line breaks kept only where the box allows several lines.
std::vector<std::string> text_lines(const DrawItem& it) {
  std::vector<std::string> lines(1);
  const std::string_view t = it.text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (it.formatted && t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '{') {
      const std::size_t close = t.find('}', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    if (t[i] == '\n') {
      if (it.multiline)
        lines.emplace_back();
      else
        lines.back() += ' ';
    } else {
      lines.back() += t[i] == '\t' ? ' ' : t[i];
    }
  }
  return lines;
}

void draw_text(Canvas& cv) {
  const DrawItem& it = cv.item;
  if (it.has_background)
    cv.fill(it.at.x, it.at.y, it.at.x + it.size.x, it.at.y + it.size.y, opaque(it.background));
  const double height = it.font_size > 0 ? it.font_size : it.size.y;
  const int scale = std::max(1, floor_int(height * cv.sy / kCellRows + 0.5));
  const std::vector<std::string> lines = text_lines(it);
  const int line_height = kCellRows * scale;
  const int block = static_cast<int>(lines.size()) * line_height - 2 * scale;
  const int bx = floor_int(it.at.x * cv.sx), by = floor_int(it.at.y * cv.sy);
  const int bw = floor_int(it.size.x * cv.sx), bh = floor_int(it.size.y * cv.sy);
  const int top = it.vertical == Align::start    ? by
                  : it.vertical == Align::centre ? by + (bh - block) / 2
                                                 : by + bh - block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = stand_in_text_width(lines[i].size(), scale);
    const int left = it.adjust == Align::start    ? bx
                     : it.adjust == Align::centre ? bx + (bw - width) / 2
                                                  : bx + bw - width;
    draw_stand_in_text(cv.out, lines[i], left, top + static_cast<int>(i) * line_height,
                       opaque(it.colour), scale, false);
  }
}

// Even-odd fill of a polygon, by pixel centres.
void fill_polygon(Canvas& cv, const Point* p, std::uint32_t n, Rgba colour) {
  if (n < 3) return;
  double y0 = 1e18, y1 = -1e18;
  for (std::uint32_t i = 0; i < n; ++i) y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  std::vector<double> crossings;
  for (int y = std::max(0, floor_int(y0 * cv.sy));
       y < std::min(cv.out.height, floor_int(y1 * cv.sy) + 1); ++y) {
    const double dy = (y + 0.5) / cv.sy;
    crossings.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      const Point a = p[i], b = p[(i + 1) % n];
      if ((a.y <= dy) == (b.y <= dy)) continue;
      crossings.push_back(a.x + (dy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = std::max(0, floor_int(crossings[k] * cv.sx + 0.5));
           x < std::min(cv.out.width, floor_int(crossings[k + 1] * cv.sx + 0.5)); ++x)
        cv.plot(x, y, colour);
  }
}

void draw_shape(Canvas& cv, const DrawList& list, std::vector<std::string>& notes) {
  const DrawItem& it = cv.item;
  const Point* pts = list.points.data() + it.first_point;
  const Rgba line = opaque(it.line_colour), fill = opaque(it.fill_colour);
  switch (it.kind) {
    case DrawKind::rectangle: {
      const Point a = it.at, b{it.at.x + it.size.x, it.at.y + it.size.y};
      if (it.filled) cv.fill(a.x, a.y, b.x, b.y, fill);
      if (it.outlined) cv.outline(a, b, it.line_width, line);
      break;
    }
    case DrawKind::polygon:
      if (it.filled) fill_polygon(cv, pts, it.point_count, fill);
      if (it.outlined)
        for (std::uint32_t i = 0; i < it.point_count; ++i)
          cv.line(pts[i], pts[(i + 1) % it.point_count], it.line_width, line);
      break;
    case DrawKind::polyline:
    case DrawKind::line:
      for (std::uint32_t i = 0; i + 1 < it.point_count; ++i)
        cv.line(pts[i], pts[i + 1], it.line_width, line);
      break;
    case DrawKind::placeholder: {
      cv.outline(it.at, {it.at.x + it.size.x, it.at.y + it.size.y}, 1.0, kPlaceholder);
      notes.push_back("custom draw " + std::string(it.name) + ": drawn as a box of its size");
      break;
    }
    case DrawKind::image:
    case DrawKind::text:
      break;
  }
}

}  // namespace

bool decode_bmp(const std::string& file, Bitmap& out, std::string& why) {
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') {
    why = "not a BMP file";
    return false;
  }
  return decode_dib(file.substr(14), out, why);
}

const XmlBitmaps::Entry& XmlBitmaps::load(const std::string& relative) {
  const std::string key = lower(relative);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Entry e;
  std::string bytes;
  if (!folder_.read(relative, bytes))
    e.why = "not found";
  else
    e.ok = decode_bmp(bytes, e.bitmap, e.why);
  return cache_.emplace(key, std::move(e)).first->second;
}

std::optional<XmlBitmaps::ImageSize> XmlBitmaps::image(std::string_view name) {
  for (const char* folder : {"", "640/", "1024/"}) {
    const Entry& e = load(folder + std::string(name));
    if (e.ok) return ImageSize{e.bitmap.width, e.bitmap.height};
  }
  return std::nullopt;
}

const Bitmap* XmlBitmaps::variant(std::string_view name, double drawn_width, std::string& why) {
  const Bitmap* best = nullptr;
  double distance = 0;
  // The root last: a resolution variant of the same nearness wins.
  for (const char* folder : {"640/", "1024/", ""}) {
    const Entry& e = load(folder + std::string(name));
    if (!e.ok) {
      if (*folder == '\0' && !best) why = e.why;
      continue;
    }
    const double d = std::fabs(e.bitmap.width - drawn_width);
    if (!best || d < distance) best = &e.bitmap, distance = d;
  }
  return best;
}

void draw_xml(const DrawList& list, XmlBitmaps& bitmaps, double scale_x, double scale_y,
              Picture& out, std::vector<std::string>& notes) {
  for (const DrawItem& item : list.items) {
    Canvas cv{out, scale_x, scale_y, item};
    if (item.kind == DrawKind::image)
      draw_image(cv, bitmaps, notes);
    else if (item.kind == DrawKind::text)
      draw_text(cv);
    else
      draw_shape(cv, list, notes);
  }
}

}  // namespace bench
