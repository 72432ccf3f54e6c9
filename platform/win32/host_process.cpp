/*
 * Answers questions about the running process and its modules: which module holds an address,
 * where a module's file lies and which version a file carries. It also activates the manifest
 * embedded in a module file. That activation is handed out as a scope, which the caller must give
 * back through release_activation.
 */
#include <windows.h>

#include <vector>

#include "platform/host_process.h"
#include "platform/library.h"

namespace platform {

void* module_handle_of(const void* address) {
  HMODULE m = nullptr;
  // Takes no reference, so the caller has nothing to free. An address outside every module leaves
  // m null.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCSTR>(address), &m);
  return m;
}

std::string module_file_path(void* module) {
  char path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), path, MAX_PATH);
  return n == 0 || n >= MAX_PATH ? std::string() : std::string(path, n);
}

// A null module stands for the program file of the process.
std::string executable_path() { return module_file_path(nullptr); }

std::optional<FileVersion> file_version(std::string_view path) {
  std::string p(path);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(p.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(p.c_str(), 0, size, block.data())) return std::nullopt;
  // This will point into block, so the numbers are copied out before block goes away.
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &len) || !info ||
      len < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  return FileVersion{info->dwFileVersionMS, info->dwFileVersionLS};
}

void* loaded_host_module(const char* name) { return loaded_library(name); }

ActivationScope activate_manifest(std::string_view module_file, const char* resource_name) {
  ActivationScope scope;
  std::string file(module_file);
  ACTCTXA ctx = {};
  ctx.cbSize = sizeof ctx;
  ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  ctx.lpSource = file.c_str();
  ctx.lpResourceName = resource_name;
  HANDLE h = CreateActCtxA(&ctx);
  if (h == INVALID_HANDLE_VALUE) return scope;
  // Stored before activation is tried: if that fails, the scope still owns the context and
  // releases it later.
  scope.context = h;
  ULONG_PTR cookie = 0;
  if (ActivateActCtx(h, &cookie)) {
    scope.cookie = static_cast<unsigned long>(cookie);
    scope.active = true;
  }
  return scope;
}

void release_activation(ActivationScope& scope) {
  // The context is deactivated before its reference is dropped. Clearing the scope afterwards
  // makes a second release do nothing.
  if (scope.active) DeactivateActCtx(0, scope.cookie);
  if (scope.context) ReleaseActCtx(scope.context);
  scope = {};
}

}  // namespace platform
