/*
 * Turns device-independent bitmaps into pixels, and writes and reads PNG pictures without a
 * compression library. A pixel is a 32-bit word with alpha in the top byte, then red, green and
 * blue. The encoder stores its rows unfiltered in uncompressed blocks and the decoder accepts just
 * that form, so the two make a round trip while an ordinary compressed PNG is refused. Both
 * decoders check sizes before they read pixel bytes, and on failure return false with the reason
 * in `why`. The remaining code works on finished pictures: whole-number enlarging and laying one
 * over another.
 */
#include "bench/picture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/files.h"

namespace bench {
namespace {

// Put together byte by byte, so neither the host's byte order nor the alignment of `p` matters.
uint32_t le32(const unsigned char* p) {
  return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void put_be32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}

// Entry n is what byte n leaves after eight shifts through the reflected CRC-32 polynomial. The
// table is built once, at the first call.
const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The register starts as all ones and is inverted at the end, as PNG requires; without either step
// other readers reject the chunks.
uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = crc_table()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers the type and the data.
void chunk(std::string& out, const char* type, const std::string& data) {
  put_be32(out, static_cast<uint32_t>(data.size()));
  std::string body = type;
  body += data;
  out += body;
  put_be32(out, crc32(body));
}

}  // namespace

// `given_pixels_at` counts from the start of the info header; without it the pixels follow the
// palette. `out` and `alpha` stay untouched until every check has passed. `alpha` then holds one
// byte per pixel, top row first, or is empty when the bitmap carries no alpha.
bool decode_dib(const std::string& dib, Bitmap& out, std::string& why,
                std::optional<size_t> given_pixels_at, std::vector<uint8_t>* alpha) {
  const auto* p = reinterpret_cast<const unsigned char*>(dib.data());
  if (dib.size() < 40) {
    why = "the bitmap is shorter than its info header";
    return false;
  }
  const uint32_t header = le32(p);
  const int32_t w = static_cast<int32_t>(le32(p + 4)), h_signed = static_cast<int32_t>(le32(p + 8));
  const uint16_t bpp = le16(p + 14);
  const uint32_t compression = le32(p + 16);
  uint32_t used = le32(p + 32);
  if (header < 40 || header > dib.size()) {
    why = "the bitmap's info header has size " + std::to_string(header);
    return false;
  }
  // Heights are signed: negative rows run from the top.
  const bool top_down = h_signed < 0;
  // Widened before the sign is turned, because the lowest 32-bit value has no positive
  // counterpart.
  const int64_t h = top_down ? -int64_t(h_signed) : int64_t(h_signed);
  // The limit also keeps the size sums small: 16384 by 16384 at 32 bits is 2^30 bytes.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    why = "the bitmap is " + std::to_string(w) + " by " + std::to_string(h) + " pixels";
    return false;
  }
  if (compression != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    why = "the bitmap has " + std::to_string(bpp) + " bits per pixel, compression " +
          std::to_string(compression) + " (uncompressed 1 to 32 bits are read)";
    return false;
  }
  // A count of 0 means the full palette, 256 colours at 8 bits; a count too large for the depth is
  // taken the same way.
  if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
  if (bpp > 8) used = 0;
  const size_t palette_at = header;
  const size_t pixels_at = given_pixels_at.value_or(header + size_t(used) * 4);
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 3 words or
  // 12 bytes.
  const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
  // Painting programs leave gaps before the pixels. An offset into the info
  // header is a broken file; one inside the palette cuts the palette there,
  // so no pixel byte is ever read as a colour.
  if (pixels_at < palette_at || pixels_at > dib.size()) {
    why = "the bitmap's pixels start at byte " + std::to_string(pixels_at) +
          ", outside the bytes after its info header";
    return false;
  }
  // With a 40-byte header and pixels at byte 104, 64 bytes lie between them, so at most 16 colours
  // remain.
  used = std::min<uint32_t>(used, static_cast<uint32_t>((pixels_at - palette_at) / 4));
  // The subtraction cannot wrap, since `pixels_at` was held to the file's size above.
  if (stride * size_t(h) > dib.size() - pixels_at) {
    why = "the bitmap's pixels are cut short (" + std::to_string(dib.size()) + " bytes for " +
          std::to_string(w) + " by " + std::to_string(h) + " at " + std::to_string(bpp) + " bits)";
    return false;
  }
  // Entries are stored blue, green, red and an unused byte. An index past the palette gives black
  // instead of reading on into the pixels.
  auto palette = [&](uint32_t i) -> Rgba {
    if (i >= used) return kBlack;
    const unsigned char* c = p + palette_at + i * 4;
    return opaque((uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0]);
  };
  out = Bitmap(w, static_cast<int>(h));
  if (alpha) alpha->clear();
  const bool keep_alpha = alpha && bpp == 32;
  if (keep_alpha) alpha->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  bool any_alpha = false;
  for (int y = 0; y < h; ++y) {
    // Rows normally run from the bottom: at height 3, picture row 0 is stored row 2.
    const unsigned char* row = p + pixels_at + stride * size_t(top_down ? y : h - 1 - y);
    for (int x = 0; x < w; ++x) {
      Rgba c;
      switch (bpp) {
        // The leftmost pixel is the highest bit: x = 9 is bit 6 of byte 1.
        case 1: c = palette((row[x / 8] >> (7 - x % 8)) & 1); break;
        // An even x takes the high half of the byte, an odd x the low half.
        case 4: c = palette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
        case 8: c = palette(row[x]); break;
        case 16: {
          const uint32_t v = le16(row + 2 * x);
          // 5-5-5 with each channel widened by repeating its top bits.
          const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
          c = opaque(((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2));
          break;
        }
        case 24: c = opaque((uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x]); break;
        default:
          c = opaque((uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 1]) << 8) |
                     row[4 * x]);
          if (keep_alpha) {
            (*alpha)[static_cast<size_t>(y) * w + x] = row[4 * x + 3];
            any_alpha = any_alpha || row[4 * x + 3] != 0;
          }
          break;
      }
      out.at(x, y) = c;
    }
  }
  // Many 32-bit bitmaps leave the fourth byte at zero. Kept as alpha, that would make the whole
  // picture invisible, so it counts as no alpha.
  if (keep_alpha && !any_alpha) alpha->clear();
  return true;
}

