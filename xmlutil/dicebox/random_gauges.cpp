#include "random_gauges.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/clock.h"

namespace dicebox {

double over_32767(int k) {
  if (k <= 0) return 0.0;
  if (k >= 32767) return 1.0;
  // A 32-bit build divides on the x87 unit, which a host may run at extended
  // precision: the quotient rounded twice is one step off for a few draws.
  // The binary fraction of k / 32767 is k's 15 bits repeated without end, so
  // its nearest double comes from those bits alone: 53 bits from the leading
  // one, rounded up when the next bit is 1 (the bits after it are never all
  // 0, so there is no tie).
  auto bit = [k](int i) {  // fraction bit i, the first after the point being 1
    return static_cast<std::uint64_t>((k >> (14 - (i - 1) % 15)) & 1);
  };
  int first = 1;
  while (bit(first) == 0) ++first;
  std::uint64_t mantissa = 0;
  for (int i = first; i < first + 53; ++i) mantissa = mantissa << 1 | bit(i);
  mantissa += bit(first + 53);
  return std::ldexp(static_cast<double>(mantissa), -(first + 52));
}

Generator& generator() {
  static Generator g;
  return g;
}

GaugeState& random_state() {
  static GaugeState g{kRandomPrefix, false, 0, false, {}, 0, false};
  return g;
}

GaugeState& single_state() {
  static GaugeState g{kSinglePrefix, true, 0, false, {}, 0, false};
  return g;
}

int count_from(const char* parameters) {
  // atoi's reading, without its overflow: long digit runs saturate.
  const char* p = parameters;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long n = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    if (n < 1000) n = n * 10 + (*p - '0');
    ++p;
  }
  if (negative) n = -n;
  if (n <= 0) return kDefaultCount;
  if (n > kMaxCount) return kMaxCount;
  return static_cast<int>(n);
}

void set_up(GaugeState& g, frame::PanelServices* host, const char* parameters) {
  if (g.set_up || !parameters) return;
  g.count = count_from(parameters);
  g.set_up = true;
  for (int i = 0; i < g.count; ++i) {
    Entry& e = g.entries[i];
    std::snprintf(e.name, sizeof e.name, "%s%02d", g.prefix, i);
    e.id = host->register_named_var(e.name);
  }
}

void draw(GaugeState& g, frame::PanelServices* host) {
  if (g.single && g.finished) return;
  // Before set-up the count is 0: the entry has no name, the lookup finds
  // nothing and the write goes nowhere.
  Entry& e = g.entries[g.next];
  e.value = generator().value();
  e.id = host->find_named_var(e.name);
  host->set_named_var(e.id, e.value);
  ++g.next;
  if (g.next >= g.count) {
    if (g.single)
      g.finished = true;
    else
      g.next = 0;
  }
}

namespace {
void seed_from_clock() { generator().seed(static_cast<uint32>(platform::seconds_since_1970())); }

void handle(GaugeState& g, frame::GaugeHeader* gauge, int32 message) {
  switch (message) {
    case frame::ConnectToWindow:
      seed_from_clock();
      break;
    case frame::PreUpdate:
      set_up(g, ImportTable.services, gauge->parameters);
      break;
    case frame::PreDraw:
      draw(g, ImportTable.services);
      break;
    default:
      break;
  }
}
}  // namespace

// The host may call init and deinit whatever they are; they have nothing to do.
void HOSTCALL module_nothing() {}

void HOSTCALL random_callback(frame::GaugeHeader* gauge, int32 message, uint32) {
  handle(random_state(), gauge, message);
}

void HOSTCALL single_callback(frame::GaugeHeader* gauge, int32 message, uint32) {
  handle(single_state(), gauge, message);
}

}  // namespace dicebox
