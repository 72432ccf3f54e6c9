/*
 * Finds units by name and converts values between them. find_unit reduces a script's spelling to
 * the table's form and returns a pointer into the constant table; make_conversion takes two such
 * pointers and reduces the pair to one scale and one offset, plus a packed decimal step at either
 * end where needed. A Conversion can then be applied to many values without another lookup. Each
 * family has one base unit through which its other units are related, Hz in the case of
 * frequencies.
 */
#include "xmlgauge/script/units.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "common/text.h"
#include "conversion.h"

namespace xmlgauge::script {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInch = 0.0254;
constexpr double kFoot = 0.3048;
constexpr double kYard = 0.9144;
constexpr double kMile = 1609.344;
constexpr double kNauticalMile = 1852.0;
constexpr double kPound = 0.45359237;
constexpr double kGallon = 0.003785412;
constexpr double kAtmosphere = 101325.0;

// A value times `scale` plus `offset` is the value in the family's base unit: 20 celsius is 20 * 1
// + 273.15 = 293.15 kelvin. The other helpers start from this and change single fields, so a field
// added to Unit gets its default here.
constexpr Unit linear(std::string_view names, UnitFamily family, double scale,
                      double offset = 0.0) {
  return {.names = names,
          .family = family,
          .scale = scale,
          .offset = offset,
          .encoding = UnitEncoding::linear,
          .digits = 0,
          .implied_digit = 0,
          .unscaled = false,
          .speed_of_sound = false};
}
// Units of this family convert to nothing: make_conversion returns before it compares families, so
// a plain number next to feet or knots is not reported as a mismatch.
constexpr Unit none(std::string_view names) { return linear(names, UnitFamily::none, 1.0); }
// No host figure is known for these: values pass as they are.
constexpr Unit unscaled(std::string_view names, UnitFamily family) {
  Unit u = linear(names, family, 1.0);
  // The scale of 1 is not a real factor. This flag makes make_conversion stop before it uses it,
  // even against the base unit of the same family.
  u.unscaled = true;
  return u;
}
// A frequency as packed decimal: the whole number Hz / scale, `digits` digits,
// with `implied` standing above them unwritten.
constexpr Unit bcd(std::string_view names, double scale, std::uint8_t digits,
                   std::uint8_t implied = 0) {
  // `scale` is the worth in Hz of the lowest digit, and bcd_decode and bcd_encode apply it.
  // make_conversion must not apply it again, and takes 1 for such a unit instead.
  Unit u = linear(names, UnitFamily::frequency, scale);
  u.encoding = UnitEncoding::bcd;
  u.digits = digits;
  u.implied_digit = implied;
  return u;
}

using F = UnitFamily;

// The first unit of each family is its base unit. Names are lower case with
// single blanks, the form find_unit reduces a script's text to.
constexpr Unit kUnits[] = {
    linear("meter|meters|metre|metres|m", F::length, 1.0),
    linear("centimeter|centimeters|cm", F::length, 0.01),
    linear("kilometer|kilometers|km", F::length, 1000.0),
    linear("millimeter|millimeters|mm", F::length, 0.001),
    linear("foot|feet|ft", F::length, kFoot),
    linear("inch|inches|in", F::length, kInch),
    linear("yard|yards", F::length, kYard),
    linear("mile|miles", F::length, kMile),
    linear("decimile|decimiles", F::length, kMile / 10.0),
    linear("nautical mile|nautical miles|nmile|nmiles", F::length, kNauticalMile),
    linear("decinmile|decinmiles", F::length, kNauticalMile / 10.0),

    linear("meter per second|meters per second|meters/second|m/s", F::speed, 1.0),
    linear("meter per minute|meters per minute", F::speed, 1.0 / 60.0),
    linear("feet/second|feet per second|ft/s", F::speed, kFoot),
    linear("feet/minute|feet per minute|ft/min", F::speed, kFoot / 60.0),
    linear("kilometer/hour|kilometers/hour|kilometer per hour|kilometers per hour|kph", F::speed,
           1.0 / 3.6),
    linear("knot|knots", F::speed, kNauticalMile / 3600.0),
    linear("mile per hour|miles per hour|mph", F::speed, kMile / 3600.0),
    [] {
      Unit u = linear("mach|machs", F::speed, 1.0);
      // The scale of 1 above is not used for this unit: make_conversion puts in the speed of sound
      // its caller passes, so a conversion made for mach holds for that speed only.
      u.speed_of_sound = true;
      return u;
    }(),

    linear("radian|radians", F::angle, 1.0),
    linear("degree|degrees|degree latitude|degree longitude|degrees latitude|degrees longitude",
           F::angle, kPi / 180.0),
    linear("grad|grads", F::angle, kPi / 200.0),
    linear("round|rounds", F::angle, 2.0 * kPi),

    linear("radian per second|radians per second", F::angular_velocity, 1.0),
    linear("degree per second|degrees per second", F::angular_velocity, kPi / 180.0),
    linear("revolution per minute|revolutions per minute|rpm|rpms", F::angular_velocity,
           2.0 * kPi / 60.0),
    unscaled("minute per round|minutes per round|nice minute per round|nice minutes per round",
             F::angular_velocity),

    linear("pascal|pascals|pa|newton per square meter|newtons per square meter", F::pressure, 1.0),
    linear("kilopascal|kilopascals|kpa", F::pressure, 1000.0),
    linear("millibar|millibars|mbar|mbars|hectopascal|hectopascals", F::pressure, 100.0),
    linear("bar|bars", F::pressure, 100000.0),
    linear("atmosphere|atmospheres|atm", F::pressure, kAtmosphere),
    linear("inch of mercury|inches of mercury|inhg", F::pressure, 3386.389),
    linear("millimeter of mercury|millimeters of mercury|mmhg", F::pressure, 133.3224),
    linear("centimeter of mercury|centimeters of mercury|cmhg", F::pressure, 1333.224),
    linear("pound-force per square inch|psi", F::pressure, 6894.757),
    linear("pound-force per square foot|psf", F::pressure, 47.88026),
    linear("kilogram force per square centimeter|kgfsqcm", F::pressure, 98066.5),
    linear("millimeter of water|millimeters of water", F::pressure, 9.80665),
    // Boost pressures read from one standard atmosphere up.
    linear("boost psi", F::pressure, 6894.757, kAtmosphere),
    linear("boost inhg", F::pressure, 3386.389, kAtmosphere),
    linear("boost cmhg", F::pressure, 1333.224, kAtmosphere),

    linear("kelvin", F::temperature, 1.0),
    linear("celsius", F::temperature, 1.0, 273.15),
    linear("fahrenheit|farenheit", F::temperature, 5.0 / 9.0, 459.67 * 5.0 / 9.0),
    linear("rankine", F::temperature, 5.0 / 9.0),

    linear("second|seconds", F::time, 1.0),
    linear("minute|minutes", F::time, 60.0),
    linear("hour|hours", F::time, 3600.0),
    linear("day|days", F::time, 86400.0),
    unscaled("hour over 10|hours over 10", F::time),
    unscaled("year|years", F::time),

    linear("cubic meter|cubic meters|meter cubed|meters cubed|m3", F::volume, 1.0),
    linear("liter|liters|litre|litres", F::volume, 0.001),
    linear("gallon|gallons", F::volume, kGallon),
    linear("quart|quarts", F::volume, 0.000946353),
    linear("cubic inch|cubic inches|cu in|in3", F::volume, 1.6387064e-5),
    linear("cubic foot|cubic feet|cu ft|ft3", F::volume, 0.028316847),
    linear("cubic centimeter|cubic centimeters|cm3", F::volume, 1e-6),
    linear("cubic millimeter|cubic millimeters|mm3", F::volume, 1e-9),
    linear("cubic yard|cubic yards|yd3", F::volume, kYard* kYard* kYard),
    linear("cubic mile|cubic miles", F::volume, kMile* kMile* kMile),
    linear("cubic kilometer|cubic kilometers|km3", F::volume, 1e9),

    linear("square meter|square meters|m2", F::area, 1.0),
    linear("square inch|square inches|sq in|in2", F::area, kInch* kInch),
    linear("square foot|square feet|sq ft|ft2", F::area, kFoot* kFoot),
    linear("square yard|square yards", F::area, kYard* kYard),
    linear("square centimeter|square centimeters", F::area, 1e-4),
    linear("square kilometer|square kilometers", F::area, 1e6),
    linear("square millimeter|square millimeters", F::area, 1e-6),
    linear("square mile|square miles", F::area, kMile* kMile),

    linear("kilogram|kilograms|kg", F::mass, 1.0),
    linear("pound|pounds|lbs", F::mass, kPound),
    linear("slug|slugs|geepound|geepounds", F::mass, 14.5939),

    linear("kilogram per second|kilograms per second", F::mass_rate, 1.0),
    linear("pound per hour|pounds per hour", F::mass_rate, kPound / 3600.0),

    linear("meter cubed per second|meters cubed per second", F::volume_rate, 1.0),
    linear("gallon per hour|gallons per hour|gph", F::volume_rate, kGallon / 3600.0),
    linear("liter per hour|liters per hour", F::volume_rate, 0.001 / 3600.0),

    linear("meter per second squared|meters per second squared", F::acceleration, 1.0),
    linear("feet per second squared", F::acceleration, kFoot),
    linear("gforce|g force", F::acceleration, 9.80665),

    linear("watt|watts", F::power, 1.0),
    linear("ft lb per second", F::power, 1.355818),

    linear("newton meter|newton meters|nm", F::torque, 1.0),
    linear("foot-pound|foot-pounds|foot pound|foot pounds|ft-lbs|lbf-feet", F::torque, 1.355818),
    linear("kilogram meter|kilogram meters|kgf meter|kgf meters", F::torque, 9.80665),
    linear("poundal feet", F::torque, 0.0421401),

    linear("kilogram per cubic meter|kilograms per cubic meter", F::density, 1.0),
    linear("slug per cubic foot|slugs per cubic foot|slug per cubic feet|slugs per cubic feet|"
           "slug/ft3",
           F::density, 515.379),
    linear("pound per gallon|pounds per gallon|lbs/gallon", F::density, 119.8264),

    linear("hertz|hz", F::frequency, 1.0),
    linear("kilohertz|khz", F::frequency, 1e3),
    linear("megahertz|mhz", F::frequency, 1e6),
    // 118.50 MHz is 0x1850: the four digits below the hundreds of MHz, in
    // tens of kHz; 0x11850000 in eight digits of 10 Hz; an ADF's 345.5 kHz
    // is 0x03455000 in eight digits of 0.1 Hz.
    bcd("frequency bcd16", 1e4, 4, 1),
    bcd("frequency bcd32", 10.0, 8),
    bcd("frequency adf bcd32", 0.1, 8),

    linear("ampere|amperes|amp|amps", F::current, 1.0),
    linear("volt|volts", F::voltage, 1.0),

    linear("percent|percentage", F::ratio, 1.0),
    linear("percent over 100", F::ratio, 100.0),

    none("number|numbers|part|half|third|times|ratio|scaler|bool|boolean|enum|position|mask|"
         "flags|bco16|string|bel|bels|decibel|decibels|per radian|per degree|more_than_a_half"),
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the packed digits from the lowest up. For "frequency bcd16", 0x1850 arrives as the number
// 6224; its digits give 1850, the implied 1 at the 10000 place makes 11850, and times 1e4 that is
// 118500000 Hz. The sign is dropped, and digits above `digits` are ignored.
double bcd_decode(double packed, const Unit& u) {
  const double whole = std::floor(std::fabs(packed) + 0.5);
  // Written as a negated < so that NaN fails it too. Below 1e15 a double holds whole numbers
  // exactly and the cast to an integer is defined; anything else reads as 0.
  if (!(whole < 1e15)) return 0.0;
  auto bits = static_cast<std::uint64_t>(whole);
  double value = 0.0, place = 1.0;
  // After the last round `place` is one position above the written digits, 10000 for four of them,
  // which is where the implied digit belongs.
  for (int i = 0; i < u.digits; ++i, bits >>= 4, place *= 10.0) {
    value += static_cast<double>(bits & 0xF) * place;
  }
  // Without the implied digit a BCD16 frequency written and read back in MHz
  // would lose its hundreds: 118.50 would come back as 18.50.
  value += static_cast<double>(u.implied_digit) * place;
  return value * u.scale;  // in Hz
}

// The reverse of bcd_decode: 118500000 Hz / 1e4 is 11850, whose four lowest digits are packed as
// 0x1850. The leading 1 falls away because the loop stops after `digits` digits. The result is the
// packed integer held in a double, here 6224.
double bcd_encode(double hertz, const Unit& u) {
  // Rounded to the nearest step, as a quotient that comes out just under a whole number would
  // otherwise lose a unit in its last digit.
  double whole = std::floor(std::fabs(hertz) / u.scale + 0.5);
  if (!(whole < 1e15)) return 0.0;
  std::uint64_t packed = 0;
  for (int i = 0; i < u.digits; ++i) {
    const double digit = std::fmod(whole, 10.0);
    packed |= static_cast<std::uint64_t>(digit) << (4 * i);
    whole = std::floor(whole / 10.0);
  }
  return static_cast<double>(packed);
}

}  // namespace

// Returns null for a text that names no unit, an empty one included. The pointer stays valid for
// the whole run, as the table is constant.
const Unit* find_unit(std::string_view text) {
  // Every spelling of the table in one index, built on first use: a gauge of
  // a thousand scripts looks up thousands of units while it loads.
  static const std::unordered_map<std::string_view, const Unit*> kIndex = [] {
    std::unordered_map<std::string_view, const Unit*> index;
    for (const Unit& u : kUnits) {
      std::string_view names = u.names;
      while (!names.empty()) {
        const std::size_t bar = names.find('|');
        // The keys are views into the table's string literals, so no text is copied. emplace keeps
        // an existing entry: a spelling listed twice belongs to the earlier row. For the last name
        // `bar` is npos and substr takes all that is left.
        index.emplace(names.substr(0, bar), &u);
        if (bar == std::string_view::npos) break;
        names.remove_prefix(bar + 1);
      }
    }
    return index;
  }();
  // The text in the table's form: lower case, single blanks, no blanks at
  // the ends. No unit name is longer than the buffer.
  char key[64];
  std::size_t n = 0;
  bool gap = false;
  for (char c : text) {
    if (blank(c)) {
      // A blank is only noted here and written once another character follows, so a run becomes
      // one blank and those at the end vanish; at the start n is 0 and nothing is noted. "  Feet
      // per Second " becomes "feet per second".
      gap = n > 0;
      continue;
    }
    // One round can write two characters, the noted blank and the letter, so room for both is
    // required before either.
    if (n + 2 > sizeof key) return nullptr;
    if (gap) key[n++] = ' ';
    gap = false;
    key[n++] = common::ascii_lower(c);
  }
  const auto it = kIndex.find(std::string_view(key, n));
  return it == kIndex.end() ? nullptr : it->second;
}

// Returns the first row of the family, so the order of kUnits matters: a row put ahead of a base
// unit would take its place. The base rows have scale 1 and offset 0, which the other rows'
// factors rely on.
const Unit* base_unit(UnitFamily family) {
  if (family == UnitFamily::none) return nullptr;
  for (const Unit& u : kUnits)
    if (u.family == family) return &u;
  return nullptr;
}

std::string_view family_name(UnitFamily family) {
  static constexpr std::string_view kNames[] = {
      "none",  "length", "speed",   "angle",     "angular velocity", "pressure",    "temperature",
      "time",  "volume", "area",    "mass",      "mass rate",        "volume rate", "acceleration",
      "power", "torque", "density", "frequency", "current",          "voltage",     "ratio"};
  // The enumerator's value is the index, so the names must stand in the order of UnitFamily, and a
  // new family needs its name at the same position.
  return kNames[static_cast<std::size_t>(family)];
}

double Conversion::apply(double value) const { return convert(*this, value); }

double Conversion::apply_packed(double value) const {
  // The order is fixed: decoding yields Hz, the linear step works on Hz, and encoding expects Hz.
  // From "frequency bcd16" to megahertz, 0x1850 becomes 118500000 and, with a scale of 1 / 1e6,
  // 118.5. From bcd16 to bcd32 the scale is 1 and the result is 0x11850000.
  if (bcd_in) value = bcd_decode(value, *bcd_in);
  value = value * scale + offset;
  if (bcd_out) value = bcd_encode(value, *bcd_out);
  return value;
}

// `mismatch` may be null; otherwise it is set on every call, and to true only when both units
// belong to real but different families. Where there is nothing to convert, a default Conversion
// is returned. `speed_of_sound_mps` matters only when one side is mach.
Conversion make_conversion(const Unit* from, const Unit* to, double speed_of_sound_mps,
                           bool* mismatch) {
  if (mismatch) *mismatch = false;
  // Comparing pointers is enough, since all spellings of a unit lead find_unit to the same row.
  if (!from || !to || from == to) return {};
  if (from->family == UnitFamily::none || to->family == UnitFamily::none) return {};
  if (from->family != to->family) {
    if (mismatch) *mismatch = true;
    return {};
  }
  // Tested after the families, so a unit without a known factor is still reported when it meets a
  // unit of another family.
  if (from->unscaled || to->unscaled) return {};
  // A bcd side converts to and from Hz; the linear step then runs in Hz.
  const double from_scale = from->encoding == UnitEncoding::bcd ? 1.0
                            : from->speed_of_sound              ? speed_of_sound_mps
                                                                : from->scale;
  // This becomes the divisor below, so the speed of sound must not be zero when the target is
  // mach.
  const double to_scale = to->encoding == UnitEncoding::bcd ? 1.0
                          : to->speed_of_sound              ? speed_of_sound_mps
                                                            : to->scale;
  // Offsets are in the base unit, so their difference is divided by to_scale along with the value.
  // Celsius to fahrenheit gives a scale of 1 / (5 / 9) = 1.8 and an offset of (273.15 - 255.372) /
  // (5 / 9) = 32, so 100 becomes 212. "boost psi" to "psi" has scale 1 and adds 101325 / 6894.757,
  // about 14.7.
  const double from_offset = from->encoding == UnitEncoding::bcd ? 0.0 : from->offset;
  const double to_offset = to->encoding == UnitEncoding::bcd ? 0.0 : to->offset;
  // base = in * from_scale + from_offset; out = (base - to_offset) / to_scale
  return {.scale = from_scale / to_scale,
          .offset = (from_offset - to_offset) / to_scale,
          .bcd_in = from->encoding == UnitEncoding::bcd ? from : nullptr,
          .bcd_out = to->encoding == UnitEncoding::bcd ? to : nullptr};
}

}  // namespace xmlgauge::script
