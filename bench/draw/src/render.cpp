#include "bench/render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/angles.h"
#include "platform/bitmaps.h"

namespace bench {
namespace {

using namespace frame;

// Angles both builds compute alike.
using common::atan2_deg;
using common::cos_deg;
using common::sin_deg;
constexpr double kPi = common::kPi;

// ---- the rasteriser -------------------------------------------------------------
// Destination pixel (dx, dy) shows source pixel floor(M (dx + 1/2, dy + 1/2) + t),
// computed in 16.16 fixed point from coefficients rounded once.
struct Mapping {
  double xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;
};

struct Rect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Rect intersect(Rect a, Rect b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

int clamp_int(double v) {
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::floor(v));
}

int64_t fixed(double v) { return static_cast<int64_t>(std::floor(v * 65536.0 + 0.5)); }

struct Mask {
  const Bitmap* bitmap = nullptr;
  int x = 0, y = 0;  // its top-left in the gauge
};

// Draws `src` through the mapping into `area` of the picture. Keyed: pure black
// source pixels are left out. A mask shows the source only where its own pixel
// is not pure black.
void draw_mapped(Picture& dst, const Bitmap& src, const Mapping& m, Rect area, bool keyed,
                 const Mask& mask) {
  area = intersect(area, {0, 0, dst.width, dst.height});
  if (mask.bitmap)
    area = intersect(area, {mask.x, mask.y, mask.x + mask.bitmap->width, mask.y + mask.bitmap->height});
  if (area.empty()) return;
  // A mapping that sends the picture this far away draws nothing here, and its
  // fixed-point steps would overflow.
  for (double c : {m.xx, m.xy, m.yx, m.yy, m.tx, m.ty})
    if (!(std::fabs(c) < 1e8)) return;
  const int64_t xx = fixed(m.xx), xy = fixed(m.xy), yx = fixed(m.yx), yy = fixed(m.yy);
  const int64_t cx = fixed(m.xx * 0.5 + m.xy * 0.5 + m.tx), cy = fixed(m.yx * 0.5 + m.yy * 0.5 + m.ty);
  for (int y = area.y0; y < area.y1; ++y) {
    int64_t u = cx + xx * area.x0 + xy * y, v = cy + yx * area.x0 + yy * y;
    for (int x = area.x0; x < area.x1; ++x, u += xx, v += yx) {
      const int64_t sx = u >> 16, sy = v >> 16;
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
      const Rgba c = src.at(static_cast<int>(sx), static_cast<int>(sy));
      if (keyed && c == kBlack) continue;
      if (mask.bitmap && mask.bitmap->at(x - mask.x, y - mask.y) == kBlack) continue;
      dst.at(x, y) = c;
    }
  }
}

// The picture of `src` with its top-left at (x, y).
void draw_at(Picture& dst, const Bitmap& src, int x, int y, bool keyed, const Mask& mask = {}) {
  Mapping m;
  m.tx = -x;
  m.ty = -y;
  draw_mapped(dst, src, m, {x, y, x + src.width, y + src.height}, keyed, mask);
}

// The gauge area that a bitmap covers once mapped: the forward mapping of its
// corners, given as the inverse `m`.
Rect covered(const Bitmap& src, const Mapping& m) {
  const double det = m.xx * m.yy - m.xy * m.yx;
  // Forward: d = M^-1 (s - t) - 1/2.
  const double ixx = m.yy / det, ixy = -m.xy / det, iyx = -m.yx / det, iyy = m.xx / det;
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (double sx : {0.0, double(src.width)})
    for (double sy : {0.0, double(src.height)}) {
      const double px = sx - m.tx, py = sy - m.ty;
      const double dx = ixx * px + ixy * py, dy = iyx * px + iyy * py;
      x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
    }
  return {clamp_int(x0) - 1, clamp_int(y0) - 1, clamp_int(x1) + 2, clamp_int(y1) + 2};
}

// ---- the stand-in font -------------------------------------------------------------
// ASCII 32 to 126, 5 by 7 pixels: row r in bits 5r..5r+4, the leftmost column
// in the highest bit of the row.
constexpr uint64_t kGlyphs[95] = {
    0x000000000ull, 0x100421084ull, 0x00000014Aull, 0x2BEA52BEAull, 0x13C5751E4ull, 0x0E6820B38ull,
    0x36554524Cull, 0x000000084ull, 0x088842082ull, 0x208210888ull, 0x009575480ull, 0x0084F9080ull,
    0x208600000ull, 0x0000F8000ull, 0x318000000ull, 0x020820820ull, 0x3A39ACE2Eull, 0x388421184ull,
    0x7D041062Eull, 0x3A211105Full, 0x085F928C2ull, 0x3A210FA1Full, 0x3A31F4106ull, 0x21082083Full,
    0x3A317462Eull, 0x30417C62Eull, 0x018C03180ull, 0x208C03180ull, 0x088882082ull, 0x001F07C00ull,
    0x208208888ull, 0x10041062Eull, 0x3AB56862Eull, 0x4631FC62Eull, 0x7A31F463Eull, 0x3A308422Eull,
    0x72518C65Cull, 0x7E10F421Full, 0x4210F421Full, 0x3E31BC22Eull, 0x4631FC631ull, 0x38842108Eull,
    0x324210847ull, 0x4654C5251ull, 0x7E1084210ull, 0x4631AD771ull, 0x4633AE631ull, 0x3A318C62Eull,
    0x4210F463Eull, 0x36558C62Eull, 0x4654F463Eull, 0x78217420Full, 0x10842109Full, 0x3A318C631ull,
    0x11518C631ull, 0x2AB5AC631ull, 0x462A22A31ull, 0x108454631ull, 0x7E082083Full, 0x39084210Eull,
    0x002222200ull, 0x38421084Eull, 0x000004544ull, 0x7C0000000ull, 0x000000088ull, 0x3E2F0B800ull,
    0x7A31CDA10ull, 0x3A3083800ull, 0x3E319B421ull, 0x3A1F8B800ull, 0x2108E2126ull, 0x382F8C5E0ull,
    0x4631CDA10ull, 0x388423004ull, 0x324211802ull, 0x4A98A4A10ull, 0x38842108Cull, 0x4635AE800ull,
    0x4631CD800ull, 0x3A318B800ull, 0x421E8F800ull, 0x042F9B400ull, 0x4210CD800ull, 0x782E83800ull,
    0x192847108ull, 0x36718C400ull, 0x11518C400ull, 0x2AB58C400ull, 0x454454400ull, 0x382F8C400ull,
    0x7D0417C00ull, 0x088441082ull, 0x108421084ull, 0x208411088ull, 0x0002AA000ull,
};
// Cells are 9 rows high; glyphs of an enlarged font keep one pixel between them.
constexpr int kCellHeight = 9;
int advance(int scale) { return 5 * scale + 1; }

void draw_text_line(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale,
                    bool bold, Rect clip) {
  clip = intersect(clip, {0, 0, p.width, p.height});
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    const uint64_t glyph = ch >= 32 && ch < 127 ? kGlyphs[ch - 32] : kGlyphs['?' - 32];
    const int gx = x + static_cast<int>(i) * advance(scale);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (!((glyph >> (5 * row + 4 - col)) & 1)) continue;
        // Heavy weights widen every stroke by one pixel.
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale + (bold ? 1 : 0); ++sx) {
            const int px = gx + col * scale + sx, py = y + row * scale + sy;
            if (px >= clip.x0 && px < clip.x1 && py >= clip.y0 && py < clip.y1) p.at(px, py) = colour;
          }
      }
  }
}

