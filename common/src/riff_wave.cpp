/*
 * Parses wave data from a file or from memory and then hands out its samples in order. Both opens
 * run parse(), which checks the header, copies the format record and finishes with
 * reset_to_data(), the step that sets the position for read_data(). All access to the source goes
 * through read_at(), so the rest need not know which kind it is. data_.size counts down as samples
 * are read. A failed open closes the source, while a failed reset_to_data() or refresh() leaves it
 * open.
 */
#include "common/riff_wave.h"

#include <algorithm>
#include <cstring>

namespace common {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// Built byte by byte, so neither the alignment of p nor the byte order of the machine matters.
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The multimedia open's own codes for why a file could not be opened.
std::int32_t open_error(std::uint32_t system_error) {
  switch (system_error) {
    case 2: return 257;   // file not found
    case 3: return 267;   // path not found
    case 5: return 268;   // access denied
    case 32: return 269;  // sharing violation
    case 4: return 271;   // too many open files
    default: return 259;  // cannot open
  }
}

}  // namespace

// Both opens call this first and again on failure, so one object can be opened repeatedly; calling
// it twice does no harm.
void WaveSource::close() {
  if (file_) platform::audio::close_file(file_);
  file_ = nullptr;
  memory_ = nullptr;
  source_size_ = 0;
  format_.clear();
  data_ = {};
  riff_ = {};
  riff_end_ = 0;
  buffer_.clear();
  buffer_.shrink_to_fit();
  buffer_at_ = buffer_end_ = 0;
  next_read_ = 0;
}

std::int32_t WaveSource::open_file(const wchar_t* path) {
  close();
  // This check's code is returned unchanged, whereas a failure of the open itself is translated by
  // open_error().
  if (std::uint32_t e = platform::audio::check_file_exists(path)) return static_cast<std::int32_t>(e);
  std::uint32_t error = 0;
  file_ = platform::audio::open_file(path, &error);
  if (!file_) return open_error(error);
  source_size_ = platform::audio::file_size(file_);
  std::int32_t r = parse();
  if (r != 0) close();
  return r;
}

std::int32_t WaveSource::open_memory(const void* data, std::size_t size) {
  close();
  memory_ = static_cast<const std::uint8_t*>(data);
  // Null data counts as an empty source, which fails at the header with kWaveInvalidFile.
  source_size_ = data ? size : 0;
  std::int32_t r = parse();
  if (r != 0) close();
  return r;
}

bool WaveSource::read_at(std::uint64_t offset, void* out, std::uint32_t bytes, std::uint32_t* got) {
  *got = 0;
  // Reading at or past the end succeeds with *got at 0, and a read across the end may be short, so
  // callers must test *got as well as the result.
  if (offset >= source_size_) return true;
  if (memory_) {
    std::uint64_t n = std::min<std::uint64_t>(bytes, source_size_ - offset);
    std::memcpy(out, memory_ + offset, static_cast<std::size_t>(n));
    *got = static_cast<std::uint32_t>(n);
    return true;
  }
  if (!file_) return false;
  return platform::audio::read_file_at(file_, offset, out, bytes, got);
}

std::int32_t WaveSource::find_chunk(std::uint32_t id, ChunkInfo& out) {
  // Chunks follow the form type; odd sizes are padded to an even offset.
  std::uint64_t at = static_cast<std::uint64_t>(riff_.data_offset) + 4;
  // Each search starts at offset 12, so the order of "fmt " and "data" does not matter. With
  // 64-bit offsets a huge size cannot wrap, and each step moves on by at least 8 bytes, so the
  // loop ends. A 5-byte chunk at 12 has its content at 20 and its successor at 26.
  while (at + 8 <= riff_end_) {
    std::uint8_t head[8];
    std::uint32_t got = 0;
    if (!read_at(at, head, 8, &got) || got < 8) return kWaveFail;
    const std::uint32_t cid = le32(head);
    const std::uint32_t csize = le32(head + 4);
    const std::uint64_t content = at + 8;
    if (cid == id) {
      if (content + csize > source_size_) return kWaveFail;  // runs past the end of the file
      out = {cid, csize, 0, static_cast<std::uint32_t>(content), 0};
      return 0;
    }
    at = content + csize + (csize & 1u);
  }
  return kWaveChunkNotFound;
}

std::int32_t WaveSource::read_riff_header() {
  std::uint8_t head[12];
  std::uint32_t got = 0;
  if (!read_at(0, head, 12, &got) || got < 12 || le32(head) != fourcc("RIFF") ||
      le32(head + 8) != fourcc("WAVE"))
    return kWaveInvalidFile;
  // Offset 8 is that of the form type, which is why find_chunk() adds 4 to reach the first chunk.
  riff_ = {fourcc("RIFF"), le32(head + 4), fourcc("WAVE"), 8, 0};
  // Writers that never patched the RIFF size leave it too large: the file's
  // end bounds the search then.
  riff_end_ = std::min<std::uint64_t>(8ull + riff_.size, source_size_);
  return 0;
}

