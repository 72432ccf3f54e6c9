// cockpit_main HUD: a glass and two complete sets of symbology, bright
// (depths 1-15) and dim (16-30), with the same elements and callbacks; the
// gauge callback shows one set or hides both. The speed, altitude and Mach
// readings come from the air-data sample the AOA gauge takes, or from the
// sources the Avionic buttons select.
#include "cockpit/hud/hud.h"
#include "cockpit/hud/scales.h"
#include "cockpit/shared/gauge.h"
#include "common/format.h"

namespace cockpit {
namespace {

using namespace hud;
using frame::ElementCallback;
using frame::MovingImage;
using frame::Slider;
using frame::Sprite;
using frame::TextString;

// Applied only to token 0x266. Altitude tape, altitude box and radar box all use this factor, so
// they agree when the radar altitude is selected.
constexpr double kFeetPerUnit = 3.279763857002296;
// Applied only to the ground speed; the sampled airspeed is shown as it comes, without this
// factor.
constexpr double kKnotsPerUnit = 1.94395;
// A raw value of 20480 is Mach 1, so 17408 gives 0.85. The sampled Mach number and the dim set's
// own token are both on this scale.
constexpr double kMachPerRaw = 1.0 / 20480;
// The factor is 1/624: a raw value of 624 reads 1.0 and -312 reads -0.5.
constexpr double kGPerRaw = 0.0016025641025641025;

// The speed box and the speed tape each hand their own variable to shown_speed, though both name
// token 0x340. The bright and dim sets share the callbacks and so share these two variables as
// well.
constinit TokenVar ground_speed_for_box = frame::token(0x340);
constinit TokenVar ground_speed_for_tape = frame::token(0x340);

// The speed the pilot selected: the sampled indicated airspeed, or the
// ground speed.
double shown_speed(TokenVar& ground_speed) {
  // Only 0 selects the sampled airspeed; 1, 2 or a negative value all give the ground speed.
  // shown_altitude falls the other way, so an unexpected source value does not act alike in the
  // two.
  if (state.HudSpeedSource == 0) return state.AirDataSample.airspeed;
  return read(ground_speed) * kKnotsPerUnit;
}
// The sampled barometric altitude unless the radar altitude (the element's
// own token 0x266) is selected.
double shown_altitude(double radar_token) {
  // Only 1 selects the radar altitude, and any other value keeps the barometric one. The caller
  // has to pass the token's unscaled value, because the conversion to feet happens here.
  if (state.HudAltitudeSource != 1) return state.AirDataSample.altitude;
  return radar_token * kFeetPerUnit;
}
// Both headings are passed in because the tape and the text box keep their tokens in different
// fields. Each caller must give token 0x54 first and 0x56 second, or tape and box would disagree.
double shown_heading(double first, double second) {
  return state.HudHeadingSource == 0 ? first : second;
}

// The cast is valid only for callbacks attached to TextString elements, as those made by box()
// are; on another element type it would read unrelated memory. Index 0 is the token passed to
// box() as token_a.
double text_token(ElementHeader* e) { return reinterpret_cast<TextString*>(e)->var[0].value.d; }
char* text_of(ElementHeader* e) { return reinterpret_cast<TextString*>(e)->text; }
// Passed along with text_of to the formatting calls, so the length given to box() goes with the
// buffer it belongs to.
uint32 length_of(ElementHeader* e) { return reinterpret_cast<TextString*>(e)->length; }

// ---- element callbacks ----------------------------------------------------------
double HOSTCALL ladder_pitch(ElementHeader* e) {
  // Returns the value of token 0x4E unchanged; the ladder's scale_y turns it into movement.
  return reinterpret_cast<Sprite*>(e)->var_y.value.d;
}

// The altitude is negated, so the tape's limits are in negated feet as well: 5000 feet becomes
// -5000 before it is held. The same two limits are the element's min_y and max_y, so the three
// uses must change together.
double HOSTCALL altitude_tape_value(ElementHeader* e) {
  return held(-shown_altitude(own_y(e)), kAltitudeTape.min, kAltitudeTape.max);
}
// The element's own token 0x3D plays no part here; the value comes from the air-data sample or
// from the tape's ground-speed variable. It is negated and held in the same way as the altitude.
double HOSTCALL speed_tape_value(ElementHeader*) {
  return held(-shown_speed(ground_speed_for_tape), kSpeedTape.min, kSpeedTape.max);
}
double HOSTCALL heading_tape_value(ElementHeader* e) {
  const double h = shown_heading(own_x(e), own_y(e));
  // Both ends are accepted, so 360 stays 360. Values outside are not wrapped: 361 and -10 both
  // give 0, not 1 and 350.
  return h >= 0 && h <= 360 ? h : 0;  // NaN too reads as north
}

double HOSTCALL speed_text(ElementHeader* e) {
  // The test is on the box's own token 0x3D, whichever speed source is selected. A negative value
  // there gives dashes even while the ground speed would be shown.
  if (text_token(e) < 0) {
    common::format_text<"----">(text_of(e), length_of(e));
    return 0;
  }
  // The formats pad to three digits by size: 7 takes the first and prints 007, 42 the second and
  // prints 042, 250 the third. The choice and the print use the same whole number, so they cannot
  // disagree near 10 or 100.
  const int32 n = truncate(shown_speed(ground_speed_for_box));
  common::format_text_of<"00%1d", "0%2d", "%3d">(n < 10    ? 0
                                                 : n < 100 ? 1
                                                           : 2,
                                                 text_of(e), length_of(e), n);
  return n;
}

// The bright set shows the sampled Mach number, the dim set its own token;
// both print dashes while their own token is negative.
template <bool Sampled>
double HOSTCALL mach_text(ElementHeader* e) {
  // In the sampled version this token only decides between dashes and a number; the number itself
  // comes from the sample.
  const double own_raw = text_token(e);
  if (own_raw < 0) {
    common::format_text<"----">(text_of(e), length_of(e));
    return 0;
  }
  // For a raw 17408 the box prints 0.85. The callback returns the quotient before it is rounded to
  // two decimals for the text.
  const double mach = (Sampled ? state.AirDataSample.mach_raw : own_raw) * kMachPerRaw;
  common::format_text<"%1.2f">(text_of(e), length_of(e), mach);
  return mach;
}

// Needs both tokens of its box, so it reads var[0] and var[1] directly instead of using
// text_token. It has no 0 to 360 check like the tape's: a heading of 361 prints 361 here while the
// tape shows 0.
double HOSTCALL heading_text(ElementHeader* e) {
  auto* t = reinterpret_cast<TextString*>(e);
  // The size tests below work on the unsigned number, so a negative heading counts as very large
  // and takes the last format, with no zeros in front of its sign.
  const uint32 n = truncate_as_unsigned(shown_heading(t->var[0].value.d, t->var[1].value.d));
  // %d of the unsigned bits, as the display prints them: 4294967295 reads -1.
  common::format_text_of<"00%1d", "0%2d", "%3d">(n < 10    ? 0
                                                 : n < 100 ? 1
                                                           : 2,
                                                 t->text, t->length, static_cast<int>(n));
  // The return value is the unsigned number, so where the text reads -1 the host receives
  // 4294967295.
  return n;
}

// The box's token 0x266 matters only while the radar altitude is selected. There is no dash case:
// the box prints a number whatever the token holds.
double HOSTCALL altitude_text(ElementHeader* e) {
  const uint32 n = truncate_as_unsigned(shown_altitude(text_token(e)));
  // Each step chooses the zeros that fill five places: 850 gives 2 and prints 00850, 12500 gives 4
  // and prints as it is.
  const int which = n < 10 ? 0 : n < 100 ? 1 : n < 1000 ? 2 : n < 10000 ? 3 : 4;
  common::format_text_of<"0000%1d", "000%2d", "00%3d", "0%4d", "%5d">(
      which, text_of(e), length_of(e), static_cast<int>(n));
  return n;
}

// Signed and not held to a range, so negative loads print with their minus sign, to one decimal.
double HOSTCALL g_text(ElementHeader* e) {
  const double g = text_token(e) * kGPerRaw;
  common::format_text<"%1.1f">(text_of(e), length_of(e), g);
  return g;
}

// Heights above 2500 feet read 2500; a negative height, taken as unsigned,
// is above it too.
double HOSTCALL radar_text(ElementHeader* e) {
  // The conversion must come before the cap, because the cap relies on the number being unsigned
  // to catch negative heights. A token of 100 becomes 327 and prints 0327; 763 becomes 2502 and is
  // cut to 2500. The altitude source is not consulted, so this box stays on radar height.
  uint32 n = truncate_as_unsigned(text_token(e) * kFeetPerUnit);
  if (n > 2500) n = 2500;
  // After the cap no value has more than four digits, so four formats cover them all. Raising the
  // cap to 10000 or more would need a fifth format and a wider box.
  const int which = n < 10 ? 0 : n < 100 ? 1 : n < 1000 ? 2 : 3;
  common::format_text_of<"000%1d", "00%2d", "0%3d", "%4d">(which, text_of(e), length_of(e),
                                                           static_cast<int>(n));
  return n;
}

// A token value of 0 gives 90, so the offset sets the pointer's rest position. The needle has no
// dial table, and this sum is used as its angle.
double HOSTCALL slip_angle(ElementHeader* e) { return own<frame::Needle>(e) + 90; }

double HOSTCALL climb_value(ElementHeader* e) {
  // With the caret's scale_y of -0.003 these limits hold its travel to 45 either way from its rest
  // position.
  return held(reinterpret_cast<Slider*>(e)->var_y.value.d, -15000, 15000);
}

// ---- the two sets ----------------------------------------------------------------
constinit FailureRecord failures[] = {{21, 3}, {0, 0}};

// Builds a text box with the font, background and flags that all seven boxes share. token_b is 0
// for a box with one token. The token order matters, since the callbacks read them by index, and
// `next` must be the entries of the link that names the following element.
constexpr TextString box(int x, int y, uint32 width, uint32 height, uint32 length, uint32 colour,
                         uint32 token_a, uint32 token_b, ElementCallback callback,
                         ElementHeader** next) {
  return frame::text_string({.x = x,
                             .y = y,
                             .gauge = &HUD_gauge,
                             .next = next,
                             .failures = failures,
                             .flags = kPartFlags,
                             .tokens = {token_a, token_b, 0},
                             .width = width,
                             .height = height,
                             .colour = colour,
                             .background = 0,
                             .highlight = 0x5C5C5C,
                             .font = "Quartz",
                             .weight = 400,
                             .char_set = 1,
                             .format = 0x25,
                             .length = length,
                             .callback = callback});
}

// Must equal the number of elements listed in `parts`. A larger value would leave null pointers at
// the end, which show_one_set would hand to set_hidden; a smaller one does not compile.
constexpr int kSetSize = 15;

// One complete set in chain order. Each element's next list names the one
// after it; the last names `tail` (the dim set's first element) or ends the
// chain.
struct MainHudSet {
  // The elements and links hold addresses of other members of the same object. A copied or moved
  // set would still point into the old one, so each set is built in place as a static object.
  frame::Icon symbology;
  // Each link is a two-entry list: the element that follows, then a null that ends the list. The
  // element before it points at these entries.
  frame::NextList to_ladder;
  Sprite ladder;
  frame::NextList to_altitude_tape;
  // Its own token 0x266 supplies the radar altitude to the callback; the barometric value comes
  // from the sample instead.
  MovingImage altitude_tape;
  frame::NextList to_speed_tape;
  MovingImage speed_tape;
  frame::NextList to_heading_tape;
  // Moves along x only. Token 0x56 sits in the y slot without a range or callback of its own, just
  // so that heading_tape_value can read the second heading from the element.
  MovingImage heading_tape;
  frame::NextList to_speed_box;
  TextString speed_box;
  frame::NextList to_mach_box;
  TextString mach_box;
  frame::NextList to_heading_box;
  TextString heading_box;
  frame::NextList to_altitude_box;
  TextString altitude_box;
  frame::NextList to_g_box;
  TextString g_box;
  frame::NextList to_radar_box;
  TextString radar_box;
  frame::NextList to_slip;
  frame::Needle slip;
  frame::NextList to_climb;
  Slider climb;
  frame::NextList to_ball;
  // Ball and cue have no callbacks, so their token values go straight to the scales, with no limit
  // set here as there is for the climb caret.
  Slider ball;
  frame::NextList to_cue;
  Slider cue;
  // Used only when there is a tail. With none, the cue's next pointer is null and this list,
  // holding two nulls, is not referenced.
  frame::NextList to_tail;
  // Every element of the set, for the set switch.
  ElementHeader* parts[kSetSize];

