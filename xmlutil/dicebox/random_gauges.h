#pragma once
// The two invisible random-number gauges. "random_number" keeps its L:
// variables fresh, one per drawing cycle in turn; "single_instance" gives each
// of its variables one value after start and leaves them alone. Both draw
// from one generator of the module.
#include <string>

#include "frame/builders.h"

FRAME_DECLARE_MODULE_RECORDS(2)

namespace dicebox {

using frame::int32;
using frame::uint32;

inline constexpr int kMaxCount = 100;
inline constexpr int kDefaultCount = 36;
inline constexpr const char* kRandomPrefix = "nbx_random_";
inline constexpr const char* kSinglePrefix = "nbx_single_random_";

// The double nearest to k / 32767 for a draw k, whatever precision the
// floating-point unit is set to.
double over_32767(int k);

// s = s * 214013 + 2531011 (mod 2^32); a draw is bits 16 to 30 of the new s.
class Generator {
 public:
  void seed(uint32 s) { state_ = s; }
  uint32 state() const { return state_; }
  int draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }
  // A value in [0, 1], both ends possible.
  double value() { return over_32767(draw()); }

 private:
  uint32 state_ = 0;
};

Generator& generator();

struct Entry {
  char name[24];
  double value;
  frame::NamedVarId id;
};

struct GaugeState {
  const char* prefix;
  bool single;
  int count;
  bool set_up;
  Entry entries[kMaxCount];
  int next;
  bool finished;  // single_instance only
};

GaugeState& random_state();
GaugeState& single_state();

// The count a parameter text asks for: 1 to 100, 36 for none.
int count_from(const char* parameters);

void set_up(GaugeState& g, frame::PanelServices* host, const char* parameters);
void draw(GaugeState& g, frame::PanelServices* host);

void HOSTCALL module_nothing();
void HOSTCALL random_callback(frame::GaugeHeader* gauge, int32 message, uint32 extra);
void HOSTCALL single_callback(frame::GaugeHeader* gauge, int32 message, uint32 extra);

}  // namespace dicebox
