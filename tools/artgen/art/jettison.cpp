// jettison: invisible gauges whose root element needs bitmap 256.
#include "artgen.h"

namespace {
artgen::Registrar jettison{
    "jettison",
    {{256, 10, 10, 8, [](cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }}},
};
}  // namespace