// ---- element values ------------------------------------------------------------------
std::string describe(size_t index, const ElementHeader* e) {
  std::string s = "element " + std::to_string(index) + " (" + kind_name(e->kind);
  if (e->kind != KindTextString) s += ", bitmap " + std::to_string(e->bitmap);
  return s + ")";
}

bool finite(double v) { return std::isfinite(v); }

// The image flags bit that makes pure black transparent.
constexpr uint32 kBlackIsTransparent = 0x2;

// A shift of value x scale pixels, rounded to the nearest pixel.
int shift(double value, double scale) { return clamp_int(value * scale + 0.5); }

// Where a moving image stands along one axis of its mask: the range's first
// value puts the image at the mask's start, its second at the mask's far end.
int travel(double value, double first, double second, int window, int image) {
  if (!(first != second) || !finite(first) || !finite(second)) return 0;
  const double f = std::clamp((value - first) / (second - first), 0.0, 1.0);
  return clamp_int(f * (window - image) + 0.5);
}

void draw_text(Picture& pic, const TextString& t) {
  const int x0 = clamp_int(t.head.x), y0 = clamp_int(t.head.y);
  const Rect box = {x0, y0, x0 + static_cast<int>(std::min<uint32>(t.box_width, 100000)),
                    y0 + static_cast<int>(std::min<uint32>(t.box_height, 100000))};
  // A black background is the transparent colour, as in the bitmaps: the
  // head-up display's readouts lie over its symbology.
  if (t.background_colour != 0) {
    const Rect fill = intersect(box, {0, 0, pic.width, pic.height});
    for (int y = fill.y0; y < fill.y1; ++y)
      for (int x = fill.x0; x < fill.x1; ++x) pic.at(x, y) = from_colorref(t.background_colour);
  }
  if (!t.text) return;
  constexpr uint32 kCentreAcross = 0x1, kRight = 0x2, kCentreDown = 0x4, kBottom = 0x8,
                   kSingleLine = 0x20;
  const size_t length = strnlen(t.text, t.length);
  std::vector<std::string> lines(1);
  for (size_t c = 0; c < length; ++c) {
    const char ch = t.text[c];
    if (ch == '\n' && !(t.format_flags & kSingleLine))
      lines.emplace_back();
    else if (ch != '\r')
      lines.back() += ch == '\n' || ch == '\t' ? ' ' : ch;
  }
  const int scale = std::max(1, static_cast<int>(std::min<uint32>(t.box_height, 1400)) / 14);
  const int line_height = kCellHeight * scale;
  const int block = line_height * static_cast<int>(lines.size()) - 2 * scale;
  const int h = box.y1 - box.y0, w = box.x1 - box.x0;
  int y = box.y0;
  if (t.format_flags & kCentreDown)
    y += (h - block) / 2;
  else if (t.format_flags & kBottom)
    y += h - block;
  for (const std::string& line : lines) {
    const int width = label_width(line, scale);
    int x = box.x0;
    if (t.format_flags & kCentreAcross)
      x += (w - width) / 2;
    else if (t.format_flags & kRight)
      x += w - width;
    draw_text_line(pic, line, x, y, from_colorref(t.text_colour), scale, t.font_weight >= 600, box);
    y += line_height;
  }
}

}  // namespace

