// Benchmark: three representative XML gauge updates (about 30 operators, six
// variable reads, two writes, an if{ } els{ } chain and one string format
// each) run by the script engine, against the same logic written by hand in
// C++ against the same variable store, and (native build) against Lua 5.4
// running the same logic with its variables resolved in advance; measured in
// the same run. Prints the ratios (goals: at most 2 against the hand-written
// C++, below 1 against Lua), the heap allocations per evaluation after the
// first (goal 0) and the time to compile a gauge of 1000 scripts (goal: a few
// milliseconds).
#define ALLOC_COUNT_DEFINE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/convert.h"
#include "timing.h"
#include "xmlgauge/script/gauge_string.h"

#if defined(XMLSCRIPT_BENCH_LUA)
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

using namespace xmlgauge::script;
// A run is all three updates, so a trial makes 60,000 evaluations.
constexpr int kRunsPerTrial = 20000;
constexpr int kTrials = 9;
constexpr double kPi = 3.14159265358979323846;

// The variable store every contender reads and writes: values by slot,
// found by name once.
class Store final : public ScriptHost {
 public:
  // Keys are in the form bind builds: kind, colon, upper-case name and, where there is one, the
  // index. The unit is the one the value is held in, which may differ from the one a script asks
  // for: the fuel level 0.36 is in percent over 100 and the script reads it in percent, as 36.
  Store() {
    add("A:INDICATED ALTITUDE", "feet", 4870);
    add("A:VERTICAL SPEED", "feet per minute", -700);
    add("A:RADIO HEIGHT", "feet", 2100);
    add("A:AIRSPEED INDICATED", "knots", 142);
    add("A:PLANE PITCH DEGREES", "radians", 0.05);
    add("A:GENERAL ENG RPM:1", "rpm", 2410);
    add("A:GENERAL ENG RPM:2", "rpm", 2395);
    add("A:FUEL TANK LEFT MAIN LEVEL", "percent over 100", 0.36);
    add("A:FUEL TANK RIGHT MAIN LEVEL", "percent over 100", 0.41);
    add("A:ENG OIL TEMPERATURE:1", "rankine", 640);
    add("A:ENG OIL PRESSURE:1", "psf", 8000);
    add("A:PLANE HEADING DEGREES MAGNETIC", "radians", 1.2);
    add("A:GPS WP DISTANCE", "nautical miles", 12.5);
    add("A:GPS GROUND SPEED", "knots", 150);
    // add makes every variable a number, so the type of a string variable is set right after,
    // while it is still the last entry.
    add("A:GPS WP NEXT ID", "", 0).text = "KSEA";
    vars_.back().type = ValueType::string;
    add("A:GPS WP PREV ID", "", 0).text = "KPDX";
    vars_.back().type = ValueType::string;
    // 5000 ft is held as 1524 m. The hand-written and Lua versions divide by 0.3048 to get feet
    // back.
    add("L:SELECTED ALTITUDE", "", 5000 * 0.3048);  // L: values keep base units
    add("L:HEADING BUG", "", 1.0);
  }

  // Throws for a key not yet in the store. The L: variables that the scripts write exist only once
  // the scripts are compiled, so their slots can't be asked for earlier.
  Slot slot(const std::string& key) { return index_.at(key); }

  BindResult bind(const VarRef& ref) override {
    // The kind's enumerator value is used as its letter, which is how a reference of kind A comes
    // to match keys that begin with "A:".
    std::string key(1, static_cast<char>(ref.kind));
    key += ':';
    // Upper-cases ASCII letters only, so "Selected altitude" finds the SELECTED ALTITUDE added by
    // the constructor.
    for (char c : ref.name) key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (ref.has_index) key += ":" + std::to_string(ref.index);
    auto it = index_.find(key);
    if (it == index_.end()) {
      // Only L: and K: variables come into being on first mention. Any other unknown name is
      // refused, so a misspelt A: variable is reported rather than read as zero.
      if (ref.kind != VarKind::L && ref.kind != VarKind::K)
        return BindResult::refuse("unknown " + key);
      add(key, "", 0);
      it = index_.find(key);
    }
    const Var& v = vars_[it->second];
    return BindResult::accept({.slot = it->second, .type = v.type, .own_unit = v.unit});
  }
  double read_number(Slot s) override { return vars_[s].number; }
  // The view points into the stored text: it holds until that text is written or a new variable
  // makes vars_ grow.
  std::string_view read_string(Slot s) override { return vars_[s].text; }
  void write_number(Slot s, double v) override { vars_[s].number = v; }
  // Assigning in place lets the text reuse the room it already has.
  void write_string(Slot s, std::string_view v) override { vars_[s].text.assign(v); }
  void send_event(Slot, double, bool) override {}

