// Trims (cockpit_aux): the trim needle and the two flap needles, straight
// from their tokens; no clicks.
#include "cockpit/flight/records.h"

namespace cockpit {
namespace {

using namespace flight;

// These angles fall as the value rises: zero trim points right at 90, and 0.24 swings the needle
// up to 5.
constinit DialTable<4> trim_table = dial_table(kTrimPivot.x, kTrimPivot.y, kTrimScale);
// Both flap needles read token 0x14A but turn opposite ways from zero, A from 270 down and B from
// 90 up. At 12500 A reaches 234 and stays there, while B goes on to 144 at 18000.
constinit DialTable<4> flap_a_table = dial_table(kFlapPivotA.x, kFlapPivotA.y, kFlapScaleA);
constinit DialTable<4> flap_b_table = dial_table(kFlapPivotB.x, kFlapPivotB.y, kFlapScaleB);
constinit FailureRecord failures[] = {{20, 1}, {0, 0}};

// With a null callback no conversion is applied, so the scale's values must be in the token's own
// units. The chain is built from its tail and runs trim, flap A, flap B.
constinit frame::Needle flap_b =
    dial_needle(kFlapNeedleBBitmap, kFlapNeedleB, kFlapPivotB.x, kFlapPivotB.y, Trims_gauge,
                nullptr, failures, flap_b_table, 0x14A, nullptr);
constinit frame::NextList flap_b_next = frame::next(flap_b);
constinit frame::Needle flap_a =
    dial_needle(kFlapNeedleABitmap, kFlapNeedleA, kFlapPivotA.x, kFlapPivotA.y, Trims_gauge,
                flap_b_next.list(), failures, flap_a_table, 0x14A, nullptr);
constinit frame::NextList flap_a_next = frame::next(flap_a);
constinit frame::Needle trim =
    dial_needle(kTrimNeedleBitmap, kTrimNeedle, kTrimPivot.x, kTrimPivot.y, Trims_gauge,
                flap_a_next.list(), failures, trim_table, 0x30F, nullptr);
constinit frame::NextList root_next = frame::next(trim);
constinit frame::StaticImage root = frame::static_image(
    {.bitmap = kTrimsBitmap, .gauge = &Trims_gauge, .next = root_next.list(),
     .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

constinit GaugeHeader800 Trims_gauge = frame::gauge_header(
    {.name = "Trims", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
