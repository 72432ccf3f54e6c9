#pragma once
// panelbench calc: one script evaluated once in a fresh host.
#include <ostream>
#include <string>
#include <vector>

namespace bench::scripts {

// Sets each `--var` ("L:name=5", "A:AIRSPEED INDICATED, knots=250"), runs the
// script and prints to `out` the value left on top of the stack, then each
// variable written and each event sent, in order. Diagnostics go to `err`.
// Returns 0, or 2 when the script does not compile or a --var does not fit.
int calc(const std::string& script, const std::vector<std::string>& vars, std::ostream& out,
         std::ostream& err);

}  // namespace bench::scripts