// ---- bitmaps -------------------------------------------------------------------------
BitmapStore BitmapStore::of(const Module& m) {
  void* library = m.library;
  std::string path = m.path;
  return BitmapStore([library, path](int id, std::string& dib) {
    return platform::module_bitmap(library, path, id, dib);
  });
}

const Bitmap* BitmapStore::get(int id, std::string& why) {
  auto it = cache_.find(id);
  if (it == cache_.end()) {
    Entry e;
    std::string dib;
    if (!loader_ || !loader_(id, dib)) {
      e.why = "bitmap " + std::to_string(id) + " is not in the module";
    } else {
      auto b = std::make_unique<Bitmap>();
      std::string reason;
      if (decode_dib(dib, *b, reason))
        e.bitmap = std::move(b);
      else
        e.why = "bitmap " + std::to_string(id) + ": " + reason;
    }
    it = cache_.emplace(id, std::move(e)).first;
  }
  why = it->second.why;
  return it->second.bitmap.get();
}

// ---- needles ---------------------------------------------------------------------------
double needle_angle(const Needle& n, double value, std::string* note) {
  // Without a table the value is the turn itself, in degrees clockwise from
  // the way the bitmap is drawn.
  if (!n.table || n.entries == 0) return value;
  const NonlinearityEntry* t = n.table;
  // Tables of this system have at most a few hundred entries; a count beyond
  // that is a broken record, and reading it all would run off the table.
  constexpr uint32 kMostEntries = 4096;
  const uint32 count = std::min(n.entries, kMostEntries);
  if (note && n.entries > kMostEntries)
    *note = "its table claims " + std::to_string(n.entries) + " entries; the first " +
            std::to_string(kMostEntries) + " are read";
  const double ex = n.head.x, ey = n.head.y;
  auto direction = [&](uint32 i) { return atan2_deg(t[i].y - ey, t[i].x - ex); };
  if (count == 1) {
    if (note) *note = "its table has one entry: the needle points at that entry's dial point";
    return direction(0);
  }
  // The dial angle of every entry, unrolled: two entries turn clockwise from the
  // first to the second (their points alone cannot tell a long sweep from a
  // short one, and dials turn clockwise); longer tables turn the short way
  // between neighbours, a half turn clockwise.
  double previous = direction(0), unrolled = previous;
  double a_lo = unrolled, a_hi = unrolled;
  uint32 lo = 0;
  for (uint32 i = 1; i < count; ++i) {
    const double d = direction(i);
    double step = d - previous;
    step -= 360.0 * std::floor(step / 360.0);  // [0, 360)
    if (count > 2 && step > 180.0) step -= 360.0;  // (-180, 180]
    previous = d;
    const double next = unrolled + step;
    if (note && note->empty() && !(t[i].value >= t[i - 1].value))
      *note = "its table is not ordered by value";
    // The segment that holds the value; the first and the last also reach
    // beyond the table, at their own rate.
    if (i == 1 || value > t[i - 1].value) {
      lo = i - 1;
      a_lo = unrolled;
      a_hi = next;
    }
    unrolled = next;
  }
  const double v0 = t[lo].value, v1 = t[lo + 1].value;
  if (!(v1 != v0)) return value < v0 ? a_lo : a_hi;
  return a_lo + (a_hi - a_lo) * (value - v0) / (v1 - v0);
}

