// libFuzzer target: any bytes as a wave resource. The reader must answer with
// a code, never read outside the bytes, and never allocate more than they
// could hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/riff_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::WaveSource w;
  if (w.open_memory(data, size) != 0) return 0;
  if (w.data_remaining() > size) __builtin_trap();
  std::vector<std::uint8_t> block(w.data_remaining());
  std::uint32_t got = 0;
  if (w.read_data(block.data(), static_cast<std::uint32_t>(block.size()), &got) == 0 && got != block.size())
    __builtin_trap();
  if (w.reset_to_data() != 0) __builtin_trap();
  return 0;
}
