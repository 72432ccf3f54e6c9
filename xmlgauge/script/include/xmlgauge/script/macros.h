#pragma once
// Gauge macros: "@NAME" and "@NAME(arg1, arg2)" replaced by the macro's text,
// with "@1" ... "@8" in the text replaced by the arguments, before a script or
// string is lexed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

struct Macro {
  std::string name;  // as the gauge defines it; matched exactly
  std::string text;
};

// Macros nest this deep at most; a macro that uses itself stops here.
inline constexpr int kMacroDepthLimit = 32;
// An expansion that grows past this many characters stops.
inline constexpr std::size_t kMacroOutputLimit = 1u << 20;

// The expanded text and, for each of its characters, the offset in the
// original text it comes from (a macro's own characters carry the offset of
// the "@" that used it); see SourceText.
struct Expansion {
  std::string text;
  std::vector<std::uint32_t> offsets;
  std::optional<CompileError> error;

  bool ok() const { return !error.has_value(); }
  // The expanded text as a source, positioned like the original.
  SourceText source(std::string_view original, Position origin) const {
    return {.text = text, .origin = origin, .original = original, .offsets = offsets};
  }
};

// Expands every macro of `table` used in `source.text` until none remains. A
// name the table does not hold is left as written. A name ends at the first
// character that is not a letter, digit or underscore; arguments follow only
// when the macro's text uses parameters, split at commas outside parentheses
// and trimmed.
Expansion expand_macros(const SourceText& source, const std::vector<Macro>& table);

}  // namespace xmlgauge::script
