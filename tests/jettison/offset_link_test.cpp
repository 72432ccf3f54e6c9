// The offset-server link against a scripted server: result codes, the fit
// rules, the handshake, and answers from a server that rewrites the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "offset_link.h"

namespace {

using offsetlink::OffsetServerLink;
using offsetlink::uint32;

// Drives an OffsetServerLink against a scripted server in the same process and checks result
// codes, the bytes sent and the values delivered. A test opens the link, queues records with
// LinkRead and LinkWrite, then calls LinkProcess, which hands the block to the server's send. The
// server logs the block, answers reads in place, and lets a test's hook rewrite the result before
// it replies. Rig ties one link to one server and one buffer, and its open() drops the handshake
// from the logs, so blocks[0] is then the test's own first send.
uint32 get32(const unsigned char* p) {
  uint32 v;
  std::memcpy(&v, p, 4);
  return v;
}
// Copies bytes instead of storing through a cast pointer, because a field need not lie on a 4-byte
// boundary: after a 2-byte write record the next field starts at byte 58.
void put32(unsigned char* p, uint32 v) { std::memcpy(p, &v, 4); }

// Answers reads from a small memory map and lets a test rewrite the block.
class ScriptedServer final : public offsetlink::Transport {
 public:
  bool present = true;
  // The value send returns. With 0 the block has still been answered, but the link must report 13
  // and deliver nothing.
  std::intptr_t reply = 1;
  uint32 server_version = 0x20000000;
  // The high half is the marker 0xFADE and the low half the simulator number, so this word makes
  // simulator_version() return 9.
  uint32 simulator_word = 0xFADE0009;
  // Counts the record bytes without the 4-byte stamp in front or the 4-byte terminator behind.
  std::vector<uint32> wparams;
  std::vector<std::vector<unsigned char>> blocks;  // as sent, terminator included
  // Runs after the normal answer, with the block and its record bytes.
  std::function<void(unsigned char*, uint32)> tamper;
  // Tripling the offset gives different records different answers, so a value delivered to the
  // wrong destination shows: 0x0B94 yields 0x22BC.
  std::function<uint32(uint32)> value_at = [](uint32 offset) { return offset * 3; };

  platform::WindowHandle find_server() override { return present ? this : nullptr; }
  std::intptr_t send(platform::WindowHandle server, uint32 bytes, void* block) override {
    EXPECT_EQ(server, this);
    auto* b = static_cast<unsigned char*>(block);
    wparams.push_back(bytes);
    // Logged before any answer is filled in, so tests see what the link built. For the handshake's
    // 54 record bytes the copy is 4 + 54 + 4 = 62 bytes.
    blocks.emplace_back(b, b + 4 + bytes + 4);
    // Records start after the stamp. A read takes 16 header bytes plus its data and a write 12
    // plus its data, so the handshake is walked at 4, 24 and 44 and ends at 58, which is 4 + 54.
    for (uint32 at = 4; at < 4 + bytes;) {
      uint32 type = get32(b + at), offset = get32(b + at + 4), n = get32(b + at + 8);
      if (type == 1) {
        uint32 v = offset == 0x3304 ? server_version
                   : offset == 0x3308 ? simulator_word
                                      : value_at(offset);
        // Lays the value out low byte first and repeats it every four bytes, so reads longer than
        // 4 bytes are filled too.
        for (uint32 i = 0; i < n; ++i) b[at + 16 + i] = static_cast<unsigned char>(v >> (8 * (i % 4)));
        at += 16 + n;
      } else if (type == 2) {
        at += 12 + n;
      } else {
        // An unknown type gives no record length to step over, so the walk has to stop here.
        ADD_FAILURE() << "unknown record type " << type;
        break;
      }
    }
    if (tamper) tamper(b, bytes);
    return reply;
  }
};

// The link, its server and a 500-byte block, for one case.
struct Rig {
  // Must stay declared before the link: members are initialised in this order, and the link is
  // built from the server.
  ScriptedServer server;
  std::unique_ptr<OffsetServerLink> link = std::make_unique<OffsetServerLink>(server);
  // The 0xCC filler makes a stray write beyond the sent block visible.
  std::vector<unsigned char> buffer = std::vector<unsigned char>(500, 0xCC);
  // Starts at a value that is not a success code, so a 0 seen later was really stored by the link.
  uint32 code = 0xFFFF;

