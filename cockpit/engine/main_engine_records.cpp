// cockpit_main: the Engine gauge (nine dials: both engines' speeds,
// temperatures and fuel flows, the internal fuel, one more engine pair and
// the second temperature pair) and the Extfuel gauge.
#include "cockpit/engine/records.h"

namespace cockpit {

// Defined outside the unnamed namespace and qualified with engine::, so they match the extern
// declarations in engine.h and the Annunciator can link to them. They start at zero and are
// written by the needle callbacks below.
engine::TankReading engine::internal_tanks{};
engine::TankReading engine::external_tanks{};

namespace {

using namespace engine;

// Each fuel needle reads its four tank tokens itself and leaves them for the
// low-fuel lamp.
struct TankTokens {
  // Filled by position as level, capacity, level, capacity, whereas TankReading groups levels and
  // capacities in arrays; read_tanks does the rearranging.
  TokenVar level_a, capacity_a, level_b, capacity_b;
};
// Stores first, then computes from the stored copy, so needle and lamp work from the same reading.
// Levels 4194304 and 0 with capacities 100 and 100 give 0.5 * 100 * 6.699219, about 335 pounds.
double read_tanks(TankTokens& t, TankReading& r) {
  r.level[0] = read(t.level_a);
  r.capacity[0] = read(t.capacity_a);
  r.level[1] = read(t.level_b);
  r.capacity[1] = read(t.capacity_b);
  return r.pounds();
}

constinit TankTokens internal_tokens{frame::token(0x129), frame::token(0x12A), frame::token(0x123),
                                     frame::token(0x124)};
// The callback has a side effect beyond the needle: it refreshes internal_tanks. If the needle is
// removed or not updated, the lamp keeps the old reading.
double HOSTCALL internal_fuel_value(ElementHeader*) {
  return read_tanks(internal_tokens, internal_tanks);
}

constinit TankTokens external_tokens{frame::token(0x12B), frame::token(0x12C), frame::token(0x125),
                                     frame::token(0x126)};
// The same for the external pair; nothing is shared with the internal needle, so the two readings
// can date from different updates.
double HOSTCALL external_fuel_value(ElementHeader*) {
  return read_tanks(external_tokens, external_tanks);
}

// ---- Engine -----------------------------------------------------------------
// The host fills the last double of every needle entry: one table per needle.
constinit auto speed1a_table = dial_table(kMainSpeed1.x, kMainSpeed1.y, kMainSpeedScale);
constinit auto speed1b_table = dial_table(kMainSpeed1.x, kMainSpeed1.y, kMainSpeedScale);
constinit auto speed2a_table = dial_table(kMainSpeed2.x, kMainSpeed2.y, kMainSpeedScale);
constinit auto speed2b_table = dial_table(kMainSpeed2.x, kMainSpeed2.y, kMainSpeedScale);
constinit auto temperature1_table =
    dial_table(kMainTemperature1.x, kMainTemperature1.y, kMainTemperatureScale);
constinit auto temperature2_table =
    dial_table(kMainTemperature2.x, kMainTemperature2.y, kMainTemperatureScale);
constinit auto flow1_table = dial_table(kMainFlow1.x, kMainFlow1.y, kMainFlowScale);
constinit auto flow2_table = dial_table(kMainFlow2.x, kMainFlow2.y, kMainFlowScale);
constinit auto internal_fuel_table =
    dial_table(kMainInternalFuel.x, kMainInternalFuel.y, kMainInternalFuelScale);
constinit auto pair_a_table = dial_table(kMainPair.x, kMainPair.y, kMainPairScale);
constinit auto pair_b_table = dial_table(kMainPair.x, kMainPair.y, kMainPairScale);
// The oil dial has its own scale, though its values also pass through temperature_value; a change
// to that function moves both oil needles and both temperature needles.
constinit auto oil_a_table = dial_table(kMainOil.x, kMainOil.y, kMainOilScale);
constinit auto oil_b_table = dial_table(kMainOil.x, kMainOil.y, kMainOilScale);
// One list serves all needles of this gauge, so an entry added here applies to each of them; the
// zero pair stays last.
constinit FailureRecord engine_failures[] = {{20, 1}, {0, 0}};

// Tail of the chain, so next is null. The elements are defined in reverse: the host starts at the
// background and reaches speed1a first and oil_b last. To insert a needle, point its next list at
// the follower and the predecessor's list at it.
constinit frame::Needle oil_b =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, oil_b_table, nullptr,
                  {.at = kMainOil,
                   .long_needle = false,
                   .token = 0x231,
                   .turn_limit = 6,
                   .callback = temperature_value});
constinit frame::NextList oil_a_next = frame::next(oil_b);
// Oil and pair needles carry a turn limit of 6, the flow needles 18; the rest leave it at the
// default.
constinit frame::Needle oil_a =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, oil_a_table, oil_a_next.list(),
                  {.at = kMainOil, .token = 0x23B, .turn_limit = 6, .callback = temperature_value});
