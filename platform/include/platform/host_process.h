#pragma once
// What a module learns about the process that loaded it: its own file, the
// host executable and its version, modules already loaded, and activation
// contexts built from a module's manifest resource.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The module that contains `address` (a function or datum of that module).
void* module_handle_of(const void* address);
// The full file path of a module; empty when it cannot be read.
std::string module_file_path(void* module);
// The host executable's full file path.
std::string executable_path();

// The two 32-bit words of a file's fixed version block (most, least
// significant); nothing when the file carries no readable version.
struct FileVersion {
  std::uint32_t most;
  std::uint32_t least;
};
std::optional<FileVersion> file_version(std::string_view path);

// A host module already loaded in the process, found by name; null when absent.
// Nothing is loaded.
void* loaded_host_module(const char* name);

// An activation context made from a manifest resource of a module file and
// activated; `active` is false when either step failed.
struct ActivationScope {
  void* context = nullptr;
  unsigned long cookie = 0;
  bool active = false;
};
ActivationScope activate_manifest(std::string_view module_file, const char* resource_name);
// Deactivates and releases what activate_manifest made.
void release_activation(ActivationScope& scope);

}  // namespace platform
