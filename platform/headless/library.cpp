#include <dlfcn.h>

#include "platform/files.h"
#include "platform/library.h"

namespace platform {

LibraryHandle load_library(std::string_view path) {
  std::string p = native_path(path);
  if (p.find('/') == std::string::npos) p = "./" + p;
  return ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* find_symbol(LibraryHandle library, const char* name) { return ::dlsym(library, name); }

void unload_library(LibraryHandle library) {
  if (library) ::dlclose(library);
}

std::string library_error() {
  const char* e = ::dlerror();
  return e ? e : "";
}

}  // namespace platform
