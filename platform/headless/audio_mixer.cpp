// The headless software mixer with DirectSound's semantics: devices by
// identifier, static secondary buffers, lock/unlock, play once or looping
// from the current position, status bits, volume in hundredths of a decibel,
// pan, frequency, lost buffers on demand.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "audio_hub.h"
#include "platform/audio.h"

namespace platform::audio {
namespace {

using headless::hub;
using headless::Voice;

// When this is set, create_device passes every request to it without checking the identifier.
// mixer::reset leaves it in place.
DeviceFactory g_factory = nullptr;

// These rate limits serve three places that must agree: the format check, set_frequency and the
// reported caps.
constexpr u32 kMinRate = 100;
constexpr u32 kMaxRate = 200000;
constexpr u32 kMinBytes = 4;
constexpr u32 kMaxBytes = 0x0FFFFFFF;
// Once this much is kept, mixing goes on moving the voices and writing the file, but output()
// stops growing until it is cleared.
constexpr std::size_t kKeptOutputSamples = 2u * mixer::kRate * 300;  // five minutes

bool same(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Turns hundredths of a decibel into an amplitude factor: -600 is -6 dB, so 10^(-0.3), about 0.5.
// From -10000 down the result is exact silence instead of a tiny factor.
double gain(std::int32_t hundredths_db) {
  if (hundredths_db <= -10000) return 0.0;
  return std::pow(10.0, hundredths_db / 2000.0);
}

// A null format fails here. An accepted one has a block size of 1, 2 or 4 bytes (stereo at 16
// bits: 2 * 16 / 8 = 4), so set_position can divide by it.
bool valid_pcm(const WaveFormat* f) {
  return f && f->wFormatTag == 1 && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) &&
         f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8 && f->nSamplesPerSec >= kMinRate &&
         f->nSamplesPerSec <= kMaxRate;
}

// Overwrites the 44-byte header at the start of the file and leaves the file position just behind
// it, so whoever appends samples must seek to the end first.
void write_wav_header(std::FILE* f, std::uint64_t frames) {
  auto u32le = [&](u32 v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16le = [&](u16 v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  // A frame is two 16-bit samples, 4 bytes: 1000 frames give 4000 data bytes and a RIFF size of
  // 4036.
  const u32 data = static_cast<u32>(std::min<std::uint64_t>(frames * 4, 0xFFFFFFF0u));
  std::fseek(f, 0, SEEK_SET);
  std::fwrite("RIFF", 1, 4, f);
  u32le(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32le(16);
  u16le(1);
  u16le(2);
  u32le(mixer::kRate);
  u32le(mixer::kRate * 4);
  u16le(4);
  u16le(16);
  std::fwrite("data", 1, 4, f);
  u32le(data);
}

// One frame of a voice, left and right, in -1..1.
void sample_of(const Voice& v, std::size_t frame, double& l, double& r) {
  // The caller must keep the frame below the count of whole frames, as nothing is checked here.
  const std::uint8_t* p = v.data.data() + frame * v.format.nBlockAlign;
  auto one = [&](int ch) -> double {
    // 8-bit samples are unsigned around 128: 0 becomes -1.0 and 255 about 0.99.
    if (v.format.wBitsPerSample == 8) return (p[ch] - 128) / 128.0;
    // 16-bit samples are signed and little-endian: the bytes 00 80 make -32768, which becomes
    // -1.0.
    std::int16_t s = static_cast<std::int16_t>(p[2 * ch] | (p[2 * ch + 1] << 8));
    return s / 32768.0;
  };
  l = one(0);
  r = v.format.nChannels == 2 ? one(1) : l;
}

// Builds the output one frame at a time: every audible voice adds its current sample and then
// moves on by its own rate. The finished block goes to the kept output and, if one is open, to the
// file.
void mix_frames(std::uint64_t frames) {
  headless::Hub& h = hub();
  std::vector<std::int16_t> block;
  block.reserve(static_cast<std::size_t>(frames) * 2);
  for (std::uint64_t i = 0; i < frames; ++i) {
    double left = 0, right = 0;
    for (Voice* v : h.voices) {
      if (v->primary || !v->playing || v->lost || v->format.nBlockAlign == 0) continue;
      // Only whole frames count: 10 bytes of 4-byte frames give 2, and the last 2 bytes are never
      // played.
      const std::size_t total = v->data.size() / v->format.nBlockAlign;
      if (total == 0) continue;
      std::size_t at = static_cast<std::size_t>(v->position);
      // set_position accepts the very end of the data, which would read one frame too far; the
      // last frame is played instead.
      if (at >= total) at = total - 1;
      double l, r;
      sample_of(*v, at, l, r);
      const double g = gain(v->volume);
      // Pan only weakens the opposite side: a positive value lowers the left channel, a negative
      // one the right, and the favoured side keeps its full level.
      const double gl = v->pan > 0 ? gain(-v->pan) : 1.0;
      const double gr = v->pan < 0 ? gain(v->pan) : 1.0;
      left += l * g * gl;
      right += r * g * gr;
      const u32 rate = v->frequency ? v->frequency : v->format.nSamplesPerSec;
      // The position moves in fractions of a wave frame. A wave at half the output rate moves by
      // 0.5, so each of its frames is heard twice; there is no interpolation.
      v->position += static_cast<double>(rate) / mixer::kRate;
      if (v->position >= static_cast<double>(total)) {
        if (v->looping) {
          // The remainder carries over so that a loop keeps its pitch and timing: with 100 frames,
          // 100.5 becomes 0.5. It also covers a step longer than the whole wave.
          v->position = std::fmod(v->position, static_cast<double>(total));
        } else {
          // A one-shot ends stopped at the start, so that playing it again
          // from the current position plays it whole.
          v->playing = false;
          v->position = 0;
        }
      }
    }
    auto to16 = [](double x) {
      // Voices are summed without a limit, so the clamp comes last: a sum of 1.5 saturates at
      // 32767 instead of wrapping to a negative sample.
      double s = std::round(x * 32767.0);
      return static_cast<std::int16_t>(std::clamp(s, -32768.0, 32767.0));
    };
    block.push_back(to16(left));
    block.push_back(to16(right));
  }
  if (h.output.size() < kKeptOutputSamples) {
    std::size_t room = kKeptOutputSamples - h.output.size();
    h.output.insert(h.output.end(), block.begin(),
                    block.begin() + static_cast<std::ptrdiff_t>(std::min(room, block.size())));
  }
  if (h.out) {
    // The last header update left the position near the start; without this seek the new samples
    // would overwrite old ones.
    std::fseek(h.out, 0, SEEK_END);
    for (std::int16_t s : block) {
      unsigned char b[2] = {static_cast<unsigned char>(s & 0xFF),
                            static_cast<unsigned char>((s >> 8) & 0xFF)};
      std::fwrite(b, 1, 2, h.out);
    }
    h.out_frames += frames;
    // The header is renewed and flushed after each block, so the file can be read as a wave at any
    // moment without a closing step.
    write_wav_header(h.out, h.out_frames);
    std::fflush(h.out);
  }
}

// Moves the mixer's clock and mixes the frames that fall due. The negated test also turns away a
// NaN.
void advance(double ms) {
  if (!(ms > 0)) return;
  headless::Hub& h = hub();
  h.now_ms += ms;
  double frames = ms * mixer::kRate / 1000.0 + h.carry_frames;
  std::uint64_t whole = static_cast<std::uint64_t>(std::floor(frames));
  // The part of a frame left over waits for the next call. If 10 ms made 220.5 frames, this call
  // would mix 220 and the next 221, so many short steps give as many frames as one long one.
  h.carry_frames = frames - static_cast<double>(whole);
  mix_frames(whole);
}

// The buffer handed to callers. Its state lives in a Voice that it owns and that the hub lists for
// the mixer. Methods that change or report playback call mixer::sync first, so time already passed
// is mixed under the old settings. The private destructor leaves release as the only way to
// destroy it.
class MixBuffer final : public Buffer {
 public:
  explicit MixBuffer(Voice* v) : v_(v) { hub().voices.push_back(v); }

  // There is no reference count: the first release destroys the buffer. The voice must leave the
  // hub's list before it is deleted, or the next mix would read freed memory.
  u32 release() override {
    auto& vs = hub().voices;
    vs.erase(std::remove(vs.begin(), vs.end(), v_), vs.end());
    delete v_;
    delete this;
    return 0;
  }
  Result get_status(u32* status) override {
    // A one-shot may have run out since the last call; syncing first lets the status show it as
    // stopped.
    mixer::sync();
    if (!status) return kInvalidParam;
    *status = (v_->playing ? kStatusPlaying : 0) | (v_->playing && v_->looping ? kStatusLooping : 0) |
              (v_->lost ? kStatusBufferLost : 0);
    return kOk;
  }
  // Starts at the current position, without rewinding. On a buffer that already plays, only the
  // looping choice changes. The priority argument is ignored.
  Result play(u32 reserved, u32, u32 flags) override {
    mixer::sync();
    if (reserved != 0) return kInvalidParam;
    if (v_->lost) return kBufferLost;
    v_->playing = true;
    v_->looping = (flags & kPlayLooping) != 0;
    return kOk;
  }
  Result stop() override {
    mixer::sync();
    // The position stays, so a later play resumes where this stopped.
    v_->playing = false;
    return kOk;
  }
  Result set_position(u32 position) override {
    mixer::sync();
    if (v_->primary) return kInvalidCall;
    if (position > v_->data.size()) return kInvalidParam;
    // The byte position is rounded down to a whole frame: with 4-byte frames, 10 becomes frame 2,
    // which get_position reports as byte 8.
    v_->position = static_cast<double>(position / v_->format.nBlockAlign);
    return kOk;
  }
  Result get_position(u32* play, u32* write) override {
    mixer::sync();
    // The cast drops the fraction before multiplying, so the answer always lies on a frame
    // boundary.
    u32 p = v_->primary ? 0 : static_cast<u32>(v_->position) * v_->format.nBlockAlign;
    if (play) *play = p;
    if (write) {
      // The write cursor runs about 10 ms ahead while playing, in whole frames: at 44100 bytes a
      // second with 2-byte frames, 441 is rounded down to 440. It wraps at the end of the data.
      u32 lead = (v_->format.nAvgBytesPerSec / 100) / std::max<u32>(1, v_->format.nBlockAlign) *
                 v_->format.nBlockAlign;
      *write = v_->data.empty() ? 0 : static_cast<u32>((p + (v_->playing ? lead : 0)) % v_->data.size());
    }
    return kOk;
  }
  Result set_volume(std::int32_t volume) override {
    // A control works only if its flag was given when the buffer was created; set_pan and
    // set_frequency follow the same rule.
    if (!(v_->flags & kCtrlVolume)) return kControlUnavail;
    if (volume < -10000 || volume > 0) return kInvalidParam;
    // Synced only after the checks: the time before this call is mixed at the old volume.
    mixer::sync();
    v_->volume = volume;
    return kOk;
  }
  Result get_volume(std::int32_t* volume) override {
    if (!(v_->flags & kCtrlVolume)) return kControlUnavail;
    if (!volume) return kInvalidParam;
    *volume = v_->volume;
    return kOk;
  }
  Result set_pan(std::int32_t pan) override {
    if (!(v_->flags & kCtrlPan)) return kControlUnavail;
    if (pan < -10000 || pan > 10000) return kInvalidParam;
    mixer::sync();
    v_->pan = pan;
    return kOk;
  }
  Result get_pan(std::int32_t* pan) override {
    if (!(v_->flags & kCtrlPan)) return kControlUnavail;
    if (!pan) return kInvalidParam;
    *pan = v_->pan;
    return kOk;
  }
  Result set_frequency(u32 frequency) override {
    if (!(v_->flags & kCtrlFrequency) || v_->primary) return kControlUnavail;
    // Zero is allowed and returns the voice to the wave's own rate; get_frequency then reports
    // that rate, not zero.
    if (frequency != 0 && (frequency < kMinRate || frequency > kMaxRate)) return kInvalidParam;
    mixer::sync();
    v_->frequency = frequency;
    return kOk;
  }
  Result get_frequency(u32* frequency) override {
    if (!(v_->flags & kCtrlFrequency) || v_->primary) return kControlUnavail;
    if (!frequency) return kInvalidParam;
    *frequency = v_->frequency ? v_->frequency : v_->format.nSamplesPerSec;
    return kOk;
  }
  // Only a primary buffer takes a format, and only if its device had at least priority level at
  // creation. The format is stored but does not change the mix, which skips primary buffers.
  Result set_format(const WaveFormat* format) override {
    if (!v_->primary) return kInvalidCall;
    if (cooperative_level < kPriorityLevel) return kPrioLevelNeeded;
    if (!valid_pcm(format)) return kBadFormat;
    v_->format = *format;
    return kOk;
  }
  // Hands out pointers straight into the voice's data, so what the caller writes is what the mixer
  // reads. The range may wrap past the end, which makes a second part.
  Result lock(u32 offset, u32 bytes, void** first, u32* first_bytes, void** second,
              u32* second_bytes, u32) override {
    if (v_->primary) return kPrioLevelNeeded;
    if (v_->lost) return kBufferLost;
    const std::size_t size = v_->data.size();
    if (!first || !first_bytes || bytes == 0 || bytes > size || offset >= size) return kInvalidParam;
    *first = v_->data.data() + offset;
    *first_bytes = static_cast<u32>(std::min<std::size_t>(bytes, size - offset));
    // With 1000 bytes, offset 900 and 300 wanted, the first part is 100 bytes and the remaining
    // 200 start at byte 0.
    const u32 rest = bytes - *first_bytes;
    if (rest && !second) return kInvalidParam;
    if (second) *second = rest ? v_->data.data() : nullptr;
    if (second_bytes) *second_bytes = rest;
    return kOk;
  }
  // Nothing has to be copied back, since lock gave out the real memory.
  Result unlock(void* first, u32, void*, u32) override {
    if (!first) return kInvalidParam;
    return kOk;
  }
  Result restore() override {
    if (!v_->lost) return kOk;
    headless::Hub& h = hub();
    // The count is shared by all buffers: after lose_buffers(2) the first two restore calls fail,
    // whichever lost buffers make them.
    if (h.refused_restores > 0) {
      --h.refused_restores;
      return kBufferLost;
    }
    v_->lost = false;
    // Restoring gives back the memory but not the sound: the caller must fill the data again, and
    // call play, as losing the buffer stopped it.
    std::fill(v_->data.begin(), v_->data.end(), std::uint8_t{0});
    return kOk;
  }

  // Copied from the device at creation; a later level change on the device does not reach existing
  // buffers.
  u32 cooperative_level = 0;

 private:
  ~MixBuffer() override = default;
  Voice* v_;
};

// Holds nothing but the cooperative level. Its buffers do not refer back to it, so they go on
// working after it is released.
class MixDevice final : public Device {
 public:
  u32 release() override {
    delete this;
    return 0;
  }
  Result set_cooperative_level(void*, u32 level) override {
    if (level < 1 || level > 4) return kInvalidParam;
    level_ = level;
    return kOk;
  }
  Result create_buffer(const BufferDesc* desc, Buffer** out) override {
    if (!desc || !out || desc->dwSize != sizeof(BufferDesc)) return kInvalidParam;
    *out = nullptr;
    // Zero means set_cooperative_level has not succeeded yet, and no buffer can be made before it
    // has.
    if (level_ == 0) return kInvalidCall;
    auto* v = new (std::nothrow) Voice();
    if (!v) return kOutOfMemory;
    v->flags = desc->dwFlags;
    if (desc->dwFlags & kPrimaryBuffer) {
      // A primary buffer must come without size and format; it starts with the default format
      // below, where 22050 frames of 4 bytes make 88200 bytes a second.
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) {
        delete v;
        return kInvalidParam;
      }
      v->primary = true;
      v->format = {1, 2, 22050, 88200, 4, 16, 0};
    } else {
      // A missing format and an unsupported one get different codes, so null is tested before
      // valid_pcm.
      if (!desc->lpwfxFormat) {
        delete v;
        return kInvalidParam;
      }
      if (!valid_pcm(desc->lpwfxFormat)) {
        delete v;
        return kBadFormat;
      }
      if (desc->dwBufferBytes < kMinBytes || desc->dwBufferBytes > kMaxBytes) {
        delete v;
        return kInvalidParam;
      }
      v->format = *desc->lpwfxFormat;
      try {
        v->data.assign(desc->dwBufferBytes, std::uint8_t{0});
      } catch (const std::bad_alloc&) {
        delete v;
        return kOutOfMemory;
      }
    }
    // From here the buffer owns the voice; on the earlier failure paths it had to be deleted by
    // hand.
    auto* b = new MixBuffer(v);
    b->cooperative_level = level_;
    *out = b;
    return kOk;
  }
  Result get_caps(Caps* caps) override {
    if (!caps || caps->dwSize != sizeof(Caps)) return kInvalidParam;
    // Clears all but the leading size field, which the caller filled in and which was just
    // checked.
    std::memset(reinterpret_cast<char*>(caps) + 4, 0, sizeof(Caps) - 4);
    caps->dwFlags = 0x00000F1F;  // continuous rates, mono and stereo, 8 and 16 bits
    caps->dwMinSecondarySampleRate = kMinRate;
    caps->dwMaxSecondarySampleRate = kMaxRate;
    caps->dwPrimaryBuffers = 1;
    return kOk;
  }

 private:
  ~MixDevice() override = default;
  u32 level_ = 0;
};

}  // namespace

// Passing null brings the built-in devices back.
void set_device_factory(DeviceFactory factory) { g_factory = factory; }

// A null identifier means the default playback device. Besides the two defaults, only identifiers
// given to mixer::add_device are known. On failure here the output pointer is null.
Result create_device(const Guid* id, Device** out) {
  if (!out) return kInvalidParam;
  *out = nullptr;
  if (g_factory) return g_factory(id, out);
  const Guid want = id ? *id : kDefaultPlayback;
  bool known = same(want, kDefaultPlayback) || same(want, kDefaultVoicePlayback);
  for (const Guid& g : hub().added_devices) known = known || same(want, g);
  if (!known) return kNoDriver;
  *out = new MixDevice();
  return kOk;
}

// These functions pass calls on to the object. The two release functions accept null; the others
// need a live object.
u32 release(Device* d) { return d ? d->release() : 0; }
Result set_cooperative_level(Device* d, void* w, u32 level) { return d->set_cooperative_level(w, level); }
Result create_buffer(Device* d, const BufferDesc* desc, Buffer** out) { return d->create_buffer(desc, out); }
Result get_caps(Device* d, Caps* caps) { return d->get_caps(caps); }
u32 release(Buffer* b) { return b ? b->release() : 0; }
Result get_status(Buffer* b, u32* s) { return b->get_status(s); }
Result play(Buffer* b, u32 r, u32 p, u32 f) { return b->play(r, p, f); }
Result stop(Buffer* b) { return b->stop(); }
Result set_position(Buffer* b, u32 p) { return b->set_position(p); }
Result get_position(Buffer* b, u32* p, u32* w) { return b->get_position(p, w); }
Result set_volume(Buffer* b, std::int32_t v) { return b->set_volume(v); }
Result get_volume(Buffer* b, std::int32_t* v) { return b->get_volume(v); }
Result set_pan(Buffer* b, std::int32_t p) { return b->set_pan(p); }
Result get_pan(Buffer* b, std::int32_t* p) { return b->get_pan(p); }
Result set_frequency(Buffer* b, u32 f) { return b->set_frequency(f); }
Result get_frequency(Buffer* b, u32* f) { return b->get_frequency(f); }
Result set_format(Buffer* b, const WaveFormat* f) { return b->set_format(f); }
Result lock(Buffer* b, u32 o, u32 n, void** p1, u32* n1, void** p2, u32* n2, u32 f) {
  return b->lock(o, n, p1, n1, p2, n2, f);
}
Result unlock(Buffer* b, void* p1, u32 n1, void* p2, u32 n2) { return b->unlock(p1, n1, p2, n2); }
Result restore(Buffer* b) { return b->restore(); }

// Natively there is no host window; the devices accept any.
void* host_window() { return nullptr; }

namespace mixer {

void set_time_source(TimeSource source) {
  headless::Hub& h = hub();
  h.source = source;
  // Noting the present reading keeps the time before this call from being mixed at the next sync.
  h.source_seen_ms = source ? source() : 0;
}

// No thread drives the mixer: calls into it bring it up to date with the source. If 100 was seen
// last and the source now says 150, 50 ms are mixed. Without a source only advance_ms moves time.
void sync() {
  headless::Hub& h = hub();
  if (!h.source) return;
  const double t = h.source();
  // A new host starts its clock at 0 again: follow it without mixing.
  if (t > h.source_seen_ms) advance(t - h.source_seen_ms);
  h.source_seen_ms = t;
}

void advance_ms(double ms) {
  sync();
  advance(ms);
}

double now_ms() {
  sync();
  return hub().now_ms;
}

bool set_output_file(const std::string& path) {
  headless::Hub& h = hub();
  // Sound due before the switch still belongs to the old file, so this comes before the close.
  sync();
  if (h.out) std::fclose(h.out);
  h.out = nullptr;
  h.out_frames = 0;
  h.out_path = path;
  // An empty path just ends the recording and counts as success.
  if (path.empty()) return true;
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  h.out = std::fopen(native.c_str(), "w+b");
  if (!h.out) return false;
  // An empty wave is valid from the start, even if nothing is ever mixed.
  write_wav_header(h.out, 0);
  std::fflush(h.out);
  return true;
}

std::vector<std::int16_t> output() {
  sync();
  return hub().output;
}

void clear_output() {
  sync();
  hub().output.clear();
}

void lose_buffers(int refused_restores) {
  headless::Hub& h = hub();
  // Sound due before the loss is mixed while the voices still play. Primary buffers are never
  // lost.
  sync();
  for (Voice* v : h.voices) {
    if (v->primary) continue;
    v->lost = true;
    v->playing = false;
  }
  h.refused_restores = refused_restores;
}

void add_device(const Guid& id) { hub().added_devices.push_back(id); }

std::size_t buffer_count() {
  std::size_t n = 0;
  for (Voice* v : hub().voices) n += v->primary ? 0 : 1;
  return n;
}

// Puts the clock and outputs back to their start for the next run. Voices are only stopped, since
// their buffers own them; the time source stays.
void reset() {
  headless::Hub& h = hub();
  h.added_devices.clear();
  h.refused_restores = 0;
  h.output.clear();
  h.now_ms = 0;
  h.carry_frames = 0;
  // This must precede set_output_file, which syncs: otherwise time from before the reset would be
  // mixed into the cleared output.
  h.source_seen_ms = h.source ? h.source() : 0;
  for (Voice* v : h.voices) v->playing = false;
  set_output_file("");
}

}  // namespace mixer
}  // namespace platform::audio
