#pragma once
// Reading a loaded module file as the host reads it: 32-bit words, doubles
// and floats copied out at raw byte offsets, pointers as 32-bit addresses, and
// bitmap resources by number. Windows tests of the shipped module files.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace raw {

inline uint32_t word(const void* base, size_t offset) {
  uint32_t v;
  std::memcpy(&v, static_cast<const char*>(base) + offset, sizeof v);
  return v;
}
inline int32_t sword(const void* base, size_t offset) {
  return static_cast<int32_t>(word(base, offset));
}
inline const char* ptr(const void* base, size_t offset) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(word(base, offset)));
}
inline char* wptr(const void* base, size_t offset) { return const_cast<char*>(ptr(base, offset)); }
inline double dbl(const void* base, size_t offset) {
  double v;
  std::memcpy(&v, static_cast<const char*>(base) + offset, sizeof v);
  return v;
}
inline float flt(const void* base, size_t offset) {
  float v;
  std::memcpy(&v, static_cast<const char*>(base) + offset, sizeof v);
  return v;
}
inline void put_word(char* base, size_t offset, uint32_t v) { std::memcpy(base + offset, &v, sizeof v); }
inline void put_dbl(char* base, size_t offset, double v) { std::memcpy(base + offset, &v, sizeof v); }
inline uint32_t addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

using Ranges = std::vector<std::pair<size_t, size_t>>;  // [from, to)

// Every byte of a record outside the listed fields ships as 0.
inline void expect_zero_outside(const char* record, size_t size, const Ranges& filled) {
  for (size_t i = 0; i < size; ++i) {
    bool listed = false;
    for (const auto& [from, to] : filled) listed = listed || (i >= from && i < to);
    if (!listed) {
      EXPECT_EQ(record[i], 0) << "byte +" << i;
    }
  }
}

// Where the host finds each field: a gauge header of 200 bytes, mouse
// records of 44, and for each element kind (0 static image, 1 needle, 2
// string, 3 slider, 4 icon, 5 moving image, 6 sprite) its size, the byte
// ranges its fields fill (the element header's among them), its embedded
// token records, its callbacks (by slot: the one, or x, y and angle) and its
// numbers (scales, ranges).
inline constexpr size_t kHeaderSize = 200;
inline constexpr size_t kAreaSize = 44;
inline constexpr uint32_t kHiddenBit = 0x40000000u;

struct KindLayout {
  size_t size;
  Ranges filled;
  std::vector<size_t> tokens, callbacks, numbers;
};

inline KindLayout element_layout(int kind) {
  // Kind, bitmap, position; pivot and owning gauge; next list, failures and
  // image flags.
  const Ranges header = {{0, 16}, {24, 36}, {40, 52}};
  auto with = [&header](Ranges own) {
    Ranges all = header;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  switch (kind) {
    case 0:
      return {96, header, {}, {}, {}};
    case 1:
      return {236, with({{60, 64}, {112, 124}, {224, 228}}), {60}, {224}, {}};
    case 2:
      return {
          324,
          with({{60, 64}, {88, 92}, {116, 120}, {192, 200}, {208, 220}, {248, 296}, {312, 316}}),
          {60, 88, 116},
          {312},
          {}};
    case 3:
      return {192,
              with({{60, 64}, {92, 100}, {104, 108}, {136, 144}, {168, 176}}),
              {60, 104},
              {168, 172},
              {92, 136}};
    case 4:
      return {140, with({{60, 64}, {92, 96}, {112, 116}, {132, 136}}), {60}, {132}, {}};
    case 5:
      return {268,
              with({{60, 64}, {92, 108}, {112, 116}, {144, 160}, {244, 252}}),
              {60, 112},
              {244, 248},
              {92, 100, 144, 152}};
    case 6:
      return {
          352,
          with({{60, 64}, {92, 100}, {100, 104}, {132, 140}, {140, 144}, {172, 188}, {316, 328}}),
          {60, 100, 140},
          {316, 320, 324},
          {92, 132, 172}};
  }
  return {0, header, {}, {}, {}};
}

// The bytes of a BITMAP resource (starting with its BITMAPINFOHEADER), or
// empty when the module carries none of that number.
inline std::string bitmap_resource(HMODULE module, int id) {
  HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
  if (!r) return {};
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, r)));
  return data ? std::string(data, SizeofResource(module, r)) : std::string();
}

// Points one entry of a loaded module's import table at `replacement`, so a
// test sees the very arguments the module hands the system; returns the
// entry's previous target, or null when the module imports no such function.
inline void* hook_import(HMODULE module, const char* dll, const char* function, void* replacement) {
  auto* base = reinterpret_cast<char*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return nullptr;
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(base + d->Name, dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk
                                                                                     : d->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD old = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old))
        return nullptr;
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<uintptr_t>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      return previous;
    }
  }
  return nullptr;
}

}  // namespace raw