  // A failed ASSERT leaves only this helper, not the calling test, which would carry on with an
  // unopened link.
  void open() {
    ASSERT_EQ(link->LinkOpen(0, &code, buffer.data(), 500), 1);
    ASSERT_EQ(code, 0u);
    server.blocks.clear();
    server.wparams.clear();
    std::fill(buffer.begin(), buffer.end(), 0xCC);
  }
};

struct LinkTest : ::testing::Test, Rig {};

TEST_F(LinkTest, OpenRefusals) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> arrange;
    uint32 size;
    uint32 requested;
    uint32 want;
  };
  const Case cases[] = {
      {"31-byte buffer", [](Rig&) {}, 31, 0, 6},
      {"no window", [](Rig& t) { t.server.present = false; }, 500, 0, 2},
      {"server too old", [](Rig& t) { t.server.server_version = 0x19980004; }, 500, 0, 7},
      {"wrong marker", [](Rig& t) { t.server.simulator_word = 0xFADF0009; }, 500, 0, 7},
      {"other simulator", [](Rig&) {}, 500, 8, 8},
      {"no acknowledgement", [](Rig& t) { t.server.reply = 0; }, 500, 0, 13},
  };
  for (const Case& c : cases) {
    // A new Rig per row keeps one row's altered server from affecting the next.
    Rig t;
    c.arrange(t);
    EXPECT_EQ(t.link->LinkOpen(c.requested, &t.code, t.buffer.data(), c.size), 0) << c.what;
    EXPECT_EQ(t.code, c.want) << c.what;
    EXPECT_FALSE(t.link->is_open()) << c.what;
    // A refused open must leave the link closed, so queueing a read fails with 9.
    uint32 read_code = 0;
    uint32 v = 0;
    EXPECT_EQ(t.link->LinkRead(0x100, 4, &v, &read_code), 0) << c.what;
    EXPECT_EQ(read_code, 9u) << c.what;
  }
  EXPECT_EQ(link->LinkOpen(0, &code, nullptr, 500), 0);
  EXPECT_EQ(code, 6u);
}

