/*
 * Implements the scripted device and the buffer methods that need the shared world. The installed
 * factory logs each request, looks up its result and creates a device, which in turn creates
 * buffers. Results come from the one FakeWorld, keyed by the first part of the device identifier,
 * and creation and release keep its live counts balanced. Tests therefore need to reset the world
 * and set its answers before the class opens a device.
 */
#include "fake_device.h"

#include <cstring>

namespace soundtest {
namespace {

// An exact key wins over entry 0, and with neither the answer is 0, success. With {0: error, 5:
// 0}, device 5 succeeds and the others fail.
template <typename M>
audio::Result answer(const M& m, std::uint32_t key) {
  auto it = m.find(key);
  if (it != m.end()) return it->second;
  it = m.find(0);
  return it != m.end() ? it->second : 0;
}

struct FakeDevice final : audio::Device {
  std::uint32_t id;
  explicit FakeDevice(std::uint32_t i) : id(i) { ++world().devices_alive; }
  audio::u32 release() override {
    --world().devices_alive;
    delete this;
    return 0;
  }
  audio::Result set_cooperative_level(void*, audio::u32 level) override {
    if (level != 2) return audio::kInvalidParam;
    return answer(world().cooperative, id);
  }
  audio::Result create_buffer(const audio::BufferDesc* d, audio::Buffer** out) override {
    if (d->dwSize != sizeof(audio::BufferDesc)) return audio::kInvalidParam;
    if (d->dwFlags & audio::kPrimaryBuffer) {
      auto& list = world().primary[id];
      audio::Result r = 0;
      if (!list.empty()) {
        r = list.front();
        list.erase(list.begin());
      }
      // kNoVirtualization is nonzero yet still delivers a buffer, so the caller has to keep and
      // release it.
      if (r != 0 && r != audio::kNoVirtualization) return r;
      auto* b = new FakeBuffer();
      b->primary = true;
      b->device = id;
      ++world().buffers_alive;
      *out = b;
      return r;
    }
    if (world().secondary != 0) return world().secondary;
    if (d->dwFlags != 0xE8 || !d->lpwfxFormat || d->dwBufferBytes == 0) return audio::kInvalidParam;
    auto* b = new FakeBuffer();
    b->device = id;
    // The nonzero fill makes bytes that were not written distinguishable from zeros.
    b->data.assign(d->dwBufferBytes, 0xCD);
    std::memcpy(&b->format, d->lpwfxFormat, sizeof b->format);
    ++world().buffers_alive;
    world().buffers.push_back(b);
    *out = b;
    return 0;
  }
  audio::Result get_caps(audio::Caps* caps) override {
    if (caps->dwSize != 96) return audio::kInvalidParam;
    // The low four bits of the identifier shift both limits, so an identifier ending in 3 reports
    // 103 and 100003 by default.
    caps->dwMinSecondarySampleRate = world().min_rate + (id & 0xF);
    caps->dwMaxSecondarySampleRate = world().max_rate + (id & 0xF);
    return 0;
  }
};

audio::Result factory(const audio::Guid* id, audio::Device** out) {
  const std::uint32_t first = id ? id->Data1 : 0xDEF00000;
  // Logged before the result is looked up, so failed attempts are recorded too.
  world().devices_created.push_back(first);
  audio::Result r = answer(world().create_device, first);
  if (r != 0) return r;
  *out = new FakeDevice(first);
  return 0;
}

}  // namespace

FakeWorld& world() {
  static FakeWorld w;
  return w;
}

// Live objects are not freed here; one released after a reset would drive the new counts below
// zero.
void reset_world() { world() = FakeWorld(); }

void install_fake() { audio::set_device_factory(factory); }

audio::u32 FakeBuffer::release() {
  --world().buffers_alive;
  released = true;
  auto& v = world().buffers;
  // The slot is nulled rather than erased, so the indices of later buffers stay put.
  for (auto& b : v)
    if (b == this) b = nullptr;
  delete this;
  return 0;
}

audio::Result FakeBuffer::set_format(const audio::WaveFormat* f) {
  audio::Result r = answer(world().primary_format, device);
  if (r == 0) format = *f;
  return r;
}

audio::Result FakeBuffer::restore() {
  ++world().restore_calls;
  auto& list = world().restores;
  audio::Result r = 0;
  if (!list.empty()) {
    r = list.front();
    list.erase(list.begin());
  }
  if (r == 0) {
    lost = false;
    // A successful restore brings back the memory but not the sound, so the caller must write the
    // samples again.
    std::fill(data.begin(), data.end(), std::uint8_t{0});
  }
  return r;
}

}  // namespace soundtest
