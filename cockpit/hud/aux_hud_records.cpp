// cockpit_aux HUD: a glass and two complete sets of symbology (first and
// second colour set, depths 1-19 and 20-38) with drum digits for altitude and
// true airspeed, angle-of-attack and vertical-speed tapes and bars, an
// altitude pointer and a pitch ladder. The second set carries its
// altitude-source legend after the pointer rather than first.
#include <cmath>

#include "cockpit/hud/hud.h"
#include "cockpit/hud/scales.h"
#include "cockpit/shared/drum.h"
#include "cockpit/shared/gauge.h"

namespace cockpit {
namespace {

using namespace hud;
using frame::ElementCallback;
using frame::MovingImage;

// ---- values -----------------------------------------------------------------------
constexpr double kMaxAoa = 0.523599;
constexpr double kFeetPerMinute = 0.7664009809932557;
constexpr double kMachPerRaw = 4.901960784313725e-05;
constexpr double kKnotsPerMetrePerSecond = 1.9438446603753485;

constinit TokenVar on_ground = frame::token(0x3C);
constinit TokenVar indicated_speed = frame::token(0x3D);
constinit TokenVar incidence = frame::token(0x315);
constinit TokenVar outside_temperature = frame::token(0x155);
constinit TokenVar mach_raw = frame::token(0x40);

double HOSTCALL source_mode(ElementHeader*) { return 0; }  // barometric: the only mode here

// On the ground and not moving (negative speeds too) the tape and bar rest
// at 0; otherwise the magnitude of the incidence, at most 30 degrees.
double HOSTCALL angle_of_attack(ElementHeader*) {
  const double ground = read(on_ground);
  const double speed = read(indicated_speed);
  if (ground != 0 && speed < 1) return 0;
  return held(std::fabs(read(incidence)), 0, kMaxAoa);
}

double HOSTCALL vertical_speed(ElementHeader* e) {
  return held(own_y(e) * kFeetPerMinute, -4000, 4000);
}

double HOSTCALL altitude_pointer(ElementHeader* e) { return own<frame::Needle>(e); }

// Altitude drums on their own token 0x4A; the two upper drums show their
// blank cell (-1) below 1000 and 10000 feet.
double HOSTCALL altitude_units(ElementHeader* e) { return units_digit(own_y(e)); }
double HOSTCALL altitude_tens(ElementHeader* e) { return digit_at(own_y(e), 10.0); }
double HOSTCALL altitude_hundreds(ElementHeader* e) { return digit_at(own_y(e), 100.0); }
double HOSTCALL altitude_thousands(ElementHeader* e) {
  const double v = own_y(e);
  return v < 1000 ? -1 : digit_at(v, 1000.0);
}
double HOSTCALL altitude_ten_thousands(ElementHeader* e) {
  const double v = own_y(e);
  return v < 10000 ? -1 : digit_at(v, 10000.0);
}

// True airspeed in knots from the outside temperature and the Mach number.
// The units drum takes it for the update; the upper drums of its counter,
// next in the chain, reuse it.
constinit double true_airspeed = 0;
double HOSTCALL speed_units(ElementHeader*) {
  const double celsius = read(outside_temperature);
  const double mach = read(mach_raw) * kMachPerRaw;
  true_airspeed = std::sqrt((celsius + 273.16) * 404.726) * mach * kKnotsPerMetrePerSecond;
  return units_digit(true_airspeed);
}
double HOSTCALL speed_tens(ElementHeader*) {
  return true_airspeed < 10 ? -1 : digit_at(true_airspeed, 10.0);
}
double HOSTCALL speed_hundreds(ElementHeader*) {
  return true_airspeed < 100 ? -1 : digit_at(true_airspeed, 100.0);
}
double HOSTCALL speed_thousands(ElementHeader*) {
  return true_airspeed < 1000 ? -1 : digit_at(true_airspeed, 1000.0);
}

double HOSTCALL heading(ElementHeader* e) { return own_x(e); }

// The altitude pointer turns once per 1000 feet, between the upper point at
// even multiples of 500 feet and the lower point at odd ones, to 99500 feet.
constexpr std::size_t kPointerEntries = 200;
constexpr DialTable<kPointerEntries> pointer_table() {
  DialTable<kPointerEntries> t{};
  for (std::size_t k = 0; k < kPointerEntries; ++k)
    t[k] = k % 2 == 0 ? frame::point(661, 66, 500.0 * k) : frame::point(661, 210, 500.0 * k);
  return t;
}

// ---- the two sets -----------------------------------------------------------------
constinit FailureRecord failures[] = {{21, 3}, {0, 0}};

constexpr int kSetSize = 19;
struct Drum {
  int x;
  ElementCallback callback;
};
constexpr Drum kAltitudeDrums[] = {{477, altitude_units},
                                   {459, altitude_tens},
                                   {441, altitude_hundreds},
                                   {415, altitude_thousands},
                                   {397, altitude_ten_thousands}};
constexpr Drum kSpeedDrums[] = {
    {132, speed_units}, {114, speed_tens}, {96, speed_hundreds}, {78, speed_thousands}};

// One complete set. The elements are built first and then chained in the
// set's order; the last names `tail` (the second set's first element) or
// ends the chain.
struct AuxHudSet {
  frame::Icon source;
  frame::Icon glass;
  MovingImage aoa_tape;
  MovingImage aoa_bar;
  MovingImage vs_tape;
  MovingImage vs_up;
  MovingImage vs_down;
  frame::Needle pointer;
  MovingImage altitude[5];
  MovingImage speed[4];
  MovingImage heading_tape;
  frame::Sprite ladder;
  DialTable<kPointerEntries> table;
  frame::NextList links[kSetSize];
  // Every element of the set in chain order, for the chain and the set switch.
  ElementHeader* parts[kSetSize] = {};