TEST_F(LinkTest, HandshakeAndVersions) {
  ASSERT_EQ(link->LinkOpen(9, &code, buffer.data(), 500), 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(link->server_version(), 0x20000000u);
  EXPECT_EQ(link->simulator_version(), 9u);
  ASSERT_EQ(server.blocks.size(), 1u);
  const std::vector<unsigned char>& b = server.blocks[0];
  // Two reads of 4 bytes and the 16-bit client word 1200 at 0x330A.
  EXPECT_EQ(server.wparams[0], 20u + 20u + 14u);
  // Record starts are 4, 24 and 44. The write has 12 header bytes, so its 2 data bytes sit at 56
  // and the terminator at 58.
  EXPECT_EQ(get32(&b[4]), 1u);
  EXPECT_EQ(get32(&b[8]), 0x3304u);
  EXPECT_EQ(get32(&b[24]), 1u);
  EXPECT_EQ(get32(&b[28]), 0x3308u);
  EXPECT_EQ(get32(&b[44]), 2u);
  EXPECT_EQ(get32(&b[48]), 0x330Au);
  EXPECT_EQ(get32(&b[52]), 2u);
  EXPECT_EQ(b[56] | (b[57] << 8), 1200);
  EXPECT_EQ(get32(&b[58]), 0u);  // terminator

  // Opening twice is refused with 1 and leaves the first connection open; LinkClose has to come
  // first.
  EXPECT_EQ(link->LinkOpen(0, &code, buffer.data(), 500), 0);
  EXPECT_EQ(code, 1u);
  EXPECT_TRUE(link->is_open());
  link->LinkClose();
  EXPECT_FALSE(link->is_open());
  EXPECT_EQ(link->LinkProcess(&code), 0);
  EXPECT_EQ(code, 9u);
}

TEST_F(LinkTest, LimitIsCappedAt32512) {
  std::vector<unsigned char> big(40000);
  ASSERT_EQ(link->LinkOpen(0, &code, big.data(), 40000), 1);
  EXPECT_EQ(link->limit(), 32512u);
  uint32 v = 0;
  // A read of n bytes fits while used + n + 24 <= limit. Here 4 + (32512 - 28) + 24 is exactly
  // 32512, after which even a read of 0 bytes is refused.
  EXPECT_EQ(link->LinkRead(0, 32512 - 4 - 24, nullptr, &code), 1);
  EXPECT_EQ(link->LinkRead(0, 0, &v, &code), 0);
  EXPECT_EQ(code, 15u);
}

TEST_F(LinkTest, FitRules) {
  open();
  uint32 sink[40] = {};
  int accepted = 0;
  while (link->LinkRead(0x200, 4, &sink[accepted], &code)) ++accepted;
  EXPECT_EQ(code, 15u);
  // A 4-byte read is 20 bytes and fits while used + 28 <= 500.
  EXPECT_EQ(accepted, 24);
  // The 24th read still fits, as 464 + 28 = 492. With 484 bytes used a 25th would need 512, and an
  // empty write 484 + 20 = 504.
  EXPECT_EQ(link->used(), 4u + 24 * 20);
  EXPECT_EQ(link->LinkWrite(0x300, 0, sink, &code), 0);
  EXPECT_EQ(code, 15u);
  // A byte count that would wrap a 32-bit sum is refused.
  EXPECT_EQ(link->LinkRead(0x300, 0xFFFFFFF0u, sink, &code), 0);
  EXPECT_EQ(code, 15u);
  // In 32 bits 484 + 0xFFFFFFF0 + 20 wraps to 488, which would pass for a fit within 500.
  EXPECT_EQ(link->LinkWrite(0x300, 0xFFFFFFF0u, sink, &code), 0);
  EXPECT_EQ(code, 15u);

  // A write fits while used + n + 20 <= limit.
  link->LinkClose();
  open();
  std::vector<unsigned char> data(477, 1);
  // 4 + 477 + 20 is 501, one over the limit; 476 bytes reach exactly 500. The record itself then
  // takes 12 + 476 bytes, which leaves used() at 492.
  EXPECT_EQ(link->LinkWrite(0x300, 477, data.data(), &code), 0);
  EXPECT_EQ(code, 15u);
  EXPECT_EQ(link->LinkWrite(0x300, 476, data.data(), &code), 1);
  EXPECT_EQ(link->used(), 492u);
  EXPECT_EQ(link->LinkWrite(0x300, 0, data.data(), &code), 0);
}

TEST_F(LinkTest, ProcessDeliversAndEmptiesTheQueue) {
  open();
  uint32 a = 0, b = 0;
  std::uint16_t w = 0xBEEF;
  ASSERT_EQ(link->LinkRead(0x0B94, 4, &a, &code), 1);
  ASSERT_EQ(link->LinkWrite(0x0B7C, 2, &w, &code), 1);
  ASSERT_EQ(link->LinkRead(0x0B98, 4, &b, &code), 1);
  ASSERT_EQ(link->LinkProcess(&code), 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(a, 0x0B94u * 3);
  EXPECT_EQ(b, 0x0B98u * 3);
  EXPECT_EQ(server.wparams[0], 20u + 14u + 20u);
  const std::vector<unsigned char>& sent = server.blocks[0];
  EXPECT_NE(get32(&sent[0]), 0u);  // the caller stamp
  // The write is the second record, at byte 24, so its data follows the 12-byte header at 36.
  EXPECT_EQ(sent[36] | (sent[37] << 8), 0xBEEF);
  // Processing consumed the queue, so a second call finds nothing to send and reports 10, with
  // used() back at the 4 stamp bytes.
  EXPECT_EQ(link->LinkProcess(&code), 0);
  EXPECT_EQ(code, 10u);
  EXPECT_EQ(link->used(), 4u);
}

TEST_F(LinkTest, UnacknowledgedSendStillEmptiesTheQueue) {
  open();
  uint32 a = 7;
  server.reply = 0;
  ASSERT_EQ(link->LinkRead(0x0B94, 4, &a, &code), 1);
  EXPECT_EQ(link->LinkProcess(&code), 0);
  EXPECT_EQ(code, 13u);
  // The server did put an answer in the block, but without an acknowledgement the destination
  // keeps its old 7.
  EXPECT_EQ(a, 7u);
  EXPECT_EQ(link->used(), 4u);
}

// A server that rewrites record headers must not steer the copy: sizes,
// destinations and record places are this side's.
TEST_F(LinkTest, HostileRepliesStayInsideBlockAndDestinations) {
  struct Case {
    const char* what;
    std::function<void(unsigned char*, uint32)> tamper;
    bool first_delivered;
    bool second_delivered;
  };
  // The two reads start at 4 and 24, each with type, offset, byte count, destination and then
  // data. Only a changed type word withholds a value, and spoiling the first type also withholds
  // the second record's.
  const Case cases[] = {
      {"grown byte count", [](unsigned char* b, uint32) { put32(b + 12, 0x7FFFFFFF); }, true, true},
      {"redirected destination",
       [](unsigned char* b, uint32) { put32(b + 16, 0x1000); put32(b + 36, 0xFFFFFFFF); }, true, true},
      {"terminator removed", [](unsigned char* b, uint32 n) { put32(b + 4 + n, 1); }, true, true},
      {"second record turned into a write", [](unsigned char* b, uint32) { put32(b + 24, 2); }, true,
       false},
      {"first type zeroed", [](unsigned char* b, uint32) { put32(b + 4, 0); }, false, false},
      {"unknown type", [](unsigned char* b, uint32) { put32(b + 4, 77); }, false, false},
      {"every header field but the types scribbled",
       [](unsigned char* b, uint32 n) {
         // Spares the two type words at 4 and 24 and the two answers at 20 and 40; the stamp, the
         // other header fields and the terminator become 0xFF.
         auto kept = [](uint32 i) {
           return (i >= 4 && i < 8) || (i >= 20 && i < 28) || (i >= 40 && i < 44);
         };
         for (uint32 i = 0; i < n + 8; ++i)
           if (!kept(i)) b[i] = 0xFF;
       },
       true, true},
  };
  for (const Case& c : cases) {
    Rig t;
    t.open();
    // Guards around each destination catch a copy that runs long.
    struct Guarded {
      uint32 before = 0xA5A5A5A5;
      uint32 value = 0;
      uint32 after = 0x5A5A5A5A;
    } first, second;
    ASSERT_EQ(t.link->LinkRead(0x0B94, 4, &first.value, &t.code), 1);
    ASSERT_EQ(t.link->LinkRead(0x0B98, 4, &second.value, &t.code), 1);
    t.server.tamper = c.tamper;
    // Processing still reports success when a record is skipped; the skipped destination simply
    // keeps its 0.
    EXPECT_EQ(t.link->LinkProcess(&t.code), 1) << c.what;
    EXPECT_EQ(first.value, c.first_delivered ? 0x0B94u * 3 : 0u) << c.what;
    EXPECT_EQ(second.value, c.second_delivered ? 0x0B98u * 3 : 0u) << c.what;
    for (const Guarded* g : {&first, &second}) {
      EXPECT_EQ(g->before, 0xA5A5A5A5u) << c.what;
      EXPECT_EQ(g->after, 0x5A5A5A5Au) << c.what;
    }
    // Nothing past the sent block and its terminator was touched.
    for (size_t i = 4 + 40 + 4; i < t.buffer.size(); ++i)
      ASSERT_EQ(t.buffer[i], 0xCC) << c.what << " at " << i;
  }
}

TEST_F(LinkTest, NullResultPointerIsAllowed) {
  // Covers a null result pointer on a call that succeeds and, with the queue empty, on one that
  // fails.
  EXPECT_EQ(link->LinkOpen(0, nullptr, buffer.data(), 500), 1);
  EXPECT_EQ(link->LinkProcess(nullptr), 0);
}

}  // namespace
