#pragma once
// A cockpit gauge's elements by depth in its single chain, the root at depth
// 0: how the tests find the element a record sets up. The modules themselves
// keep lists of the elements they touch.
#include "cockpit/shared/host.h"

namespace test_support {

inline cockpit::ElementHeader* at_depth(cockpit::GaugeHeader* gauge, int depth) {
  cockpit::ElementHeader* e = gauge->element_list[0];
  for (int d = 0; d < depth && e != nullptr; ++d) e = cockpit::next_in_chain(e);
  return e;
}

}  // namespace test_support
