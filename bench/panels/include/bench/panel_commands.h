#pragma once
// The panel commands of panelbench:
//   panelbench panel list AIRCRAFT_DIR [--panel DIR] [--gauges DIR] [--json]
//   panelbench panel check AIRCRAFT_DIR [--panel DIR] [--gauges DIR]
#include <ostream>
#include <string>

#include "bench/panel.h"

namespace bench {
class Host;
}

namespace panels {

// The panel as read, one object per window in file order (the format tools
// read; docs/panels.md describes it).
std::string panel_json(const LoadedPanel& panel);

// A DLL module's gauges, from loading it in the host and reading its list.
GaugeLister host_lister(bench::Host& host);

// The commands on an options set, writing to `out`; the exit status: 2 when
// there is no panel to read, for check 1 when any gauge cannot be loaded.
int panel_list(const PanelOptions& options, bool json, const GaugeLister& lister, std::ostream& out,
               std::ostream& err);
int panel_check(const PanelOptions& options, const GaugeLister& lister, std::ostream& out,
                std::ostream& err, const XmlChecker& xml = {});

// `panelbench panel list|check ...`: argv[1] is "panel". The options are
// read into `options` and `json`; false when they do not parse.
bool panel_arguments(int argc, char** argv, PanelOptions& options, bool& json);
int panel_usage();
// `panelbench panel ...`: argv[1] is "panel".
int panel_command(int argc, char** argv);

}  // namespace panels
