#pragma once
// Outside libraries that a gauge binds by name (no path, no suffix): the
// loader's own search decides which file answers to the name. Handles are
// those of platform/library.h, so find_symbol and unload_library apply.
#include "platform/library.h"

namespace platform {

// The library of that name if this process already has it loaded, else null.
// Takes no reference: the handle stays valid only while someone else holds one.
LibraryHandle loaded_library(const char* name);
// Loads the library by name, taking one reference; null when none is found.
LibraryHandle load_named_library(const char* name);

}  // namespace platform
