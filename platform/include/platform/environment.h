#pragma once
// The process environment: configuration (the user's APPDATA, the stand-in
// host's settings) and, in the Windows build, whose module files each carry
// their own platform code, the text record of waves played; never the
// address of an object.
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> environment_variable(const char* name);
// Sets the variable, or removes it when value is null.
void set_environment_variable(const char* name, const char* value);

}  // namespace platform
