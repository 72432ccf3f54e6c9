#pragma once
// XML gauges drawn into pictures: the draw list of one gauge instance turned
// into pixels at a scale, with the gauge's bitmaps from its folder or its
// cabinet. The same nearest-pixel sampling and angle series as the records'
// drawing, so both builds draw the same pixels.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/picture.h"
#include "xmlgauge/gauge/instance.h"
#include "xmlgauge/gauge/loader.h"

namespace bench {

// The files of one XML gauge: its folder or its cabinet.
class GaugeFolder {
 public:
  virtual ~GaugeFolder() = default;
  // The bytes of a file by its name relative to the gauge ("640/needle.bmp"),
  // matched without regard to case; false when there is none.
  virtual bool read(const std::string& relative, std::string& bytes) = 0;
};

// Reads a .bmp file: its file header, then a device-independent bitmap.
bool decode_bmp(const std::string& file, Bitmap& out, std::string& why);

// A gauge's bitmaps, each file decoded once; also the loader's view of their
// sizes. A name may stand at the gauge's root and in the resolution
// subfolders 640 and 1024.
class XmlBitmaps final : public xmlgauge::gauge::GaugeFiles {
 public:
  explicit XmlBitmaps(GaugeFolder& folder) : folder_(folder) {}
  // The size at the root, else of any variant.
  std::optional<ImageSize> image(std::string_view name) override;
  // The variant to draw `drawn_width` pixels wide: the one whose width is
  // nearest (the root on a tie); null when no variant can be read, with the
  // reason.
  const Bitmap* variant(std::string_view name, double drawn_width, std::string& why);

 private:
  struct Entry {
    bool ok = false;
    Bitmap bitmap;
    std::string why;
  };
  const Entry& load(const std::string& relative);
  GaugeFolder& folder_;
  std::map<std::string, Entry> cache_;
};

// Draws the list over `out`, design pixel (x, y) at (x * scale_x, y *
// scale_y). Pure black in a bitmap is transparent; a mask shows its image
// only where the mask is not pure black. Notes name what could not be drawn.
void draw_xml(const xmlgauge::gauge::DrawList& list, XmlBitmaps& bitmaps, double scale_x,
              double scale_y, Picture& out, std::vector<std::string>& notes);

}  // namespace bench
