#pragma once
// Reader of RIFF wave files and wave resources, with the result codes of the
// multimedia file functions: 272 (invalid file) when the first chunk is not
// RIFF/WAVE, 265 (chunk not found) when "fmt " or "data" is missing, E_FAIL
// for a short "fmt " chunk, a short read, or a chunk that runs past the end of
// its file, the system's error for a file that cannot be found or opened.
//
// The source stays open after parsing so that a lost sound buffer can be
// filled again: reset_to_data() rewinds to the start of the samples, and
// refresh() first takes in whatever the file holds by then.
// Every size in the file is checked against the bytes that really exist, so
// no read or allocation depends on a size field alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace common {

inline constexpr std::int32_t kWaveInvalidFile = 272;    // MMIOERR_INVALIDFILE
inline constexpr std::int32_t kWaveChunkNotFound = 265;  // MMIOERR_CHUNKNOTFOUND
inline constexpr std::int32_t kWaveFail = static_cast<std::int32_t>(0x80004005);

// One chunk as the multimedia functions describe it.
struct ChunkInfo {
  std::uint32_t id = 0;
  std::uint32_t size = 0;         // for the data chunk: bytes still to be read
  std::uint32_t form_type = 0;
  std::uint32_t data_offset = 0;  // of the chunk's content in the source
  std::uint32_t flags = 0;
};

class WaveSource {
 public:
  WaveSource() = default;
  ~WaveSource() { close(); }
  WaveSource(const WaveSource&) = delete;
  WaveSource& operator=(const WaveSource&) = delete;

  // Opens and parses a wave file. 0 on success.
  std::int32_t open_file(const wchar_t* path);
  // Parses wave bytes in memory (a resource); they must outlive the source.
  std::int32_t open_memory(const void* data, std::size_t size);

  // Finds the "data" chunk again and makes all its bytes readable anew.
  std::int32_t reset_to_data();
  // The same for a file that may have been rewritten since it was opened: its
  // size, RIFF header and "data" chunk are taken as they are now, under the
  // checks of the first load. The format found then is kept.
  std::int32_t refresh();
  // Reads up to `bytes` of the remaining wave data; *got is what was read.
  std::int32_t read_data(void* out, std::uint32_t bytes, std::uint32_t* got);
  std::uint32_t data_remaining() const { return data_.size; }

  // The format record: WAVEFORMATEX with the extra bytes after it.
  bool has_format() const { return !format_.empty(); }
  const platform::audio::WaveFormat* format() const {
    return format_.empty() ? nullptr
                           : reinterpret_cast<const platform::audio::WaveFormat*>(format_.data());
  }
  std::size_t format_size() const { return format_.size(); }
  const ChunkInfo& data_chunk() const { return data_; }
  const ChunkInfo& riff_chunk() const { return riff_; }

  // Closes the file and discards the format.
  void close();

 private:
  std::int32_t parse();
  std::int32_t read_riff_header();
  // Raw bytes of the source at an offset; false on a read error.
  bool read_at(std::uint64_t offset, void* out, std::uint32_t bytes, std::uint32_t* got);
  std::int32_t find_chunk(std::uint32_t id, ChunkInfo& out);
  std::int32_t fill();

  std::vector<std::uint8_t> format_;
  platform::audio::File* file_ = nullptr;
  const std::uint8_t* memory_ = nullptr;
  std::uint64_t source_size_ = 0;
  ChunkInfo data_;
  ChunkInfo riff_;
  std::uint64_t riff_end_ = 0;
  // The read buffer over the data chunk.
  std::vector<std::uint8_t> buffer_;
  std::size_t buffer_at_ = 0;
  std::size_t buffer_end_ = 0;
  std::uint64_t next_read_ = 0;  // source offset of the next refill
};

// A fourcc as the file spells it.
constexpr std::uint32_t fourcc(const char (&s)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

// The 44-byte header of a plain PCM wave file whose data chunk of data_bytes
// follows it: what our tools and tests write for the reader above.
std::string pcm_wave_header(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                            std::uint32_t data_bytes);

}  // namespace common
