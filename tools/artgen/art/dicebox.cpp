// dicebox: invisible gauges whose root element needs bitmap 256.
#include "artgen.h"

namespace {
artgen::Registrar dicebox{
    "dicebox",
    {{256, 10, 10, 8, [](cairo_t* cr, int, int) { artgen::fill(cr, 0, 0, 0); }}},
};
}  // namespace
