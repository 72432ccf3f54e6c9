// Native runs have no host executable with a version block and no side-by-side
// assemblies: the version comes from PANEL_HOST_FILE_VERSION ("10.0.61259.0"),
// and the version-9 host module from the library named by PANEL_GLOBAL_MODULE
// once the process has loaded it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/host_process.h"

namespace platform {

void* module_handle_of(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info)) return nullptr;
  return info.dli_fbase;
}

std::string module_file_path(void* module) {
  if (!module) return executable_path();
  // dladdr on the base address names the file mapped there.
  Dl_info info{};
  if (!dladdr(module, &info) || !info.dli_fname) return std::string();
  char real[4096];
  if (realpath(info.dli_fname, real)) return real;
  return info.dli_fname;
}

std::string executable_path() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::optional<FileVersion> file_version(std::string_view) {
  const char* text = std::getenv("PANEL_HOST_FILE_VERSION");
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!text || std::sscanf(text, "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return std::nullopt;
  return FileVersion{(a & 0xFFFFu) << 16 | (b & 0xFFFFu), (c & 0xFFFFu) << 16 | (d & 0xFFFFu)};
}

void* loaded_host_module(const char* name) {
  const char* file = std::getenv("PANEL_GLOBAL_MODULE");
  if (!file || std::strcmp(name, "GLOBAL.DLL") != 0) return nullptr;
  return dlopen(native_path(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
}

ActivationScope activate_manifest(std::string_view, const char*) {
  ActivationScope scope;
  scope.active = true;  // nothing to bind: libraries are found by path
  return scope;
}

void release_activation(ActivationScope& scope) { scope = {}; }

}  // namespace platform
