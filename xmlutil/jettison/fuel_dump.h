#pragma once
// The invisible "fuel_dump" gauge: lowers (or raises) up to eleven tank
// levels through the offset server, in proportion to simulator time, at rates
// and down to minimums that an ini file and L: variables give.
#include <string>

#include "frame/builders.h"
#include "offset_link.h"

FRAME_DECLARE_MODULE_RECORDS(1)

namespace jettison {

using frame::int32;
using frame::uint32;

inline constexpr int kTanks = 11;
inline constexpr const char* kDefaultIni = "./Gauges/nbx_fuel_dump.ini";
inline constexpr const char* kDefaultControl = "nbx_fuel_dump_control";
inline constexpr const char* kDumpedAmount = "fuel_dumped_amount";
inline constexpr std::size_t kNameLength = 129;  // names and texts from the ini
inline constexpr uint32 kBlockSize = 500;
inline constexpr uint32 kFullLevel = 8388608;  // 0x800000, a full tank
inline constexpr double kWarmUp = 2.5;
// Level units per unit of time step times rate: 8388608 / 6000.
inline constexpr double kDumpFactor = 1398.1013333333333;

inline constexpr uint32 kStepToken = 791;
inline constexpr uint32 kTimeToken = 604;
inline constexpr uint32 kWeightToken = 306;

struct TankInfo {
  const char* key;
  const char* rate_variable;
  uint32 level_offset;
  uint32 capacity_offset;
};
// In processing order.
extern const TankInfo kTankInfo[kTanks];

struct TankRecord {
  char control_name[kNameLength + 1];
  frame::NamedVarId control_id;
  int32 control_value;
  frame::NamedVarId rate_id;
  double rate;
  uint32 capacity;
  uint32 level;
  uint32 minimum_level;
  double minimum;  // the ini's minimum, in pounds or capacity units
  int tanks_setting;  // the ini's Tanks value, kept with the tank
};

struct State {
  offsetlink::OffsetServerLink link;
  unsigned char block[kBlockSize];
  bool link_open;
  bool ini_loaded;
  std::string ini_path;
  double weight_divisor;
  double last_time;
  double time_step;
  double warm_up;
  bool capacities_read;
  bool levels_read;
  int hold;
  double last_step;
  TankRecord tanks[kTanks];
  frame::NamedVarId rate_ids[kTanks];
  frame::NamedVarId dumped_amount_id;
  frame::TokenVar step_token;
  frame::TokenVar time_token;
  frame::TokenVar weight_token;
};

State& state();

void HOSTCALL module_init();
void HOSTCALL module_deinit();
void HOSTCALL fuel_dump_callback(frame::GaugeHeader* gauge, int32 message, uint32 extra);

// The gauge's work on one PreUpdate (the callback's PreUpdate case).
void pre_update(State& s, frame::PanelServices* host, const char* parameters);

}  // namespace jettison
