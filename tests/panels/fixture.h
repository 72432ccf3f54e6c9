#pragma once
// A fresh folder for one test's aircraft and gauges folders, removed after.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// A cabinet archive that stores its files as they are, in one folder and as
// few data blocks as the format allows; block check sums are left 0, which
// readers take as "not computed".
inline std::string stored_cabinet(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, entries;
  auto put = [](std::string& to, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  for (const auto& [name, bytes] : files) {
    put(entries, static_cast<std::uint32_t>(bytes.size()), 4);  // size
    put(entries, static_cast<std::uint32_t>(data.size()), 4);   // offset in the folder
    put(entries, 0, 2);                                         // folder 0
    put(entries, 0x5A21, 2);                                    // date
    put(entries, 0, 2);                                         // time
    put(entries, 0x20, 2);                                      // archive attribute
    entries += name;
    entries += '\0';
    data += bytes;
  }
  std::string blocks;
  std::uint32_t block_count = 0;
  for (std::size_t at = 0; at < data.size() || block_count == 0; at += 32768) {
    const std::string chunk = data.substr(at, 32768);
    put(blocks, 0, 4);  // check sum
    put(blocks, static_cast<std::uint32_t>(chunk.size()), 2);
    put(blocks, static_cast<std::uint32_t>(chunk.size()), 2);
    blocks += chunk;
    ++block_count;
    if (data.empty()) break;
  }
  const std::uint32_t header = 36, folder = 8;
  const std::uint32_t files_at = header + folder;
  const std::uint32_t data_at = files_at + static_cast<std::uint32_t>(entries.size());
  std::string cab = "MSCF";
  put(cab, 0, 4);
  put(cab, data_at + static_cast<std::uint32_t>(blocks.size()), 4);  // cabinet size
  put(cab, 0, 4);
  put(cab, files_at, 4);
  put(cab, 0, 4);
  cab += static_cast<char>(3);  // version 1.3
  cab += static_cast<char>(1);
  put(cab, 1, 2);  // folders
  put(cab, static_cast<std::uint32_t>(files.size()), 2);
  put(cab, 0, 2);            // flags
  put(cab, 0x1234, 2);       // set id
  put(cab, 0, 2);            // number in the set
  put(cab, data_at, 4);      // the folder: its first data block,
  put(cab, block_count, 2);  // its block count,
  put(cab, 0, 2);            // stored
  return cab + entries + blocks;
}

}  // namespace panels_test