  // `base` shifts every bitmap number of the set, while `colour` reaches only the text boxes.
  // Initialisers take the addresses of members that are built later, which is allowed because
  // nothing is read through them yet. A new element needs a member, a link, a changed `next` in
  // the element before it, an entry in `parts` and a larger kSetSize.
  constexpr MainHudSet(int base, uint32 colour, double ball_scale_y, ElementCallback mach,
                       ElementHeader* tail)
      : symbology(frame::icon({.bitmap = base + kSymbologyArt,
                               .gauge = &HUD_gauge,
                               .next = to_ladder.entries,
                               .failures = failures,
                               .flags = kPartFlags,
                               .token = 0x43,
                               .switch_mode = 3,
                               .images = 3,
                               .callback = first_image})),
        to_ladder{{&ladder.head, nullptr}},
        ladder(frame::sprite({.bitmap = base + kLadderArt,
                              .x = kLadderX,
                              .y = kLadderY,
                              .pivot_x = kBoresightX,
                              .pivot_y = kBoresightY,
                              .gauge = &HUD_gauge,
                              .next = to_altitude_tape.entries,
                              .failures = failures,
                              .flags = kPartFlags,
                              .token_y = 0x4E,
                              .scale_y = kLadderPixelsPerDegree,
                              .token_angle = 0x50,
                              .scale_angle = -1.0,
                              .texture_scale_x = kLadderTextureScale,
                              .texture_scale_y = kLadderTextureScale,
                              .callback_y = ladder_pitch})),
        to_altitude_tape{{&altitude_tape.head, nullptr}},
        altitude_tape(frame::moving_image({.bitmap = base + kAltitudeTapeArt,
                                           .x = kAltitudeTapeX,
                                           .y = kAltitudeTapeY,
                                           .gauge = &HUD_gauge,
                                           .next = to_speed_tape.entries,
                                           .failures = failures,
                                           .flags = kPartFlags,
                                           .token_y = 0x266,
                                           .min_y = kAltitudeTape.min,
                                           .max_y = kAltitudeTape.max,
                                           .callback_y = altitude_tape_value})),
        to_speed_tape{{&speed_tape.head, nullptr}},
        speed_tape(frame::moving_image({.bitmap = base + kSpeedTapeArt,
                                        .x = kSpeedTapeX,
                                        .y = kSpeedTapeY,
                                        .gauge = &HUD_gauge,
                                        .next = to_heading_tape.entries,
                                        .failures = failures,
                                        .flags = kPartFlags,
                                        .token_y = 0x3D,
                                        .min_y = kSpeedTape.min,
                                        .max_y = kSpeedTape.max,
                                        .callback_y = speed_tape_value})),
        to_heading_tape{{&heading_tape.head, nullptr}},
        heading_tape(frame::moving_image({.bitmap = base + kHeadingTapeArt,
                                          .x = kHeadingTapeX,
                                          .y = kHeadingTapeY,
                                          .gauge = &HUD_gauge,
                                          .next = to_speed_box.entries,
                                          .failures = failures,
                                          .flags = kPartFlags,
                                          .token_x = 0x54,
                                          .min_x = kHeadingTape.min,
                                          .max_x = kHeadingTape.max,
                                          .token_y = 0x56,
                                          .callback_x = heading_tape_value})),
        to_speed_box{{&speed_box.head, nullptr}},
        speed_box(box(61, 134, 35, 14, 4, colour, 0x3D, 0, speed_text, to_mach_box.entries)),
        to_mach_box{{&mach_box.head, nullptr}},
        mach_box(box(61, 210, 50, 14, 5, colour, 0x40, 0, mach, to_heading_box.entries)),
        to_heading_box{{&heading_box.head, nullptr}},
        heading_box(
            box(183, 217, 31, 13, 3, colour, 0x54, 0x56, heading_text, to_altitude_box.entries)),
        to_altitude_box{{&altitude_box.head, nullptr}},
        altitude_box(box(303, 134, 47, 14, 5, colour, 0x266, 0, altitude_text, to_g_box.entries)),
        to_g_box{{&g_box.head, nullptr}},
        g_box(box(61, 225, 40, 14, 4, colour, 0x15F, 0, g_text, to_radar_box.entries)),
        to_radar_box{{&radar_box.head, nullptr}},
        radar_box(box(310, 225, 40, 14, 4, colour, 0x266, 0, radar_text, to_slip.entries)),
        to_slip{{&slip.head, nullptr}},
        slip(frame::needle({.bitmap = base + kSlipPointerArt,
                            .x = 197,
                            .y = 215,
                            .pivot_x = kSlipPivotX,
                            .pivot_y = kSlipPivotY,
                            .gauge = &HUD_gauge,
                            .next = to_climb.entries,
                            .failures = failures,
                            .flags = kPartFlags,
                            .token = 0x4F,
                            .turn_limit = 6,
                            .callback = slip_angle})),
        to_climb{{&climb.head, nullptr}},
        climb(frame::slider({.bitmap = base + kClimbCaretArt,
                             .x = 278,
                             .y = 133,
                             .gauge = &HUD_gauge,
                             .next = to_ball.entries,
                             .failures = failures,
                             .flags = kPartFlags,
                             .token_y = 0x41,
                             .scale_y = -0.003,
                             .callback_y = climb_value})),
        to_ball{{&ball.head, nullptr}},
        ball(frame::slider({.bitmap = base + kBallMarkerArt,
                            .x = 190,
                            .y = 185,
                            .gauge = &HUD_gauge,
                            .next = to_cue.entries,
                            .failures = failures,
                            .flags = kPartFlags,
                            .token_x = 0x46,
                            .scale_x = 0.08,
                            .token_y = 0x3C,
                            .scale_y = ball_scale_y})),
        to_cue{{&cue.head, nullptr}},
        cue(frame::slider({.bitmap = base + kDirectorCueArt,
                           .x = 190,
                           .y = 131,
                           .gauge = &HUD_gauge,
                           .next = tail != nullptr ? to_tail.entries : nullptr,
                           .failures = failures,
                           .flags = kPartFlags,
                           .token_x = 0x310,
                           .scale_x = -300,
                           .token_y = 0x30E,
                           .scale_y = 300})),
        to_tail{{tail, nullptr}},
        parts{&symbology.head,  &ladder.head,       &altitude_tape.head,
              &speed_tape.head, &heading_tape.head, &speed_box.head,
              &mach_box.head,   &heading_box.head,  &altitude_box.head,
              &g_box.head,      &radar_box.head,    &slip.head,
              &climb.head,      &ball.head,         &cue.head} {}
};

// The dim set moves its ball marker 1250 times as far per unit of token
// 0x3C as the bright set does.
constinit MainHudSet dim(kDimBase, 0x016221, -250, mach_text<false>, nullptr);
// Passing the dim set's first element as tail puts both sets in one chain: the root, 15 bright
// elements, then 15 dim ones. Both are therefore always linked in, and only the hidden state
// decides which is seen.
constinit MainHudSet bright(kBrightBase, 0x00FF00, -0.2, mach_text<true>, &dim.symbology.head);
constinit frame::NextList root_next = frame::next(bright.symbology);
constinit frame::StaticImage root = frame::static_image({.bitmap = kMainHudBitmap,
                                                         .gauge = &HUD_gauge,
                                                         .next = root_next.list(),
                                                         .failures = failures,
                                                         .flags = kBackgroundFlags});
// Lists only the root, then the closing null; the 30 symbology elements are reached through the
// root's next list.
constinit ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

// Bright (1) shows depths 1-15, dim (0) depths 16-30.
void HOSTCALL hud_callback(GaugeHeader*, int32 message, uint32) {
  // The bright set goes in as the first set with a first selector of 1, so HudBright 1 shows it
  // and 0, which is 1 - 1, shows the dim set. With power on, a HudBright of 2 leaves both sets as
  // they were; a HudPower other than 1 hides both. Swapping the sets without changing the last
  // argument would reverse the switch.
  if (message == frame::PreUpdate)
    show_one_set(bright.parts, dim.parts, state.HudPower, state.HudBright, 1);
}

}  // namespace

// Stands outside the unnamed namespace because it needs external linkage. Elements and header
// refer to each other by address, which constinit settles before any code runs. The aux HUD
// defines a gauge with the same name, so the two cannot be linked into one module.
constinit GaugeHeader800 HUD_gauge = frame::gauge_header({.name = "HUD",
                                                          .elements = elements,
                                                          .routines = kRoutines,
                                                          .mouse = mouse,
                                                          .callback = hud_callback});

}  // namespace cockpit
