#pragma once
// Key events by name (K: in scripts). The table holds the events our modules
// send and handle, under the names a designer writes for them; any other name
// a script sends gets a number of the host's own, from a range no module
// event reaches, handed out in the order the names are first seen.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace bench::scripts {

struct KeyEventName {
  std::string_view name;  // upper case, as designers write it
  uint32_t number;
};

std::span<const KeyEventName> key_event_names();

// The first number the host hands out; every module event lies below it.
inline constexpr uint32_t kHostEventBase = 0x20000;

// The numbers one host gives: the table's, then its own for other names.
class KeyEventNumbers {
 public:
  // Case-insensitive; the same name always gets the same number.
  uint32_t number(std::string_view name);
  // The name a number was given under; empty for a number no name has.
  std::string name(uint32_t number) const;

 private:
  std::map<std::string, uint32_t> assigned_;  // upper-case name -> number
};

}  // namespace bench::scripts
