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

}  // namespace platform
