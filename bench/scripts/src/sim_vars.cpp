/*
 * Holds the fixed table of simulation variables that scripts reach as A: names, and finds a row by
 * name and index or by host token. A row with a token describes a cell of the host: its value
 * times token_scale is the raw number there. A row without one has its value kept by SimValues,
 * starting from initial or text. SimValues finds its storage from a row's position in this table,
 * so the lookups hand out pointers to the rows themselves and not copies.
 */
#include "bench/scripts/sim_vars.h"

#include <algorithm>
#include <cctype>

namespace bench::scripts {
namespace {

// Token rows start at 0, the value a fresh host gives every token: the
// scenarios written before scripts existed rely on unset tokens reading 0.
// Scales turn the kept unit into the raw cell the modules read: flaps, gear,
// spoilers, brakes and levers travel as 0..16384, tank levels as 2^23 = full,
// Mach as 20400 per Mach, acceleration as 624 per G, vertical speed as 1.3048
// per foot a minute, ground elevation as 256 per metre.
constexpr double kFull16k = 163.84;  // per percent
// A gear leg at 100 percent comes to 100 * 163.83 = 16383; with kFull16k it would come to 16384
// and miss the value for down and locked. The gear rows are not integer cells, so a leg in transit
// keeps its fraction: 50 percent is stored as 8191.5.
constexpr double kGear16k = 163.83;  // 16383 = down and locked
constexpr double kTankFull = 8388608.0;

// The pair of name and index identifies a row, and the searches stop at the first match, so a
// second row with the same pair would never be found by name. The unit is what number() returns
// and what a conversion aims at, while token_scale comes after it: 1000 feet per minute is stored
// as 1304.8, Mach 0.5 as 10200 and 2 G as 1248. Give initial only to rows without a token, as
// nothing copies it into the host. Designated initialisers must follow the order in which SimVar
// declares its members.
constexpr SimVar kTable[] = {
    // ---- host times and counters ----------------------------------------------
    {.name = "SIMULATION TIME", .unit = "seconds", .token = 0x25C},
    {.name = "SIMULATION FRAME", .unit = "number", .token = 0x317},
    {.name = "TICK COUNT", .unit = "number", .token = 0x1},  // 18 a second
    {.name = "CLOCK HOUR", .unit = "number", .token = 0x6},
    {.name = "CLOCK MINUTE", .unit = "number", .token = 0x7},
    {.name = "CLOCK SECOND", .unit = "number", .token = 0x5},

    // ---- altitudes and heights ---------------------------------------------------
    {.name = "INDICATED ALTITUDE", .unit = "feet", .token = 0x4A},
    {.name = "PLANE ALTITUDE", .unit = "feet", .initial = 1000},
    {.name = "RADIO HEIGHT", .unit = "meters", .token = 0x266},
    {.name = "GROUND ALTITUDE", .unit = "meters", .token = 0x2, .token_scale = 256},
    {.name = "KOHLSMAN SETTING HG", .unit = "inches of mercury", .token = 0x4C},
    {.name = "DECISION HEIGHT", .unit = "feet", .token = 0x13E},
    {.name = "ALTITUDE ALERT", .unit = "number", .token = 0x4B},

    // ---- speeds --------------------------------------------------------------------
    {.name = "AIRSPEED INDICATED", .unit = "knots", .token = 0x3D},
    {.name = "AIRSPEED TRUE", .unit = "knots"},
    {.name = "AIRSPEED MACH", .unit = "mach", .token = 0x40, .token_scale = 20400},
    {.name = "GROUND VELOCITY", .unit = "meters per second", .token = 0x340},
    {.name = "VERTICAL SPEED", .unit = "feet per minute", .token = 0x41, .token_scale = 1.3048},
    {.name = "AMBIENT WIND VELOCITY", .unit = "knots", .token = 0x157},
    {.name = "AMBIENT WIND DIRECTION", .unit = "degrees", .token = 0x158},

    // ---- headings and attitude -------------------------------------------------------
    {.name = "PLANE HEADING DEGREES MAGNETIC", .unit = "degrees", .token = 0x51},
    {.name = "PLANE HEADING DEGREES TRUE", .unit = "degrees", .token = 0x56},
    {.name = "HEADING INDICATOR", .unit = "degrees", .token = 0x54},
    {.name = "WHISKEY COMPASS INDICATION DEGREES", .unit = "degrees", .token = 0x53},
    {.name = "ATTITUDE INDICATOR PITCH DEGREES", .unit = "degrees", .token = 0x4E},
    {.name = "ATTITUDE INDICATOR BANK DEGREES", .unit = "degrees", .token = 0x50},
    {.name = "PLANE BANK DEGREES", .unit = "degrees", .token = 0x4F},
    {.name = "PLANE PITCH DEGREES", .unit = "degrees"},
    {.name = "TURN COORDINATOR BALL", .unit = "position", .token = 0x45},
    {.name = "INCIDENCE BETA", .unit = "number", .token = 0x46},
    {.name = "INCIDENCE ALPHA", .unit = "radians", .token = 0x315},
    {.name = "G FORCE", .unit = "gforce", .token = 0x15F, .token_scale = 624},
    {.name = "STALL WARNING", .unit = "bool", .token = 0x43},
    {.name = "SIM ON GROUND", .unit = "bool", .token = 0x3C},
    {.name = "ATTITUDE BARS POSITION", .unit = "number", .token = 0x114, .integer_cell = true},
    {.name = "AMBIENT TEMPERATURE", .unit = "celsius", .token = 0x155},
    {.name = "FLIGHT PATH MARKER X", .unit = "number", .token = 0x228},
    {.name = "FLIGHT PATH MARKER Y", .unit = "number", .token = 0x227},
    {.name = "RADAR MAP SCROLL X", .unit = "number", .token = 0x22B},
    {.name = "RADAR MAP SCROLL Y", .unit = "number", .token = 0x22A},
    {.name = "RADAR MAP ROTATION", .unit = "radians", .token = 0x342},

    // ---- flight director and autopilot --------------------------------------------
    {.name = "AUTOPILOT FLIGHT DIRECTOR ACTIVE", .unit = "bool", .token = 0x318},
    {.name = "AUTOPILOT FLIGHT DIRECTOR BANK", .unit = "number", .token = 0x31A},
    {.name = "AUTOPILOT FLIGHT DIRECTOR PITCH", .unit = "number", .token = 0x319},
    {.name = "AUTOPILOT MASTER", .unit = "bool", .token = 0x67},
    {.name = "AUTOPILOT WING LEVELER", .unit = "bool", .token = 0x69},
    {.name = "AUTOPILOT HEADING LOCK", .unit = "bool", .token = 0x6A},
    {.name = "AUTOPILOT HEADING LOCK DIR", .unit = "degrees", .token = 0x6B},
    {.name = "AUTOPILOT ALTITUDE LOCK", .unit = "bool", .token = 0x6C},
    {.name = "AUTOPILOT ALTITUDE LOCK VAR", .unit = "feet", .token = 0x6D},
    {.name = "AUTOPILOT APPROACH HOLD", .unit = "bool", .token = 0x70},
    {.name = "AUTOPILOT BACKCOURSE HOLD", .unit = "bool", .token = 0x71},
    {.name = "AUTOPILOT AIRSPEED HOLD", .unit = "bool", .token = 0x73},
    {.name = "AUTOPILOT AIRSPEED HOLD VAR", .unit = "knots", .token = 0x74},
    {.name = "AUTOPILOT MACH HOLD", .unit = "bool", .token = 0x75},
    {.name = "AUTOPILOT MACH HOLD VAR", .unit = "number", .token = 0x76},
    {.name = "AUTOPILOT VERTICAL HOLD VAR", .unit = "feet per minute", .token = 0x78},

    // ---- controls, flaps, gear, brakes ---------------------------------------------
    {.name = "TRAILING EDGE FLAPS LEFT PERCENT",
     .unit = "percent",
     .token = 0x149,
     .token_scale = kFull16k},
    {.name = "TRAILING EDGE FLAPS RIGHT PERCENT",
     .unit = "percent",
     .token = 0x14A,
     .token_scale = kFull16k},
    {.name = "FLAPS AUTO EXTENDED", .unit = "bool", .token = 0x14B},
    {.name = "SPOILERS LEFT POSITION", .unit = "percent", .token = 0x146, .token_scale = kFull16k},
    {.name = "SPOILERS RIGHT POSITION", .unit = "percent", .token = 0x147, .token_scale = kFull16k},
    {.name = "GEAR CENTER POSITION", .unit = "percent", .token = 0x14C, .token_scale = kGear16k},
    {.name = "GEAR LEFT POSITION", .unit = "percent", .token = 0x14D, .token_scale = kGear16k},
    {.name = "GEAR RIGHT POSITION", .unit = "percent", .token = 0x14E, .token_scale = kGear16k},
    {.name = "GEAR HANDLE POSITION", .unit = "bool", .token = 0x142},
    {.name = "BRAKE LEFT POSITION", .unit = "percent", .token = 0x140, .token_scale = kFull16k},
    {.name = "BRAKE RIGHT POSITION", .unit = "percent", .token = 0x141, .token_scale = kFull16k},
    {.name = "BRAKE PARKING INDICATOR", .unit = "bool", .token = 0x143},
    {.name = "AILERON POSITION", .unit = "position", .token = 0x310},
    {.name = "ELEVATOR POSITION", .unit = "position", .token = 0x30E},
    {.name = "ELEVATOR TRIM POSITION", .unit = "radians", .token = 0x30F},
    {.name = "AILERON TRIM", .unit = "radians", .token = 0x311},
    {.name = "RUDDER TRIM", .unit = "radians", .token = 0x313},
    {.name = "THROTTLE LEVER HUD", .unit = "percent", .token = 0x9C, .token_scale = 163.4},

    // ---- engines ------------------------------------------------------------------------
    {.name = "GENERAL ENG THROTTLE LEVER POSITION",
     .index = 1,
     .unit = "percent",
     .token = 0x80,
     .token_scale = kFull16k},
    {.name = "GENERAL ENG THROTTLE LEVER POSITION",
     .index = 2,
     .unit = "percent",
     .token = 0xA3,
     .token_scale = kFull16k},
    {.name = "GENERAL ENG COMBUSTION", .index = 1, .unit = "bool", .token = 0x278},
    {.name = "TURB ENG N1", .index = 1, .unit = "percent", .token = 0x270},
    {.name = "TURB ENG N2", .index = 1, .unit = "percent", .token = 0x271},
    {.name = "TURB ENG N1", .index = 2, .unit = "percent", .token = 0x283},
    {.name = "TURB ENG N2", .index = 2, .unit = "percent", .token = 0x284},
    {.name = "TURB ENG ITT", .index = 1, .unit = "rankine", .token = 0x237},
    {.name = "TURB ENG ITT", .index = 2, .unit = "rankine", .token = 0x241},
    {.name = "GENERAL ENG EXHAUST GAS TEMPERATURE", .index = 1, .unit = "rankine", .token = 0x231},
    {.name = "GENERAL ENG EXHAUST GAS TEMPERATURE", .index = 2, .unit = "rankine", .token = 0x23B},
    {.name = "GENERAL ENG OIL PRESSURE", .index = 1, .unit = "number", .token = 0x232},
    {.name = "GENERAL ENG OIL PRESSURE", .index = 2, .unit = "number", .token = 0x23C},
    {.name = "GENERAL ENG STARTER", .index = 1, .unit = "bool", .token = 0x233},
    {.name = "GENERAL ENG STARTER", .index = 2, .unit = "bool", .token = 0x23D},
    {.name = "GENERAL ENG GENERATOR SWITCH", .index = 1, .unit = "bool", .token = 0x235},
    {.name = "GENERAL ENG GENERATOR SWITCH", .index = 2, .unit = "bool", .token = 0x23F},
    {.name = "ENG FUEL FLOW GPH", .index = 1, .unit = "gallons per hour", .token = 0x27E},
    {.name = "ENG FUEL FLOW GPH", .index = 2, .unit = "gallons per hour", .token = 0x291},
    {.name = "ENG ANTI ICE", .index = 1, .unit = "number", .token = 0x281},
    {.name = "ENG ANTI ICE", .index = 2, .unit = "number", .token = 0x294},
    {.name = "ENG ON FIRE", .index = 1, .unit = "bool", .token = 0x22E},
    {.name = "ENG ON FIRE", .index = 2, .unit = "bool", .token = 0x238},
    {.name = "GENERAL ENG FUEL VALVE", .index = 1, .unit = "bool", .token = 0x37F},
    {.name = "GENERAL ENG FUEL VALVE", .index = 2, .unit = "bool", .token = 0x380},
    {.name = "GENERAL ENG FUEL PUMP ON", .index = 1, .unit = "bool", .token = 0x196},
    {.name = "GENERAL ENG FUEL PUMP ON", .index = 2, .unit = "bool", .token = 0x1BD},
    {.name = "GENERAL ENG FUEL PUMP SWITCH", .index = 1, .unit = "enum", .token = 0x189},
    {.name = "GENERAL ENG FUEL PUMP SWITCH", .index = 2, .unit = "enum", .token = 0x1B0},
    {.name = "FUEL CROSSFEED", .unit = "enum", .token = 0x117, .integer_cell = true},
    {.name = "APU SWITCH", .unit = "bool", .token = 0x17D},

    // ---- fuel -------------------------------------------------------------------------
    {.name = "FUEL TOTAL QUANTITY", .unit = "gallons", .token = 0x182},
    {.name = "FUEL WEIGHT PER GALLON", .unit = "pounds per gallon", .token = 0x132},
    {.name = "FUEL TANK CENTER LEVEL",
     .unit = "percent over 100",
     .token = 0x123,
     .token_scale = kTankFull},
    {.name = "FUEL TANK CENTER CAPACITY", .unit = "gallons", .token = 0x124},
    {.name = "FUEL TANK LEFT MAIN LEVEL",
     .unit = "percent over 100",
     .token = 0x129,
     .token_scale = kTankFull},
    {.name = "FUEL TANK LEFT MAIN CAPACITY", .unit = "gallons", .token = 0x12A},
    {.name = "FUEL TANK EXTERNAL1 LEVEL",
     .unit = "percent over 100",
     .token = 0x125,
     .token_scale = kTankFull},
    {.name = "FUEL TANK EXTERNAL1 CAPACITY", .unit = "gallons", .token = 0x126},
    {.name = "FUEL TANK EXTERNAL2 LEVEL",
     .unit = "percent over 100",
     .token = 0x12B,
     .token_scale = kTankFull},
    {.name = "FUEL TANK EXTERNAL2 CAPACITY", .unit = "gallons", .token = 0x12C},

    // ---- switches and lights ------------------------------------------------------------
    {.name = "ELECTRICAL MASTER BATTERY", .unit = "bool", .token = 0x16C},
    {.name = "AVIONICS MASTER SWITCH", .unit = "bool", .token = 0x305},
    {.name = "CIRCUIT GENERAL PANEL ON", .unit = "bool", .token = 0x2E4},
    {.name = "ELECTRICAL POWER STATE", .unit = "enum", .token = 0x301},
    {.name = "WARNING SYSTEM STATE", .unit = "enum", .token = 0x355},
    {.name = "SWITCH STATE", .index = 1, .unit = "enum", .token = 0x83},
    {.name = "SWITCH STATE", .index = 2, .unit = "enum", .token = 0xA6},
    {.name = "LIGHT PANEL", .unit = "bool", .token = 0xA},
    {.name = "LIGHT STROBE", .unit = "bool", .token = 0xB},
    {.name = "PITOT HEAT", .unit = "bool", .token = 0xD},
    {.name = "LIGHT LANDING", .unit = "bool", .token = 0xE},
    {.name = "LIGHT BEACON", .unit = "bool", .token = 0x170},
    {.name = "LIGHT TAXI", .unit = "bool", .token = 0x171},
    {.name = "LIGHT NAV", .unit = "bool", .token = 0x26B},
    {.name = "GENERAL ENG STARTER SWITCH", .unit = "bool", .token = 0x26C},
    {.name = "FUEL PUMP SWITCH", .unit = "bool", .token = 0x26D},
    {.name = "LIGHT STROBE SWITCH", .unit = "bool", .token = 0x26E},
    {.name = "STRUCTURAL DEICE SWITCH", .unit = "bool", .token = 0x2E6},

    // ---- radios and navigation -------------------------------------------------------
    {.name = "COM ACTIVE FREQUENCY",
     .index = 1,
     .unit = "frequency bcd16",
     .token = 0x17,
     .integer_cell = true},
    {.name = "COM ACTIVE FREQUENCY",
     .index = 2,
     .unit = "frequency bcd16",
     .token = 0x366,
     .integer_cell = true},
    {.name = "NAV ACTIVE FREQUENCY",
     .index = 1,
     .unit = "frequency bcd16",
     .token = 0x18,
     .integer_cell = true},
    {.name = "NAV ACTIVE FREQUENCY",
     .index = 2,
     .unit = "frequency bcd16",
     .token = 0x1B,
     .integer_cell = true},
    {.name = "TRANSPONDER CODE", .index = 1, .unit = "bco16", .token = 0x26, .integer_cell = true},
    // Packed decimal of the whole kilohertz and the tenth on its own.
    {.name = "ADF ACTIVE FREQUENCY",
     .index = 1,
     .unit = "bco16",
     .token = 0x10,
     .integer_cell = true},
    {.name = "ADF EXTENDED FREQUENCY",
     .index = 1,
     .unit = "number",
     .token = 0x12,
     .integer_cell = true},
    {.name = "ADF SIGNAL", .index = 1, .unit = "number", .token = 0x14},
    {.name = "ADF RADIAL", .index = 1, .unit = "degrees", .token = 0x27},
    {.name = "NAV OBS", .index = 1, .unit = "degrees", .token = 0x2D},
    {.name = "NAV OBS", .index = 2, .unit = "degrees", .token = 0x36},
    {.name = "NAV CDI", .index = 1, .unit = "number", .token = 0x28},
    {.name = "NAV CDI", .index = 2, .unit = "number", .token = 0x32},
    {.name = "NAV GSI", .index = 1, .unit = "number", .token = 0x29},
    {.name = "NAV GSI", .index = 2, .unit = "number", .token = 0x372},
    {.name = "NAV GS FLAG", .index = 1, .unit = "number", .token = 0x2C},
    {.name = "NAV GS FLAG", .index = 2, .unit = "number", .token = 0x35},
    {.name = "NAV HAS NAV", .index = 1, .unit = "bool", .token = 0x31},
    {.name = "NAV HAS NAV", .index = 2, .unit = "bool", .token = 0x3A},
    {.name = "NAV TOFROM", .index = 1, .unit = "enum", .token = 0x2B, .integer_cell = true},
    {.name = "NAV TOFROM", .index = 2, .unit = "enum", .token = 0x34, .integer_cell = true},
    {.name = "NAV RADIAL", .index = 1, .unit = "degrees", .token = 0x3B},
    {.name = "NAV RADIAL", .index = 2, .unit = "degrees", .token = 0x226},
    {.name = "NAV BACK COURSE FLAGS",
     .index = 1,
     .unit = "number",
     .token = 0x11A,
     .integer_cell = true},
    {.name = "NAV DME", .index = 1, .unit = "nautical miles", .token = 0x1F},
    {.name = "NAV DMESPEED", .index = 1, .unit = "knots", .token = 0x20},
    {.name = "NAV DME", .index = 2, .unit = "nautical miles", .token = 0x23},
    {.name = "NAV DMESPEED", .index = 2, .unit = "knots", .token = 0x24},
    {.name = "MARKER BEACON STATE", .unit = "enum", .token = 0x162},
    {.name = "COM RECEIVE", .index = 1, .unit = "bool", .token = 0x36A},
    {.name = "COM RECEIVE", .index = 2, .unit = "bool", .token = 0x36B},
    {.name = "NAV SOUND", .index = 1, .unit = "bool", .token = 0x36D},
    {.name = "NAV SOUND", .index = 2, .unit = "bool", .token = 0x36E},
    {.name = "ADF SOUND", .unit = "bool", .token = 0x370},
    {.name = "MARKER SOUND", .unit = "bool", .token = 0x371},

    // ---- GPS ------------------------------------------------------------------------
    {.name = "GPS IS ACTIVE FLIGHT PLAN", .unit = "bool", .token = 0x350},
    {.name = "GPS WP BEARING", .unit = "radians", .token = 0x344},
    {.name = "GPS WP DESIRED TRACK", .unit = "degrees", .token = 0x356},
    {.name = "GPS WP TRACK ANGLE ERROR", .unit = "degrees", .token = 0x357},
    {.name = "GPS WP CROSS TRK", .unit = "number", .token = 0x345},
    {.name = "GPS CDI NEEDLE", .unit = "number", .token = 0x351},
    {.name = "GPS GSI NEEDLE", .unit = "number", .token = 0x352},
    {.name = "GPS HAS GLIDEPATH", .unit = "bool", .token = 0x354},
    {.name = "GPS IS APPROACH ACTIVE", .unit = "bool", .token = 0x353},
    {.name = "GPS WP DISTANCE", .unit = "meters", .token = 0x343},
    {.name = "GPS POSITION MARK X", .unit = "number", .token = 0x139},
    {.name = "GPS POSITION MARK Y", .unit = "number", .token = 0x13D},
    {.name = "GPS WP ETE", .unit = "seconds"},
    {.name = "GPS GROUND SPEED", .unit = "meters per second"},
    {.name = "GPS IS ACTIVE WAY POINT", .unit = "bool"},
    {.name = "GPS IS DIRECTTO FLIGHTPLAN", .unit = "bool"},
    {.name = "GPS WP NEXT ID", .unit = "string", .text = ""},
    {.name = "GPS WP PREV ID", .unit = "string", .text = ""},
    {.name = "GPS POSITION LAT", .unit = "degrees"},
    {.name = "GPS POSITION LON", .unit = "degrees"},

    // ---- what designers read that no module token carries ----------------------
    {.name = "GENERAL ENG RPM", .index = 1, .unit = "rpm"},
    {.name = "GENERAL ENG RPM", .index = 2, .unit = "rpm"},
    {.name = "FUEL TOTAL QUANTITY WEIGHT", .unit = "pounds"},
    {.name = "ELECTRICAL MAIN BUS VOLTAGE", .unit = "volts", .initial = 28},
    {.name = "GEAR HANDLE", .unit = "bool"},
    {.name = "FLAPS HANDLE PERCENT", .unit = "percent"},
    {.name = "LIGHT CABIN", .unit = "bool"},
    {.name = "BAROMETER PRESSURE", .unit = "millibars", .initial = 1013.25},
    {.name = "TOTAL AIR TEMPERATURE", .unit = "celsius", .initial = 15},
    {.name = "SIGMA SQRT", .unit = "number", .initial = 1},
    {.name = "TITLE", .unit = "string", .text = "panelbench"},
};

// Compares without regard to case, so a script may write "Nav Obs" for NAV OBS. Blanks count: a
// doubled or trailing space makes the names differ. The sizes are compared first because this form
// of std::equal takes no end for b and would read past it if b were the shorter. With equal sizes
// the result is the same whichever name comes first, and two empty names are equal.
bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // toupper is defined only for values of unsigned char and EOF. Where plain char is
           // signed, a byte above 127 would arrive as a negative number without the cast.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Views the static table, so pointers and references to its rows stay valid for the whole run.
// SimValues walks this span to fill its arrays and later subtracts data() from a row's address to
// find its place. Both uses need the same order and the same storage, so returning a copy of the
// rows would break that subtraction.
std::span<const SimVar> sim_vars() { return kTable; }

// Both parts have to match: "nav obs" with index 2 finds the second NAV OBS row, and with index 3
// it finds nothing, as there is no fallback to another index. The comparison of names ignores case
// but does not trim, so surrounding blanks must be gone before the call; parse_reference() sees to
// that for outside text. The row belongs to the table and is not to be freed.
const SimVar* find_sim_var(std::string_view name, int index) {
  // The loop variable has to be a reference: with a copy, &v would point to a local that is gone
  // after the return, and SimValues::row() could not work out a position from it. The index is
  // tested first because comparing two integers is cheaper than comparing two names.
  for (const SimVar& v : kTable)
    if (v.index == index && same_name(v.name, name)) return &v;
  // Null covers both an unknown name and a known name with the wrong index. bind_sim() tells the
  // two apart by going through the table again by name alone, so that its refusal can list the
  // indexes that exist.
  return nullptr;
}

// The way back from a host token to the variable kept in it: 0x4A gives INDICATED ALTITUDE. The
// caller still needs token_scale and integer_cell from the row to make sense of the raw cell, as
// SimValues::number() does. If two rows shared a token, only the earlier one would be found here,
// though both could still be reached by name.
const SimVar* sim_var_for_token(uint32_t token) {
  // A token of 0 marks a row that has none, the same test SimValues makes. Without the second
  // condition a search for 0 would return the first such row, PLANE ALTITUDE, as if the host kept
  // it.
  for (const SimVar& v : kTable)
    if (v.token == token && token != 0) return &v;
  // Null for token 0 and for a token that no row names, so the result has to be tested before use.
  return nullptr;
}

}  // namespace bench::scripts
