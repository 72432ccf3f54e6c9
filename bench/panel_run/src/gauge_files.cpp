#include "bench/gauge_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "bench/panel_lookup.h"

namespace bench::panelrun {
namespace {

// A bitmap of a gauge is no larger than this: a longer file is a damaged or
// hostile one, and reading it whole would cost its size.
constexpr std::uintmax_t kLargestFile = 64u << 20;

// Where the simulator looks for the variants of one image, in the order a
// tie is settled: the resolution folders, the root last.
constexpr std::string_view kVariantFolders[] = {"640/", "1024/", ""};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::uint32_t le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

bool decode_bmp_file(const std::string& bytes, Bitmap& out, std::string& why) {
  constexpr size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
    why = "not a BMP file";
    return false;
  }
  // The pixels start where the file header says, which need not be right
  // after the palette: the decoder reads them there.
  const std::uint32_t pixels = le32(bytes, 10), header = le32(bytes, 14);
  const std::uint32_t bpp =
      static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
  std::uint32_t used = le32(bytes, 46);
  if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
  if (bpp > 8) used = 0;
  const std::uint64_t table_end = kFileHeader + std::uint64_t{header} + std::uint64_t{used} * 4;
  if (pixels < table_end || pixels > bytes.size() || table_end > bytes.size()) {
    why = "its pixel offset " + std::to_string(pixels) + " lies outside the file";
    return false;
  }
  std::string dib = bytes.substr(kFileHeader, table_end - kFileHeader);
  dib.append(bytes, pixels, std::string::npos);
  return decode_dib(dib, out, why);
}

bool GaugeFiles::open_folder(const fs::path& folder) {
  cabinet_ = false;
  folder_ = folder;
  return true;
}

bool GaugeFiles::open_cabinet(const fs::path& cabinet, std::string& why) {
  cabinet_ = true;
  return cab_.open(cabinet.string(), why);
}

bool GaugeFiles::read_path(std::string_view relative, std::string& out, std::string& why) {
  out.clear();
  if (cabinet_) {
    const xmlgauge::CabinetMember* m = cab_.find(relative);
    if (!m) {
      why = "not in the cabinet";
      return false;
    }
    return cab_.read(*m, out, why);
  }
  std::optional<fs::path> file =
      panels::find_path_nocase(folder_, relative, fs::file_type::regular);
  if (!file) {
    why = "not in the folder";
    return false;
  }
  std::error_code ec;
  if (fs::file_size(*file, ec) > kLargestFile || ec) {
    why = "the file is larger than a gauge's file may be";
    return false;
  }
  std::ifstream in(*file, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    why = "the file cannot be read";
    return false;
  }
  return true;
}

bool GaugeFiles::read(std::string_view name, std::string& out, std::string& why) {
  return read_path(name, out, why);
}

const Bitmap* GaugeFiles::decode(const std::string& relative, std::string& why) {
  Decoded& d = decoded_[lower(relative)];
  if (!d.bitmap && d.why.empty()) {
    std::string bytes;
    auto b = std::make_unique<Bitmap>();
    if (!read_path(relative, bytes, d.why)) {
      if (d.why.empty()) d.why = "it cannot be read";
    } else if (!decode_bmp_file(bytes, *b, d.why)) {
      if (d.why.empty()) d.why = "it does not decode";
    } else {
      d.bitmap = std::move(b);
    }
  }
  why = d.why;
  return d.bitmap.get();
}

std::vector<GaugeFiles::Variant> GaugeFiles::variants(std::string_view name) {
  std::vector<Variant> out;
  for (std::string_view folder : kVariantFolders) {
    std::string relative = std::string(folder) + std::string(name);
    std::string why;
    if (const Bitmap* b = decode(relative, why)) out.push_back({std::move(relative), b});
  }
  return out;
}

std::optional<GaugeFiles::ImageSize> GaugeFiles::image(std::string_view name) {
  const std::vector<Variant> found = variants(name);
  if (found.empty()) return std::nullopt;
  // The root first, then the "640" bitmap that ImageSizes' first pair names.
  const Variant& v = found.back().key == name ? found.back() : found.front();
  return ImageSize{.width = v.bitmap->width, .height = v.bitmap->height};
}

const Bitmap* GaugeFiles::bitmap(std::string_view name, double drawn_width, std::string& why) {
  const std::vector<Variant> found = variants(name);
  if (found.empty()) {
    why = "image " + std::string(name) + " is missing";
    return nullptr;
  }
  const Variant* best = &found.front();
  for (const Variant& v : found)
    if (std::fabs(v.bitmap->width - drawn_width) < std::fabs(best->bitmap->width - drawn_width))
      best = &v;
  return best->bitmap;
}

}  // namespace bench::panelrun
