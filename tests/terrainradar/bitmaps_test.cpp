// The bitmaps each module file carries: every picture the records name, at
// its size and colour depth, under the numbers of its build, and none of the
// other build's numbers. Resources exist only in the Windows files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "radar.h"
#include "tables.h"

namespace {

using terrainradar::kLegacy;

using radar_tables::kPictures;
using radar_tables::Picture;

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
