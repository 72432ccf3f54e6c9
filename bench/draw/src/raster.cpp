/*
 * Computes angles and draws bitmaps and text so that the same input gives the same pixels in
 * either build. A Mapping leads from picture pixels back to bitmap pixels: `covered` finds the
 * area it can reach, and `draw_mapped` walks an area and fetches the nearest bitmap pixel in fixed
 * point. `draw_at` is the short way for a bitmap that is neither turned nor scaled. Drawing is
 * clipped to the picture and overwrites pixels without blending, so the order of calls decides
 * what lies on top. No state is kept between calls.
 */
#include "bench/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench::raster {

// ---- angles both builds compute alike ------------------------------------------
// The C libraries of the two builds round sin, cos and atan2 differently; these
// series use only the four operations, which IEEE arithmetic rounds alike.
double sin_rad(double x) {
  // x in [-pi, pi]: the series converges to the last bit within 17 terms.
  double term = x, sum = x;
  // Each term comes from the one before, which avoids powers and factorials: n = 1 turns x into
  // -x^3/6.
  for (int n = 1; n < 17; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

// Brings any finite angle into [-180, 180): 270 becomes -90, and 180 becomes -180. The sine series
// relies on this range.
double wrap_degrees(double deg) { return deg - 360.0 * std::floor(deg / 360.0 + 0.5); }
double sin_deg(double deg) { return sin_rad(wrap_degrees(deg) * kPi / 180.0); }
// A quarter turn ahead of the sine: the cosine of 180 is the sine of 270, wrapped to -90, which is
// -1.
double cos_deg(double deg) { return sin_deg(deg + 90.0); }

namespace {
// The square of t is at most about 0.072 here, so each term is less than a thirteenth of the last
// and 24 terms are plenty. For a larger t the sum would settle slowly or not at all.
double atan_small(double t) {  // |t| <= tan(15 degrees)
  double power = t, sum = t;
  for (int n = 1; n < 24; ++n) {
    power *= -t * t;
    sum += power / (2.0 * n + 1.0);
  }
  return sum;
}
}  // namespace

// Degrees, as atan2 gives them: (-180, 180].
double atan2_deg(double y, double x) {
  // The origin has no direction; returning here also avoids 0 / 0 below.
  if (x == 0 && y == 0) return 0;
  const double ax = std::fabs(x), ay = std::fabs(y);
  // Dividing the smaller side by the larger keeps the ratio within 0 to 1, also for a vertical
  // direction where x is 0.
  const bool swap = ay > ax;
  const double a = swap ? ax / ay : ay / ax;  // [0, 1]
  constexpr double kTan15 = 0.26794919243112270647, kInvSqrt3 = 0.57735026918962576451;
  // Above tan 15 the angle is taken as 30 degrees plus a remainder. For a = 1 the remainder's
  // tangent is 0.2679, which is 15 degrees, and the sum is 45.
  double r =
      a > kTan15 ? kPi / 6 + atan_small((a - kInvSqrt3) / (1 + a * kInvSqrt3)) : atan_small(a);
  // The foldings are undone in this order. For y = 2, x = -1 the ratio 0.5 gives 26.57 degrees,
  // the swap makes it 63.43, and the negative x 116.57.
  if (swap) r = kPi / 2 - r;
  if (x < 0) r = kPi - r;
  if (y < 0) r = -r;
  return r * 180.0 / kPi;
}

// ---- the rasteriser -------------------------------------------------------------
Rect intersect(Rect a, Rect b) {
  // Without an overlap an end comes out at or before its start; such a rectangle is empty and
  // loops over it do not run.
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The first test is written as a negation so that NaN takes it too; converting NaN or a huge value
// to int is undefined. The limits leave room to add bitmap sizes afterwards.
int clamp_int(double v) {
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::floor(v));
}

// 16.16 fixed point, rounded to the nearest step: 0.5 becomes 32768.
int64_t fixed(double v) { return static_cast<int64_t>(std::floor(v * 65536.0 + 0.5)); }

// Working from the picture back to the bitmap gives each picture pixel at most one source pixel,
// so enlarging or turning leaves no holes. `area` is in picture pixels and may reach outside both
// picture and bitmap.
void draw_mapped(Picture& dst, const Bitmap& src, const Mapping& m, Rect area, bool keyed,
                 const Mask& mask, Rgba transparent) {
  area = intersect(area, {0, 0, dst.width, dst.height});
  // Besides clipping, this keeps the mask lookups in the loop within the mask's bitmap.
  if (mask.bitmap)
    area = intersect(area,
                     {mask.x, mask.y, mask.x + mask.bitmap->width, mask.y + mask.bitmap->height});
  if (area.empty()) return;
  // A mapping that sends the picture this far away draws nothing here, and its
  // fixed-point steps would overflow.
  for (double c : {m.xx, m.xy, m.yx, m.yy, m.tx, m.ty})
    if (!(std::fabs(c) < 1e8)) return;
  // Rounded once; after this the steps are whole-number sums, which cannot drift apart between
  // builds.
  const int64_t xx = fixed(m.xx), xy = fixed(m.xy), yx = fixed(m.yx), yy = fixed(m.yy);
  // Samples are taken at pixel centres, hence the halves. With a plain shift of tx = -10, picture
  // column 10 lands at 0.5, inside source column 0.
  const int64_t cx = fixed(m.xx * 0.5 + m.xy * 0.5 + m.tx),
                cy = fixed(m.yx * 0.5 + m.yy * 0.5 + m.ty);
  for (int y = area.y0; y < area.y1; ++y) {
    int64_t u = cx + xx * area.x0 + xy * y, v = cy + yx * area.x0 + yy * y;
    for (int x = area.x0; x < area.x1; ++x, u += xx, v += yx) {
      // The shift rounds down, so -0.25 becomes -1 and is left out; a division would round it to 0
      // and smear the edge pixel outward.
      const int64_t sx = u >> 16, sy = v >> 16;
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
      const Rgba c = src.at(static_cast<int>(sx), static_cast<int>(sy));
      if (keyed && c == transparent) continue;
      if (mask.bitmap && mask.bitmap->at(x - mask.x, y - mask.y) == kBlack) continue;
      dst.at(x, y) = c;
    }
  }
}

void draw_at(Picture& dst, const Bitmap& src, int x, int y, bool keyed, const Mask& mask) {
  Mapping m;
  // Negative because the mapping runs from picture to bitmap: picture column x must give bitmap
  // column 0.
  m.tx = -x;
  m.ty = -y;
  draw_mapped(dst, src, m, {x, y, x + src.width, y + src.height}, keyed, mask);
}

// The mapping must be invertible, as its determinant is divided by.
Rect covered(const Bitmap& src, const Mapping& m) {
  const double det = m.xx * m.yy - m.xy * m.yx;
  // Forward: d = M^-1 (s - t) - 1/2.
  const double ixx = m.yy / det, ixy = -m.xy / det, iyx = -m.yx / det, iyy = m.xx / det;
  // Starting at opposite extremes lets the first corner set all four bounds.
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (double sx : {0.0, double(src.width)})
    for (double sy : {0.0, double(src.height)}) {
      const double px = sx - m.tx, py = sy - m.ty;
      const double dx = ixx * px + ixy * py, dy = iyx * px + iyy * py;
      x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
    }
  // The margins make up for the half pixel left out above and for rounding, and the far ends are
  // exclusive: corners from 5 to 15 give 4 to 17. Too large an area does no harm, since
  // draw_mapped skips pixels outside the bitmap.
  return {clamp_int(x0) - 1, clamp_int(y0) - 1, clamp_int(x1) + 2, clamp_int(y1) + 2};
}

// ---- the stand-in font -------------------------------------------------------------
namespace {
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
}  // namespace

// Five columns and a gap that stays one pixel wide at any scale: 11 pixels at scale 2. A bold
// glyph's last column fills that gap.
int advance(int scale) { return 5 * scale + 1; }

// (x, y) is the top left of the first glyph. Only the strokes are painted, and a line break is not
// obeyed but drawn as a question mark like other unprintable bytes.
void draw_text_line(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale,
                    bool bold, Rect clip) {
  clip = intersect(clip, {0, 0, p.width, p.height});
  for (size_t i = 0; i < text.size(); ++i) {
    // Made unsigned first, so that bytes from 128 up cannot turn into negative table indexes.
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    const uint64_t glyph = ch >= 32 && ch < 127 ? kGlyphs[ch - 32] : kGlyphs['?' - 32];
    const int gx = x + static_cast<int>(i) * advance(scale);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // Row 2, column 1 is bit 5 * 2 + 4 - 1 = 13.
        if (!((glyph >> (5 * row + 4 - col)) & 1)) continue;
        // Heavy weights widen every stroke by one pixel.
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale + (bold ? 1 : 0); ++sx) {
            const int px = gx + col * scale + sx, py = y + row * scale + sy;
            if (px >= clip.x0 && px < clip.x1 && py >= clip.y0 && py < clip.y1)
              p.at(px, py) = colour;
          }
      }
  }
}

}  // namespace bench::raster
