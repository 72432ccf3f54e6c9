// The config gauge in process, across a module deinit: a host may call init
// and deinit again without unloading the file, and the next load must read
// the ini file again rather than find a freed table marked as loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "bench/host.h"
#include "common/profile.h"
#include "config_gauge.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

TEST(ValuestoreLifetime, ASecondModuleLifeReadsAndSavesTheIniAgain) {
  const testsupport::TempFolder dir("valuestore_lifetime_test");
  const std::string ini = dir.file("values.ini");
  ASSERT_TRUE(platform::replace_file(ini, "[Config]\r\nMaxValues=2\r\n[Floats]\r\nValue_00=5\r\n"));

  bench::Host host;
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    host.set_named("nbx_xml_00", -1.0);
    ASSERT_NE(host.load_in_process("valuestore", &Linkage.head, &ImportTable), nullptr);
    bench::Placement* p = host.place("valuestore", "config", "", ini);
    ASSERT_NE(p, nullptr);
    host.frame();
    EXPECT_EQ(host.named("nbx_xml_00"), 5.0 + life);
    host.set_named("nbx_xml_00", 6.0 + life);
    host.unload("valuestore");
    EXPECT_EQ(common::read_profile_string(ini, "Floats", "Value_00", "", 64),
              life == 0 ? "6." : "7.");
  }
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The next save cannot replace the file: on Windows the user holds it open
// (as an editor may) without letting it be deleted, natively the headless
// platform refuses the rename. Either way the temporary file was written.
class HeldOpen {
 public:
  explicit HeldOpen([[maybe_unused]] const std::string& path) {
#if defined(_WIN32)
    handle_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
    platform::refuse_replacements(1);
#endif
  }
  ~HeldOpen() {
#if defined(_WIN32)
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
#else
    platform::refuse_replacements(0);
#endif
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

 private:
#if defined(_WIN32)
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

// A save writes a temporary file beside the ini and renames it over the old
// one: a save that cannot rename keeps the old bytes exactly, and no save,
// failed or not, leaves its temporary file behind.
TEST(ValuestoreSave, AFailedSaveKeepsTheOldBytesAndNoSaveLeavesATemporary) {
  const testsupport::TempFolder dir("valuestore_save_test");
  const std::string ini = dir.file("values.ini");
  const std::string before =
      "; the designer's note\r\n[Config]\r\nMaxValues=1\r\n[Floats]\r\nValue_00=5\r\n";
  ASSERT_TRUE(platform::replace_file(ini, before));

  bench::Host host;
  ASSERT_NE(host.load_in_process("valuestore", &Linkage.head, &ImportTable), nullptr);
  bench::Placement* p = host.place("valuestore", "config", "", ini);
  ASSERT_NE(p, nullptr);
  host.frame();
  ASSERT_EQ(host.named("nbx_xml_00"), 5.0);
  host.set_named("nbx_xml_00", 9.0);
  {
    HeldOpen held(ini);
    host.kill(p);  // the save
  }
  std::string after;
  ASSERT_TRUE(platform::read_file(ini, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"values.ini"});

  // Once the file is free again the next save goes through, and leaves the
  // ini alone in its folder.
  p = host.place("valuestore", "config", "", ini);
  ASSERT_NE(p, nullptr);
  host.frame();
  host.set_named("nbx_xml_00", 9.0);
  host.kill(p);
  EXPECT_EQ(common::read_profile_string(ini, "Floats", "Value_00", "", 64), "9.");
  ASSERT_TRUE(platform::read_file(ini, after));
  EXPECT_NE(after.find("; the designer's note"), std::string::npos);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"values.ini"});
  host.unload("valuestore");
}

}  // namespace
