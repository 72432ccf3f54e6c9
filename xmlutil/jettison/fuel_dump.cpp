/*
 * Drains or fills fuel tanks over time by reading and writing their levels through a link to the
 * simulator. Each update message goes to pre_update, which loads the settings once, measures the
 * elapsed time, reads the capacities after a warm-up and then alternates between a dumping step
 * and a held one. Named variables switch each tank on and carry its rate, so both can change while
 * running. All of this works on one shared State; module_init must come first, because it sets the
 * token ids that the later reads use.
 */
#include "fuel_dump.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/convert.h"
#include "common/numbers.h"
#include "common/profile.h"

namespace jettison {

// Row i describes tanks[i] of the State. The key is looked up in each per-tank section of the ini
// file.
const TankInfo kTankInfo[kTanks] = {
    {"TankMainRight", "RATE_TANK_MAIN_RIGHT", 0x0B94, 0x0B98},
    {"TankMainLeft", "RATE_TANK_MAIN_LEFT", 0x0B7C, 0x0B80},
    {"TankAuxRight", "RATE_TANK_AUX_RIGHT", 0x0B9C, 0x0BA0},
    {"TankAuxLeft", "RATE_TANK_AUX_LEFT", 0x0B84, 0x0B88},
    {"TankTipRight", "RATE_TANK_TIP_RIGHT", 0x0BA4, 0x0BA8},
    {"TankTipLeft", "RATE_TANK_TIP_LEFT", 0x0B8C, 0x0B90},
    {"TankCenter", "RATE_TANK_CENTER", 0x0B74, 0x0B78},
    {"TankCenter2", "RATE_TANK_CENTER2", 0x1244, 0x1248},
    {"TankCenter3", "RATE_TANK_CENTER3", 0x124C, 0x1250},
    {"TankExternal1", "RATE_TANK_EXTERNAL1", 0x1254, 0x1258},
    {"TankExternal2", "RATE_TANK_EXTERNAL2", 0x125C, 0x1260},
};

namespace {

// The 32-bit build computes on the x87 unit, which may keep a product at
// extended precision; cut toward zero, a value just below a whole number
// then loses one unit against the same sum in doubles. Each step is rounded
// to a double through memory.
double rounded(double v) {
  volatile double r = v;
  return r;
}

double read_token(frame::PanelServices* host, frame::TokenVar& t) {
  host->read_token_var(&t);
  return t.value.d;
}

// Cuts a name that is too long and always ends it with a zero.
void copy_text(char (&to)[kNameLength + 1], const std::string& from) {
  std::snprintf(to, sizeof to, "%s", from.c_str());
}

void open_link(State& s) {
  if (s.link_open) return;
  uint32 code = 0;
  // A failed attempt leaves link_open false, so the next message tries again.
  if (s.link.LinkOpen(0, &code, s.block, kBlockSize) && code == 0) s.link_open = true;
}

void load_ini(State& s, frame::PanelServices* host, const char* parameters) {
  // The whole text is the path: cutting a long path would name another file.
  s.ini_path = *parameters ? parameters : kDefaultIni;
  s.ini_loaded = true;
  const common::ProfileText ini = common::ProfileText::load(s.ini_path);

  const int pounds = ini.get_int("Minimums", "PoundsFlag", 1);
  // With the flag set, minimums are weights and are divided by the token's value; with 0 the
  // divisor is 1 and they are taken as they stand.
  s.weight_divisor = pounds != 0 ? read_token(host, s.weight_token) : 1.0;
  s.last_time = read_token(host, s.time_token);
  for (int i = 0; i < kTanks; ++i) {
    TankRecord& t = s.tanks[i];
    const char* key = kTankInfo[i].key;
    copy_text(t.control_name, ini.get_string("LVars", key, kDefaultControl, kNameLength + 1));
    t.minimum =
        common::parse_leading_double(ini.get_string("Minimums", key, "0", kNameLength + 1));
    t.tanks_setting = ini.get_int("Tanks", key, 1);
  }
  for (int i = 0; i < kTanks; ++i) {
    TankRecord& t = s.tanks[i];
    t.rate = common::parse_leading_double(
        ini.get_string("Rates", kTankInfo[i].key, "10.0", kNameLength + 1));
    t.rate_id = host->find_named_var(kTankInfo[i].rate_variable);
    // Publishes the ini rate as a starting value; refresh_tanks reads the variable back, so a
    // later change by someone else takes effect.
    host->set_named_var(t.rate_id, t.rate);
  }
}

void read_capacities(State& s) {
  // Set before the reads, so they are tried once per init.
  s.capacities_read = true;
  uint32 code = 0;
  for (int i = 0; i < kTanks; ++i)
    s.link.LinkRead(kTankInfo[i].capacity_offset, 4, &s.tanks[i].capacity, &code);
  // The reads above are only queued; the capacities hold their values after this call.
  s.link.LinkProcess(&code);
  for (TankRecord& t : s.tanks) {
    if (t.capacity == 0) continue;  // such a tank is never processed
    // The minimum becomes a fraction of the capacity, then a level in units of 1 / (65536 * 128).
    // A minimum of 600 with divisor 6 and capacity 400 gives 100 / 400 = 0.25, a level of 2097152.
    const double per_capacity =
        rounded(rounded(t.minimum / s.weight_divisor) / static_cast<double>(t.capacity));
    t.minimum_level = common::trunc_uint32(rounded(rounded(per_capacity * 65536.0) * 128.0));
  }
}

void refresh_tanks(State& s, frame::PanelServices* host) {
  for (int i = 0; i < kTanks; ++i) {
    TankRecord& t = s.tanks[i];
    if (t.capacity == 0) continue;
    t.control_id = host->find_named_var(t.control_name);
    // The control value is cut to a whole number, so 0.5 counts as off.
    t.control_value = common::trunc_int32(host->get_named_var(t.control_id));
    t.rate_id = host->find_named_var(kTankInfo[i].rate_variable);
    t.rate = host->get_named_var(t.rate_id);
  }
}

bool active(const TankRecord& t) { return t.control_value != 0 && t.rate != 0.0; }

// Returns the level after one time step. A level of 1000000 with an amount of 2500.7 becomes
// 997500, as only whole units are moved. The limits come last, so a result below the minimum is
// raised to it.
uint32 dumped_level(const TankRecord& t, double time_step) {
  double amount = rounded(rounded(kDumpFactor * time_step) * t.rate);
  const double level = static_cast<double>(t.level);
  // Keeps the subtraction below from going negative before the conversion to an unsigned value.
  if (amount > level) amount = level;
  double next = level;  // a NaN amount changes nothing
  if (amount > 0.0)
    next = level - std::trunc(amount);
  else if (amount <= 0.0)
    next = level + std::trunc(-amount);  // a negative rate fills the tank
  uint32 result = common::trunc_uint32(next);
  if (result < t.minimum_level) result = t.minimum_level;
  if (result > kFullLevel) result = kFullLevel;
  return result;
}

void dump(State& s) {
  uint32 code = 0;
  for (int i = 0; i < kTanks; ++i) {
    TankRecord& t = s.tanks[i];
    if (!active(t)) continue;
    // Starts from the level that pre_update has just read in the same pass.
    t.level = dumped_level(t, s.time_step);
    s.link.LinkWrite(kTankInfo[i].level_offset, 4, &t.level, &code);
  }
  s.link.LinkProcess(&code);
  // The next pass only counts this down. Since last_time does not move while held, the following
  // step covers both intervals: after a dump at 10.0 and a held pass at 10.1, a pass at 10.2 gets
  // a step of 0.2.
  s.hold = 1;
}

}  // namespace

State& state() {
  static State s;  // static storage: zero before the constructor runs
  return s;
}

void pre_update(State& s, frame::PanelServices* host, const char* parameters) {
  open_link(s);
  if (!s.ini_loaded && parameters) load_ini(s, host, parameters);

  const double step = read_token(host, s.step_token);
  // Work is done once per value of the step token. Each exit below stores the value, or the same
  // step would be handled again.
  if (!s.ini_loaded || step == s.last_step) return;

  // A time value that is not a number counts as below the last time, so the
  // previous step stays in force until time runs on again.
  const double now = read_token(host, s.time_token);
  if (s.hold == 0 && now >= s.last_time) {
    s.time_step = rounded(now - s.last_time);
    s.last_time = now;
    if (s.warm_up < kWarmUp) s.warm_up = rounded(s.warm_up + s.time_step);
  }

  // Must come before refresh_tanks, which skips tanks of capacity 0. Until the capacities are read
  // the control values stay at 0 from the init, so no tank is active.
  if (!s.capacities_read && s.warm_up >= kWarmUp) read_capacities(s);
  refresh_tanks(s, host);

  if (s.time_step != 0.0 && s.hold == 0) {
    uint32 code = 0;
    int queued = 0;
    for (int i = 0; i < kTanks; ++i) {
      TankRecord& t = s.tanks[i];
      // Counts only the reads the link accepted; with none there is nothing to process and no
      // level to work from.
      if (active(t) && s.link.LinkRead(kTankInfo[i].level_offset, 4, &t.level, &code)) ++queued;
    }
    if (queued == 0) {
      s.levels_read = false;
      s.last_step = step;
      return;
    }
    s.link.LinkProcess(&code);
    s.levels_read = true;
  } else if (!s.levels_read) {
    s.last_step = step;
    return;
  }

  if (s.time_step != 0.0) {
    if (s.hold == 0)
      dump(s);
    else
      --s.hold;
  }
  s.last_step = step;
}

void HOSTCALL module_init() {
  State& s = state();
  frame::PanelServices* host = ImportTable.services;
  s.dumped_amount_id = host->register_named_var(kDumpedAmount);

  // Everything but the link starts over, as after a fresh load.
  s.ini_loaded = false;
  s.ini_path.clear();
  s.weight_divisor = 0.0;
  s.time_step = 0.0;
  s.warm_up = 0.0;
  s.capacities_read = false;
  s.levels_read = false;
  s.hold = 0;
  s.last_step = 0.0;
  std::memset(s.tanks, 0, sizeof s.tanks);
  std::memset(s.block, 0, sizeof s.block);
  std::memset(s.rate_ids, 0, sizeof s.rate_ids);
  // Clears the old value along with the id. The ids must be in place before the time is read
  // below.
  s.step_token = {};
  s.step_token.id = kStepToken;
  s.time_token = {};
  s.time_token.id = kTimeToken;
  s.weight_token = {};
  s.weight_token.id = kWeightToken;

  open_link(s);
  // Sets the starting point for the elapsed time; load_ini sets it again, so time spent waiting
  // for the settings is not counted.
  s.last_time = read_token(host, s.time_token);
  for (int i = 0; i < kTanks; ++i)
    s.rate_ids[i] = host->register_named_var(kTankInfo[i].rate_variable);
}

void HOSTCALL module_deinit() {
  State& s = state();
  s.link.LinkClose();
  // Closed means closed: a later init must open it again.
  s.link_open = false;
}

void HOSTCALL fuel_dump_callback(frame::GaugeHeader* gauge, int32 message, uint32) {
  switch (message) {
    case frame::PreUpdate:
      pre_update(state(), ImportTable.services, gauge->parameters);
      break;
    case frame::ConnectToWindow:
      // Opens the link early; if this fails, pre_update tries again.
      open_link(state());
      break;
    default:
      break;
  }
}

}  // namespace jettison
