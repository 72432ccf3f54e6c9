#pragma once
// A fresh folder for one test's aircraft and gauges folders, removed after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace panels_test {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("panels-" + std::string(info->test_suite_name()) + "-" +
                                         info->name() + "-" + std::to_string(++serial_));
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const fs::path& root() const { return root_; }
  fs::path operator/(const std::string& rel) const { return root_ / fs::path(rel); }

  // Writes a file (bytes as given), making the folders above it.
  fs::path write(const std::string& rel, const std::string& bytes = "") const {
    const fs::path p = root_ / fs::path(rel);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path folder(const std::string& rel) const {
    const fs::path p = root_ / fs::path(rel);
    fs::create_directories(p);
    return p;
  }

 private:
  fs::path root_;
  static inline int serial_ = 0;
};

// The first bytes of a BMP file of the size: all a reader of its size needs.
inline std::string bmp_header(int width, int height) {
  std::string h(54, '\0');
  h[0] = 'B';
  h[1] = 'M';
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i)
      h[static_cast<std::size_t>(at + i)] =
          static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
  };
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  return h;
}

}  // namespace panels_test
