#pragma once
// Names in scripts are matched without regard to case.
#include <cctype>
#include <string>
#include <string_view>

#include "common/text.h"

namespace bench::scripts {

using common::same_name;

inline std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace bench::scripts
