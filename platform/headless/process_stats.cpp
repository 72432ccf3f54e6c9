#include <dirent.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "platform/process_stats.h"

namespace platform {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::uint64_t status_kb(const char* status, const char* name) {
  const char* at = std::strstr(status, name);
  if (!at) return 0;
  unsigned long long kb = 0;
  std::sscanf(at + std::strlen(name), " %llu", &kb);
  return kb * 1024;
}

}  // namespace

ProcessStats process_stats() {
  ProcessStats s;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char status[4096];
    const std::size_t n = std::fread(status, 1, sizeof status - 1, f);
    status[n] = 0;
    std::fclose(f);
    // Anonymous resident memory and swapped pages are the process's own;
    // mapped files (the module files themselves) are shared.
    s.private_bytes = status_kb(status, "RssAnon:") + status_kb(status, "VmSwap:");
    s.working_set = status_kb(status, "VmRSS:");
  }
  const struct mallinfo2 heap = mallinfo2();
  s.heap_bytes = heap.uordblks + heap.hblkhd;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++s.handles;
    closedir(d);
    --s.handles;  // the listing's own descriptor
  }
  return s;
}

}  // namespace platform
