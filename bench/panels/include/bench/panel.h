#pragma once
// An aircraft's panel as the simulator finds it: the panel folder its
// aircraft.cfg (or --panel) names, the panel.cfg read, and every gauge line's
// module looked up in the panel folder first, then in the gauges folder.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel_lookup.h"
#include "bench/panelcfg.h"

namespace panels {

struct PanelOptions {
  fs::path aircraft;
  std::optional<std::string> panel;  // a folder of the aircraft, "panel.1"
  std::optional<fs::path> gauges;    // the simulator's gauges folder
};

// The gauge names a DLL module lists; nothing, with the reason, when the
// module cannot be loaded. The commands answer it with a stand-in host; the
// reader's tests with a table.
using GaugeLister = std::function<std::optional<std::vector<std::string>>(const fs::path& module,
                                                                          std::string& why)>;

struct ResolvedGauge {
  std::optional<std::string> found;  // the gauge's file, as shown; nothing when not found
  std::optional<ModuleKind> kind;
  fs::path module;  // on disk: the module file, the XML gauges' folder or the cabinet
};

struct LoadedPanel {
  fs::path folder;  // the panel folder on disk
  std::string cfg;  // panel.cfg as shown, "panel/panel.cfg"
  Panel panel;
  // Per window of panel.windows, per gauge line.
  std::vector<std::vector<ResolvedGauge>> gauges;
  // Per window: the coordinate space gauges are placed in (the background
  // bitmap's pixels, else size_mm), when it is known.
  std::vector<std::optional<std::pair<int, int>>> space;
  // Per window: size_mm as [w, h] with a single value completed.
  std::vector<std::optional<std::pair<double, double>>> size_mm;
  std::vector<Finding> findings;
  int errors() const;
};

// An XML gauge's text as read from its folder or its cabinet, or why it
// could not be read.
struct XmlGaugeText {
  std::string shown;  // "panel/Instruments/clock.xml", "panel/Things.CAB/Compass.xml"
  std::optional<std::string> bytes;
  std::string why;
};

// The findings of an XML gauge that the XML gauge runtime gives when it loads
// the text (the gauge does not load, a script does not compile, an image is
// missing). The reader has no runtime of its own: the commands that have one
// pass it in; without it only whether the text can be read is checked.
using XmlChecker = std::function<void(const XmlGaugeText& text, const ModuleFile& module,
                                      const GaugeLine& line, std::vector<Finding>& findings)>;

// False, with the reason, when there is no panel to read at all (no
// aircraft folder, no panel folder, no panel.cfg).
bool load_panel(const PanelOptions& options, const GaugeLister& lister, LoadedPanel& out,
                std::string& error, const XmlChecker& xml = {});

// Findings of an XML gauge beside the panel's own: whether its text could be
// read, then what `xml` finds in it.
void check_xml_gauge(const XmlGaugeText& text, const ModuleFile& module, const GaugeLine& line,
                     const XmlChecker& xml, std::vector<Finding>& findings);

// The whole file, its bytes as they are; false when it cannot be opened or read.
bool read_bytes(const fs::path& file, std::string& out);

// The width and height of a BMP file; nothing for other files.
std::optional<std::pair<int, int>> bitmap_size(const fs::path& file);

}  // namespace panels
