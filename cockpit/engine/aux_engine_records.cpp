// cockpit_aux: the Engine gauge (speeds, temperature and fuel flow of one
// engine, drawn tall) and the Extfuel gauge (total fuel in gallons shown as
// litres).
#include "cockpit/engine/records.h"

namespace cockpit {
namespace {

using namespace engine;

// Reads the needle's own token in gallons and converts at 3.785 litres each: 100 gallons show as
// 378.5.
double HOSTCALL total_fuel_value(ElementHeader* e) { return own<frame::Needle>(e) * 3.785; }

// ---- Engine -----------------------------------------------------------------
constinit auto speed_a_table = dial_table(kAuxSpeed.x, kAuxSpeed.y, kAuxSpeedScale);
// Both speed needles turn on one pivot over one scale, yet each has its own table because the host
// writes into the entries.
constinit auto speed_b_table = dial_table(kAuxSpeed.x, kAuxSpeed.y, kAuxSpeedScale);
constinit auto temperature_table =
    dial_table(kAuxTemperature.x, kAuxTemperature.y, kAuxTemperatureScale);
constinit auto flow_table = dial_table(kAuxFlow.x, kAuxFlow.y, kAuxFlowScale);
// The zero pair ends the list, which the four needles of this gauge share.
constinit FailureRecord engine_failures[] = {{20, 1}, {0, 0}};

// Tail of the chain, so it has no next list. The elements are defined in reverse: from the root
// the host meets speed_a, speed_b, temperature, then flow. The turn limit of 18 is set here; the
// other needles keep the default.
constinit frame::Needle flow =
    engine_needle(kAuxNeedles, Engine_gauge, engine_failures, flow_table, nullptr,
                  {.at = kAuxFlow, .token = 0x27E, .turn_limit = 18});
constinit frame::NextList temperature_next = frame::next(flow);
// The needle shows what temperature_value returns for it, not the raw token.
constinit frame::Needle temperature = engine_needle(
    kAuxNeedles, Engine_gauge, engine_failures, temperature_table, temperature_next.list(),
    {.at = kAuxTemperature, .token = 0x237, .callback = temperature_value});
constinit frame::NextList speed_b_next = frame::next(temperature);
// Shares the pivot of speed_a; the two are told apart by needle length and token.
constinit frame::Needle speed_b =
    engine_needle(kAuxNeedles, Engine_gauge, engine_failures, speed_b_table, speed_b_next.list(),
                  {.at = kAuxSpeed, .long_needle = false, .token = 0x270});
constinit frame::NextList speed_a_next = frame::next(speed_b);
constinit frame::Needle speed_a =
    engine_needle(kAuxNeedles, Engine_gauge, engine_failures, speed_a_table, speed_a_next.list(),
                  {.at = kAuxSpeed, .token = 0x271});
constinit frame::NextList engine_root_next = frame::next(speed_a);
constinit frame::StaticImage engine_root = frame::static_image({.bitmap = kAuxEngineBackground,
                                                                .gauge = &Engine_gauge,
                                                                .next = engine_root_next.list(),
                                                                .flags = kBackgroundFlags});
// A new needle has to be linked into the next chain, since only the root is listed here.
constinit frame::ElementHeader* engine_elements[] = {&engine_root.head, nullptr};
constinit MouseArea engine_mouse[] = COCKPIT_NO_CLICKS;

// ---- Extfuel ----------------------------------------------------------------
constinit ExtfuelGauge extfuel =
    extfuel_gauge(extfuel, Extfuel_gauge,
                  {.background = kAuxExtfuelBackground,
                   .needle = kAuxExtfuelNeedle,
                   .at = kAuxExtfuelPivot,
                   .table = dial_table(kAuxExtfuelPivot.x, kAuxExtfuelPivot.y, kAuxExtfuelScale),
                   .pivot_x = kAuxNeedlePivotX,
                   .pivot_y = kAuxNeedlePivotY,
                   .token = 0x182,
                   .callback = total_fuel_value});

}  // namespace

constinit GaugeHeader800 Engine_gauge = frame::gauge_header(
    {.name = "Engine", .elements = engine_elements, .routines = kRoutines, .mouse = engine_mouse});

// The background and needle records live in extfuel, which must outlast this header; both are
// static objects.
constinit GaugeHeader800 Extfuel_gauge = extfuel_header(extfuel);

}  // namespace cockpit
