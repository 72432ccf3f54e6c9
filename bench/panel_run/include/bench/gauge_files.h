#pragma once
// The files of a module of XML gauges, as the simulator finds them: a folder
// or a cabinet, names matched without regard to case, bitmaps at the root or
// in a resolution subfolder ("640", "1024"); and the gauges' bitmaps over
// them, decoded once for every line that places a gauge of the module.
#include <filesystem>
#include <string>

#include "bench/xml_render.h"
#include "xmlgauge/cabinet.h"

namespace bench::panelrun {

namespace fs = std::filesystem;

class GaugeSource final : public GaugeFolder {
 public:
  // A folder of XML gauges, or a cabinet; false with the reason when the
  // cabinet cannot be opened.
  void open_folder(const fs::path& folder);
  bool open_cabinet(const fs::path& cabinet, std::string& why);

  bool read(const std::string& relative, std::string& bytes) override;
  // The same with the reason it cannot be read.
  bool read(const std::string& relative, std::string& bytes, std::string& why);

 private:
  bool cabinet_ = false;
  fs::path folder_;
  xmlgauge::Cabinet cab_;
};

// A module of XML gauges: its files and its bitmaps. Kept in place (the
// bitmaps refer to the files).
struct XmlModule {
  GaugeSource files;
  XmlBitmaps bitmaps{files};
};

}  // namespace bench::panelrun
