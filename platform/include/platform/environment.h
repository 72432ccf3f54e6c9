#pragma once
// The process environment. Besides the user's settings (APPDATA) it is the
// one store that every image of a process shares: each module file carries
// its own copy of the platform code, so records a test host must read across
// module files (waves played, the stand-in peers) live here.
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> environment_variable(const char* name);
// Sets the variable, or removes it when value is null.
void set_environment_variable(const char* name, const char* value);

}  // namespace platform
