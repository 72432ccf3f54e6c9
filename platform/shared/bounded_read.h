#pragma once
// The one rule of read_file_at_most for both platforms' file loops.
#include <cstddef>
#include <string>

#include "platform/files.h"

namespace platform {

// How much the next read may take: a whole buffer, or up to one byte past the
// limit, which is enough to know the file is longer. `limit - got + 1` alone
// would wrap to 0 for a limit of SIZE_MAX.
inline std::size_t read_size(std::size_t limit, std::size_t got, std::size_t buffer) {
  const std::size_t room = limit - got;
  return room < buffer ? room + 1 : buffer;
}

inline FileRead read_result(bool ok, std::size_t limit, std::string& out) {
  if (ok && out.size() <= limit) return FileRead::Read;
  const bool too_long = ok;
  out.clear();
  out.shrink_to_fit();
  return too_long ? FileRead::TooLong : FileRead::CannotRead;
}

}  // namespace platform
