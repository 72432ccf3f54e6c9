/*
 * Checks the unit table behind the script interpreter: that names resolve to units, that each unit
 * reports the expected family, and that conversions between units give the expected numbers. The
 * tests share one path: find_unit turns a name into a Unit pointer, make_conversion builds a
 * Conversion from a source and a target unit plus a speed of sound, and apply runs a value through
 * it. Plain factors, units without a family, temperatures, boost pressures and packed frequencies
 * have a test each, because a single factor can describe only the first group. The tests keep no
 * state between them, and the expected numbers are written out in tables beside the loops that use
 * them.
 */
#include "xmlgauge/script/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace xmlgauge::script;
using F = UnitFamily;

constexpr double kPi = std::numbers::pi;
// In metres per second, the speed family's base unit. It is handed to each conversion but shows
// only in the mach rows, where one mach must come out as exactly this figure. Those rows name the
// constant instead of repeating 340, so changing it here keeps both sides in step.
constexpr double kSpeedOfSound = 340.0;

// One of a unit in the family's base unit.
double in_base(const Unit* u) {
  // Applying the conversion to 1.0 yields the bare factor only if the conversion has no offset.
  // For an affine unit the result would be factor plus offset: one degree celsius in kelvin is
  // 274.15, not 1. That is why temperatures and boost pressures are left out of the factor table
  // and tested by value. The pointer must not be null, as its family is read to choose the target.
  return make_conversion(u, base_unit(u->family), kSpeedOfSound).apply(1.0);
}

