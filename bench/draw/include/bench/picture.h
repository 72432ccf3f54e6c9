#pragma once
// Pictures of the stand-in host's renderer: 32-bit RGBA pixels, the bitmaps of
// a module decoded from their device-independent form, and PNG files written
// without a compression library (stored deflate blocks), so that both builds
// write the same bytes for the same pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// 0xAARRGGBB; alpha is 0 (nothing drawn) or 255.
using Rgba = uint32_t;
inline constexpr Rgba kClear = 0;
inline constexpr Rgba opaque(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }
// A colour of a text record, 0x00BBGGRR.
inline constexpr Rgba from_colorref(uint32_t c) {
  return opaque(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row from the top

  Picture() = default;
  Picture(int w, int h, Rgba fill = kClear)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  Rgba at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A decoded bitmap: opaque colours, 0xFF000000 for pure black.
using Bitmap = Picture;
inline constexpr Rgba kBlack = 0xFF000000u;

// Decodes a BITMAP resource (info header, palette, pixels) of 1, 4, 8, 16, 24
// or 32 bits per pixel, uncompressed. False with the reason when the bytes are
// not such a bitmap or are cut short. `pixels_at`, when given, is where the
// pixels start in `dib` (a file header says so); otherwise they follow the
// palette, as in a resource. `alpha`, when given, receives the fourth byte of
// each pixel of a 32-bit bitmap, row by row from the top, and stays empty for
// other depths and for 32-bit bitmaps whose fourth bytes are all zero (the
// painting programs that write no alpha leave them so).
bool decode_dib(const std::string& dib, Bitmap& out, std::string& why,
                std::optional<size_t> pixels_at = std::nullopt,
                std::vector<uint8_t>* alpha = nullptr);

// The PNG file of a picture (RGBA, 8 bits a channel).
std::string encode_png(const Picture& p);
// Reads back a PNG that encode_png wrote (stored blocks only); for tests and
// for the contact sheets, which are made of the previews.
bool decode_png(const std::string& png, Picture& out, std::string& why);
bool write_png(const std::string& path, const Picture& p);

// Every pixel repeated k times in both directions.
Picture enlarge(const Picture& p, int k);
// Draws `top` onto `base` at (x, y): pixels with alpha 0 leave `base` alone.
void compose(Picture& base, const Picture& top, int x, int y);

}  // namespace bench
