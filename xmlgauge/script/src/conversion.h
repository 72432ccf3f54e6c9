#pragma once
// A unit conversion inline, for the evaluator's variable reads and writes.
#include "xmlgauge/script/units.h"

namespace xmlgauge::script {

inline double convert(const Conversion& c, double value) {
  if (c.bcd_in || c.bcd_out) [[unlikely]]
    return c.apply_packed(value);
  return value * c.scale + c.offset;
}

}  // namespace xmlgauge::script
