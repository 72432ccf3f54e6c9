// valuestore.gau as the simulator sees it: the exported records by raw byte
// offsets, the version record's DefaultIni key and bitmap 256.
#include <windows.h>

#include <gtest/gtest.h>

#include "raw_records.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using raw::ptr;
// Offsets count bytes, not words, so the nth 32-bit field of a record is read at 4 * n.
uint32_t u32(const void* base, size_t offset) { return raw::word(base, offset); }

// Loads the module before each test and releases it afterwards. The fatal assertion in SetUp keeps
// a test body from running with a null handle.
class ValuestoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(VALUESTORE_MODULE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  HMODULE module_ = nullptr;
};

TEST_F(ValuestoreFile, RecordsSitAtTheirOffsets) {
  // Both exports are data, not functions. GetProcAddress returns a function pointer type, so the
  // address is cast to a char pointer for byte offsets.
  const char* linkage = reinterpret_cast<const char*>(GetProcAddress(module_, "Linkage"));
  const char* imports = reinterpret_cast<const char*>(GetProcAddress(module_, "ImportTable"));
  ASSERT_NE(linkage, nullptr);
  ASSERT_NE(imports, nullptr);
  EXPECT_EQ(u32(linkage, 0), 0x13u);
  EXPECT_NE(u32(linkage, 4), 0u) << "init: a routine that does nothing";
  EXPECT_NE(u32(linkage, 4), u32(linkage, 8)) << "deinit does more than init";
  EXPECT_NE(u32(linkage, 8), 0u) << "deinit frees the table";
  EXPECT_EQ(u32(linkage, 12), 0u);
  EXPECT_EQ(u32(linkage, 16), 0u);
  EXPECT_EQ(u32(linkage, 20), 0x900u);
  // The gauge list starts here, and the zero word at 28 ends it.
  const char* header = ptr(linkage, 24);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(u32(linkage, 28), 0u) << "the gauge list ends after one gauge";

  EXPECT_EQ(u32(imports, 0), 0x0Fu);
  EXPECT_EQ(u32(imports, 4), 0u);
  EXPECT_EQ(u32(imports, 8), 0u);
  EXPECT_EQ(u32(imports, 12), 0u);

  EXPECT_EQ(u32(header, 0), 800u);
  EXPECT_STREQ(ptr(header, 4), "config");
  // Seven consecutive words, at 12, 16 and so on up to 36, must all be filled in.
  for (size_t slot = 12; slot <= 36; slot += 4) EXPECT_NE(u32(header, slot), 0u) << slot;
  EXPECT_EQ(u32(header, 44), 20u);
  EXPECT_EQ(u32(header, 80), 0u) << "no mouse list";
  EXPECT_NE(u32(header, 84), 0u) << "the gauge callback";
  EXPECT_EQ(u32(header, 92), 0u) << "no parameter text before the host sets it";
  for (size_t at = 96; at < 200; at += 4) EXPECT_EQ(u32(header, at), 0u) << at;

  // Two steps: the word at 8 leads to a list, and that list's first entry is the root element.
  const char* root = ptr(ptr(header, 8), 0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(u32(root, 0), 0u) << "StaticImage";
  EXPECT_EQ(u32(root, 4), 256u);
  // The root must point back to the very header it was reached from, so addresses are compared,
  // not contents.
  EXPECT_EQ(ptr(root, 32), header);
  EXPECT_EQ(u32(root, 40), 0u) << "the chain ends at the root";
  EXPECT_EQ(u32(root, 44), 0u);
  EXPECT_EQ(u32(root, 48), 0x83u);
}

TEST_F(ValuestoreFile, VersionRecordNamesTheDefaultIni) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(VALUESTORE_MODULE, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(VALUESTORE_MODULE, 0, size, data.data()));
  // VerQueryValueA points this into data, so the vector must outlive its use. In the key, 0409 is
  // US English and 04b0 is code page 1200, Unicode.
  char* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\DefaultIni",
                             reinterpret_cast<void**>(&value), &length));
  EXPECT_STREQ(value, "./Gauges/nbx_xml_config.ini");
}

TEST_F(ValuestoreFile, CarriesTheTenByTenEightBitBitmap) {
  HRSRC res = FindResourceA(module_, MAKEINTRESOURCEA(256), reinterpret_cast<LPCSTR>(RT_BITMAP));
  ASSERT_NE(res, nullptr);
  // A bitmap resource has no BITMAPFILEHEADER, so its bytes begin with the info header. The memory
  // belongs to the module and is valid only until TearDown.
  const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, res)));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->biWidth, 10);
  EXPECT_EQ(info->biHeight, 10);
  EXPECT_EQ(info->biBitCount, 8);
}

}  // namespace
