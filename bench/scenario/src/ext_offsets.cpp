// The stand-in offset server and its scenario commands:
//   offsets server on|off             show or withdraw the server's window
//   offsets set OFFSET VALUE          a 32-bit value in the offset memory
//   offsets version SERVER SIMULATOR  the words at 0x3304 and 0x3308
//   offsets reply N                   what the window answers (1 acknowledges)
//   offsets counts clear              forget the read, write and message counts
//   offsets print OFFSET              show a 32-bit value on the trace
//   simclock on|off                   each frame or advance moves T:604 on by
//                                     the elapsed seconds and T:791 on by 1
// Conditions:
//   expect offset OFFSET OP VALUE
//   expect offset-reads OFFSET OP COUNT
//   expect offset-writes OFFSET OP COUNT
//   expect offset-messages OP COUNT
//   expect offset-client OP VALUE
#include <cstring>
#include <memory>
#include <string>

#include "bench/offset_server.h"
#include "bench/scenario.h"
#include "platform/window_link.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace bench {

namespace {
constexpr const char* kServerClass = "UIPCMAIN";
constexpr std::uint32_t kRequestMessage = 0x482;
// This is the upper half of the 32-bit word at 0x3308. By default that word is 0xFADE0008, so the
// bytes in memory at 0x330A and 0x330B are DE and FA, the marker that client writes must not
// replace.
constexpr std::uint32_t kClientWordOffset = 0x330A;

// Copies the bytes because fields in a request block need not be aligned: a record after one with
// 3 data bytes starts at an odd address. The value is read in the machine's own byte order.
std::uint32_t get32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

#if defined(_WIN32)
LRESULT CALLBACK server_window_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kRequestMessage) {
    // The window carries its server in its user data. This is still null while CreateWindowExA
    // runs and is cleared again before the window is destroyed, so a request at those times gets 0
    // and no server is touched.
    auto* server = reinterpret_cast<OffsetServer*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (server) return server->handle(wp, reinterpret_cast<unsigned char*>(lp));
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}
#endif
}  // namespace

#if !defined(_WIN32)
// Only named in the header, so that the header need not include the platform's link types.
struct OffsetServer::Peer {
  platform::WindowLinkPeer link;
};

namespace {
// Finds the window only while the server is present and the class name matches exactly. The
// context pointer, which is the server itself, doubles as the window handle, and peer_send
// compares against it.
platform::WindowHandle peer_find(void* context, const char* class_name) {
  auto* server = static_cast<OffsetServer*>(context);
  if (!server->present() || !class_name || std::strcmp(class_name, kServerClass) != 0)
    return nullptr;
  return context;
}
std::intptr_t peer_send(void* context, platform::WindowHandle window, std::uint32_t message,
                        std::uintptr_t wparam, std::intptr_t lparam) {
  auto* server = static_cast<OffsetServer*>(context);
  // A window that was withdrawn no longer answers.
  if (window != context || !server->present() || message != kRequestMessage) return 0;
  return server->handle(wparam, reinterpret_cast<unsigned char*>(lparam));
}
}  // namespace
#endif

// Memory starts as zeros apart from the two version words. These go in through write32, since
// write_bytes would send the upper half of the second one to client_word_. No window is shown
// until set_present(true).
OffsetServer::OffsetServer() : memory_(kMemorySize, 0) {
  write32(0x3304, kDefaultServerVersion);
  write32(0x3308, kDefaultSimulatorWord);
}

// The window goes first because its user data points at this object. Natively the link is then
// taken back before the peer that holds it is deleted.
OffsetServer::~OffsetServer() {
  set_present(false);
#if !defined(_WIN32)
  if (peer_) {
    platform::set_window_link_peer(nullptr);
    delete peer_;
  }
#endif
}

void OffsetServer::set_present(bool present) {
  // Repeating the current state does nothing, so a second "on" creates no second window.
  if (present == present_) return;
  present_ = present;
#if defined(_WIN32)
  if (present) {
    // A window class is registered once per process, while servers and their windows may come and
    // go. The flag stays false after a failure, so the next call tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = server_window_proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = kServerClass;
      registered = RegisterClassA(&wc) != 0;
    }
    HWND w = CreateWindowExA(0, kServerClass, "Stand-in offset server", WS_OVERLAPPED, 0, 0, 10,
                             10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (w) SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = w;
  } else if (window_) {
    // Cuts the tie to this object first, because DestroyWindow itself sends messages to the window
    // procedure.
    SetWindowLongPtrA(static_cast<HWND>(window_), GWLP_USERDATA, 0);
    DestroyWindow(static_cast<HWND>(window_));
    window_ = nullptr;
  }
#else
  if (!peer_) peer_ = new Peer{{peer_find, peer_send, this}};
  // Installed even while absent: the peer then answers that there is no
  // window, and a withdrawn server stops answering handles kept from before.
  platform::set_window_link_peer(&peer_->link);
#endif
}

