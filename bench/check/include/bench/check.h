#pragma once
// The module checker: validates every gauge of a module as a plugin validator
// does and drives it with every message number and hostile token values.
#include <string>
#include <vector>

namespace bench {

struct Finding {
  std::string gauge;    // empty for module-wide findings
  std::string element;  // "element 3", "mouse record 5", or empty
  std::string problem;
};

// Loads the module file, checks it, unloads it. Findings are appended; the
// result is false when the file could not be checked at all.
bool check_module(const std::string& path, std::vector<Finding>& findings,
                  std::string& error, int& gauges_checked);

std::string describe(const Finding& f);

}  // namespace bench
