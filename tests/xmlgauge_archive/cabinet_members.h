#pragma once
// The files the test cabinets are made of, in the order they are packed:
// write_members writes them, the cabinet tests expect them back.
#include <cstddef>
#include <string>
#include <vector>

namespace cabinet_fixture {

struct MemberFile {
  const char* path;    // as written and packed, '/' between folders
  const char* stored;  // the name the cabinet keeps
  std::string content;
};

// Three and a bit data blocks of 32 KiB, in a pattern that no block repeats.
inline std::string big_content() {
  std::string s(100000, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

inline std::vector<MemberFile> member_files() {
  return {
      {"Gauge.xml", "Gauge.xml",
       "<Gauge Name=\"Test\">\n  <Image Name=\"Needle.BMP\"/>\n</Gauge>\n"},
      {"Needle.BMP", "Needle.BMP", std::string("BM\0\x01\xff\x7f", 6)},
      {"1024/Needle.bmp", "1024\\Needle.bmp", "the 1024 needle"},
      {"empty.txt", "empty.txt", ""},
      {"big.bin", "big.bin", big_content()},
      // The test renames TWIN2 to TWIN1 inside the cabinet: two members whose
      // names differ in case only, which no file system of Wine's can hold.
      {"Twin1.xml", "Twin1.xml", "first twin"},
      {"TWIN2.XML", "TWIN2.XML", "second twin"},
  };
}

}  // namespace cabinet_fixture