// ---- the chain -------------------------------------------------------------------------------
bool render(const Placement& p, BitmapStore& bitmaps, Rendering& out) {
  out.notes.clear();
  ElementHeader* root = root_element(p.header);
  if (!root) {
    out.notes.push_back("the gauge has no root element");
    return false;
  }
  std::string why;
  const Bitmap* background = bitmaps.get(root->bitmap, why);
  if (!background) {
    out.notes.push_back(describe(0, root) + ": " + why +
                        ", and the root's bitmap gives the picture its size");
    return false;
  }
  out.picture = Picture(background->width, background->height);
  Picture& pic = out.picture;
  const std::vector<ElementHeader*> chain = chain_of(root);

  for (size_t i = 0; i < chain.size(); ++i) {
    ElementHeader* e = chain[i];
    if (e->image_flags & HiddenBit) continue;
    auto note = [&](const std::string& what) { out.notes.push_back(describe(i, e) + ": " + what); };
    const double vx = i < p.values.size() ? p.values[i] : 0.0;
    const double vy = i < p.values_y.size() ? p.values_y[i] : 0.0;
    const double va = i < p.values_angle.size() ? p.values_angle[i] : 0.0;
    auto usable = [&](double v, const char* what) {
      if (finite(v)) return true;
      note(std::string("its ") + what + " is " + format_value(v) + ", which places nothing; not drawn");
      return false;
    };
    const bool keyed = e->image_flags & kBlackIsTransparent;
    // Positions far off the gauge stay far off without overflowing.
    const int ex = clamp_int(e->x), ey = clamp_int(e->y);

    if (e->kind == KindTextString) {
      draw_text(pic, *reinterpret_cast<TextString*>(e));
      continue;
    }
    if (e->kind > KindSprite) {
      note("kind " + std::to_string(e->kind) + " is no element kind; not drawn");
      continue;
    }
    int id = e->bitmap;
    if (e->kind == KindIcon) {
      auto* c = reinterpret_cast<Icon*>(e);
      if (!usable(vx, "value")) continue;
      const int images = static_cast<int>(std::clamp<uint32>(c->images, 1, 1000));
      const double index = std::trunc(vx);
      const int chosen = static_cast<int>(std::clamp(index, 0.0, double(images - 1)));
      if (index != chosen)
        note("its value " + format_value(vx) + " selects no image of " + std::to_string(images) +
             "; it shows image " + std::to_string(chosen));
      id += chosen;
    }
    const Bitmap* b = bitmaps.get(id, why);
    if (!b) {
      note(why + "; not drawn");
      continue;
    }
    switch (e->kind) {
      case KindStaticImage:
      case KindIcon:
        draw_at(pic, *b, ex, ey, keyed);
        break;
      case KindSlider: {
        auto* s = reinterpret_cast<Slider*>(e);
        if (!usable(vx, "x value") || !usable(vy, "y value")) break;
        draw_at(pic, *b, ex + shift(vx, s->scale_x), ey + shift(vy, s->scale_y), keyed);
        break;
      }
      case KindNeedle: {
        auto* n = reinterpret_cast<Needle*>(e);
        if (!usable(vx, "value")) break;
        std::string table_note;
        const double angle = needle_angle(*n, vx, &table_note);
        if (!table_note.empty()) note(table_note);
        if (!usable(angle, "angle")) break;
        // The pivot pixel's centre lies on the element position's centre, and
        // the bitmap's +x direction points along the angle.
        const double c = cos_deg(angle), s = sin_deg(angle);
        Mapping m;
        m.xx = c, m.xy = s, m.yx = -s, m.yy = c;
        const double ox = ex + 0.5, oy = ey + 0.5;
        m.tx = -(m.xx * ox + m.xy * oy) + e->pivot_x + 0.5;
        m.ty = -(m.yx * ox + m.yy * oy) + e->pivot_y + 0.5;
        draw_mapped(pic, *b, m, covered(*b, m), keyed, {});
        break;
      }
      case KindMovingImage: {
        auto* mv = reinterpret_cast<MovingImage*>(e);
        if (!usable(vx, "x value") || !usable(vy, "y value")) break;
        std::string mask_why;
        const Bitmap* mask = bitmaps.get(e->bitmap + 1, mask_why);
        if (!mask) {
          draw_at(pic, *b, ex, ey, keyed);
          break;
        }
        const int ox = travel(vx, mv->min_x, mv->max_x, mask->width, b->width);
        const int oy = travel(vy, mv->min_y, mv->max_y, mask->height, b->height);
        draw_at(pic, *b, ex + ox, ey + oy, keyed, {mask, ex, ey});
        break;
      }
      case KindSprite: {
        auto* s = reinterpret_cast<Sprite*>(e);
        if (!usable(vx, "x value") || !usable(vy, "y value") || !usable(va, "angle value")) break;
        const double sx = s->texture_scale_x, sy = s->texture_scale_y;
        if (!finite(sx) || !finite(sy) || !(std::fabs(sx) > 1e-6) || !(std::fabs(sy) > 1e-6)) {
          note("its texture scale " + format_value(sx) + " by " + format_value(sy) +
               " draws nothing; not drawn");
          break;
        }
        const double turn = va * s->scale_angle;
        const double shx = vx * s->scale_x, shy = vy * s->scale_y;
        if (!usable(turn, "angle") || !usable(shx, "x shift") || !usable(shy, "y shift")) break;
        // The mask lies at the element position and stays. The texture's
        // centre sits on the pivot (gauge pixels), shifted by value x scale
        // texture pixels, scaled, and turned about the pivot counter-clockwise
        // by angle x scale degrees.
        const double cx = e->pivot_x, cy = e->pivot_y;
        std::string mask_why;
        const Bitmap* mask = bitmaps.get(e->bitmap + 1, mask_why);
        const Mask clip{mask, ex, ey};
        // The inverse: texture = T^-1 R (d - C) - shift + centre, where R turns
        // clockwise on the screen by `turn`, undoing the sprite's turn.
        const double c = cos_deg(turn), sn = sin_deg(turn);
        Mapping m;
        m.xx = c / sx, m.xy = -sn / sx, m.yx = sn / sy, m.yy = c / sy;
        m.tx = -(m.xx * cx + m.xy * cy) - shx + b->width / 2.0;
        m.ty = -(m.yx * cx + m.yy * cy) - shy + b->height / 2.0;
        const Rect area = mask ? Rect{clip.x, clip.y, clip.x + mask->width, clip.y + mask->height}
                               : covered(*b, m);
        draw_mapped(pic, *b, m, area, keyed, clip);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

// ---- labels and sheets ---------------------------------------------------------------------
int label_width(const std::string& text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * advance(scale) - 1;
}

void draw_label(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale) {
  draw_text_line(p, text, x, y, colour, scale, false, {0, 0, p.width, p.height});
}

Picture contact_sheet(const std::vector<SheetItem>& items) {
  constexpr int kGap = 12, kLabel = kCellHeight + 4, kRowWidth = 1200;
  constexpr Rgba kBackdrop = opaque(0x3C3F44), kCell = opaque(0x26282C), kInk = opaque(0xE8E8E8);
  int widest = 0;
  for (const SheetItem& it : items) widest = std::max({widest, it.picture.width, label_width(it.name)});
  const int row_width = std::max(kRowWidth, widest + 2 * kGap);
  // Shelves: gauges left to right, a new row when the next one does not fit.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, row_height = 0, width = 0;
  for (const SheetItem& it : items) {
    const int w = std::max(it.picture.width, label_width(it.name)), h = it.picture.height + kLabel;
    if (x > kGap && x + w + kGap > row_width) {
      x = kGap;
      y += row_height + kGap;
      row_height = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    width = std::max(width, x);
    row_height = std::max(row_height, h);
  }
  Picture sheet(std::max(width, 2 * kGap), y + row_height + kGap, kBackdrop);
  for (size_t i = 0; i < items.size(); ++i) {
    const Picture& g = items[i].picture;
    // The gauge's own area in a darker tone, so its transparent pixels show.
    for (int yy = 0; yy < g.height; ++yy)
      for (int xx = 0; xx < g.width; ++xx) sheet.at(places[i].x + xx, places[i].y + yy) = kCell;
    compose(sheet, g, places[i].x, places[i].y);
    draw_label(sheet, items[i].name, places[i].x, places[i].y + g.height + 3, kInk);
  }
  return sheet;
}

// The pieces the XML gauges' drawing shares with the records' drawing.
void draw_stand_in_text(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale,
                        bool bold) {
  draw_text_line(p, text, x, y, colour, scale, bold, {0, 0, p.width, p.height});
}
std::uint64_t stand_in_glyph(unsigned char ch) {
  return ch >= 32 && ch < 127 ? kGlyphs[ch - 32] : kGlyphs['?' - 32];
}
int stand_in_text_width(std::size_t characters, int scale) {
  return characters == 0 ? 0 : static_cast<int>(characters) * advance(scale) - 1;
}

}  // namespace bench
