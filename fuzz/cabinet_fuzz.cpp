// The cabinet reader on arbitrary bytes: opening, finding and reading every
// member must end, without a fault, in a member of exactly its stated size
// or a reason. The limits are small so that each input runs quickly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xmlgauge/cabinet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const xmlgauge::CabinetLimits limits{
      .archive_bytes = 1u << 20, .member_bytes = 1u << 20, .span_bytes = 4u << 20};
  xmlgauge::Cabinet cab;
  std::string why;
  if (!cab.open_bytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.cab", why,
                      limits)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  std::size_t reads = 0;
  for (const xmlgauge::CabinetMember& m : cab.members()) {
    // A lookup by a member's own name finds it or an earlier namesake.
    const xmlgauge::CabinetMember* found = cab.find(m.name);
    if (!found || found->index > m.index) __builtin_trap();
    if (++reads > 64) continue;
    std::string bytes;
    why.clear();
    if (cab.read(m, bytes, why)) {
      if (bytes.size() != m.size) __builtin_trap();
    } else if (why.empty() || !bytes.empty()) {
      __builtin_trap();
    }
  }
  return 0;
}
