#pragma once
// The element-list slots of a stand-in services table, and the check that a
// module's seven generic routines hand the host the root of the gauge its
// `Linkage` list names first at the moment of the call.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "raw_records.h"

namespace raw {

// One element-list operation as the host saw it.
struct ListOp {
  uint32_t slot;
  const char* root;
  uint32_t arg;
};
inline std::vector<ListOp>& list_ops() {
  static std::vector<ListOp> ops;
  return ops;
}
// Each operation answers with its slot + 1000, so a routine that passes the
// host's result on can be told from one that makes up its own.
template <uint32_t Slot>
int32_t __stdcall list_op(const char* root) {
  list_ops().push_back({Slot, root, 0});
  return static_cast<int32_t>(Slot + 1000);
}
template <uint32_t Slot>
int32_t __stdcall list_op_arg(const char* root, uint32_t arg) {
  list_ops().push_back({Slot, root, arg});
  return static_cast<int32_t>(Slot + 1000);
}

// Fills slots 0x60 to 0x7C of a services table with the recording operations.
inline void fill_list_ops(void** services) {
  services[0x60 / 4] = reinterpret_cast<void*>(&list_op<0x60>);
  services[0x64 / 4] = reinterpret_cast<void*>(&list_op_arg<0x64>);
  services[0x68 / 4] = reinterpret_cast<void*>(&list_op<0x68>);
  services[0x6C / 4] = reinterpret_cast<void*>(&list_op<0x6C>);
  services[0x70 / 4] = reinterpret_cast<void*>(&list_op_arg<0x70>);
  services[0x74 / 4] = reinterpret_cast<void*>(&list_op<0x74>);
  services[0x78 / 4] = reinterpret_cast<void*>(&list_op<0x78>);
  services[0x7C / 4] = reinterpret_cast<void*>(&list_op<0x7C>);
}

// With the list operations installed: for each of the `listed` gauges put
// first into the module's `Linkage` list in turn, every routine of `routines`
// (a header) calls the operation of its position once with that gauge's root.
// The list's first entry is restored afterwards.
inline void expect_routines_pass_first_root(char* linkage, const char* routines,
                                            std::initializer_list<size_t> listed) {
  struct Slot {
    size_t header_slot;
    uint32_t host_slot;
    bool arg;
  };
  const Slot slots[] = {{12, 0x60, false}, {16, 0x64, true},  {20, 0x68, false}, {24, 0x6C, false},
                        {28, 0x70, true},  {32, 0x74, false}, {36, 0x7C, false}};
  const uint32_t first_entry = word(linkage, 24);
  for (size_t n : listed) {
    SCOPED_TRACE("first entry names gauge " + std::to_string(n));
    const uint32_t h = word(linkage, 24 + 4 * n);
    put_word(linkage, 24, h);
    const char* root = ptr(ptr(reinterpret_cast<const char*>(static_cast<uintptr_t>(h)), 8), 0);
    for (const Slot& s : slots) {
      list_ops().clear();
      const uint32_t r = word(routines, s.header_slot);
      const int32_t result =
          s.arg
              ? reinterpret_cast<int32_t(__stdcall*)(uint32_t)>(static_cast<uintptr_t>(r))(0xC0FFEE)
              : reinterpret_cast<int32_t(__stdcall*)()>(static_cast<uintptr_t>(r))();
      ASSERT_EQ(list_ops().size(), 1u) << "routine at +" << s.header_slot;
      EXPECT_EQ(list_ops()[0].slot, s.host_slot) << "routine at +" << s.header_slot;
      EXPECT_EQ(list_ops()[0].root, root) << "routine at +" << s.header_slot;
      EXPECT_EQ(list_ops()[0].arg, s.arg ? 0xC0FFEEu : 0u) << "routine at +" << s.header_slot;
      EXPECT_EQ(result, static_cast<int32_t>(s.host_slot + 1000))
          << "routine at +" << s.header_slot;
    }
  }
  put_word(linkage, 24, first_entry);
}

}  // namespace raw