std::string encode_png(const Picture& p) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put_be32(ihdr, static_cast<uint32_t>(p.width));
  put_be32(ihdr, static_cast<uint32_t>(p.height));
  // The length is given because the string holds zero bytes, at which a plain literal would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(out, "IHDR", ihdr);
  // The image data: each row a filter byte 0 and its pixels, in zlib stored
  // blocks of at most 65535 bytes, checked by Adler-32.
  std::string raw;
  raw.reserve(size_t(p.height) * (size_t(p.width) * 4 + 1));
  for (int y = 0; y < p.height; ++y) {
    raw += '\0';
    for (int x = 0; x < p.width; ++x) {
      const Rgba c = p.at(x, y);
      raw += static_cast<char>((c >> 16) & 0xFF);
      raw += static_cast<char>((c >> 8) & 0xFF);
      raw += static_cast<char>(c & 0xFF);
      raw += static_cast<char>(c >> 24);
    }
  }
  // The two zlib header bytes; read as one big-endian number they must divide by 31, and 0x7801 is
  // 31 * 991.
  std::string z = "\x78\x01";
  size_t at = 0;
  // The body runs once even for no data, since the stream needs a final block.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // Bit 0 marks the last block; the type bits above it stay 0 for stored.
    z += static_cast<char>(at + n == raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    // A stored block repeats its length with every bit inverted, and inflaters compare the two.
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
  // checksum.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put_be32(z, (b << 16) | a);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", "");
  return out;
}