// Singular, plural and abbreviated spellings are separate rows, so losing one alias fails even
// while the others still work. Short names need care when adding rows: "nm" is expected to be a
// torque with factor 1, while the nautical mile answers to "nmile".
TEST(ScriptUnits, EverySpellingHasItsFamilyAndItsFactor) {
  const struct {
    // The whole string is the lookup key, with its spaces and punctuation, as in "nautical mile"
    // or "lbf-feet". It is also appended to each assertion, so a failure names its row.
    const char* name;
    UnitFamily family;
    // Must be positive, because the allowed error is computed from it. Some figures are rounded,
    // and the test holds the table to that rounding: a gallon is 0.003785412 here, and the more
    // exact 0.003785411784 differs by about 6 parts in 100 million, far more than the tolerance
    // allows. Refining a constant in the unit table therefore means changing its rows here too.
    double factor;  // one of it, in the family's base unit
  } cases[] = {
      {"meter", F::length, 1},
      {"meters", F::length, 1},
      {"m", F::length, 1},
      {"centimeter", F::length, 0.01},
      {"centimeters", F::length, 0.01},
      {"cm", F::length, 0.01},
      {"kilometer", F::length, 1000},
      {"kilometers", F::length, 1000},
      {"km", F::length, 1000},
      {"millimeter", F::length, 0.001},
      {"millimeters", F::length, 0.001},
      {"foot", F::length, 0.3048},
      {"feet", F::length, 0.3048},
      {"ft", F::length, 0.3048},
      {"inch", F::length, 0.0254},
      {"inches", F::length, 0.0254},
      {"in", F::length, 0.0254},
      {"yard", F::length, 0.9144},
      {"yards", F::length, 0.9144},
      {"mile", F::length, 1609.344},
      {"miles", F::length, 1609.344},
      {"decimile", F::length, 160.9344},
      {"decimiles", F::length, 160.9344},
      {"nautical mile", F::length, 1852},
      {"nautical miles", F::length, 1852},
      {"nmile", F::length, 1852},
      {"nmiles", F::length, 1852},
      {"decinmile", F::length, 185.2},
      {"decinmiles", F::length, 185.2},

      {"meter per second", F::speed, 1},
      {"meters/second", F::speed, 1},
      {"m/s", F::speed, 1},
      {"meter per minute", F::speed, 1.0 / 60},
      {"meters per minute", F::speed, 1.0 / 60},
      {"feet/second", F::speed, 0.3048},
      {"feet/minute", F::speed, 0.00508},
      {"ft/min", F::speed, 0.00508},
      {"kilometer/hour", F::speed, 1 / 3.6},
      {"kilometers per hour", F::speed, 1 / 3.6},
      {"kph", F::speed, 1 / 3.6},
      {"knot", F::speed, 1852.0 / 3600},
      {"knots", F::speed, 1852.0 / 3600},
      {"mile per hour", F::speed, 0.44704},
      {"miles per hour", F::speed, 0.44704},
      {"mph", F::speed, 0.44704},
      {"mach", F::speed, kSpeedOfSound},
      {"machs", F::speed, kSpeedOfSound},

      {"radian", F::angle, 1},
      {"radians", F::angle, 1},
      {"degree", F::angle, kPi / 180},
      {"degrees", F::angle, kPi / 180},
      {"grad", F::angle, kPi / 200},
      {"grads", F::angle, kPi / 200},
      {"round", F::angle, 2 * kPi},
      {"rounds", F::angle, 2 * kPi},
      {"degree latitude", F::angle, kPi / 180},
      {"degree longitude", F::angle, kPi / 180},

      {"radian per second", F::angular_velocity, 1},
      {"radians per second", F::angular_velocity, 1},
      {"degree per second", F::angular_velocity, kPi / 180},
      {"degrees per second", F::angular_velocity, kPi / 180},
      {"revolution per minute", F::angular_velocity, 2 * kPi / 60},
      {"revolutions per minute", F::angular_velocity, 2 * kPi / 60},
      {"rpm", F::angular_velocity, 2 * kPi / 60},
      {"rpms", F::angular_velocity, 2 * kPi / 60},
      // No figure is known: passes unconverted.
      {"minute per round", F::angular_velocity, 1},
      {"minutes per round", F::angular_velocity, 1},
      {"nice minute per round", F::angular_velocity, 1},
      {"nice minutes per round", F::angular_velocity, 1},

      {"pascal", F::pressure, 1},
      {"pascals", F::pressure, 1},
      {"Pa", F::pressure, 1},
      {"newton per square meter", F::pressure, 1},
      {"newtons per square meter", F::pressure, 1},
      {"kilopascal", F::pressure, 1000},
      {"kpa", F::pressure, 1000},
      {"millibar", F::pressure, 100},
      {"millibars", F::pressure, 100},
      {"mbar", F::pressure, 100},
      {"mbars", F::pressure, 100},
      {"hectopascal", F::pressure, 100},
      {"hectopascals", F::pressure, 100},
      {"bar", F::pressure, 100000},
      {"bars", F::pressure, 100000},
      {"atmosphere", F::pressure, 101325},
      {"atmospheres", F::pressure, 101325},
      {"atm", F::pressure, 101325},
      {"inch of mercury", F::pressure, 3386.389},
      {"inches of mercury", F::pressure, 3386.389},
      {"inHg", F::pressure, 3386.389},
      {"millimeter of mercury", F::pressure, 133.3224},
      {"millimeters of mercury", F::pressure, 133.3224},
      {"mmHg", F::pressure, 133.3224},
      {"centimeter of mercury", F::pressure, 1333.224},
      {"centimeters of mercury", F::pressure, 1333.224},
      {"cmHg", F::pressure, 1333.224},
      {"pound-force per square inch", F::pressure, 6894.757},
      {"psi", F::pressure, 6894.757},
      {"pound-force per square foot", F::pressure, 47.88026},
      {"psf", F::pressure, 47.88026},
      {"kilogram force per square centimeter", F::pressure, 98066.5},
      {"KgFSqCm", F::pressure, 98066.5},
      {"millimeter of water", F::pressure, 9.80665},
      {"millimeters of water", F::pressure, 9.80665},

      {"second", F::time, 1},
      {"seconds", F::time, 1},
      {"minute", F::time, 60},
      {"minutes", F::time, 60},
      {"hour", F::time, 3600},
      {"hours", F::time, 3600},
      {"day", F::time, 86400},
      {"days", F::time, 86400},
      {"hour over 10", F::time, 1},
      {"hours over 10", F::time, 1},
      {"year", F::time, 1},
      {"years", F::time, 1},

      {"liter", F::volume, 0.001},
      {"liters", F::volume, 0.001},
      {"gallon", F::volume, 0.003785412},
      {"gallons", F::volume, 0.003785412},
      {"quart", F::volume, 0.000946353},
      {"quarts", F::volume, 0.000946353},
      {"cubic inch", F::volume, 1.6387064e-5},
      {"cubic inches", F::volume, 1.6387064e-5},
      {"cu in", F::volume, 1.6387064e-5},
      {"in3", F::volume, 1.6387064e-5},
      {"cubic foot", F::volume, 0.028316847},
      {"cubic feet", F::volume, 0.028316847},
      {"cu ft", F::volume, 0.028316847},
      {"ft3", F::volume, 0.028316847},
      {"cubic meter", F::volume, 1},
      {"cubic meters", F::volume, 1},
      {"meter cubed", F::volume, 1},
      {"meters cubed", F::volume, 1},
      {"m3", F::volume, 1},
      {"cubic centimeter", F::volume, 1e-6},
      {"cubic centimeters", F::volume, 1e-6},
      {"cm3", F::volume, 1e-6},
      {"cubic yard", F::volume, 0.9144 * 0.9144 * 0.9144},
      {"cubic mile", F::volume, 1609.344 * 1609.344 * 1609.344},
      {"cubic millimeter", F::volume, 1e-9},
      {"cubic kilometer", F::volume, 1e9},

      {"square inch", F::area, 0.0254 * 0.0254},
      {"square inches", F::area, 0.0254 * 0.0254},
      {"sq in", F::area, 0.0254 * 0.0254},
      {"in2", F::area, 0.0254 * 0.0254},
      {"square foot", F::area, 0.3048 * 0.3048},
      {"square feet", F::area, 0.3048 * 0.3048},
      {"sq ft", F::area, 0.3048 * 0.3048},
      {"ft2", F::area, 0.3048 * 0.3048},
      {"square yard", F::area, 0.9144 * 0.9144},
      {"square yards", F::area, 0.9144 * 0.9144},
      {"square meter", F::area, 1},
      {"square meters", F::area, 1},
      {"m2", F::area, 1},
      {"square centimeter", F::area, 1e-4},
      {"square centimeters", F::area, 1e-4},
      {"square kilometer", F::area, 1e6},
      {"square kilometers", F::area, 1e6},
      {"square millimeter", F::area, 1e-6},
      {"square millimeters", F::area, 1e-6},
      {"square mile", F::area, 1609.344 * 1609.344},
      {"square miles", F::area, 1609.344 * 1609.344},

      {"kilogram", F::mass, 1},
      {"kilograms", F::mass, 1},
      {"kg", F::mass, 1},
      {"pound", F::mass, 0.45359237},
      {"pounds", F::mass, 0.45359237},
      {"lbs", F::mass, 0.45359237},
      {"slug", F::mass, 14.5939},
      {"slugs", F::mass, 14.5939},
      {"geepound", F::mass, 14.5939},
      {"geepounds", F::mass, 14.5939},

      {"kilogram per second", F::mass_rate, 1},
      {"kilograms per second", F::mass_rate, 1},
      {"pound per hour", F::mass_rate, 0.45359237 / 3600},
      {"pounds per hour", F::mass_rate, 0.45359237 / 3600},

      {"meter cubed per second", F::volume_rate, 1},
      {"meters cubed per second", F::volume_rate, 1},
      {"gallon per hour", F::volume_rate, 0.003785412 / 3600},
      {"gallons per hour", F::volume_rate, 0.003785412 / 3600},
      {"gph", F::volume_rate, 0.003785412 / 3600},
      {"liter per hour", F::volume_rate, 0.001 / 3600},
      {"liters per hour", F::volume_rate, 0.001 / 3600},

      {"meter per second squared", F::acceleration, 1},
      {"meters per second squared", F::acceleration, 1},
      {"feet per second squared", F::acceleration, 0.3048},
      {"Gforce", F::acceleration, 9.80665},
      {"G Force", F::acceleration, 9.80665},

      {"Watt", F::power, 1},
      {"Watts", F::power, 1},
      {"ft lb per second", F::power, 1.355818},

      {"Newton meter", F::torque, 1},
      {"nm", F::torque, 1},
      {"foot-pound", F::torque, 1.355818},
      {"foot-pounds", F::torque, 1.355818},
      {"ft-lbs", F::torque, 1.355818},
      {"lbf-feet", F::torque, 1.355818},
      {"kilogram meter", F::torque, 9.80665},
      {"kilogram meters", F::torque, 9.80665},
      {"kgf meter", F::torque, 9.80665},
      {"kgf meters", F::torque, 9.80665},
      {"poundal feet", F::torque, 0.0421401},

      {"kilogram per cubic meter", F::density, 1},
      {"kilograms per cubic meter", F::density, 1},
      {"slug per cubic foot", F::density, 515.379},
      {"slugs per cubic feet", F::density, 515.379},
      {"Slug/ft3", F::density, 515.379},
      {"pound per gallon", F::density, 119.8264},
      {"pounds per gallon", F::density, 119.8264},
      {"lbs/gallon", F::density, 119.8264},

      {"Hertz", F::frequency, 1},
      {"Hz", F::frequency, 1},
      {"Kilohertz", F::frequency, 1e3},
      {"KHz", F::frequency, 1e3},
      {"Megahertz", F::frequency, 1e6},
      {"MHz", F::frequency, 1e6},

      {"ampere", F::current, 1},
      {"amperes", F::current, 1},
      {"amp", F::current, 1},
      {"amps", F::current, 1},
      {"volt", F::voltage, 1},
      {"volts", F::voltage, 1},

      {"percent", F::ratio, 1},
      {"percentage", F::ratio, 1},
      {"percent over 100", F::ratio, 100},
  };
  for (const auto& c : cases) {
    const Unit* u = find_unit(c.name);
    // The fatal form is needed because the following lines dereference the pointer. It ends the
    // whole test, so rows after an unknown name are not checked in that run.
    ASSERT_NE(u, nullptr) << c.name;
    // Checked apart from the factor because in_base picks its target from the unit's own family. A
    // metre filed under a wrong family could still come out as 1 against that family's base unit.
    EXPECT_EQ(u->family, c.family) << c.name;
    // The tolerance scales with the factor since the table spans from 1e-9 for a cubic millimeter
    // to about 4.17e9 for a cubic mile. A fixed 1e-12 would let the cubic millimeter be wrong by a
    // thousandth and would be finer than a double can resolve at the cubic mile.
    EXPECT_NEAR(in_base(u), c.factor, 1e-12 * c.factor) << c.name;
  }
}

