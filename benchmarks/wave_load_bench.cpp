// Wave loading against a raw read: a 20 MB wave file opened, parsed and read
// whole by our reader, against the same bytes copied with one read. Both from
// a warm file cache, best of several rounds, measured in the same run.
//   wave_load_bench [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/riff_wave.h"
#include "wave_builder.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("wave_load_bench_" + std::to_string(::getpid()) + ".wav");
  {
    std::string data(20u * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    std::ofstream(file, std::ios::binary) << soundtest::wave(data, 2, 44100);
  }
  const std::wstring wpath = platform::audio::to_wide(file.c_str());
  using clock = std::chrono::steady_clock;
  double ours = 1e9, raw = 1e9;
  std::size_t check = 0;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = clock::now();
    {
      common::WaveSource w;
      if (w.open_file(wpath.c_str()) != 0) return 1;
      std::vector<std::uint8_t> block(w.data_remaining());
      std::uint32_t got = 0;
      if (w.read_data(block.data(), static_cast<std::uint32_t>(block.size()), &got) != 0) return 1;
      check += block[got / 2];
    }
    auto t1 = clock::now();
    {
      std::FILE* f = std::fopen(file.c_str(), "rb");
      if (!f) return 1;
      std::vector<std::uint8_t> block(fs::file_size(file));
      if (std::fread(block.data(), 1, block.size(), f) != block.size()) return 1;
      std::fclose(f);
      check += block[block.size() / 2];
    }
    auto t2 = clock::now();
    ours = std::min(ours, std::chrono::duration<double, std::milli>(t1 - t0).count());
    raw = std::min(raw, std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  fs::remove(file);
  std::printf("wave load 20 MB: ours %.2f ms, one read %.2f ms, ratio %.2f (goal <= 1.50) [%zu]\n", ours, raw,
              ours / raw, check % 10);
  return 0;
}