// Goes by lengths and structure; the chunk checksums and the Adler-32 are passed over without
// being compared.
bool decode_png(const std::string& png, Picture& out, std::string& why) {
  const auto* p = reinterpret_cast<const unsigned char*>(png.data());
  if (png.size() < 8 || std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) != 0) {
    why = "not a PNG file";
    return false;
  }
  uint32_t w = 0, h = 0;
  std::string z;
  // Each chunk has 12 bytes besides its data: length, type and checksum. One that runs past the
  // end stops the walk, and the checks after it judge what was gathered.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t len = be32(p + at);
    if (at + 12 + size_t(len) > png.size()) break;
    const std::string type(png, at + 4, 4);
    if (type == "IHDR" && len >= 13) {
      w = be32(p + at + 8);
      h = be32(p + at + 12);
      // Bit depth, colour type and interlace method, at bytes 8, 9 and 12 of the header's data.
      if (p[at + 16] != 8 || p[at + 17] != 6 || p[at + 20] != 0) {
        why = "only 8-bit RGBA PNG files without interlace are read";
        return false;
      }
    } else if (type == "IDAT") {
      // The zlib stream may be split between chunks at any byte, so it is joined before it is
      // read.
      z.append(png, at + 8, len);
    }
    at += 12 + size_t(len);
  }
  if (w == 0 || h == 0 || w > 65536 || h > 65536 || z.size() < 2) {
    why = "the PNG has no image";
    return false;
  }
  std::string raw;
  const auto* q = reinterpret_cast<const unsigned char*>(z.data());
  // Starts behind the two zlib header bytes.
  for (size_t at = 2;;) {
    if (at + 5 > z.size() || (q[at] & 0x6) != 0) {
      why = "the PNG is compressed (only stored blocks are read)";
      return false;
    }
    const bool last = q[at] & 1;
    const size_t n = le16(q + at + 1);
    if (at + 5 + n > z.size()) {
      why = "the PNG's data is cut short";
      return false;
    }
    raw.append(z, at + 5, n);
    at += 5 + n;
    if (last) break;
  }
  // The exact match keeps the row reads below inside `raw`.
  if (raw.size() != size_t(h) * (size_t(w) * 4 + 1)) {
    why = "the PNG's data does not fill its rows";
    return false;
  }
  // From here on `out` is replaced, so a refusal for row filters leaves it partly filled.
  out = Picture(static_cast<int>(w), static_cast<int>(h));
  const auto* r = reinterpret_cast<const unsigned char*>(raw.data());
  for (uint32_t y = 0; y < h; ++y) {
    const unsigned char* row = r + size_t(y) * (size_t(w) * 4 + 1);
    if (row[0] != 0) {
      why = "the PNG uses row filters";
      return false;
    }
    for (uint32_t x = 0; x < w; ++x) {
      const unsigned char* c = row + 1 + 4 * x;
      out.at(static_cast<int>(x), static_cast<int>(y)) =
          (uint32_t(c[3]) << 24) | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
    }
  }
  return true;
}

bool write_png(const std::string& path, const Picture& p) {
  return platform::replace_file(path, encode_png(p));
}

// Each pixel becomes a k by k block: at k = 3, columns 3 to 5 all show source column 1. A factor
// of 1 or less gives a plain copy.
Picture enlarge(const Picture& p, int k) {
  if (k <= 1) return p;
  Picture out(p.width * k, p.height * k);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = p.at(x / k, y / k);
  return out;
}

// Nothing is blended: a pixel with any alpha at all replaces the one below, alpha included. Parts
// beyond the base are dropped, so `x0` and `y0` may be negative.
void compose(Picture& base, const Picture& top, int x0, int y0) {
  for (int y = 0; y < top.height; ++y)
    for (int x = 0; x < top.width; ++x) {
      const Rgba c = top.at(x, y);
      if ((c >> 24) != 0 && base.inside(x0 + x, y0 + y)) base.at(x0 + x, y0 + y) = c;
    }
}

}  // namespace bench