TEST(ScriptUnits, UnscaledUnitsBelongToNoFamily) {
  const char* const names[] = {"part",
                               "half",
                               "third",
                               "times",
                               "ratio",
                               "scaler",
                               "number",
                               "numbers",
                               "Bool",
                               "Boolean",
                               "Enum",
                               "position",
                               "mask",
                               "flags",
                               "Bco16",
                               "string",
                               "bel",
                               "bels",
                               "decibel",
                               "decibels",
                               "per radian",
                               "per degree",
                               "more_than_a_half"};
  for (const char* name : names) {
    const Unit* u = find_unit(name);
    // Keeps two outcomes apart: these names are known and yield a unit whose family is none,
    // whereas an unknown name yields a null pointer.
    ASSERT_NE(u, nullptr) << name;
    EXPECT_EQ(u->family, F::none) << name;
    // Between a percentage and one of these nothing is scaled.
    EXPECT_TRUE(make_conversion(find_unit("percent over 100"), u, kSpeedOfSound).identity())
        << name;
  }
}

// Each row needs a factor and an offset together: 100 celsius is 100 x 1.8 + 32 = 212 fahrenheit,
// and 59 fahrenheit is (59 - 32) / 1.8 = 15 celsius. Rows starting from 0 isolate the offset, and
// rankine to kelvin at 0 shows that two absolute scales have none between them. The spelling
// "farenheit" is a name the lookup has to accept as well, so it must stay as written.
TEST(ScriptUnits, TemperaturesAreAffine) {
  const struct {
    const char* from;
    double value;
    const char* to;
    double result;
  } cases[] = {
      {"celsius", 100, "fahrenheit", 212}, {"celsius", -40, "farenheit", -40},
      {"celsius", 0, "kelvin", 273.15},    {"fahrenheit", 32, "rankine", 491.67},
      {"rankine", 0, "kelvin", 0},         {"kelvin", 0, "fahrenheit", -459.67},
      {"fahrenheit", 59, "celsius", 15},
  };
  for (const auto& c : cases) {
    const Conversion k = make_conversion(find_unit(c.from), find_unit(c.to), kSpeedOfSound);
    // The tolerance is absolute because one expected result is 0, where a relative one would
    // shrink to nothing.
    EXPECT_NEAR(k.apply(c.value), c.result, 1e-9) << c.from << " to " << c.to;
  }
}

