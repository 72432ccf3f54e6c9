// The profile reader and writer on arbitrary bytes: lookups, integer reads
// and writes must stay within the text, and a written key must read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/numbers.h"
#include "common/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // The last bytes choose the names looked up, so lookups hit real keys.
  std::string section = size > 2 ? text.substr(size - 2, 1) : "S";
  std::string key = size > 1 ? text.substr(size - 1, 1) : "k";
  common::ProfileText p(text);
  (void)p.get_string(section, key, "d", 1 + size % 17);
  (void)p.get_int(section, key, 7);
  (void)common::parse_leading_double(text);
  if (key.find_first_of("=[]\r\n") == std::string::npos && key.find_first_not_of(" \t") != std::string::npos &&
      section.find_first_of("]\r\n") == std::string::npos &&
      section.find_first_not_of(" \t") != std::string::npos) {
    p.set(section, key, "value");
    auto back = p.find(section, key);
    if (!back || *back != "value") __builtin_trap();
  }
  return 0;
}