  constexpr AuxHudSet(int base, bool source_first, ElementHeader* tail) : table(pointer_table()) {
    source = frame::icon({.bitmap = base + kSourceLegendArt,
                          .x = source_first ? 296 : 136,
                          .y = source_first ? 42 : 53,
                          .gauge = &HUD_gauge,
                          .failures = failures,
                          .flags = kPartFlags,
                          .switch_mode = 3,
                          .images = 2,
                          .callback = source_mode});
    glass = frame::icon({.bitmap = base + kGlassArt,
                         .gauge = &HUD_gauge,
                         .failures = failures,
                         .flags = kPartFlags,
                         .token = 0x305,
                         .switch_mode = 3,
                         .images = 2});
    aoa_tape = strip(base + kAoaTapeArt, 57, 126, 0, kAoaTape, angle_of_attack);
    aoa_bar = strip(base + kAoaBarArt, 57, 141, 0, kAoaBar, angle_of_attack);
    vs_tape = strip(base + kVsTapeArt, 564, 120, 0x41, kVsTape, vertical_speed);
    vs_up = strip(base + kVsBarUpArt, 582, 141, 0x41, kVsBarUp, vertical_speed);
    vs_down = strip(base + kVsBarDownArt, 582, 333, 0x41, kVsBarDown, vertical_speed);
    pointer = frame::needle({.bitmap = base + kAltitudePointerArt,
                             .x = 444,
                             .y = 138,
                             .pivot_x = 0,
                             .pivot_y = 1,
                             .gauge = &HUD_gauge,
                             .failures = failures,
                             .flags = kPartFlags,
                             .token = 0x4A,
                             .table = table.data(),
                             .entries = kPointerEntries,
                             .turn_limit = 6,
                             .callback = altitude_pointer});
    for (int i = 0; i < 5; ++i)
      altitude[i] =
          digit(base + kAltitudeDrumArt, kAltitudeDrums[i].x, 0x4A, kAltitudeDrums[i].callback);
    for (int i = 0; i < 4; ++i)
      speed[i] = digit(base + kSpeedDrumArt, kSpeedDrums[i].x, 0, kSpeedDrums[i].callback);
    heading_tape = frame::moving_image({.bitmap = base + kAuxHeadingTapeArt,
                                        .x = 138,
                                        .y = 552,
                                        .gauge = &HUD_gauge,
                                        .failures = failures,
                                        .flags = kPartFlags,
                                        .token_x = 0x56,
                                        .min_x = kAuxHeadingTape.min,
                                        .max_x = kAuxHeadingTape.max,
                                        .callback_x = heading});
    ladder = frame::sprite({.bitmap = base + kAuxLadderArt,
                            .x = kAuxLadderX,
                            .y = kAuxLadderY,
                            .pivot_x = kAuxBoresight,
                            .pivot_y = kAuxBoresight,
                            .gauge = &HUD_gauge,
                            .failures = failures,
                            .flags = kPartFlags,
                            .token_y = 0x4E,
                            .scale_y = kAuxLadderPixelsPerDegree,
                            .token_angle = 0x50,
                            .scale_angle = -1.0,
                            .texture_scale_x = kAuxLadderTextureScale,
                            .texture_scale_y = kAuxLadderTextureScale});

    int n = 0;
    if (source_first) parts[n++] = &source.head;
    for (ElementHeader* e : {&glass.head, &aoa_tape.head, &aoa_bar.head, &vs_tape.head, &vs_up.head,
                             &vs_down.head, &pointer.head})
      parts[n++] = e;
    if (!source_first) parts[n++] = &source.head;
    for (MovingImage& d : altitude) parts[n++] = &d.head;
    for (MovingImage& d : speed) parts[n++] = &d.head;
    parts[n++] = &heading_tape.head;
    parts[n++] = &ladder.head;
    for (int i = 0; i < kSetSize; ++i) {
      ElementHeader* following = i + 1 < kSetSize ? parts[i + 1] : tail;
      links[i] = {{following, nullptr}};
      parts[i]->next_list = following != nullptr ? links[i].entries : nullptr;
    }
  }

