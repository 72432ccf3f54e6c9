#pragma once
// The stand-in offset server: a simulated offset memory that answers request
// blocks the way the simulator's add-on does. On Windows it is a real
// top-level window of class "UIPCMAIN" in this process that handles message
// 0x482; natively it stands behind the platform's window-message transport.
#include <cstdint>
#include <map>
#include <vector>

namespace bench {

class OffsetServer {
 public:
  static constexpr std::uint32_t kMemorySize = 0x10000;
  // What a fresh server shows at the version offsets.
  static constexpr std::uint32_t kDefaultServerVersion = 0x20000000;
  static constexpr std::uint32_t kDefaultSimulatorWord = 0xFADE0008;

  OffsetServer();
  ~OffsetServer();
  OffsetServer(const OffsetServer&) = delete;
  OffsetServer& operator=(const OffsetServer&) = delete;

  // Shows or withdraws the server's window.
  void set_present(bool present);
  bool present() const { return present_; }

  std::uint32_t read32(std::uint32_t offset) const;
  void write32(std::uint32_t offset, std::uint32_t value);
  // The 16-bit word clients write at 0x330A; kept apart so that the marker
  // the version read sees stays in place.
  std::uint16_t client_word() const { return client_word_; }

  // What the window answers to a request (1 acknowledges).
  void set_reply(std::intptr_t reply) { reply_ = reply; }

  // Handles one request message: `record_bytes` of records after the stamp.
  std::intptr_t handle(std::uintptr_t record_bytes, unsigned char* block);

  std::uint64_t messages() const { return messages_; }
  int reads_at(std::uint32_t offset) const;
  int writes_at(std::uint32_t offset) const;
  void clear_counts();

 private:
  void read_bytes(std::uint32_t offset, unsigned char* to, std::uint32_t n) const;
  void write_bytes(std::uint32_t offset, const unsigned char* from, std::uint32_t n);

  std::vector<unsigned char> memory_;
  std::uint16_t client_word_ = 0;
  std::intptr_t reply_ = 1;
  bool present_ = false;
  std::uint64_t messages_ = 0;
  std::map<std::uint32_t, int> reads_;
  std::map<std::uint32_t, int> writes_;
  void* window_ = nullptr;  // Windows: the server window
  struct Peer;
  Peer* peer_ = nullptr;    // native: the transport stand-in
};

}  // namespace bench
