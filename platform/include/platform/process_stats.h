#pragma once
// What the process holds right now, for soak runs: memory, the heap our code
// allocates from, and open handles. A leak shows as one of these growing with
// every cycle of the same work.
#include <cstdint>

namespace platform {

struct ProcessStats {
  std::uint64_t private_bytes = 0;  // committed memory of this process alone
  std::uint64_t working_set = 0;    // resident memory
  std::uint64_t heap_bytes = 0;     // bytes in use in the C runtime's heap
  std::uint32_t handles = 0;        // open kernel handles (natively: file descriptors)
  std::uint32_t gdi_objects = 0;    // natively always 0
  std::uint32_t user_objects = 0;   // natively always 0
  std::uint32_t thread_slots = 0;   // thread-local slots taken; natively always 0
};

ProcessStats process_stats();

}  // namespace platform
