// The altimeter and the airspeed indicator with its Mach counter, in both
// modules: cockpit_main shows the AOA gauge's air-data sample, cockpit_aux
// the tokens (carried on the elements). The altimeter's face, drums and
// knob halves sit where each module's face puts them.
#include "cockpit/flight/records.h"
#include "cockpit/shared/drum.h"

// cockpit_main names its airspeed indicator in lower case.
#if defined(COCKPIT_MODULE_MAIN)
#define FLIGHT_AIRSPEED_GAUGE airspeed_gauge
// This identifier names the gauge object that the element records below point at, and the string
// after it is the name the gauge header reports. Both differ between the modules only in the case
// of the first letter, so change them as a pair.
#define FLIGHT_AIRSPEED_NAME "airspeed"
#else
#define FLIGHT_AIRSPEED_GAUGE Airspeed_gauge
#define FLIGHT_AIRSPEED_NAME "Airspeed"
#endif

namespace cockpit {
namespace {

using namespace flight;
using frame::MovingImage;
using frame::Needle;

// ---- Altimeter --------------------------------------------------------------------------
constexpr const AltimeterDrums& kDrums = kMain ? kMainAltimeterDrums : kAuxAltimeterDrums;
constexpr int kAltimeterEntries = kMain ? kMainAltimeterEntries : kAuxAltimeterEntries;
// cockpit_main gives one number for both axes, while cockpit_aux has a separate x and y.
constexpr int kPivotX = kMain ? kMainAltimeterPivot : kAuxAltimeterPivotX;
constexpr int kPivotY = kMain ? kMainAltimeterPivot : kAuxAltimeterPivotY;
// A reference chosen at compile time, so no copy of the art is made. It has to switch on the same
// condition as the bitmap below, because the needle record combines the two.
constexpr const NeedleArt& kAltimeterNeedle = kMain ? kDialNeedle : kLongNeedle;
constexpr int kAltimeterNeedleBitmap = kMain ? kDialNeedleBitmap : kLongNeedleBitmap;
constexpr const Box& kKnobDown = kMain ? kMainKnobDown : kAuxKnobDown;
constexpr const Box& kKnobUp = kMain ? kMainKnobUp : kAuxKnobUp;
constexpr uint32 kBaroDown = 0x1015C, kBaroUp = 0x1015B;

// For the drum callbacks, whose elements are MovingImage records. The needle's element is a
// Needle, so altimeter_needle reads the same field through its own type instead of calling this.
double altitude(ElementHeader* element) {
  return air_data<MovingImage>(element, &AirData::altitude);
}

// Barometric setting x 100, units to thousands: each digit reuses the
// integer part the one below it took in this update.
constinit DigitChain baro_digits{};
// Scaled so that the two decimals become whole digits: a setting of 29.925 gives 2992.5, and the
// four drums show 2, 9, 9 and 2 from units up to thousands.
double baro(ElementHeader* element) { return own_y(element) * 100.0; }
double HOSTCALL baro_units(ElementHeader* e) { return baro_digits.units(baro(e)); }
// Dividing by 100 rather than 10 is intended: the tens count comes from the units step, and this
// quotient supplies the part to take off. For 2992.5 the carried 299 less 10 x 29 leaves 9, and 29
// is carried on to the hundreds.
double HOSTCALL baro_tens(ElementHeader* e) { return baro_digits.next(baro(e) / 100.0); }
double HOSTCALL baro_hundreds(ElementHeader* e) { return baro_digits.next(baro(e) / 1000.0); }
double HOSTCALL baro_thousands(ElementHeader* e) { return baro_digits.next(baro(e) / 10000.0); }

double HOSTCALL hundreds(ElementHeader* e) { return rolling_hundreds(altitude(e)); }
// Unlike the baro digits, the altitude drums keep nothing between calls. Each starts again from
// the full altitude, so 12345 reaches units_digit as 12.345 here and as 1.2345 for the ten
// thousands.
double HOSTCALL thousands(ElementHeader* e) { return units_digit(altitude(e) / 1000.0); }
double HOSTCALL ten_thousands(ElementHeader* e) { return units_digit(altitude(e) / 10000.0); }
double HOSTCALL altimeter_needle(ElementHeader* e) {
  return air_data<Needle>(e, &AirData::altitude);
}

// Shared by the needle and the three altitude drums, so that they all follow one altitude.
constexpr uint32 kAltitudeToken = air_token(0x4A);
// Built about the same pivot that the needle record is given; move the two together or the needle
// will not match its scale.
constinit DialTable<kAltimeterEntries> altimeter_table_record =
    altimeter_table<kAltimeterEntries>(kPivotX, kPivotY);
constinit FailureRecord altimeter_failures[] = {{7, 1}, {0, 0}};
// Last in the chain, hence the null next pointer. The records are defined from the tail back to
// the root because each one needs the list of its successor.
constinit Needle alt_needle = dial_needle(
    kAltimeterNeedleBitmap, kAltimeterNeedle, kPivotX, kPivotY, Altimeter_gauge, nullptr,
    altimeter_failures, altimeter_table_record, kAltitudeToken, altimeter_needle);
constinit frame::NextList alt_needle_next = frame::next(alt_needle);
constinit MovingImage alt_ten_thousands =
    drum(kThousandsDrumBitmap, kDrums.thousands[1].x, kDrums.thousands[1].y, Altimeter_gauge,
         alt_needle_next.list(), kAltitudeToken, ten_thousands);
constinit frame::NextList alt_ten_thousands_next = frame::next(alt_ten_thousands);
constinit MovingImage alt_thousands =
    drum(kThousandsDrumBitmap, kDrums.thousands[0].x, kDrums.thousands[0].y, Altimeter_gauge,
         alt_ten_thousands_next.list(), kAltitudeToken, thousands);
constinit frame::NextList alt_thousands_next = frame::next(alt_thousands);
// The one altitude drum that sets the last two arguments itself; the others leave them at the
// defaults of drum().
constinit MovingImage alt_hundreds =
    drum(kHundredsDrumBitmap, kDrums.hundreds.x, kDrums.hundreds.y, Altimeter_gauge,
         alt_thousands_next.list(), kAltitudeToken, hundreds, -1, 10);
constinit frame::NextList alt_hundreds_next = frame::next(alt_hundreds);
constinit MovingImage alt_baro_thousands =
    drum(kBaroDrumBitmap, kDrums.baro[3].x, kDrums.baro[3].y, Altimeter_gauge,
         alt_hundreds_next.list(), 0x4C, baro_thousands);
constinit frame::NextList alt_baro_thousands_next = frame::next(alt_baro_thousands);
constinit MovingImage alt_baro_hundreds =
    drum(kBaroDrumBitmap, kDrums.baro[2].x, kDrums.baro[2].y, Altimeter_gauge,
         alt_baro_thousands_next.list(), 0x4C, baro_hundreds);
constinit frame::NextList alt_baro_hundreds_next = frame::next(alt_baro_hundreds);
constinit MovingImage alt_baro_tens =
    drum(kBaroDrumBitmap, kDrums.baro[1].x, kDrums.baro[1].y, Altimeter_gauge,
         alt_baro_hundreds_next.list(), 0x4C, baro_tens);
constinit frame::NextList alt_baro_tens_next = frame::next(alt_baro_tens);
// First of the baro drums after the background, followed by tens, hundreds and thousands. The
// digit callbacks depend on this order, since each uses what the previous one left in baro_digits.
constinit MovingImage alt_baro_units =
    drum(kBaroDrumBitmap, kDrums.baro[0].x, kDrums.baro[0].y, Altimeter_gauge,
         alt_baro_tens_next.list(), 0x4C, baro_units);
constinit frame::NextList alt_root_next = frame::next(alt_baro_units);
constinit frame::StaticImage alt_root = frame::static_image(
    {.bitmap = kAltimeterBitmap, .gauge = &Altimeter_gauge, .next = alt_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* alt_elements[] = {&alt_root.head, nullptr};
// Two click areas, one for each half of the knob, sending the baro down and up key events. The
// closing entry marks the end of the array.
constinit MouseArea alt_mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::click({.x = kKnobDown.x, .y = kKnobDown.y, .width = kKnobDown.width,
                  .height = kKnobDown.height, .cursor = kCursorDown, .mask = kRepeatClick,
                  .key_event = kBaroDown}),
    frame::click({.x = kKnobUp.x, .y = kKnobUp.y, .width = kKnobUp.width,
                  .height = kKnobUp.height, .cursor = kCursorUp, .mask = kRepeatClick,
                  .key_event = kBaroUp}),
    frame::end_region(),
};

// ---- airspeed / Airspeed ----------------------------------------------------------------
// Mach drums from the raw Mach value r, hundredths first: hundredths =
// integer part of r/204 - 10 x that of r/2040, tenths = integer part of
// r/2040 - 10 x that of r/20400, units = integer part of r/20400.
constexpr double kPer204 = 0.004901960784313725;
// With r = 26000 the quotients by 204, 2040 and 20400 have integer parts 127, 12 and 1, so the
// drums show 7 hundredths, 2 tenths and 1 unit.
constexpr double kPer2040 = 0.0004901960784313725;

// Kept apart from baro_digits so that updating one gauge cannot disturb the digits carried in the
// other.
constinit DigitChain mach_digits{};
double mach_raw(ElementHeader* e) { return air_data<MovingImage>(e, &AirData::mach_raw); }
// Starts the chain for this update, so it has to run before the tenths and units. The raw value is
// read once so that both quotients come from the same sample.
double HOSTCALL mach_hundredths(ElementHeader* e) {
  const double r = mach_raw(e);
  return mach_digits.first(r * kPer204, r * kPer2040);
}
double HOSTCALL mach_tenths(ElementHeader* e) {
  return mach_digits.next(mach_raw(e) * kMachPerRaw);
}
// Ignores its element and shows the integer part that mach_tenths left behind. Run before the
// tenths, it would show the units of the previous update.
double HOSTCALL mach_units(ElementHeader*) { return mach_digits.carried; }
double HOSTCALL airspeed_needle(ElementHeader* e) {
  return air_data<Needle>(e, &AirData::airspeed);
}

constexpr uint32 kMachToken = air_token(0x40);
constinit DialTable<20> airspeed_table = dial_table(kDialPivot, kDialPivot, kAirspeedScale);
constinit FailureRecord airspeed_failures[] = {{6, 1}, {0, 0}};
constinit Needle speed_needle =
    dial_needle(kDialNeedleBitmap, kDialNeedle, kDialPivot, kDialPivot, FLIGHT_AIRSPEED_GAUGE,
                nullptr, airspeed_failures, airspeed_table, air_token(0x3D), airspeed_needle);
constinit frame::NextList speed_needle_next = frame::next(speed_needle);
constinit MovingImage mach_units_drum =
    drum(kMachDrumBitmap, kMachDrumX[2], kMachDrumY, FLIGHT_AIRSPEED_GAUGE,
         speed_needle_next.list(), kMachToken, mach_units);
constinit frame::NextList mach_units_next = frame::next(mach_units_drum);
constinit MovingImage mach_tenths_drum =
    drum(kMachDrumBitmap, kMachDrumX[1], kMachDrumY, FLIGHT_AIRSPEED_GAUGE, mach_units_next.list(),
         kMachToken, mach_tenths);
constinit frame::NextList mach_tenths_next = frame::next(mach_tenths_drum);
// Heads the Mach drums, with tenths and units linked behind it, which gives mach_digits the order
// its callbacks need.
constinit MovingImage mach_hundredths_drum =
    drum(kMachDrumBitmap, kMachDrumX[0], kMachDrumY, FLIGHT_AIRSPEED_GAUGE, mach_tenths_next.list(),
         kMachToken, mach_hundredths);
constinit frame::NextList speed_root_next = frame::next(mach_hundredths_drum);
constinit frame::StaticImage speed_root = frame::static_image(
    {.bitmap = kAirspeedBitmap, .gauge = &FLIGHT_AIRSPEED_GAUGE, .next = speed_root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* speed_elements[] = {&speed_root.head, nullptr};
constinit MouseArea speed_mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

// Defined after the anonymous namespace because other files may refer to it, although the records
// above already hold its address. Constant initialisation puts those mutual pointers in place
// before any code runs.
constinit GaugeHeader800 Altimeter_gauge = frame::gauge_header(
    {.name = "Altimeter", .elements = alt_elements, .routines = kRoutines, .mouse = alt_mouse});
constinit GaugeHeader800 FLIGHT_AIRSPEED_GAUGE = frame::gauge_header(
    {.name = FLIGHT_AIRSPEED_NAME, .elements = speed_elements, .routines = kRoutines,
     .mouse = speed_mouse});

}  // namespace cockpit
