#pragma once
// The library loader: module files and, for the gauges that bind them, outside
// libraries by name.
#include <string>
#include <string_view>

namespace platform {

using LibraryHandle = void*;

LibraryHandle load_library(std::string_view path);
void* find_symbol(LibraryHandle library, const char* name);
void unload_library(LibraryHandle library);
// Why the last load failed, for the stand-in host's messages.
std::string library_error();

// Outside libraries that a gauge binds by name (no path, no suffix): the
// loader's own search decides which file answers to the name. Natively
// "NAME" is the file NAME.so, looked for in the working folder first (where
// the Windows loader finds a library beside the host's files), then on the
// loader's search path.
//
// The library of that name if this process already has it loaded, else null.
// Takes no reference: the handle stays valid only while someone else holds one.
LibraryHandle loaded_library(const char* name);
// Loads the library by name, taking one reference; null when none is found.
LibraryHandle load_named_library(const char* name);

}  // namespace platform
