/*
 * Reads and changes the process environment, keeping an unset variable (no value, or null)
 * distinct from an empty one.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace platform {

std::optional<std::string> environment_variable(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

void set_environment_variable(const char* name, const char* value) {
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

}  // namespace platform
