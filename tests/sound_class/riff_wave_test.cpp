// The RIFF wave reader: formats, data, and damaged files, from memory and
// from files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "common/riff_wave.h"
#include "wave_builder.h"

namespace {

using namespace soundtest;

// Asks for everything the reader says is left and trims the result to the count delivered, so a
// short read shows up as a shorter string in the caller's comparison.
std::string read_all(common::WaveSource& w) {
  std::string out(w.data_remaining(), '\0');
  std::uint32_t got = 0;
  EXPECT_EQ(w.read_data(out.data(), static_cast<std::uint32_t>(out.size()), &got), 0);
  out.resize(got);
  return out;
}

TEST(RiffWave, PcmFormatAndDataReadAgainAfterReset) {
  // 70000 samples of two bytes make 140000 bytes, which the stereo header below turns into 35000
  // frames.
  const std::string samples = pcm16(square(70000, 1000));  // past the read buffer
  const std::string bytes = wave(samples, 2, 44100);
  common::WaveSource w;
  ASSERT_EQ(w.open_memory(bytes.data(), bytes.size()), 0);
  // The fmt chunk in the file holds 16 bytes. The reader reports 18 because its format always ends
  // in a cbSize field, set to 0 for PCM.
  ASSERT_EQ(w.format_size(), 18u);
  EXPECT_EQ(w.format()->nChannels, 2);
  EXPECT_EQ(w.format()->nSamplesPerSec, 44100u);
  EXPECT_EQ(w.format()->cbSize, 0);
  // 12 bytes of RIFF header, 8 + 16 of fmt chunk and 8 of data chunk header put the first sample
  // at 44.
  EXPECT_EQ(w.data_chunk().data_offset, 44u);
  EXPECT_EQ(read_all(w), samples);
  EXPECT_EQ(w.data_remaining(), 0u);
  ASSERT_EQ(w.reset_to_data(), 0);
  EXPECT_EQ(w.data_remaining(), samples.size());
  // Small reads through the buffer give the same bytes.
  std::string pieces;
  // 140000 bytes in parts of 1000 take 140 reads. Each read goes on where the last one ended, and
  // the loop ends on data_remaining, not on a short read.
  char part[1000];
  std::uint32_t got = 0;
  while (w.data_remaining() > 0) {
    ASSERT_EQ(w.read_data(part, sizeof part, &got), 0);
    pieces.append(part, got);
  }
  EXPECT_EQ(pieces, samples);
}

TEST(RiffWave, TheHeaderWeWriteIsTheOneTheBuilderWrites) {
  const std::string samples = pcm16(square(100, 1000));
  // The library returns the header alone, so the samples are appended before comparing it with a
  // whole built file.
  EXPECT_EQ(common::pcm_wave_header(2, 44100, 16, static_cast<std::uint32_t>(samples.size())) + samples,
            wave(samples, 2, 44100));
  EXPECT_EQ(common::pcm_wave_header(1, 22050, 8, 10).size(), 44u);
}

TEST(RiffWave, NonPcmFormatCarriesItsExtraBytes) {
  std::string f = fmt_body(2, 1, 22050, 4);
  // The extra size and its two bytes bring the body to 16 + 2 + 2 = 20 bytes, the format size
  // expected below.
  put16(f, 2);
  f += "xy";
  const std::string bytes = riff(chunk("fmt ", f) + chunk("data", "abcd"));
  common::WaveSource w;
  ASSERT_EQ(w.open_memory(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(w.format_size(), 20u);
  EXPECT_EQ(w.format()->cbSize, 2);
  // The extra bytes follow cbSize directly, at offset 18 of the format.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.format()) + 18, 2), "xy");
}

TEST(RiffWave, OddChunksArePaddedAndSkipped) {
  // Bodies of 3, 1 and 3 bytes each get a pad byte that their size field leaves out. A reader that
  // forgot the pad would look for the next chunk id one byte early, and one that counted it would
  // return four data bytes.
  const std::string bytes =
      riff(chunk("LIST", "odd") + chunk("fmt ", fmt_body(1, 1, 8000, 8)) + chunk("junk", "x") + chunk("data", "abc"));
  common::WaveSource w;
  ASSERT_EQ(w.open_memory(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(read_all(w), "abc");
}

TEST(RiffWave, RiffSizeLargerThanTheFileIsBoundedByTheFile) {
  std::string bytes = wave("abcd");
  // Bytes 4 to 7 are the RIFF size; all ones claim 4294967295 bytes, so only the length passed to
  // open_memory can bound the walk.
  bytes[4] = bytes[5] = bytes[6] = bytes[7] = '\xFF';
  common::WaveSource w;
  ASSERT_EQ(w.open_memory(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(read_all(w), "abcd");
}

TEST(RiffWave, DamagedWavesFailWithACode) {
  const std::string fmt = chunk("fmt ", fmt_body(1, 1, 22050, 16));
  std::string ext_too_big = fmt_body(2, 1, 22050, 4);
  // Claims 4000 extra bytes in a chunk that ends right after this field, at 18 bytes.
  put16(ext_too_big, 4000);
  std::string huge_data = "data";
  put32(huge_data, 0x7FFFFFF0u);
  huge_data += "abcd";
  std::string huge_fmt = "fmt ";
  // Close enough to 2^32 that adding it to a 32-bit offset would wrap: 20 + 0xFFFFFFF0 gives 4,
  // which looks like a position inside the file.
  put32(huge_fmt, 0xFFFFFFF0u);
  huge_fmt += fmt_body(1, 1, 22050, 16);
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t code;
  } cases[] = {
      {"empty", "", 272},
      {"too short for a header", "RIFF", 272},
      {"not RIFF", "LIST" + wave("ab").substr(4), 272},
      {"not WAVE", "RIFF\x08\0\0\0AVI ", 272},
      {"fmt of 14 bytes", riff(chunk("fmt ", fmt_body(1, 1, 22050, 16).substr(0, 14)) + chunk("data", "ab")), common::kWaveFail},
      {"no fmt", riff(chunk("data", "ab")), common::kWaveChunkNotFound},
      {"no data", riff(fmt), common::kWaveChunkNotFound},
      {"truncated data", riff(fmt + huge_data), common::kWaveFail},
      {"fmt past the end", riff(huge_fmt), common::kWaveFail},
      {"extra size past its chunk", riff(chunk("fmt ", ext_too_big) + chunk("data", "ab")), common::kWaveFail},
      {"non-PCM fmt without extra size", riff(chunk("fmt ", fmt_body(3, 1, 22050, 32)) + chunk("data", "abcd")), common::kWaveFail},
      {"chunk header cut", wave("abcd").substr(0, 40), common::kWaveChunkNotFound},
  };
  // In the last case the cut at 40 leaves 36 bytes of RIFF header and fmt chunk plus the four
  // letters of the data id. That is less than an 8-byte chunk header, so it counts as chunk not
  // found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    common::WaveSource w;
    EXPECT_EQ(w.open_memory(c.bytes.data(), c.bytes.size()), c.code);
    EXPECT_FALSE(w.has_format());
    // Starts at 1 so that the check for 0 proves a refused read still writes the count.
    std::uint32_t got = 1;
    char out[4];
    EXPECT_EQ(w.read_data(out, 4, &got), common::kWaveFail);
    EXPECT_EQ(got, 0u);
  }
}

TEST(RiffWave, ZeroLengthDataParses) {
  const std::string bytes = wave("");
  common::WaveSource w;
  ASSERT_EQ(w.open_memory(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(w.data_remaining(), 0u);
}

TEST(RiffWave, FilesStayOpenForRefills) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("riff_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "tone.wav";
  const std::string samples = pcm16(square(5000, 3000));
  // The temporary stream closes at the end of this statement, so the whole wave is on disk before
  // the reader opens it.
  std::ofstream(file, std::ios::binary) << wave(samples);
  const std::wstring wpath = platform::audio::to_wide(file.c_str());
  common::WaveSource w;
  ASSERT_EQ(w.open_file(wpath.c_str()), 0);
  EXPECT_EQ(read_all(w), samples);
  fs::remove(file);  // the open file still reads
  // The name is gone by now, so the rewind has to work on the open file and cannot open it again
  // by path.
  ASSERT_EQ(w.reset_to_data(), 0);
  EXPECT_EQ(read_all(w), samples);

  const std::wstring missing = platform::audio::to_wide((dir / "none.wav").c_str());
  // 2 is the system's code for a file that does not exist. The same reader is used again, so
  // opening also has to cope with a source that already holds a file.
  EXPECT_EQ(w.open_file(missing.c_str()), 2);
  const std::wstring folder = platform::audio::to_wide((dir / "sub" / "x.wav").c_str());
  EXPECT_NE(w.open_file(folder.c_str()), 0);
  fs::remove_all(dir);
}

}  // namespace
