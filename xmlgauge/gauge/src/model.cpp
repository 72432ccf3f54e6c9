/*
 * Maps MouseEvent values to names and back through one table, where an enumerator's integer value
 * is its index.
 */
#include "xmlgauge/gauge/model.h"

#include "xml.h"

namespace xmlgauge::gauge {

namespace {

// In the order of MouseEvent.
constexpr std::string_view kMouseEventNames[kMouseEventCount] = {
    "LeftSingle", "LeftDouble",   "LeftDrag",     "LeftRelease",  "RightSingle", "RightDouble",
    "RightDrag",  "RightRelease", "MiddleSingle", "MiddleDouble", "MiddleDrag",  "MiddleRelease",
    "Move",       "Leave",        "WheelUp",      "WheelDown",
};

}  // namespace

// Does no range check: `e` must lie in 0 to kMouseEventCount - 1, because the cast value indexes
// the table directly.
std::string_view mouse_event_name(MouseEvent e) { return kMouseEventNames[static_cast<int>(e)]; }

std::optional<MouseEvent> find_mouse_event(std::string_view name) {
  for (int i = 0; i < kMouseEventCount; ++i)
    if (xml::same(kMouseEventNames[i], name)) return static_cast<MouseEvent>(i);
  return std::nullopt;
}

}  // namespace xmlgauge::gauge
