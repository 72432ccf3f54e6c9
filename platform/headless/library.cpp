/*
 * Loads shared libraries through the dynamic loader, by path or by bare name, resolving symbols at
 * load and keeping them out of the global scope. A bare name is tried in the working folder, then
 * on the loader's search path.
 */
#include <dlfcn.h>

#include <string>

#include "platform/files.h"
#include "platform/library.h"

namespace platform {

LibraryHandle load_library(std::string_view path) {
  std::string p = native_path(path);
  // Without a slash, dlopen would search its library path instead of opening the file in the
  // working folder.
  if (p.find('/') == std::string::npos) p = "./" + p;
  return ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* find_symbol(LibraryHandle library, const char* name) { return ::dlsym(library, name); }

void unload_library(LibraryHandle library) {
  if (library) ::dlclose(library);
}

// dlerror clears its message when read, so a second call in a row gives an empty string.
std::string library_error() {
  const char* e = ::dlerror();
  return e ? e : "";
}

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
