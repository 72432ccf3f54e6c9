// The fuel dump in process, against a scripted server that records every
// request: the exact records sent and hostile token values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "bench/host.h"
#include "fuel_dump.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

using frame::uint32;

uint32 get32(const unsigned char* p) {
  uint32 v;
  std::memcpy(&v, p, 4);
  return v;
}

// A well-behaved server over a map of offsets that logs each record.
class Server final : public offsetlink::Transport {
 public:
  std::map<uint32, uint32> memory{{0x3304, 0x20000000}, {0x3308, 0xFADE0008}};
  std::vector<std::pair<uint32, uint32>> writes;  // offset, value
  std::vector<uint32> reads;

  platform::WindowHandle find_server() override { return this; }
  std::intptr_t send(platform::WindowHandle, uint32 bytes, void* block) override {
    auto* b = static_cast<unsigned char*>(block);
    for (uint32 at = 4; at < 4 + bytes;) {
      uint32 type = get32(b + at), offset = get32(b + at + 4), n = get32(b + at + 8);
      if (type == 1) {
        reads.push_back(offset);
        uint32 v = memory[offset];
        std::memcpy(b + at + 16, &v, std::min<uint32>(n, 4));
        at += 16 + n;
      } else {
        uint32 v = 0;
        std::memcpy(&v, b + at + 12, std::min<uint32>(n, 4));
        if (offset != 0x330A) {
          memory[offset] = v;
          writes.emplace_back(offset, v);
        }
        at += 12 + n;
      }
    }
    return 1;
  }
};

// The eleven tanks in processing order: the offset of each level and of each
// capacity on the server.
struct TankOffsets {
  uint32 level, capacity;
};
constexpr TankOffsets kTanks[] = {
    {0x0B94, 0x0B98}, {0x0B7C, 0x0B80}, {0x0B9C, 0x0BA0}, {0x0B84, 0x0B88},
    {0x0BA4, 0x0BA8}, {0x0B8C, 0x0B90}, {0x0B74, 0x0B78}, {0x1244, 0x1248},
    {0x124C, 0x1250}, {0x1254, 0x1258}, {0x125C, 0x1260},
};

struct FuelDumpTest : ::testing::Test {
  std::string ini = "no_such_file.ini";
  Server server;
  bench::Host host;
  bench::Placement* gauge = nullptr;
  double clock = 100.0;
  double step = 0.0;

  void SetUp() override {
    jettison::state().link.set_transport(server);
    host.set_token(604, clock);
    host.set_token(306, 6.0);
    ASSERT_TRUE(host.load_in_process("jettison", &Linkage.head, &ImportTable));
    gauge = host.place("jettison", "fuel_dump", "", ini);
    ASSERT_NE(gauge, nullptr);
  }
  void TearDown() override {
    host.unload("jettison");
    jettison::state().link.set_transport(offsetlink::window_transport());
  }
  // One frame in which the step token and the time move on.
  void tick(double seconds = 1.0) {
    host.set_token(604, clock);
    host.set_token(791, step);
    host.frame();
    clock += seconds;
    step += 1.0;
  }
};

TEST_F(FuelDumpTest, ReadsThenWritesEveryActiveTankOnAlternateSteps) {
  for (const TankOffsets& t : kTanks) {
    server.memory[t.capacity] = 1000;
    server.memory[t.level] = 8388608;
  }
  host.set_named("nbx_fuel_dump_control", 1.0);
  for (int i = 0; i < 4; ++i) tick();  // load, then 3 s of warm-up
  ASSERT_EQ(server.writes.size(), 11u);
  for (size_t i = 0; i < std::size(kTanks); ++i) {
    EXPECT_EQ(server.writes[i].first, kTanks[i].level) << i;
    EXPECT_EQ(server.writes[static_cast<size_t>(i)].second, 8388608u - 13981u);
  }
  server.writes.clear();
  tick();
  EXPECT_TRUE(server.writes.empty());
  tick();
  ASSERT_EQ(server.writes.size(), 11u);
  EXPECT_EQ(server.writes[0].second, 8388608u - 13981u - 27962u);
}