 private:
  struct Var {
    std::string unit;
    ValueType type = ValueType::number;
    double number = 0;
    std::string text;
  };
  // The slot is the size before the push, so it is the index of the new entry. The reference
  // returned is good only until the next add, which may move the vector's storage.
  Var& add(const std::string& key, const std::string& unit, double value) {
    index_[key] = static_cast<Slot>(vars_.size());
    vars_.push_back({.unit = unit, .type = ValueType::number, .number = value, .text = {}});
    return vars_.back();
  }
  std::vector<Var> vars_;
  std::unordered_map<std::string, Slot> index_;
};

const char* const kGaugeStrings[] = {
    // Altitude alerter: distance to the selected altitude, alert level,
    // trend value, the distance shown.
    "%((A:INDICATED ALTITUDE, feet) (L:Selected altitude, feet) - abs s0 "
    "l0 200 < if{ 1 } els{ l0 1000 < if{ 2 } els{ 0 } } d (>L:Alt alert, number) "
    "(A:VERTICAL SPEED, feet per minute) 60 / (A:RADIO HEIGHT, feet) min "
    "(A:AIRSPEED INDICATED, knots) 1.5 * + (A:PLANE PITCH DEGREES, degrees) - r 3 * + s1 "
    "(>L:Alt trend, number) l0 near)%!05d!",
    // Engine page: caution level from rpm split and fuel, one packed value.
    "%((A:GENERAL ENG RPM:1, rpm) (A:GENERAL ENG RPM:2, rpm) - abs 50 > "
    "(A:FUEL TANK LEFT MAIN LEVEL, percent) (A:FUEL TANK RIGHT MAIN LEVEL, percent) + 2 / s0 "
    "20 < || if{ 1 } els{ l0 40 < if{ 2 } els{ 3 } } (>L:Fuel caution, number) "
    "(A:ENG OIL TEMPERATURE:1, celsius) (A:ENG OIL PRESSURE:1, psi) 10 * + 0 max 500 min s1 "
    "l0 near l1 10 div 1000 * + d (>L:Engine page value, number))%!6d!",
    // Navigation line: bug offset, turn cue or next waypoint, minutes to go.
    "%((A:PLANE HEADING DEGREES MAGNETIC, degrees) (L:Heading bug, degrees) - dnor s0 "
    "180 > if{ l0 360 - } els{ l0 } d (>L:Bug offset, number) "
    "abs 90 > (A:GPS WP DISTANCE, nmiles) s1 30 < && if{ 'TURN ' } "
    "els{ (A:GPS WP NEXT ID, string) ' ' scat } "
    "(A:GPS GROUND SPEED, knots) s2 0 > if{ l1 l2 / 60 * near } els{ 0 } "
    "(>L:Minutes to wp, number) (A:GPS WP PREV ID, string) scat)%!-12s!",
};

// The same three updates by hand, through the same store and its slots.
struct Hand {
  ScriptHost& h;
  Slot alt, sel, vs, rh, ias, pitch, alert, trend;
  Slot rpm1, rpm2, fuel_l, fuel_r, oil_t, oil_p, caution, page;
  Slot hdg, bug, dist, next_id, gs, prev_id, offset, minutes;
  // Kept between runs so that the strings' room is reused; main compares them with the script
  // engine's texts.
  std::string out[3];

