#pragma once
// What every stand-in host program does to run one scenario file.
#include <string>

#include "bench/scenario.h"

namespace bench {

// Empties the folder (creating it) and makes it the working folder, where
// relative paths of modules and scenarios resolve; false when it cannot.
bool enter_workdir(const std::string& dir);

// Runs the scenario on a fresh host, with the hidden host window, the box
// closer and the trace (prefixed with the frame count) on standard output,
// and ends with "PASS name" or "FAIL name". Returns the exit code, 0 or 1.
// With `cycles` above 0 the whole file runs that many times as one soak.
int run_scenario(const std::string& path, const std::string& name, const ScenarioOptions& options,
                 long cycles = 0);

}  // namespace bench