 private:
  static constexpr MovingImage strip(int bitmap, int x, int y, uint32 token, const Tape& tape,
                                     ElementCallback callback) {
    return frame::moving_image({.bitmap = bitmap,
                                .x = x,
                                .y = y,
                                .gauge = &HUD_gauge,
                                .failures = failures,
                                .flags = kPartFlags,
                                .token_y = token,
                                .min_y = tape.min,
                                .max_y = tape.max,
                                .callback_y = callback});
  }
  // A drum: 9 in the strip's first cell down to 0, then the blank cell (-1).
  static constexpr MovingImage digit(int bitmap, int x, uint32 token, ElementCallback callback) {
    return frame::moving_image({.bitmap = bitmap,
                                .x = x,
                                .y = 126,
                                .gauge = &HUD_gauge,
                                .failures = failures,
                                .flags = kPartFlags,
                                .token_y = token,
                                .min_y = 9,
                                .max_y = -1,
                                .callback_y = callback});
  }
};

constinit AuxHudSet second_set(kSecondBase, false, nullptr);
// The second set begins with its glass, the first with its source legend.
constinit AuxHudSet first_set(kFirstBase, true, &second_set.glass.head);
constinit frame::NextList root_next = frame::next(first_set.source);
constinit frame::StaticImage root = frame::static_image({.bitmap = kAuxHudBitmap,
                                                         .gauge = &HUD_gauge,
                                                         .next = root_next.list(),
                                                         .flags = kBackgroundFlags});
constinit ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

// Colour set 0 shows depths 1-19, set 1 depths 20-38.
void HOSTCALL hud_callback(GaugeHeader*, int32 message, uint32) {
  if (message == frame::PreUpdate)
    show_one_set(first_set.parts, second_set.parts, state.HudPower, state.HudColourSet, 0);
}

}  // namespace

constinit GaugeHeader800 HUD_gauge = frame::gauge_header({.name = "HUD",
                                                          .elements = elements,
                                                          .routines = kRoutines,
                                                          .mouse = mouse,
                                                          .callback = hud_callback});

}  // namespace cockpit
