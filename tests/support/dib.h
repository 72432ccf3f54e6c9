#pragma once
// Bitmaps that tests write for the stand-in host's drawing: a 24-bit
// bottom-up device-independent bitmap of a picture, as a BITMAP resource
// holds it, and the .bmp file an XML gauge's folder holds.
#include <cstdint>
#include <string>

#include "bench/picture.h"

namespace test_support {

inline std::string dib_of(const bench::Picture& p) {
  std::string d;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t stride = (static_cast<uint32_t>(p.width) * 3 + 3) & ~3u;
  put32(40), put32(p.width), put32(p.height), put32(1 | (24 << 16)), put32(0);
  put32(stride * p.height), put32(0), put32(0), put32(0), put32(0);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const bench::Rgba c = p.at(x, y);
      d += static_cast<char>(c & 0xFF);
      d += static_cast<char>((c >> 8) & 0xFF);
      d += static_cast<char>((c >> 16) & 0xFF);
    }
    d.append(stride - 3 * p.width, '\0');
  }
  return d;
}

// The file header (type, size, pixel offset) before the bitmap.
inline std::string bmp_of(const bench::Picture& p) {
  const std::string dib = dib_of(p);
  std::string f = "BM";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(static_cast<uint32_t>(14 + dib.size())), put32(0), put32(14 + 40);
  return f + dib;
}

}  // namespace test_support
