#pragma once
// The files beside an XML gauge, as the simulator finds them: in the gauge's
// folder or in its cabinet, names matched without regard to case, bitmaps in
// a resolution subfolder ("640", "1024") or at the root.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/picture.h"
#include "xmlgauge/cabinet.h"
#include "xmlgauge/gauge/loader.h"

namespace bench::panelrun {

namespace fs = std::filesystem;

class GaugeFiles final : public xmlgauge::gauge::GaugeFiles {
 public:
  // A folder of XML gauges, or a cabinet; false with the reason when the
  // cabinet cannot be opened.
  bool open_folder(const fs::path& folder);
  bool open_cabinet(const fs::path& cabinet, std::string& why);

  // A file at the root (the gauge's own XML); false when there is none or it
  // cannot be read.
  bool read(std::string_view name, std::string& out, std::string& why);

  // The design size of an image: the bitmap at the root, else the "640" one,
  // else the "1024" one (ImageSizes describes the "640" variant).
  std::optional<ImageSize> image(std::string_view name) override;

  // The variant of an image whose width is nearest `drawn_width` pixels
  // (a tie goes to the smaller variant, the root is taken last); null with
  // the reason when no variant exists or none decodes. Decoded once.
  const Bitmap* bitmap(std::string_view name, double drawn_width, std::string& why);

 private:
  struct Variant {
    std::string key;  // how read_variant finds it again
    const Bitmap* bitmap = nullptr;
  };
  // The variants that exist, in the order "640", "1024", root.
  std::vector<Variant> variants(std::string_view name);
  bool read_path(std::string_view relative, std::string& out, std::string& why);
  const Bitmap* decode(const std::string& relative, std::string& why);

  bool cabinet_ = false;
  fs::path folder_;
  xmlgauge::Cabinet cab_;
  struct Decoded {
    std::unique_ptr<Bitmap> bitmap;
    std::string why;
  };
  std::map<std::string, Decoded> decoded_;  // by lower-case relative path
};

// A BMP file's pixels (8-bit palettised and 24-bit alike): the file header
// skipped, the rest decoded as the renderer decodes module bitmaps.
bool decode_bmp_file(const std::string& bytes, Bitmap& out, std::string& why);

}  // namespace bench::panelrun
