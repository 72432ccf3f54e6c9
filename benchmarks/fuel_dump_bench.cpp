// Benchmark: one working PreUpdate of the fuel dump with eleven active tanks
// (the read-and-dump step and the hold step that follows, as a pair), against
// the bare host and transport calls the pair makes: three token reads per
// step, four variable calls per tank per step, and the two request blocks the
// dump step sends to the same stand-in server. Prints the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/host.h"
#include "bench/offset_server.h"
#include "fuel_dump.h"

namespace {

using Clock = std::chrono::steady_clock;

// The stand-in offset server behind the link's transport interface.
class ServerTransport final : public offsetlink::Transport {
 public:
  explicit ServerTransport(bench::OffsetServer& s) : server_(s) {}
  platform::WindowHandle find_server() override { return &server_; }
  std::intptr_t send(platform::WindowHandle, offsetlink::uint32 bytes, void* block) override {
    return server_.handle(bytes, static_cast<unsigned char*>(block));
  }

 private:
  bench::OffsetServer& server_;
};

void put32(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

int main() {
  bench::OffsetServer server;
  ServerTransport transport(server);
  jettison::state().link.set_transport(transport);
  for (const auto& t : jettison::kTankInfo) {
    server.write32(t.capacity_offset, 50000);
    server.write32(t.level_offset, 8388608);
  }

  bench::Host host;
  host.set_token(604, 0.0);
  host.set_token(306, 6.0);
  host.load_in_process("jettison", &Linkage.head, &ImportTable);
  bench::Placement* p = host.place("jettison", "fuel_dump", "", std::string("bench_none.ini"));
  frame::GaugeHeader* header = p->header;
  frame::PanelServices* services = host.services();
  host.set_named("nbx_fuel_dump_control", 1.0);
  // Tiny rates keep the tanks far from empty for the whole run.
  for (const auto& t : jettison::kTankInfo) host.set_named(t.rate_variable, 1e-6);

  double clock = 0.0, step = 0.0;
  auto gauge_step = [&] {
    host.set_token(604, clock);
    host.set_token(791, step);
    header->callback(header, frame::PreUpdate, 0);
    clock += 0.055;
    step += 1.0;
  };
  for (int i = 0; i < 100; ++i) gauge_step();  // past warm-up and capacities

  // The same calls without the gauge's logic around them.
  frame::TokenVar tokens[3] = {};
  tokens[0].id = 791;
  tokens[1].id = 604;
  tokens[2].id = 306;
  unsigned char reads[4 + 11 * 20 + 4], writes[4 + 11 * 16 + 4];
  for (int i = 0; i < 11; ++i) {
    unsigned char* r = reads + 4 + i * 20;
    put32(r, 1);
    put32(r + 4, jettison::kTankInfo[i].level_offset);
    put32(r + 8, 4);
    put32(r + 12, 0);
    unsigned char* w = writes + 4 + i * 16;
    put32(w, 2);
    put32(w + 4, jettison::kTankInfo[i].level_offset);
    put32(w + 8, 4);
    put32(w + 12, 8388608);
  }
  put32(reads + 4 + 11 * 20, 0);
  put32(writes + 4 + 11 * 16, 0);
  volatile double sink = 0;
  auto bare_step = [&](bool dump) {
    host.set_token(604, clock);
    host.set_token(791, step);
    services->read_token_var(&tokens[0]);
    services->read_token_var(&tokens[1]);
    for (const auto& t : jettison::kTankInfo) {
      frame::NamedVarId c = services->find_named_var("nbx_fuel_dump_control");
      sink = sink + services->get_named_var(c);
      frame::NamedVarId r = services->find_named_var(t.rate_variable);
      sink = sink + services->get_named_var(r);
    }
    if (dump) {
      transport.send(&server, 11 * 20, reads);
      transport.send(&server, 11 * 16, writes);
    }
    clock += 0.055;
    step += 1.0;
  };

  const int kPairs = 20000;
  double best_gauge = 1e300, best_bare = 1e300;
  for (int round = 0; round < 5; ++round) {
    auto t0 = Clock::now();
    for (int i = 0; i < kPairs; ++i) {
      gauge_step();
      gauge_step();
    }
    auto t1 = Clock::now();
    for (int i = 0; i < kPairs; ++i) {
      bare_step(true);
      bare_step(false);
    }
    auto t2 = Clock::now();
    best_gauge = std::min(best_gauge, std::chrono::duration<double, std::nano>(t1 - t0).count());
    best_bare = std::min(best_bare, std::chrono::duration<double, std::nano>(t2 - t1).count());
  }
  const double per_gauge = best_gauge / (2.0 * kPairs), per_bare = best_bare / (2.0 * kPairs);
  std::printf("fuel_dump PreUpdate, 11 active tanks: %.0f ns per step\n", per_gauge);
  std::printf("bare host and transport calls:        %.0f ns per step\n", per_bare);
  std::printf("ratio gauge / bare calls: %.2f\n", per_gauge / per_bare);
  std::printf("server saw %llu messages\n", static_cast<unsigned long long>(server.messages()));

  host.unload("jettison");
  jettison::state().link.set_transport(offsetlink::window_transport());
  return 0;
}
