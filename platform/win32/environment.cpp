/*
 * Reads and writes variables of the process environment, telling a missing variable (no value)
 * apart from an empty one (empty text).
 */
#include <windows.h>

#include <vector>

#include "platform/environment.h"

namespace platform {

std::optional<std::string> environment_variable(const char* name) {
  // A variable holds at most 32767 characters.
  std::vector<char> buf(32768);
  DWORD n = GetEnvironmentVariableA(name, buf.data(), static_cast<DWORD>(buf.size()));
  // A length of 0 alone could also be an empty variable, so the last error decides.
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  if (n >= buf.size()) return std::nullopt;
  return std::string(buf.data(), n);
}

// A null value removes the variable.
void set_environment_variable(const char* name, const char* value) {
  SetEnvironmentVariableA(name, value);
}

}  // namespace platform
