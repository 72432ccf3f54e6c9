/*
 * Turns an offset in a script, or in a part cut from it, back into a line and column of the whole
 * source, and holds the small helpers that print an error and test a value for truth.
 */
#include <algorithm>
#include <string>

#include "xmlgauge/script/script.h"

namespace xmlgauge::script {

Position SourceText::position_of(std::size_t offset) const {
  const std::string_view whole = original.empty() ? text : original;
  std::size_t at;
  if (!offsets.empty()) {
    at = offsets[std::min(offset, offsets.size() - 1)];
    // The end of a mapped text sits just after its last character.
    if (offset >= offsets.size()) ++at;
  } else {
    at = (original.empty() ? 0 : start) + offset;
  }
  at = std::min(at, whole.size());
  Position p = origin;
  for (std::size_t i = 0; i < at; ++i) {
    if (whole[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

SourceText SourceText::part(std::size_t offset, std::size_t length) const {
  SourceText p = *this;
  p.text = text.substr(offset, length);
  // Set at the first cut only, so a part of a part still refers to the whole. Without mapped
  // offsets start adds up: a cut at 5 within a cut at 10 starts at 15.
  if (original.empty()) p.original = text;
  if (!offsets.empty()) {
    p.offsets =
        offsets.subspan(std::min(offset, offsets.size()),
                        std::min(length, offsets.size() - std::min(offset, offsets.size())));
    p.start = 0;
  } else {
    p.start = (original.empty() ? 0 : start) + offset;
  }
  return p;
}

std::string describe(const CompileError& error) {
  return std::to_string(error.at.line) + ":" + std::to_string(error.at.column) + ": " +
         error.message;
}

// A string is true when it is not empty, so "0" is true; NaN is true as well, since it differs
// from 0.
bool truth(const Value& v) { return v.is_string() ? !v.text.empty() : v.number != 0.0; }

}  // namespace xmlgauge::script
