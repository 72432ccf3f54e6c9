/*
 * Thin wrappers over the Windows loader. Both load calls take a reference that unload_library
 * gives back, while loaded_library takes none.
 */
#include <windows.h>

#include <string>

#include "platform/library.h"

namespace platform {

LibraryHandle load_library(std::string_view path) {
  // A string_view need not end in a null, so the path is copied into a string first.
  return reinterpret_cast<LibraryHandle>(LoadLibraryA(std::string(path).c_str()));
}

void* find_symbol(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void unload_library(LibraryHandle library) {
  if (library) FreeLibrary(static_cast<HMODULE>(library));
}

// Reads the thread's last error, so it must be called right after the failed load, before another
// system call changes it.
std::string library_error() { return "error " + std::to_string(GetLastError()); }

LibraryHandle loaded_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(GetModuleHandleA(name));
}

LibraryHandle load_named_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(LoadLibraryA(name));
}

}  // namespace platform