// Bytes past the end of memory read as 0: four bytes from 0xFFFE are two from memory and two
// zeros. The address is summed in 64 bits, so that an offset near 0xFFFFFFFF runs past the end
// instead of wrapping round to 0. The client word never shows up here.
void OffsetServer::read_bytes(std::uint32_t offset, unsigned char* to, std::uint32_t n) const {
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint64_t at = static_cast<std::uint64_t>(offset) + i;
    to[i] = at < memory_.size() ? memory_[static_cast<std::size_t>(at)] : 0;
  }
}

// The path for client writes. Each byte is placed by its own address, so a 4-byte write at 0x3308
// puts two bytes in memory and two in client_word_. Bytes past the end are dropped.
void OffsetServer::write_bytes(std::uint32_t offset, const unsigned char* from, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint64_t at = static_cast<std::uint64_t>(offset) + i;
    if (at == kClientWordOffset || at == kClientWordOffset + 1) {
      // The byte at 0x330A is the low half and the one at 0x330B the high half: writing 34 12
      // gives 0x1234. Writing just one of them leaves the other half as it was.
      unsigned shift = at == kClientWordOffset ? 0 : 8;
      client_word_ = static_cast<std::uint16_t>((client_word_ & ~(0xFF << shift)) |
                                                (from[i] << shift));
    } else if (at < memory_.size()) {
      memory_[static_cast<std::size_t>(at)] = from[i];
    }
  }
}

std::uint32_t OffsetServer::read32(std::uint32_t offset) const {
  unsigned char b[4];
  read_bytes(offset, b, 4);
  return get32(b);
}

// The scenario's own way into memory. Unlike write_bytes it does not divert 0x330A, so it can set
// the marker there. The low byte goes first, and bytes beyond the end are dropped.
void OffsetServer::write32(std::uint32_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    std::uint64_t at = static_cast<std::uint64_t>(offset) + i;
    if (at < memory_.size()) memory_[static_cast<std::size_t>(at)] =
        static_cast<unsigned char>(value >> (8 * i));
  }
}

// Walks the records in order, filling read data into the caller's block and applying writes at
// once, so a later read sees an earlier write. A record that is cut short or of another type ends
// the walk, but what came before it stays done and the reply is still reply_. The message is
// counted even when the block is null.
std::intptr_t OffsetServer::handle(std::uintptr_t record_bytes, unsigned char* block) {
  ++messages_;
  if (!block) return 0;
  // Like the real server, trust nothing of the block beyond its stated size.
  const std::uint64_t end = 4 + static_cast<std::uint64_t>(record_bytes);
  std::uint64_t at = 4;
  while (at + 4 <= end) {
    const std::uint32_t type = get32(block + at);
    if (type == 1) {
      // A read record has 16 bytes of header: type, offset, length and a fourth word that is not
      // looked at. The room for the answer follows. The header must fit before its fields are
      // read, and the data before it is filled in.
      if (at + 16 > end) break;
      const std::uint32_t offset = get32(block + at + 4);
      const std::uint32_t n = get32(block + at + 8);
      // The sum is 64-bit because `at` is, so a huge length cannot wrap round and pass the test.
      if (at + 16 + n > end) break;
      read_bytes(offset, block + at + 16, n);
      // Counted under the offset where the record starts. A read of 8 bytes from 0x3300 covers
      // 0x3304 but does not count as a read at 0x3304.
      ++reads_[offset];
      at += 16 + static_cast<std::uint64_t>(n);
    } else if (type == 2) {
      // A write record lacks the fourth word, so its data begins after 12 bytes.
      if (at + 12 > end) break;
      const std::uint32_t offset = get32(block + at + 4);
      const std::uint32_t n = get32(block + at + 8);
      if (at + 12 + n > end) break;
      write_bytes(offset, block + at + 12, n);
      ++writes_[offset];
      at += 12 + static_cast<std::uint64_t>(n);
    } else {
      break;
    }
  }
  return reply_;
}

int OffsetServer::reads_at(std::uint32_t offset) const {
  auto it = reads_.find(offset);
  return it == reads_.end() ? 0 : it->second;
}

int OffsetServer::writes_at(std::uint32_t offset) const {
  auto it = writes_.find(offset);
  return it == writes_.end() ? 0 : it->second;
}

// Only the counts are dropped; memory, the client word and the reply stay as they are.
void OffsetServer::clear_counts() {
  messages_ = 0;
  reads_.clear();
  writes_.clear();
}

