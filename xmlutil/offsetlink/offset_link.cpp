#include "offset_link.h"

#include <algorithm>
#include <cstring>

namespace offsetlink {
namespace {

void put32(unsigned char* at, uint32 v) { std::memcpy(at, &v, 4); }
uint32 get32(const unsigned char* at) {
  uint32 v;
  std::memcpy(&v, at, 4);
  return v;
}

int done(uint32* result, uint32 code) {
  if (result) *result = code;
  return code == ResultOk ? 1 : 0;
}

// The caller stamp names an address inside this module's code.
void stamp_anchor() {}
uint32 caller_stamp() {
  return static_cast<uint32>(reinterpret_cast<std::uintptr_t>(&stamp_anchor));
}

// The address field of a read record is 32 bits wide: the server sees the
// low half of a native pointer. The answer never goes through that field.
uint32 address_word(const void* p) {
  return static_cast<uint32>(reinterpret_cast<std::uintptr_t>(p));
}

class WindowTransport final : public Transport {
 public:
  platform::WindowHandle find_server() override {
    return platform::find_window_by_class(kServerClass);
  }
  std::intptr_t send(platform::WindowHandle server, uint32 record_bytes, void* block) override {
    return platform::send_window_message(server, kRequestMessage, record_bytes,
                                         reinterpret_cast<std::intptr_t>(block));
  }
};

}  // namespace

Transport& window_transport() {
  static WindowTransport t;
  return t;
}

void OffsetServerLink::forget() {
  server_ = nullptr;
  start_ = nullptr;
  next_ = nullptr;
  limit_ = 0;
  queued_count_ = 0;
}

int OffsetServerLink::LinkOpen(uint32 requested_version, uint32* result, void* buffer,
                               uint32 size) {
  if (start_) return done(result, ResultAlreadyOpen);
  if (!buffer || size < kMinBlock) return done(result, ResultBadBuffer);
  server_version_ = 0;
  simulator_version_ = 0;
  server_ = transport_->find_server();
  if (!server_) return done(result, ResultNoServer);

  limit_ = std::min(size, kMaxBlock);
  start_ = static_cast<unsigned char*>(buffer);
  next_ = start_ + 4;
  queued_count_ = 0;

  uint32 code = ResultOk;
  const std::uint16_t client = kClientVersion;
  if (!LinkRead(kServerVersionOffset, 4, &server_version_, &code) ||
      !LinkRead(kSimulatorVersionOffset, 4, &simulator_version_, &code) ||
      !LinkWrite(kClientVersionOffset, 2, &client, &code) || !LinkProcess(&code)) {
    forget();
    return done(result, code);
  }
  if (server_version_ < kLowestServerVersion ||
      (simulator_version_ & 0xFFFF0000u) != kSimulatorMarker) {
    forget();
    return done(result, ResultWrongServer);
  }
  simulator_version_ &= 0x0000FFFFu;
  if (requested_version != 0 && requested_version != simulator_version_) {
    forget();
    return done(result, ResultWrongSimulator);
  }
  return done(result, ResultOk);
}

int OffsetServerLink::LinkRead(uint32 offset, uint32 n, void* destination, uint32* result) {
  if (!start_) return done(result, ResultNotOpen);
  // 64-bit sums: a byte count near 2^32 must not wrap into a fit.
  const std::uint64_t used = static_cast<std::uint64_t>(next_ - start_);
  if (used + n + 24 > limit_ || queued_count_ >= kMaxRecords) return done(result, ResultDoesNotFit);
  put32(next_, kRecordRead);
  put32(next_ + 4, offset);
  put32(next_ + 8, n);
  put32(next_ + 12, address_word(destination));
  std::memset(next_ + 16, 0, n);
  queued_[queued_count_++] = {static_cast<uint32>(used), kRecordRead, n, destination};
  next_ += 16 + static_cast<std::size_t>(n);
  return done(result, ResultOk);
}

int OffsetServerLink::LinkWrite(uint32 offset, uint32 n, const void* source, uint32* result) {
  if (!start_) return done(result, ResultNotOpen);
  const std::uint64_t used = static_cast<std::uint64_t>(next_ - start_);
  if (used + n + 20 > limit_ || queued_count_ >= kMaxRecords) return done(result, ResultDoesNotFit);
  put32(next_, kRecordWrite);
  put32(next_ + 4, offset);
  put32(next_ + 8, n);
  if (source)
    std::memcpy(next_ + 12, source, n);
  else
    std::memset(next_ + 12, 0, n);
  queued_[queued_count_++] = {static_cast<uint32>(used), kRecordWrite, n, nullptr};
  next_ += 12 + static_cast<std::size_t>(n);
  return done(result, ResultOk);
}

int OffsetServerLink::LinkProcess(uint32* result) {
  if (!start_) return done(result, ResultNotOpen);
  if (next_ <= start_ + 4) return done(result, ResultNothingQueued);
  put32(next_, 0);
  put32(start_, caller_stamp());
  const uint32 record_bytes = static_cast<uint32>(next_ - start_ - 4);
  const std::intptr_t answer = transport_->send(server_, record_bytes, start_);

  // The queue is emptied whatever the answer.
  const std::size_t count = queued_count_;
  next_ = start_ + 4;
  queued_count_ = 0;
  if (answer != 1) return done(result, ResultNotAcknowledged);

  // The block came back from outside. Only the type word and the data bytes
  // of records this side wrote are read from it, and answers go only to the
  // destinations queued, with the sizes queued. A type word the server
  // changed ends the walk as an unknown type would.
  for (std::size_t i = 0; i < count; ++i) {
    const Queued& q = queued_[i];
    const uint32 type = get32(start_ + q.at);
    if (type != q.type) break;
    if (type == kRecordRead && q.destination && q.n > 0)
      std::memcpy(q.destination, start_ + q.at + 16, q.n);
  }
  return done(result, ResultOk);
}

void OffsetServerLink::LinkClose() { forget(); }

}  // namespace offsetlink