  void run() {
    char buffer[64];
    const double d0 = std::fabs(h.read_number(alt) - h.read_number(sel) / 0.3048);
    // The nested choice mirrors the script's if{ } els{ } chain; the order matters, since a
    // distance under 200 is also under 1000.
    const double mode = d0 < 200 ? 1 : d0 < 1000 ? 2 : 0;
    h.write_number(alert, mode);
    const double vsm = h.read_number(vs) * (0.3048 / 60.0) / 0.3048 / 60.0;
    const double r = h.read_number(rh);
    const double m = r < vsm ? r : vsm;
    const double x = m + h.read_number(ias) * 1.5 - h.read_number(pitch) * (180.0 / kPi);
    h.write_number(trend, x + mode * 3);
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print with a minus
    // sign. The number is rounded first, so 130 gives "00130".
    common::format_text(buffer, sizeof buffer - 1, "%05.0f", std::round(d0) + 0.0);
    out[0].assign(buffer);

    const bool split = std::fabs(h.read_number(rpm1) - h.read_number(rpm2)) > 50;
    const double fuel = (h.read_number(fuel_l) * 100.0 + h.read_number(fuel_r) * 100.0) / 2;
    // The || binds tighter than the ?:, so a split above 50 rpm or fuel under 20 gives 1. Here
    // 38.5 gives 2.
    h.write_number(caution, split || fuel < 20 ? 1 : fuel < 40 ? 2 : 3);
    // Rankine to Celsius: 640 * 5/9 - 273.15 is about 82.4.
    const double temp = h.read_number(oil_t) * (5.0 / 9.0) - 273.15;
    const double press = h.read_number(oil_p) * (47.88026 / 6894.757);
    // 8000 psf is about 55.6 psi, so the sum is about 638 and is cut to 500.
    const double v = std::min(std::max(temp + press * 10, 0.0), 500.0);
    // Packs two readings into one number: the rounded fuel in the low digits and the tens of v in
    // the thousands. With 38.5 and 500 it is 39 + 50 * 1000 = 50039.
    const double value = std::round(fuel) + std::floor(v / 10) * 1000;
    h.write_number(page, value);
    common::format_text(buffer, sizeof buffer - 1, "%6.0f", std::round(value) + 0.0);
    out[1].assign(buffer);

    double diff =
        std::fmod(h.read_number(hdg) * (180.0 / kPi) - h.read_number(bug) * (180.0 / kPi), 360.0);
    // fmod keeps the sign of its first operand, so a heading of 10 against a bug at 350 leaves
    // -340. This brings it to 20, and the next line folds what lies above 180 to the negative
    // side.
    if (diff < 0) diff += 360.0;
    const double off = diff > 180 ? diff - 360 : diff;
    h.write_number(offset, off);
    const double distance = h.read_number(dist);
    // A reference to the output itself, so the line is built in place and keeps its room from run
    // to run.
    std::string& line = out[2];
    if (std::fabs(off) > 90 && distance < 30) {
      line.assign("TURN ");
    } else {
      line.assign(h.read_string(next_id));
      line += ' ';
    }
    const double speed = h.read_number(gs);
    // The test for speed keeps a standing aircraft from dividing by zero. Here 12.5 miles at 150
    // knots give 5 minutes.
    h.write_number(minutes, speed > 0 ? std::round(distance / speed * 60) : 0);
    line.append(h.read_string(prev_id));
    // Does what %-12s does: "KSEA KPDX" has 9 characters and gets 3 blanks. The test comes first
    // because the subtraction is unsigned and would wrap for a longer line.
    if (line.size() < 12) line.append(12 - line.size(), ' ');
  }
};

#if defined(XMLSCRIPT_BENCH_LUA)
// Lua reaches the store through two C functions and slot numbers fixed when
// the chunk is made: the variables resolved in advance.
Store* g_store = nullptr;
// Lua's C functions return the number of results they pushed: one here and in lua_gets, none in
// lua_set.
int lua_get(lua_State* L) {
  lua_pushnumber(L, g_store->read_number(static_cast<Slot>(lua_tointeger(L, 1))));
  return 1;
}
int lua_gets(lua_State* L) {
  const std::string_view s = g_store->read_string(static_cast<Slot>(lua_tointeger(L, 1)));
  // Pushed with its length, since a string_view need not end in a zero.
  lua_pushlstring(L, s.data(), s.size());
  return 1;
}
int lua_set(lua_State* L) {
  g_store->write_number(static_cast<Slot>(lua_tointeger(L, 1)), lua_tonumber(L, 2));
  return 0;
}

