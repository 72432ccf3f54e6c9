/*
 * Writes a cairo image surface as an uncompressed BMP file. For depths 4 and 8 a first pass over
 * the pixels collects the colours in order of appearance; if they outnumber the palette, a fixed
 * palette replaces them. A second pass packs the pixels into padded rows, by table lookup or by
 * nearest fixed colour. Headers, palette and rows are then joined in one buffer and written in a
 * single call.
 */
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "artgen.h"

namespace artgen {
namespace {

// Emits the low byte first whatever the byte order of the machine, as BMP fields require; bits
// above the lowest 16 are dropped.
void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

// Cairo keeps premultiplied ARGB; bitmaps are opaque, so transparent pixels
// come out black.
void rgb_at(cairo_surface_t* s, int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) {
  // The stride is in bytes and may exceed 4 * w, so the row is found in bytes first. The pixel is
  // then read as one native 32-bit word, which makes the shifts below independent of byte order.
  const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  r = (p >> 16) & 0xFF;
  g = (p >> 8) & 0xFF;
  b = p & 0xFF;
}

}  // namespace

bool write_bmp(const std::string& path, cairo_surface_t* s, int depth) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> index;
  bool cube = false;
  const size_t colours = depth == 4 ? 16 : 256;
  if (depth == 4 || depth == 8) {
    // The break below leaves only the current row, so the outer loop tests cube as well.
    for (int y = 0; y < h && !cube; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t r, g, b;
        rgb_at(s, x, y, r, g, b);
        uint32_t c = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
        if (index.count(c)) continue;
        // Reached only for a colour not seen before, so a picture with exactly 16 or 256 colours
        // keeps its exact palette; the next new colour gives it up.
        if (palette.size() == colours) {
          cube = true;
          break;
        }
        index[c] = static_cast<uint8_t>(palette.size());
        palette.push_back(c);
      }
    if (cube && depth == 8) {
      palette.clear();
      // 6 * 7 * 6 = 252 entries with blue running fastest. The index formula for depth 8 below
      // relies on this order.
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
          for (int b = 0; b < 6; ++b)
            palette.push_back((uint32_t(r * 51) << 16) | (uint32_t(g * 255 / 6) << 8) | (b * 51));
    } else if (cube) {
      // Sixteen colours: the eight corners of the colour cube, dark and light.
      palette.clear();
      for (int light = 0; light < 2; ++light)
        for (int c = 0; c < 8; ++c) {
          const uint32_t v = light ? 255 : 128;
          palette.push_back(((c & 4) ? v << 16 : 0) | ((c & 2) ? v << 8 : 0) | ((c & 1) ? v : 0));
        }
    }
    // Pads to the full table, for example from 252 entries to 256, so the palette size and the
    // pixel offset depend on the depth alone.
    palette.resize(colours, 0);
  }
  const int bpp = depth;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
  // = 4 words, so 16 bytes.
  const int stride = ((w * bpp + 31) / 32) * 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(h - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b;
      rgb_at(s, x, y, r, g, b);
      switch (bpp) {
        case 4: {
          uint8_t v;
          if (cube) {
            // The nearest of the sixteen colours.
            int best = 0;
            long best_d = -1;
            for (size_t k = 0; k < palette.size(); ++k) {
              long dr = long((palette[k] >> 16) & 0xFF) - r, dg = long((palette[k] >> 8) & 0xFF) - g,
                   db = long(palette[k] & 0xFF) - b;
              long d = dr * dr + dg * dg + db * db;
              // Strictly less, so the first of equally near entries wins; black is in the table
              // twice and gets index 0.
              if (best_d < 0 || d < best_d) best_d = d, best = static_cast<int>(k);
            }
            v = static_cast<uint8_t>(best);
          } else {
            v = index[(uint32_t(r) << 16) | (uint32_t(g) << 8) | b];
          }
          // The left pixel of each pair takes the high four bits. The OR relies on the buffer
          // starting as zeros.
          row[x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
          break;
        }
        case 8:
          if (cube) {
            // Rounds each channel to its nearest level. For r = g = b = 128 this gives 3, 3, 3 and
            // index (3 * 7 + 3) * 6 + 3 = 147; 255 in all three gives 251, the last cube entry.
            int ri = (r + 25) / 51, gi = (g * 6 + 127) / 255, bi = (b + 25) / 51;
            row[x] = static_cast<uint8_t>((ri * 7 + gi) * 6 + bi);
          } else {
            row[x] = index[(uint32_t(r) << 16) | (uint32_t(g) << 8) | b];
          }
          break;
        case 16: {
          // Five bits per channel with the top bit clear, the 16-bit layout that BI_RGB implies.
          uint16_t v = static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
          row[2 * x] = v & 0xFF;
          row[2 * x + 1] = v >> 8;
          break;
        }
        case 24:
          row[3 * x] = b;
          row[3 * x + 1] = g;
          row[3 * x + 2] = r;
          break;
        default:
          row[4 * x] = b;
          row[4 * x + 1] = g;
          row[4 * x + 2] = r;
          row[4 * x + 3] = 0;
          break;
      }
    }
  }
  std::vector<uint8_t> out;
  const uint32_t palette_bytes = static_cast<uint32_t>(palette.size()) * 4;
  const uint32_t offset = 14 + 40 + palette_bytes;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + static_cast<uint32_t>(pixels.size()));
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  // A positive height declares the rows bottom-up, which is how they were filled above.
  put32(out, static_cast<uint32_t>(h));
  put16(out, 1);
  put16(out, static_cast<uint32_t>(bpp));
  put32(out, 0);  // BI_RGB
  put32(out, static_cast<uint32_t>(pixels.size()));
  put32(out, 2835);
  put32(out, 2835);
  put32(out, static_cast<uint32_t>(palette.size()));
  put32(out, 0);
  for (uint32_t c : palette) put32(out, c);  // B, G, R, 0 in little-endian order
  out.insert(out.end(), pixels.begin(), pixels.end());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // The file is closed even after a short write, and a failed close counts as failure because
  // buffered data may only reach the disk then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace artgen
