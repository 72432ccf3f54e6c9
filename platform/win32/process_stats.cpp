#include <windows.h>
#include <psapi.h>
#include <malloc.h>

#include <cstdint>

#include "platform/process_stats.h"

namespace platform {
namespace {

// Committed private pages, region by region: Wine leaves the counter of the
// memory information at 0.
std::uint64_t committed_private() {
  std::uint64_t total = 0;
  MEMORY_BASIC_INFORMATION m;
  for (const char* at = nullptr;
       VirtualQuery(at, &m, sizeof m) == sizeof m && at + m.RegionSize > at;
       at = static_cast<const char*>(m.BaseAddress) + m.RegionSize)
    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += m.RegionSize;
  return total;
}

// Open handles, counted by asking about each handle value in turn: Wine does
// not count them. Handle values are multiples of 4 and handed out lowest
// first, so a long run of unused values ends the table.
std::uint32_t handles_in_use() {
  std::uint32_t count = 0, unused = 0;
  for (std::uintptr_t h = 4; unused < 1024; h += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) {
      ++count;
      unused = 0;
    } else {
      ++unused;
    }
  }
  return count;
}

// Thread-local slots in use: a process has a fixed number, so the count is
// what is left after taking every free one (and giving them back).
std::uint32_t thread_slots_in_use() {
  constexpr std::uint32_t kSlots = 1088;
  static DWORD taken[kSlots];
  std::uint32_t n = 0;
  while (n < kSlots && (taken[n] = TlsAlloc()) != TLS_OUT_OF_INDEXES) ++n;
  for (std::uint32_t i = 0; i < n; ++i) TlsFree(taken[i]);
  return kSlots - n;
}

}  // namespace

ProcessStats process_stats() {
  ProcessStats s;
  HANDLE self = GetCurrentProcess();
  PROCESS_MEMORY_COUNTERS_EX mem = {};
  mem.cb = sizeof mem;
  if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem), sizeof mem)) {
    s.private_bytes = mem.PrivateUsage;
    s.working_set = mem.WorkingSetSize;
  }
  if (s.private_bytes == 0) s.private_bytes = committed_private();
  DWORD handles = 0;
  if (GetProcessHandleCount(self, &handles)) s.handles = handles;
  if (s.handles == 0) s.handles = handles_in_use();
  s.gdi_objects = GetGuiResources(self, GR_GDIOBJECTS);
  s.user_objects = GetGuiResources(self, GR_USEROBJECTS);
  s.thread_slots = thread_slots_in_use();
  // Every module links the shared C runtime, so its heap holds what our code
  // allocates, whichever module file allocated it.
  _HEAPINFO entry = {};
  while (_heapwalk(&entry) == _HEAPOK)
    if (entry._useflag == _USEDENTRY) s.heap_bytes += entry._size;
  return s;
}

}  // namespace platform