namespace {

struct OffsetsState {
  OffsetServer server;
  // Held by shared_ptr so that the time hook can watch it through a weak_ptr and notice when this
  // state is gone.
  std::shared_ptr<bool> clock_on = std::make_shared<bool>(false);
  bool clock_hooked = false;
};

// Creates the state on first use, by a command or by a condition, and gives the same one for the
// rest of the scenario. The shared_ptr<void> in the slot still destroys it as an OffsetsState,
// which withdraws the server.
OffsetsState& offsets(Scenario& s) {
  auto& slot = s.extension_state["offsets"];
  if (!slot) slot = std::make_shared<OffsetsState>();
  return *static_cast<OffsetsState*>(slot.get());
}

// The count includes the command word itself, so "offsets reply N" needs 3. fail() does not
// return, which lets callers index up to n - 1 afterwards.
void need(const std::vector<std::string>& w, size_t n, const char* usage) {
  if (w.size() < n) Scenario::fail(std::string("usage: ") + usage);
}

// Asks the host by way of a temporary token variable, zeroed except for its id, and takes the
// double from what the host filled in.
double token_value(Host& host, std::uint32_t id) {
  frame::TokenVar t{};
  t.id = id;
  host.fill_token(&t);
  return t.value.d;
}

void offsets_command(Scenario& s, const Line& line) {
  const auto& w = line.words;
  need(w, 2, "offsets server|set|version|reply|counts|print ...");
  OffsetServer& server = offsets(s).server;
  const std::string& what = w[1];
  if (what == "server") {
    need(w, 3, "offsets server on|off");
    if (w[2] != "on" && w[2] != "off") Scenario::fail("offsets server takes on or off");
    server.set_present(w[2] == "on");
  } else if (what == "set") {
    need(w, 4, "offsets set OFFSET VALUE");
    server.write32(Scenario::unsigned_number(w[2]), Scenario::unsigned_number(w[3]));
  } else if (what == "version") {
    need(w, 4, "offsets version SERVER SIMULATOR");
    // The second word covers 0x3308 to 0x330B, so the simulator value given here also replaces the
    // marker in its upper half.
    server.write32(0x3304, Scenario::unsigned_number(w[2]));
    server.write32(0x3308, Scenario::unsigned_number(w[3]));
  } else if (what == "reply") {
    need(w, 3, "offsets reply N");
    // Changes only the answer: with another value than 1 the records of a request are still
    // carried out and counted.
    server.set_reply(static_cast<std::intptr_t>(Scenario::number(w[2])));
  } else if (what == "counts") {
    server.clear_counts();
  } else if (what == "print") {
    need(w, 3, "offsets print OFFSET");
    s.out() << "    offset " << w[2] << " = " << server.read32(Scenario::unsigned_number(w[2]))
            << "\n";
  } else {
    Scenario::fail("unknown offsets command " + what);
  }
}

void simclock_command(Scenario& s, const Line& line) {
  need(line.words, 2, "simclock on|off");
  OffsetsState& st = offsets(s);
  *st.clock_on = line.words[1] == "on";
  // The hook is added once and stays with the host; later "on" and "off" lines only flip the flag.
  // A second hook would make the clock run at double speed.
  if (*st.clock_on && !st.clock_hooked) {
    st.clock_hooked = true;
    Host* host = &s.host();
    // Weak, because the host keeps the hook and may outlive the scenario's state. Once the state
    // is gone, lock() gives null and the hook does nothing.
    std::weak_ptr<bool> on = st.clock_on;
    host->on_time([host, on](double ms) {
      auto flag = on.lock();
      if (!flag || !*flag) return;
      // The time comes in milliseconds and the token counts seconds, so a step of 500 adds 0.5.
      // Token 791 goes up by 1 per call, however long the step was.
      host->set_token(604, token_value(*host, 604) + ms / 1000.0);
      host->set_token(791, token_value(*host, 791) + 1.0);
    });
  }
}

// Being a static object, it adds these words while the program starts up. In a condition w[0] is
// the condition's own name, so its arguments start at w[1].
ScenarioExtension offsets_extension{
    {{"offsets", offsets_command}, {"simclock", simclock_command}},
    {
        {"offset",
         [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
           need(w, 4, "expect offset OFFSET OP VALUE");
           std::uint32_t v = offsets(s).server.read32(Scenario::unsigned_number(w[1]));
           seen = std::to_string(v);
           // Both sides become doubles, which hold each 32-bit value exactly, so == is reliable
           // here.
           return Scenario::compare(v, w[2], Scenario::unsigned_number(w[3]));
         }},
        {"offset-reads",
         [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
           need(w, 4, "expect offset-reads OFFSET OP COUNT");
           int n = offsets(s).server.reads_at(Scenario::unsigned_number(w[1]));
           seen = std::to_string(n);
           return Scenario::compare(n, w[2], Scenario::number(w[3]));
         }},
        {"offset-writes",
         [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
           need(w, 4, "expect offset-writes OFFSET OP COUNT");
           int n = offsets(s).server.writes_at(Scenario::unsigned_number(w[1]));
           seen = std::to_string(n);
           return Scenario::compare(n, w[2], Scenario::number(w[3]));
         }},
        {"offset-messages",
         [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
           need(w, 3, "expect offset-messages OP COUNT");
           double n = static_cast<double>(offsets(s).server.messages());
           seen = std::to_string(offsets(s).server.messages());
           return Scenario::compare(n, w[1], Scenario::number(w[2]));
         }},
        {"offset-client",
         [](Scenario& s, const std::vector<std::string>& w, std::string& seen) {
           need(w, 3, "expect offset-client OP VALUE");
           // Shows what clients wrote at 0x330A, which "expect offset" cannot see because it reads
           // memory, where the marker stays.
           int v = offsets(s).server.client_word();
           seen = std::to_string(v);
           return Scenario::compare(v, w[1], Scenario::number(w[2]));
         }},
    }};

}  // namespace
}  // namespace bench