std::int32_t WaveSource::parse() {
  if (std::int32_t r = read_riff_header()) return r;
  std::uint32_t got = 0;
  ChunkInfo fmt;
  if (std::int32_t r = find_chunk(fourcc("fmt "), fmt)) return r;
  if (fmt.size < 16) return kWaveFail;
  std::uint8_t f16[16];
  if (!read_at(fmt.data_offset, f16, 16, &got) || got < 16) return kWaveFail;
  const std::uint16_t tag = le16(f16);
  if (tag == 1) {
    // A plain PCM record may end after 16 bytes; the two zero bytes added here are its count of
    // extra bytes, so format() always points at a complete 18-byte WAVEFORMATEX.
    format_.assign(18, 0);
    std::memcpy(format_.data(), f16, 16);
  } else {
    // The extra bytes must lie inside the chunk: a size field alone never
    // decides how much is read.
    std::uint8_t ex[2];
    if (fmt.size < 18 || !read_at(fmt.data_offset + 16ull, ex, 2, &got) || got < 2) return kWaveFail;
    const std::uint16_t extra = le16(ex);
    // In a 50-byte chunk 32 extra bytes just fit, while 33 would need 51 and fail.
    if (18u + extra > fmt.size) return kWaveFail;
    format_.assign(18u + extra, 0);
    std::memcpy(format_.data(), f16, 16);
    format_[16] = ex[0];
    format_[17] = ex[1];
    if (extra && (!read_at(fmt.data_offset + 18ull, format_.data() + 18, extra, &got) || got < extra)) {
      format_.clear();
      return kWaveFail;
    }
  }
  // The samples must exist too before anything is allocated for them.
  if (std::int32_t r = reset_to_data()) {
    format_.clear();
    return r;
  }
  return 0;
}

std::int32_t WaveSource::reset_to_data() {
  if (!file_ && !memory_) return kWaveFail;
  // Searching into a local keeps the current position intact when the chunk is not found.
  ChunkInfo data;
  if (std::int32_t r = find_chunk(fourcc("data"), data)) return r;
  data_ = data;
  buffer_at_ = buffer_end_ = 0;
  next_read_ = data_.data_offset;
  return 0;
}

std::int32_t WaveSource::refresh() {
  if (file_) {
    // The size comes first because read_riff_header() limits the chunk search by it. A memory
    // source has a fixed size and is just rewound.
    source_size_ = platform::audio::file_size(file_);
    if (std::int32_t r = read_riff_header()) return r;
  }
  return reset_to_data();
}

std::int32_t WaveSource::fill() {
  if (buffer_.size() != kBufferBytes) buffer_.assign(kBufferBytes, 0);
  std::uint32_t got = 0;
  // The refill may run into chunks after the samples; read_data() never hands those bytes out, as
  // it stops at data_.size. Zero bytes must count as failure, or its loop would not end.
  if (!read_at(next_read_, buffer_.data(), static_cast<std::uint32_t>(buffer_.size()), &got) || got == 0)
    return kWaveFail;
  next_read_ += got;
  buffer_at_ = 0;
  buffer_end_ = got;
  return 0;
}

std::int32_t WaveSource::read_data(void* out, std::uint32_t bytes, std::uint32_t* got) {
  *got = 0;
  if (!file_ && !memory_) return kWaveFail;
  std::uint32_t count = std::min(bytes, data_.size);
  // The whole request is deducted before reading, even if a read then fails; *got tells what
  // arrived, and reset_to_data() restores the count. At the end of the data the call returns 0
  // with *got at 0.
  data_.size -= count;
  auto* dst = static_cast<std::uint8_t*>(out);
  while (count > 0) {
    // Buffered bytes go out first to keep the order: with 10 left in the buffer, a request for
    // 70000 copies those, then reads the other 69990 directly.
    if (buffer_at_ == buffer_end_) {
      // Large reads skip the buffer: one read straight into the caller's block.
      if (count >= kBufferBytes) {
        std::uint32_t n = 0;
        if (!read_at(next_read_, dst, count, &n) || n == 0) return kWaveFail;
        next_read_ += n;
        dst += n;
        count -= n;
        *got += n;
        continue;
      }
      if (std::int32_t r = fill()) return r;
    }
    std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(count, buffer_end_ - buffer_at_));
    std::memcpy(dst, buffer_.data() + buffer_at_, n);
    buffer_at_ += n;
    dst += n;
    count -= n;
    *got += n;
  }
  return 0;
}

std::string pcm_wave_header(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                            std::uint32_t data_bytes) {
  std::string h;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) h += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // For 2 channels of 16 bits a block is 4 bytes, and at a rate of 44100 that makes 176400 bytes
  // per second.
  const std::uint32_t block = channels * bits / 8u;
  h += "RIFF";
  // The RIFF size leaves out its own 8-byte chunk header, hence 36 of the 44 bytes: 1000 data
  // bytes give 1036.
  put(36 + data_bytes, 4);
  h += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(rate, 4);
  put(rate * block, 4);
  put(block, 2);
  put(bits, 2);
  h += "data";
  put(data_bytes, 4);
  return h;
}

}  // namespace common
