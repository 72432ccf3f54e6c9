// Writes the files of the test cabinets into the folder given and prints
// their paths in packing order, one a line, for the packing script.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cabinet_members.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_members DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (const cabinet_fixture::MemberFile& m : cabinet_fixture::member_files()) {
    const std::filesystem::path file = dir / m.path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(m.content.data(), static_cast<std::streamsize>(m.content.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s\n", m.path);
  }
  return 0;
}
