#pragma once
// The offset-server client: read and write requests queued in one request
// block that the caller lends, sent to the server's window in one message,
// answers copied back to where the reads asked.
//
// Every operation returns 1 (success) or 0 and stores a result code through
// `result` (when given): 0 also on success.
#include <cstddef>
#include <cstdint>

#include "platform/window_link.h"

namespace offsetlink {

using uint32 = std::uint32_t;

inline constexpr const char* kServerClass = "UIPCMAIN";
inline constexpr uint32 kRequestMessage = 0x482;
inline constexpr uint32 kMaxBlock = 32512;  // 0x7F00
inline constexpr uint32 kMinBlock = 32;

inline constexpr uint32 kRecordRead = 1;
inline constexpr uint32 kRecordWrite = 2;

inline constexpr uint32 kServerVersionOffset = 0x3304;
inline constexpr uint32 kSimulatorVersionOffset = 0x3308;
inline constexpr uint32 kClientVersionOffset = 0x330A;
inline constexpr std::uint16_t kClientVersion = 1200;
inline constexpr uint32 kLowestServerVersion = 0x19980005;
inline constexpr uint32 kSimulatorMarker = 0xFADE0000;

enum ResultCode : uint32 {
  ResultOk = 0,
  ResultAlreadyOpen = 1,
  ResultNoServer = 2,
  ResultBadBuffer = 6,
  ResultWrongServer = 7,
  ResultWrongSimulator = 8,
  ResultNotOpen = 9,
  ResultNothingQueued = 10,
  ResultNotAcknowledged = 13,
  ResultDoesNotFit = 15,
};

// The window side as the link sees it; a test double can answer instead of
// the platform's window functions.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual platform::WindowHandle find_server() = 0;
  // Sends the request message; returns the window's answer.
  virtual std::intptr_t send(platform::WindowHandle server, uint32 record_bytes, void* block) = 0;
};

// The platform's window-message transport.
Transport& window_transport();

class OffsetServerLink {
 public:
  explicit OffsetServerLink(Transport& transport = window_transport()) : transport_(&transport) {}
  OffsetServerLink(const OffsetServerLink&) = delete;
  OffsetServerLink& operator=(const OffsetServerLink&) = delete;

  int LinkOpen(uint32 requested_version, uint32* result, void* buffer, uint32 size);
  int LinkRead(uint32 offset, uint32 n, void* destination, uint32* result);
  int LinkWrite(uint32 offset, uint32 n, const void* source, uint32* result);
  int LinkProcess(uint32* result);
  void LinkClose();

  bool is_open() const { return start_ != nullptr; }
  uint32 limit() const { return limit_; }
  uint32 used() const { return static_cast<uint32>(next_ - start_); }
  uint32 server_version() const { return server_version_; }
  uint32 simulator_version() const { return simulator_version_; }
  void set_transport(Transport& t) { transport_ = &t; }

 private:
  // What this side queued. The server may rewrite anything in the block, so
  // the answer walk takes record places, sizes and destinations from here and
  // only the data bytes (and the end of the walk) from the block.
  struct Queued {
    uint32 at;  // byte position of the record in the block
    uint32 type;
    uint32 n;
    void* destination;
  };
  // The smallest record is a write of 0 bytes (12 bytes).
  static constexpr std::size_t kMaxRecords = kMaxBlock / 12 + 1;

  void forget();

  Transport* transport_;
  platform::WindowHandle server_ = nullptr;
  unsigned char* start_ = nullptr;
  unsigned char* next_ = nullptr;
  uint32 limit_ = 0;
  uint32 server_version_ = 0;
  uint32 simulator_version_ = 0;
  Queued queued_[kMaxRecords] = {};
  std::size_t queued_count_ = 0;
};

}  // namespace offsetlink
