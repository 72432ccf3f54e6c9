// Ai, the attitude indicator, in both modules: the ball (a sprite turning
// about its centre), the aircraft symbol, the bank pointer, two flags, the
// slip ball and the two deviation bars, which the gauge callback shows only
// while their flag token is set. cockpit_aux draws the same chain at twice
// the scale.
#include "cockpit/flight/records.h"

namespace cockpit {
namespace {

using namespace flight;

// The layout is picked at compile time, so everything below is written once and takes its
// positions from kAi. The bars' size and travel and the slip scale do not come from it and are the
// same in both modules.
constexpr const AiLayout& kAi = kMain ? kMainAi : kAuxAi;

// The gauge callback has its own variable for the token that bars_flag_icon also carries, so it
// can decide about the bars without going through that element.
constinit TokenVar bars_flag = frame::token(0x318);

// The flag's token is kept as an integer in the low half of its cell.
double HOSTCALL flag_image(ElementHeader* element) {
  // Only an exact integer 1 selects image 1; 0, 2 or a negative value gives image 0, so the result
  // stays inside the icon's two images.
  return reinterpret_cast<frame::Icon*>(element)->var.value.i[0] == 1 ? 1 : 0;
}

// Shared by the ball, the bank pointer and both deviation bars. The symbol, the two flags and the
// slip ball carry no failure list. The zero record ends the list.
constinit FailureRecord failures[] = {{8, 1}, {0, 0}};
// The table must be built about the same centre the pointer turns on, and its size must match the
// pointer's entry count. Angles keep rising past 360: bank 350 stands at 531, which is the 171
// position, 9 degrees short of the 180 where bank 0 stands.
constinit DialTable<11> bank_table = dial_table(kAi.cx, kAi.cy, kBankScale);

// Last link of the chain, so it has no next list. The records are defined from the tail up because
// each next list refers to the element defined before it. Halving the 80-pixel window centres it
// on the ball: in cockpit_main its corner is 56 - 40 = 16, 49 - 40 = 9.
constinit frame::MovingImage vertical_bar = frame::moving_image({.bitmap = kVerticalBarBitmap,
                                                                 .x = kAi.cx - kBarsWindow / 2,
                                                                 .y = kAi.cy - kBarsWindow / 2,
                                                                 .gauge = &Ai_gauge,
                                                                 .failures = failures,
                                                                 .flags = kPartFlags,
                                                                 .token_y = 0x319,
                                                                 .min_y = -30,
                                                                 .max_y = 30});
constinit frame::NextList lateral_bar_next = frame::next(vertical_bar);
// The limits run from 50 down to -50, the opposite order to the vertical bar's, so they must not
// be sorted or copied across. Half of 73 is 36 in integer division, which puts the top at 49 - 36
// = 13 in cockpit_main.
constinit frame::MovingImage lateral_bar = frame::moving_image({.bitmap = kLateralBarBitmap,
                                                                .x = kAi.cx - kBarsWindow / 2,
                                                                .y = kAi.cy - kLateralBarHeight / 2,
                                                                .gauge = &Ai_gauge,
                                                                .next = lateral_bar_next.list(),
                                                                .failures = failures,
                                                                .flags = kPartFlags,
                                                                .token_x = 0x31A,
                                                                .min_x = 50,
                                                                .max_x = -50});
constinit frame::NextList slip_next = frame::next(lateral_bar);
// At 0.135 pixels a unit, a token value of 100 shifts the ball 13.5 pixels on either face.
constinit frame::Slider slip = frame::slider({.bitmap = kSlipBallBitmap,
                                              .x = kAi.slider_x,
                                              .y = kAi.slider_y,
                                              .gauge = &Ai_gauge,
                                              .next = slip_next.list(),
                                              .flags = kPartFlags,
                                              .token_x = 0x45,
                                              .scale_x = 0.135});
constinit frame::NextList bars_flag_next = frame::next(slip);
// With no callback, this icon works from the token itself, the same one that hides the bars when
// it reads 0.
constinit frame::Icon bars_flag_icon = frame::icon({.bitmap = kBarsFlagBitmap,
                                                    .x = kAi.bars_flag_x,
                                                    .y = kAi.bars_flag_y,
                                                    .gauge = &Ai_gauge,
                                                    .next = bars_flag_next.list(),
                                                    .flags = kPartFlags,
                                                    .token = 0x318,
                                                    .switch_mode = 3,
                                                    .images = 2});
constinit frame::NextList flag_next = frame::next(bars_flag_icon);
constinit frame::Icon flag = frame::icon({.bitmap = kAiFlagBitmap,
                                          .x = kAi.flag_x,
                                          .y = kAi.flag_y,
                                          .gauge = &Ai_gauge,
                                          .next = flag_next.list(),
                                          .flags = kPartFlags,
                                          .token = 0x114,
                                          .switch_mode = 3,
                                          .images = 2,
                                          .callback = flag_image});
constinit frame::NextList pointer_next = frame::next(flag);
// A pivot_x of 0 puts the turning point at the picture's left edge, and row 4 is the middle of its
// 9 rows.
constinit frame::Needle pointer = frame::needle({.bitmap = kBankPointerBitmap,
                                                 .x = kAi.cx,
                                                 .y = kAi.cy,
                                                 .pivot_x = 0,
                                                 .pivot_y = kBankPointerPivotY,
                                                 .gauge = &Ai_gauge,
                                                 .next = pointer_next.list(),
                                                 .failures = failures,
                                                 .flags = kPartFlags,
                                                 .token = 0x4F,
                                                 .table = bank_table.data(),
                                                 .entries = 11});
constinit frame::NextList symbol_next = frame::next(pointer);
// Has no token, so it stays put while the ball moves behind it.
constinit frame::StaticImage symbol = frame::static_image({.bitmap = kSymbolBitmap,
                                                           .x = kAi.symbol_x,
                                                           .y = kAi.symbol_y,
                                                           .gauge = &Ai_gauge,
                                                           .next = symbol_next.list(),
                                                           .flags = kPartFlags});
constinit frame::NextList ball_next = frame::next(symbol);
// Pitch moves the ball 1.5 pixels a degree; bank turns it the other way.
constinit frame::Sprite ball = frame::sprite({.bitmap = kBallBitmap,
                                              .pivot_x = kAi.cx,
                                              .pivot_y = kAi.cy,
                                              .gauge = &Ai_gauge,
                                              .next = ball_next.list(),
                                              .failures = failures,
                                              .flags = kPartFlags,
                                              .token_y = 0x4E,
                                              .scale_y = kBallPixelsPerDegree,
                                              .token_angle = 0x50,
                                              .scale_angle = -1.0});
constinit frame::NextList root_next = frame::next(ball);
// Head of the chain at depth 0. The ball follows at 1, then symbol, pointer, flag, bars flag and
// slip ball at 6, which leaves the bars at 7 and 8. Inserting an element changes these depths, but
// not the callback, which names the bars directly.
constinit frame::StaticImage root = frame::static_image(
    {.bitmap = kAiBitmap, .gauge = &Ai_gauge, .next = root_next.list(), .flags = kBackgroundFlags});
// Only the root is listed; the other elements are reached through the next lists. The null ends
// the array.
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit MouseArea mouse[] = COCKPIT_NO_CLICKS;

// The bars (depths 7 and 8) by their records: a walk down the chain to them
// before every frame would wait at each step on the element before.
void HOSTCALL ai_callback(GaugeHeader*, int32 message, uint32) {
  // Other messages leave the bars as the last pre-update set them.
  if (message != frame::PreUpdate) return;
  // Any value other than 0 shows the bars.
  const bool hidden = read(bars_flag) == 0;
  // Both bars are set on each pre-update, shown as well as hidden, so they return once the token
  // is no longer 0.
  set_hidden(&lateral_bar.head, hidden);
  set_hidden(&vertical_bar.head, hidden);
}

}  // namespace

// The elements above already hold this header's address, while it points back to them through the
// elements array. Constant initialisation settles both directions before any code runs.
constinit GaugeHeader800 Ai_gauge = frame::gauge_header({.name = "Ai",
                                                         .elements = elements,
                                                         .routines = kRoutines,
                                                         .mouse = mouse,
                                                         .callback = ai_callback});

}  // namespace cockpit