// Writes the slot numbers into the source as literals, so the chunk fits only the store it was
// made from, and only after the scripts are compiled, since slot throws for their L: variables
// before that.
std::string lua_chunk(Store& s) {
  auto n = [&](const char* key) { return std::to_string(s.slot(key)); };
  // Running the chunk doesn't do an update: it returns a function that does. The locals at the top
  // are captured by that function, which saves it a global lookup at each call.
  return "local get, gets, set, fmt, abs, floor, min, max = get, gets, set, string.format, "
         "math.abs, math.floor, math.min, math.max\n"
         "local pi = math.pi\n"
         "local function near(x) if x >= 0 then return floor(x + 0.5) else return -floor(-x + 0.5) "
         "end end\n"
         "return function()\n"
         "  local d0 = abs(get(" +
         n("A:INDICATED ALTITUDE") + ") - get(" + n("L:SELECTED ALTITUDE") +
         ") / 0.3048)\n"
         "  local mode\n"
         "  if d0 < 200 then mode = 1 elseif d0 < 1000 then mode = 2 else mode = 0 end\n"
         "  set(" +
         n("L:ALT ALERT") +
         ", mode)\n"
         "  local vsm = get(" +
         n("A:VERTICAL SPEED") +
         ") / 60\n"
         "  local m = min(vsm, get(" +
         n("A:RADIO HEIGHT") +
         "))\n"
         "  local x = m + get(" +
         n("A:AIRSPEED INDICATED") + ") * 1.5 - get(" + n("A:PLANE PITCH DEGREES") +
         ") * (180 / pi)\n"
         "  set(" +
         n("L:ALT TREND") +
         ", x + mode * 3)\n"
         "  local s1 = fmt('%05d', near(d0))\n"
         "  local split = abs(get(" +
         n("A:GENERAL ENG RPM:1") + ") - get(" + n("A:GENERAL ENG RPM:2") +
         ")) > 50\n"
         "  local fuel = (get(" +
         n("A:FUEL TANK LEFT MAIN LEVEL") + ") * 100 + get(" + n("A:FUEL TANK RIGHT MAIN LEVEL") +
         ") * 100) / 2\n"
         "  local caution\n"
         "  if split or fuel < 20 then caution = 1 elseif fuel < 40 then caution = 2 else caution "
         "= 3 end\n"
         "  set(" +
         n("L:FUEL CAUTION") +
         ", caution)\n"
         "  local temp = get(" +
         n("A:ENG OIL TEMPERATURE:1") +
         ") * (5 / 9) - 273.15\n"
         "  local press = get(" +
         n("A:ENG OIL PRESSURE:1") +
         ") * (47.88026 / 6894.757)\n"
         "  local v = min(max(temp + press * 10, 0), 500)\n"
         "  local value = near(fuel) + floor(v / 10) * 1000\n"
         "  set(" +
         n("L:ENGINE PAGE VALUE") +
         ", value)\n"
         "  local s2 = fmt('%6d', near(value))\n"
         "  local diff = (get(" +
         n("A:PLANE HEADING DEGREES MAGNETIC") + ") * (180 / pi) - get(" + n("L:HEADING BUG") +
         ") * (180 / pi)) % 360\n"
         "  local off = diff > 180 and diff - 360 or diff\n"
         "  set(" +
         n("L:BUG OFFSET") +
         ", off)\n"
         "  local dist = get(" +
         n("A:GPS WP DISTANCE") +
         ")\n"
         "  local line\n"
         "  if abs(off) > 90 and dist < 30 then line = 'TURN ' else line = gets(" +
         n("A:GPS WP NEXT ID") +
         ") .. ' ' end\n"
         "  local gs = get(" +
         n("A:GPS GROUND SPEED") +
         ")\n"
         "  if gs > 0 then set(" +
         n("L:MINUTES TO WP") + ", near(dist / gs * 60)) else set(" + n("L:MINUTES TO WP") +
         ", 0) end\n"
         "  local s3 = fmt('%-12s', line .. gets(" +
         n("A:GPS WP PREV ID") +
         "))\n"
         "  return s1, s2, s3\n"
         "end\n";
}
#endif

}  // namespace