constinit frame::NextList pair_b_next = frame::next(oil_a);
// The pair needles have no callback: they show their tokens as they come, unlike the oil needles.
constinit frame::Needle pair_b =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, pair_b_table, pair_b_next.list(),
                  {.at = kMainPair, .long_needle = false, .token = 0x232, .turn_limit = 6});
constinit frame::NextList pair_a_next = frame::next(pair_b);
constinit frame::Needle pair_a =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, pair_a_table, pair_a_next.list(),
                  {.at = kMainPair, .token = 0x23C, .turn_limit = 6});
constinit frame::NextList internal_fuel_next = frame::next(pair_a);
// Token 0 because the value is a sum over four tokens, which the callback reads itself.
constinit frame::Needle internal_fuel = engine_needle(
    kMainNeedles, Engine_gauge, engine_failures, internal_fuel_table, internal_fuel_next.list(),
    {.at = kMainInternalFuel, .token = 0, .callback = internal_fuel_value});
constinit frame::NextList flow2_next = frame::next(internal_fuel);
// Differs from flow1 in place and token alone; both use the flow scale and limit.
constinit frame::Needle flow2 =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, flow2_table, flow2_next.list(),
                  {.at = kMainFlow2, .token = 0x291, .turn_limit = 18});
constinit frame::NextList flow1_next = frame::next(flow2);
constinit frame::Needle flow1 =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, flow1_table, flow1_next.list(),
                  {.at = kMainFlow1, .token = 0x27E, .turn_limit = 18});
constinit frame::NextList temperature2_next = frame::next(flow1);
constinit frame::Needle temperature2 = engine_needle(
    kMainNeedles, Engine_gauge, engine_failures, temperature2_table, temperature2_next.list(),
    {.at = kMainTemperature2, .token = 0x241, .callback = temperature_value});
constinit frame::NextList temperature1_next = frame::next(temperature2);
constinit frame::Needle temperature1 = engine_needle(
    kMainNeedles, Engine_gauge, engine_failures, temperature1_table, temperature1_next.list(),
    {.at = kMainTemperature1, .token = 0x237, .callback = temperature_value});
constinit frame::NextList speed2b_next = frame::next(temperature1);
// Token 0x283 is also what the calculator in main_systems_records.cpp takes as engine 2, just as
// 0x270 of speed1b is its engine 1.
constinit frame::Needle speed2b =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, speed2b_table, speed2b_next.list(),
                  {.at = kMainSpeed2, .long_needle = false, .token = 0x283});
constinit frame::NextList speed2a_next = frame::next(speed2b);
constinit frame::Needle speed2a =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, speed2a_table, speed2a_next.list(),
                  {.at = kMainSpeed2, .token = 0x284});
constinit frame::NextList speed1b_next = frame::next(speed2a);
// On both speed dials the b needle is the one with long_needle off, which tells it from the a
// needle on the same pivot.
constinit frame::Needle speed1b =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, speed1b_table, speed1b_next.list(),
                  {.at = kMainSpeed1, .long_needle = false, .token = 0x270});
constinit frame::NextList speed1a_next = frame::next(speed1b);
constinit frame::Needle speed1a =
    engine_needle(kMainNeedles, Engine_gauge, engine_failures, speed1a_table, speed1a_next.list(),
                  {.at = kMainSpeed1, .token = 0x271});
constinit frame::NextList engine_root_next = frame::next(speed1a);
constinit frame::StaticImage engine_root = frame::static_image({.bitmap = kMainEngineBackground,
                                                                .gauge = &Engine_gauge,
                                                                .next = engine_root_next.list(),
                                                                .flags = kBackgroundFlags});
// The background is the single entry; a needle missing from the next chain would never be reached.
constinit frame::ElementHeader* engine_elements[] = {&engine_root.head, nullptr};
constinit MouseArea engine_mouse[] = COCKPIT_NO_CLICKS;

// ---- Extfuel ----------------------------------------------------------------
constinit ExtfuelGauge extfuel =
    extfuel_gauge(extfuel, Extfuel_gauge,
                  {.background = kMainExtfuelBackground,
                   .needle = kMainExtfuelNeedle,
                   .at = kMainExtfuelPivot,
                   .table = dial_table(kMainExtfuelPivot.x, kMainExtfuelPivot.y, kMainExtfuelScale),
                   .pivot_x = kMainNeedlePivotX,
                   .pivot_y = kMainNeedlePivotY,
                   .callback = external_fuel_value});

}  // namespace

constinit GaugeHeader800 Engine_gauge = frame::gauge_header(
    {.name = "Engine", .elements = engine_elements, .routines = kRoutines, .mouse = engine_mouse});

// The Extfuel needle is given no token, as external_fuel_value reads the tanks itself.
constinit GaugeHeader800 Extfuel_gauge = extfuel_header(extfuel);

}  // namespace cockpit
