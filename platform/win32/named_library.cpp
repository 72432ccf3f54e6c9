/*
 * Binds libraries by bare name through the Windows loader: one call only looks among the loaded
 * modules, the other loads and takes a reference.
 */
#include <windows.h>

#include "platform/named_library.h"

namespace platform {

LibraryHandle loaded_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(GetModuleHandleA(name));
}

LibraryHandle load_named_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(LoadLibraryA(name));
}

}  // namespace platform