int main() {
  Store store;
  NullSink sink;
  std::vector<CompiledString> compiled;
  for (const char* text : kGaugeStrings) {
    // Compiling binds the variables through the store, which is what creates the L: variables the
    // scripts write. The slots looked up for the hand-written version depend on it.
    compiled.push_back(compile_string({.text = text}, store, sink));
    if (!compiled.back().ok()) {
      std::fprintf(stderr, "does not compile: %s\n", describe(*compiled.back().error).c_str());
      return 1;
    }
  }
  // Made in a second loop, once compiled has stopped growing and its entries no longer move.
  std::vector<GaugeStringInstance> instances;
  for (const CompiledString& c : compiled) instances.emplace_back(c.string);
  std::string shown[3];
  auto ours = [&] {
    // Copies each text out into a string that lasts over the runs, as the other contenders do, so
    // all pay for delivering their result.
    for (int n = 0; n < kRunsPerTrial; ++n)
      for (int i = 0; i < 3; ++i) shown[i].assign(instances[i].evaluate(store, sink));
  };

  Hand hand{.h = store,
            .alt = store.slot("A:INDICATED ALTITUDE"),
            .sel = store.slot("L:SELECTED ALTITUDE"),
            .vs = store.slot("A:VERTICAL SPEED"),
            .rh = store.slot("A:RADIO HEIGHT"),
            .ias = store.slot("A:AIRSPEED INDICATED"),
            .pitch = store.slot("A:PLANE PITCH DEGREES"),
            .alert = store.slot("L:ALT ALERT"),
            .trend = store.slot("L:ALT TREND"),
            .rpm1 = store.slot("A:GENERAL ENG RPM:1"),
            .rpm2 = store.slot("A:GENERAL ENG RPM:2"),
            .fuel_l = store.slot("A:FUEL TANK LEFT MAIN LEVEL"),
            .fuel_r = store.slot("A:FUEL TANK RIGHT MAIN LEVEL"),
            .oil_t = store.slot("A:ENG OIL TEMPERATURE:1"),
            .oil_p = store.slot("A:ENG OIL PRESSURE:1"),
            .caution = store.slot("L:FUEL CAUTION"),
            .page = store.slot("L:ENGINE PAGE VALUE"),
            .hdg = store.slot("A:PLANE HEADING DEGREES MAGNETIC"),
            .bug = store.slot("L:HEADING BUG"),
            .dist = store.slot("A:GPS WP DISTANCE"),
            .next_id = store.slot("A:GPS WP NEXT ID"),
            .gs = store.slot("A:GPS GROUND SPEED"),
            .prev_id = store.slot("A:GPS WP PREV ID"),
            .offset = store.slot("L:BUG OFFSET"),
            .minutes = store.slot("L:MINUTES TO WP"),
            .out = {}};
  auto by_hand = [&] {
    for (int n = 0; n < kRunsPerTrial; ++n) hand.run();
  };

  // One unmeasured round of each: it takes the first evaluations out of the allocation count and
  // fills the texts compared below.
  ours();
  by_hand();
  for (int i = 0; i < 3; ++i) {
    // Contenders that show different texts aren't doing the same work, so the run stops before
    // anything is timed.
    if (shown[i] != hand.out[i]) {
      std::fprintf(stderr, "update %d differs: script \"%s\", by hand \"%s\"\n", i,
                   shown[i].c_str(), hand.out[i].c_str());
      return 1;
    }
  }

#if defined(XMLSCRIPT_BENCH_LUA)
  // Must be set before the update function is first called, as the C functions reach the store
  // through it.
  g_store = &store;
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // The three globals have to exist before the chunk runs, because its first line copies them into
  // locals.
  lua_register(L, "get", lua_get);
  lua_register(L, "gets", lua_gets);
  lua_register(L, "set", lua_set);
  const std::string chunk = lua_chunk(store);
  // Loading only compiles the chunk; the pcall runs it and leaves its one result, the update
  // function, on the stack. If either fails, the message is on top instead.
  if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
    std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
    return 1;
  }
  // Takes the function off the stack and keeps it in the registry, where it is safe from garbage
  // collection and can be fetched by number.
  const int update = luaL_ref(L, LUA_REGISTRYINDEX);
  std::string lua_shown[3];
  auto lua = [&] {
    for (int n = 0; n < kRunsPerTrial; ++n) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, update);
      lua_call(L, 0, 3);
      for (int i = 0; i < 3; ++i) {
        std::size_t len = 0;
        // The three results lie at -3, -2 and -1, in the order returned. The pointer is Lua's own,
        // so the text is copied before the pop releases it.
        const char* s = lua_tolstring(L, -3 + i, &len);
        lua_shown[i].assign(s, len);
      }
      lua_pop(L, 3);
    }
  };
  lua();
  for (int i = 0; i < 3; ++i) {
    if (lua_shown[i] != shown[i]) {
      std::fprintf(stderr, "update %d differs: script \"%s\", Lua \"%s\"\n", i, shown[i].c_str(),
                   lua_shown[i].c_str());
      return 1;
    }
  }
  // The peers' results come in the order given here: peers[0] is the hand-written code and
  // peers[1] is Lua.
  const Best<2> best = best_of(kTrials, ours, by_hand, lua);
  const double best_lua = best.peers[1];
