// Native stand-in of the Windows lookup by name: "NAME" is the file NAME.so,
// looked for in the working folder first (where LoadLibraryA finds a library
// beside the host's files), then on the loader's own search path.
#include <dlfcn.h>

#include <string>

#include "platform/named_library.h"

namespace platform {
namespace {

LibraryHandle open_by_name(const char* name, int extra_flags) {
  if (!name) return nullptr;
  const std::string file = std::string(name) + ".so";
  void* h = ::dlopen(("./" + file).c_str(), RTLD_NOW | RTLD_LOCAL | extra_flags);
  if (!h) h = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | extra_flags);
  return h;
}

}  // namespace

LibraryHandle loaded_library(const char* name) {
  void* h = open_by_name(name, RTLD_NOLOAD);
  // RTLD_NOLOAD still counts a reference; give it back so that, like
  // GetModuleHandleA, the lookup leaves the library's lifetime alone.
  if (h) ::dlclose(h);
  return h;
}

LibraryHandle load_named_library(const char* name) { return open_by_name(name, 0); }

}  // namespace platform