// A boost reading counts from one atmosphere, so 10 boost psi is 101325 + 10 x 6894.757 =
// 170272.57 pascals, and a reading of 0 is 101325. Negative readings are valid and lie below the
// atmosphere: -1 boost inHg gives 97938.611.
TEST(ScriptUnits, BoostPressuresReadFromOneAtmosphereUp) {
  const Unit* pascal = find_unit("pascal");
  const struct {
    const char* unit;
    double boost;
    double pascals;
  } cases[] = {
      {"boost psi", 0, 101325},
      {"boost psi", 10, 101325 + 68947.57},
      {"boost inHg", -1, 101325 - 3386.389},
      {"boost cmHg", 2, 101325 + 2666.448},
  };
  for (const auto& c : cases) {
    const Unit* u = find_unit(c.unit);
    ASSERT_NE(u, nullptr) << c.unit;
    EXPECT_NEAR(make_conversion(u, pascal, kSpeedOfSound).apply(c.boost), c.pascals, 1e-6)
        << c.unit;
    // The way back has to subtract the atmosphere before dividing by the factor. It starts from
    // the table's pascals and not from the forward result, so errors in the two directions cannot
    // cancel out.
    EXPECT_NEAR(make_conversion(pascal, u, kSpeedOfSound).apply(c.pascals), c.boost, 1e-9)
        << c.unit;
  }
}