#else
  const Best<1> best = best_of(kTrials, ours, by_hand);
#endif
  const double best_ours = best.ours, best_hand = best.peers[0];
  // Counts ours alone, over all nine trials; hence the division by updates * kTrials, 540,000
  // evaluations, further down.
  const long allocations = best.allocations;
  const double updates = 3.0 * kRunsPerTrial;
  std::printf("three gauge updates (\"%s\", \"%s\", \"%s\")\n", shown[0].c_str(), shown[1].c_str(),
              shown[2].c_str());
  std::printf("script engine: %.1f ns per update; by hand in C++: %.1f ns per update\n",
              best_ours / updates * 1e9, best_hand / updates * 1e9);
  std::printf("ratio (script engine / hand-written C++): %.3f (goal <= 2)\n",
              best_ours / best_hand);
#if defined(XMLSCRIPT_BENCH_LUA)
  std::printf("Lua 5.4: %.1f ns per update\n", best_lua / updates * 1e9);
  std::printf("ratio (script engine / Lua 5.4): %.3f (goal < 1)\n", best_ours / best_lua);
  lua_close(L);
#endif
  std::printf("heap allocations per evaluation after the first: %.3f (goal 0; %ld in %d)\n",
              static_cast<double>(allocations) / (updates * kTrials), allocations,
              3 * kRunsPerTrial * kTrials);

  // A gauge of 1000 scripts, each with its own named variables.
  std::vector<std::string> gauge;
  for (int i = 0; i < 1000; ++i) {
    std::string text = kGaugeStrings[i % 3];
    const std::string tag = " " + std::to_string(i) + ",";
    // Only the variables the scripts write are renamed; those they read, such as Selected
    // altitude, stay shared. Each text holds two of the six names, and the others are passed over.
    for (const char* name : {"Alt alert,", "Alt trend,", "Fuel caution,", "Engine page value,",
                             "Bug offset,", "Minutes to wp,"}) {
      const std::string n(name);
      const std::size_t at = text.find(n);
      // Drops the name's comma and puts the tag in its place: in script 3, "Alt alert," becomes
      // "Alt alert 3,".
      if (at != std::string::npos) text.replace(at, n.size(), n.substr(0, n.size() - 1) + tag);
    }
    gauge.push_back(std::move(text));
  }
  double best_compile = 1e30;
  for (int t = 0; t < 5; ++t) {
    // A new store for each round, built before the clock starts. With a used one the later rounds
    // would find their L: variables already there and skip adding them.
    Store fresh;
    const Clock::time_point t0 = Clock::now();
    for (const std::string& text : gauge) {
      // The compiled string dies at the end of each pass, so freeing it is part of the time
      // measured.
      CompiledString c = compile_string({.text = text}, fresh, sink);
      if (!c.ok()) return 1;
    }
    best_compile = std::min(best_compile, seconds_since(t0));
  }
  std::printf("compiling a gauge of 1000 scripts: %.2f ms (goal: a few milliseconds)\n",
              best_compile * 1e3);
  return 0;
}
