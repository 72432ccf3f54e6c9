#pragma once
// Loading an XML gauge file of either schema into the model, with every
// script and string compiled against the host.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/gauge/model.h"

namespace xmlgauge::gauge {

// The gauge's own files, as the host finds them: beside the gauge in its
// folder or cabinet, matched without regard to case, in a resolution
// subfolder or at the root.
class GaugeFiles {
 public:
  virtual ~GaugeFiles() = default;
  struct ImageSize {
    int width = 0;
    int height = 0;
  };
  // The pixel size of the bitmap of that name; none when there is no such file.
  virtual std::optional<ImageSize> image(std::string_view name) = 0;
};

struct Finding {
  enum class Severity : std::uint8_t { error, warning };
  Severity severity = Severity::error;
  Position at;
  std::string message;
};

// "LINE:COLUMN: error: MESSAGE" or "... warning: ...".
std::string describe(const Finding& f);

struct LoadResult {
  // Null when the file is not a gauge (not XML, no gauge root). A gauge with
  // scripts that do not compile still loads; those scripts give 0.
  std::shared_ptr<const Gauge> gauge;
  std::vector<Finding> findings;

  bool loaded() const { return gauge != nullptr; }
  int errors() const;
};

// `bytes` is the whole file. `files` may be null: image sizes then come from
// ImageSizes alone and missing images go unreported.
LoadResult load_gauge(std::string_view bytes, script::ScriptHost& host, GaugeFiles* files);

}  // namespace xmlgauge::gauge
