#pragma once
// The one unit table of the engine: every unit text a script may write after
// the comma of a variable reference, its family and its definition in the
// family's base unit. Scripts and hosts convert through it alike (a host
// that sets "A:AIRSPEED INDICATED, knots" from a scenario uses the same
// conversion a script's read does).
#include <cstdint>
#include <string_view>

namespace xmlgauge::script {

enum class UnitFamily : std::uint8_t {
  none,  // number, bool, enum, string ...: passes any value unconverted
  length,
  speed,
  angle,
  angular_velocity,
  pressure,
  temperature,
  time,
  volume,
  area,
  mass,
  mass_rate,
  volume_rate,
  acceleration,
  power,
  torque,
  density,
  frequency,
  current,
  voltage,
  ratio,
};

// How a unit's value relates to its family's base unit.
enum class UnitEncoding : std::uint8_t {
  linear,  // base = value * scale + offset
  bcd,     // packed decimal: the whole number base / scale, `digits` decimal digits
};

struct Unit {
  std::string_view names;  // every spelling, separated by '|', lower case
  UnitFamily family;
  double scale;
  double offset;
  UnitEncoding encoding;
  std::uint8_t digits;  // bcd only
  // bcd only: the digit above the packed ones that the encoding leaves out
  // and a reader must put back (BCD16 keeps 118.50 MHz as 0x1850: the
  // hundreds of MHz, 1 for every radio it is used for, is implied).
  std::uint8_t implied_digit;
  // No host figure exists for this unit ("hour over 10", "year" ...): its
  // values pass unconverted and a script that names it is warned.
  bool unscaled;
  // The scale is the host's speed of sound ("mach").
  bool speed_of_sound;
};

// The unit a text names, matched without regard to case and with runs of
// blanks read as one; null when the table has no such unit.
const Unit* find_unit(std::string_view text);

// The base unit of a family (metre, metre per second, radian, pascal,
// kelvin, second, cubic metre ... and percent for ratios); null for none.
const Unit* base_unit(UnitFamily family);

// The family's name for messages ("length", "speed" ...).
std::string_view family_name(UnitFamily family);

// A conversion built once: out = in * scale + offset, with packed-decimal
// steps before and after where a side is a bcd unit.
struct Conversion {
  double scale = 1.0;
  double offset = 0.0;
  const Unit* bcd_in = nullptr;   // the input is packed decimal in this unit
  const Unit* bcd_out = nullptr;  // the output is packed decimal in this unit

  // Out of line, so that a host's conversion rounds as the engine's does
  // (the engine is built for IEEE doubles in both builds).
  double apply(double value) const;
  double apply_packed(double value) const;
  bool identity() const { return scale == 1.0 && offset == 0.0 && !bcd_in && !bcd_out; }
};

// From values in `from` to values in `to`. Units of different families, a
// null side, an unscaled unit or the none family give the identity;
// `mismatch` (when given) is set true for different families both not none.
Conversion make_conversion(const Unit* from, const Unit* to, double speed_of_sound_mps,
                           bool* mismatch = nullptr);

}  // namespace xmlgauge::script