// Each hexadecimal digit of a packed value holds one decimal digit. BCD16 keeps four digits down
// to hundredths of a MHz and drops the leading one: 118.50 becomes 1850, written 0x1850. BCD32
// keeps eight digits in tens of hertz, so 121.125 MHz is 12112500. The ADF form counts tenths of a
// hertz, so 0.3455 MHz, or 345500 Hz, is 03455000.
TEST(ScriptUnits, PackedFrequenciesEncodeAndDecode) {
  const struct {
    const char* unit;
    double megahertz;
    double packed;
  } cases[] = {
      {"Frequency BCD16", 118.5, 0x1850},          {"Frequency BCD16", 108.0, 0x0800},
      {"Frequency BCD32", 118.5, 0x11850000},      {"Frequency BCD32", 121.125, 0x12112500},
      {"Frequency ADF BCD32", 0.3455, 0x03455000},
  };
  const Unit* mhz = find_unit("MHz");
  for (const auto& c : cases) {
    const Unit* u = find_unit(c.unit);
    ASSERT_NE(u, nullptr) << c.unit;
    EXPECT_EQ(u->family, F::frequency) << c.unit;
    // Compared exactly, since a packed value is a whole number whose digits each carry meaning,
    // and a result off by one would be a different frequency. Values of this size fit a double
    // without rounding.
    EXPECT_EQ(make_conversion(mhz, u, kSpeedOfSound).apply(c.megahertz), c.packed)
        << c.unit << " " << c.megahertz;
  }
  // A packed value written in one unit reads back whole in another: the
  // hundreds of MHz that the four digits of BCD16 leave out are restored.
  const struct {
    const char* unit;
    // Holds the number that the hexadecimal literal denotes, not its digits read as decimal:
    // 0x1850 reaches apply as 6224. Decoding must split it into the digits 1, 8, 5, 0, read 18.50
    // and add 100 to arrive at 118.5.
    double packed;
    double megahertz;
  } back[] = {
      {"Frequency BCD16", 0x1850, 118.5},
      {"Frequency BCD16", 0x0800, 108.0},
      {"Frequency BCD32", 0x11850000, 118.5},
      {"Frequency ADF BCD32", 0x03455000, 0.3455},
  };
  for (const auto& c : back) {
    // Decoding ends in fractions such as 0.3455 that binary doubles cannot hold exactly, so a
    // small tolerance replaces the exact comparison used for encoding.
    EXPECT_NEAR(make_conversion(find_unit(c.unit), mhz, kSpeedOfSound).apply(c.packed), c.megahertz,
                1e-9)
        << c.unit;
  }
}

}  // namespace
