// The bitmaps each module file carries: every picture the records name, at
// its size and colour depth, under the numbers of its build, and none of the
// other build's numbers. Resources exist only in the Windows files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "radar.h"

namespace {

using terrainradar::kLegacy;

struct Picture {
  int current, older;  // resource id in the current builds and in the older one
  int width, height, depth;
};

const Picture kPictures[] = {
    {200, 200, 226, 224, 8},   {300, 300, 204, 204, 8},   {301, 301, 204, 204, 8},
    {400, 400, 1000, 1000, 8}, {401, 401, 204, 204, 8},   {1200, 700, 127, 138, 24},
    {1300, 800, 34, 79, 24},   {1301, 801, 34, 79, 24},   {1400, 900, 34, 79, 24},
    {1401, 901, 34, 79, 24},   {1000, 500, 23, 23, 24},   {1001, 501, 2, 2, 24},
    {1100, 600, 23, 23, 24},   {1101, 601, 2, 2, 24},     {2000, 1000, 35, 20, 24},
    {2100, 1100, 9, 9, 24},    {2101, 1101, 9, 9, 24},    {2102, 1102, 9, 9, 24},
    {2200, 1200, 166, 166, 8}, {2300, 2300, 697, 842, 8}, {2301, 2301, 166, 166, 8},
    {2400, 2400, 166, 166, 8}, {2401, 2401, 166, 166, 8},
    {100, 0, 100, 50, 24},     {101, 0, 100, 50, 24},     {102, 0, 100, 50, 24},
};

class ModuleFile {
 public:
  explicit ModuleFile(const char* path)
      : module_(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ModuleFile() {
    if (module_) FreeLibrary(module_);
  }
  bool loaded() const { return module_ != nullptr; }
  // The bitmap's header and palette and pixels, or empty when it is absent.
  std::string bitmap(int id) const {
    HRSRC r = FindResourceA(module_, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (!r) return {};
    HGLOBAL g = LoadResource(module_, r);
    const char* data = static_cast<const char*>(LockResource(g));
    return data ? std::string(data, SizeofResource(module_, r)) : std::string();
  }

 private:
  HMODULE module_;
};

const BITMAPINFOHEADER* info(const std::string& b) {
  return reinterpret_cast<const BITMAPINFOHEADER*>(b.data());
}

TEST(RadarBitmaps, EveryPictureAtItsSizeAndDepthUnderThisBuildsNumber) {
  ModuleFile file(TERRAINRADAR_MODULE_FILE);
  ASSERT_TRUE(file.loaded()) << TERRAINRADAR_MODULE_FILE;
  for (const Picture& p : kPictures) {
    const int id = kLegacy ? p.older : p.current;
    if (id == 0) continue;
    SCOPED_TRACE("bitmap " + std::to_string(id));
    std::string b = file.bitmap(id);
    ASSERT_GE(b.size(), sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(info(b)->biWidth, p.width);
    EXPECT_EQ(info(b)->biHeight, p.height);
    EXPECT_EQ(info(b)->biBitCount, p.depth);
  }
}

TEST(RadarBitmaps, NoneOfTheOtherBuildsNumbers) {
  ModuleFile file(TERRAINRADAR_MODULE_FILE);
  ASSERT_TRUE(file.loaded());
  for (const int id : kLegacy ? std::vector<int>{1300, 1400, 2000, 2100, 2200, 100}
                              : std::vector<int>{500, 600, 700, 800, 900})
    EXPECT_TRUE(file.bitmap(id).empty()) << "bitmap " << id;
}

TEST(RadarBitmaps, TheOlderBuildHasItsOwnThreatDisplayPicture) {
  ModuleFile standard(TERRAINRADAR_STANDARD_FILE), older(TERRAINRADAR_LEGACY_FILE);
  ASSERT_TRUE(standard.loaded() && older.loaded());
  EXPECT_TRUE(standard.bitmap(200) != older.bitmap(200));
  // The pictures without lettering are the same to the byte under their new
  // numbers (lettering may be rasterised a little differently).
  EXPECT_TRUE(standard.bitmap(2100) == older.bitmap(1100));
  EXPECT_TRUE(standard.bitmap(2102) == older.bitmap(1102));
  EXPECT_TRUE(standard.bitmap(2300) == older.bitmap(2300));
  EXPECT_TRUE(standard.bitmap(1000) == older.bitmap(500));
}

}  // namespace
#endif