// The minimum a dump leaves: in pounds by default (over token 306, the
// pounds per volume unit), in the capacity's own unit (kilograms, say) when
// PoundsFlag is 0. 250 of 1000 units is a quarter tank, 2097152; 250 lb at
// 6 lb a unit is 1/24 of it, 349525.
TEST_F(FuelDumpTest, MinimumsInPoundsOrInTheCapacityUnit) {
  struct Case {
    const char* pounds_flag;
    uint32 level_after;
  } cases[] = {
      {"", 2100000u - 13981u},  // pounds: far below, the second's amount goes
      {"PoundsFlag=1\r\n", 2100000u - 13981u},
      {"PoundsFlag=0\r\n", 2097152u},  // units: the quarter tank stays
  };
  const testsupport::TempFolder dir("fuel_dump_minimums");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pounds_flag);
    TearDown();
    clock = 100.0;
    step = 0.0;
    ini = dir.file("dump.ini");
    ASSERT_TRUE(platform::replace_file(
        ini, std::string("[Minimums]\r\n") + c.pounds_flag + "TankMainRight=250\r\n"));
    server = Server{};
    SetUp();
    server.memory[0x0B98] = 1000;
    server.memory[0x0B94] = 2100000;
    host.set_named("nbx_fuel_dump_control", 1.0);
    for (int i = 0; i < 4; ++i) tick();  // load, then 3 s of warm-up and the dump
    EXPECT_EQ(server.memory[0x0B94], c.level_after);
  }
}

TEST_F(FuelDumpTest, TimeRunningBackwardsReusesTheLastStep) {
  server.memory[0x0B98] = 1000;
  server.memory[0x0B94] = 8388608;
  host.set_named("nbx_fuel_dump_control", 1.0);
  tick(5.0);  // loads the ini
  tick(5.0);  // one step of 5 s completes the warm-up and dumps
  ASSERT_EQ(server.memory[0x0B94], 8388608u - 69905u);  // 5 x 10 x 1398.10...
  tick(5.0);  // hold
  clock = 50.0;  // time jumps back: the 5 s step stays in force
  tick();
  EXPECT_EQ(server.memory[0x0B94], 8388608u - 2 * 69905u);
  tick();
  clock = 60.0;
  tick();
  EXPECT_EQ(server.memory[0x0B94], 8388608u - 3 * 69905u);
}

// Steps and rates whose amount in double arithmetic is a whole number of
// units: a product kept at a wider precision lands just below it and the cut
// takes one unit less (the 32-bit build's x87 unit does that unless told).
TEST_F(FuelDumpTest, AmountIsCutWhereDoubleArithmeticPutsIt) {
  struct Case {
    double seconds;
    double rate;
    uint32 amount;  // 1398.1013333333333 x seconds x rate in doubles, cut
  };
  const Case cases[] = {
      {1.5, 125, 262144}, {7.5, 25, 262144}, {9.0, 125, 1572864}, {2.5, 10, 34952}};
  for (const Case& c : cases) {
    TearDown();
    clock = 100.0;
    step = 0.0;
    SetUp();
    server.memory[0x0B98] = 1000;
    server.memory[0x0B94] = 8388608;
    host.set_named("nbx_fuel_dump_control", 1.0);
    tick(c.seconds);  // loads the ini
    host.set_named("RATE_TANK_MAIN_RIGHT", c.rate);
    tick(c.seconds);
    tick(c.seconds);  // one dump of one step, the warm-up done
    EXPECT_EQ(server.memory[0x0B94], 8388608u - c.amount) << c.seconds << " s at rate " << c.rate;
  }
}

TEST_F(FuelDumpTest, HostileValuesNeitherCrashNorCorruptLevels) {
  server.memory[0x0B98] = 1000;
  server.memory[0x0B94] = 4000000;
  host.set_named("nbx_fuel_dump_control", 1.0);
  for (int i = 0; i < 4; ++i) tick();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double rate : {nan, inf, -inf, 1e300, -1e300}) {
    host.set_named("RATE_TANK_MAIN_RIGHT", rate);
    host.set_named("nbx_fuel_dump_control", rate);
    server.memory[0x0B94] = 4000000;
    tick();
    tick();
    EXPECT_LE(server.memory[0x0B94], 8388608u) << rate;
  }
  host.set_all_tokens(nan);
  tick();
  tick();
  host.set_all_tokens(std::nullopt);
  EXPECT_LE(server.memory[0x0B94], 8388608u);
}

}  // namespace
