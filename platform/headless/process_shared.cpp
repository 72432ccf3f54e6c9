/*
 * Keeps a published address as text in an environment variable, process id in decimal and address
 * in hex: process 412 publishing 0x7f10 writes "412:7f10". Reading gives null for absent or
 * malformed text, another process's id or a zero address.
 */
#include "process_shared.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace platform::headless {

void* published_address(const char* name) {
  std::optional<std::string> text = environment_variable(name);
  if (!text) return nullptr;
  long pid = 0;
  unsigned long long address = 0;
  if (std::sscanf(text->c_str(), "%ld:%llx", &pid, &address) != 2) return nullptr;
  if (pid != static_cast<long>(::getpid()) || address == 0) return nullptr;
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

void publish_address(const char* name, void* address) {
  if (!address) {
    set_environment_variable(name, nullptr);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
  set_environment_variable(name, text);
}

}  // namespace platform::headless
