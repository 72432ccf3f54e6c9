// The head-up display overlay, one source for two builds: HEADUP_RED selects
// the red build (headup_ruby) over the green one (headup_lime). The builds
// differ in text colour, three bitmap numbers, the letter-H mark of the green
// build and the adjustable altitude offset of the red build.
#include <cstddef>

#include "gauge_module.h"

#ifndef HEADUP_RED
#error "HEADUP_RED must be 0 (green build) or 1 (red build)"
#endif

namespace headup {
namespace {

using namespace editorgauges;
using frame::MovingImage;
using frame::Needle;
using frame::Slider;
using frame::Sprite;
using frame::TextString;

// The guard above tests only that HEADUP_RED is defined. Any non-zero value counts as red here and
// in the #if blocks below, so the constants and the conditional code pick the same build.
constexpr bool kRed = HEADUP_RED != 0;
constexpr Generation kGen = Generation::Older;
constexpr const char* kGaugeName = kRed ? "headup_ruby" : "headup_lime";
// The lowest byte is red and the next one green, the layout of a Windows COLORREF, so 0x000000FF
// is pure red and 0x0000FF00 pure green.
constexpr uint32 kTextColour = kRed ? 0x000000FFu : 0x0000FF00u;
// The same number stands for different pictures in the two builds: 5888 is the diamond in red and
// the caret in green, 10240 the cross in red and the diamond in green. Change a number only for
// the build whose bitmaps were changed.
constexpr int32 kDiamondBitmap = kRed ? 5888 : 10240;
constexpr int32 kCaretBitmap = kRed ? 5120 : 5888;
constexpr int32 kCrossBitmap = kRed ? 10240 : 12288;

// ---- module-wide data -----------------------------------------------------------
constinit TokenList<10> tokens = token_list({344, 81, 58, 20, 852, 851, 551, 848, 836, 854});
// Positions in the token list above, starting at 0: T1 is token 344, T2 is 81, T8 is 848. The
// callbacks reach tokens only through these names, so inserting or reordering list entries shifts
// their meaning without a compile error.
enum : std::size_t { T1, T2, T3, T4, T5, T6, T7, T8, T9, T10 };

constinit FirstDrawLatch first_draw{};
#if HEADUP_RED
// Subtracted from the altitude readout. It holds 0 until the first draw sets it to 4; after that
// only the two click areas change it.
constinit int32 ReadoutOffset = 0;
#else
// Advanced by clicks on the H mark and read back by h_mark as the icon's value.
constinit int32 HMarkCounter = 0;
#endif

frame::PanelServices* services() { return ImportTable.services; }

// ---- callbacks ------------------------------------------------------------------------
constexpr std::size_t kSpriteX = offsetof(Sprite, var_x);
// These byte offsets are template arguments for own_slot and bar_axis, which lets one callback
// serve several element types. An offset must belong to the type of the element it is used on; the
// compiler does not check that, and a slider offset on a sprite would read some other member.
constexpr std::size_t kSpriteY = offsetof(Sprite, var_y);
constexpr std::size_t kSpriteAngle = offsetof(Sprite, var_angle);
constexpr std::size_t kSliderX = offsetof(Slider, var_x);
constexpr std::size_t kSliderY = offsetof(Slider, var_y);
constexpr std::size_t kNeedleVar = offsetof(Needle, var);
constexpr std::size_t kMovingX = offsetof(MovingImage, var_x);

// Valid only for elements that are TextStrings, since the cast is unchecked. Slot 0 is the one
// that counts because readout() puts its single token first and zeros the other two.
const frame::TokenVar& text_var(ElementHeader* e) { return reinterpret_cast<TextString*>(e)->var[0]; }

// The extra zeros are repeated zero-padding flags; the width is the last digit before the point.
// Here 7 prints as 007, and with the five-digit format 325 prints as 00325.
constexpr char kThreeDigits[] = "%0003.0f";
constexpr char kFiveDigits[] = "%000005.0f";
constexpr char kWhole[] = "%.0f";
constexpr char kTenths[] = "%.1f";
constexpr char kHundredths[] = "%.2f";

// A readout that shows its own value in single precision.
template <const char* Format>
double HOSTCALL plain_text(ElementHeader* e) {
  // Format is a template argument, which is why the formats are named arrays: C++ does not accept
  // a string literal there. The value is narrowed to float before formatting, so the digits come
  // from the rounded value.
  return write_text(e, Format, single(own(text_var(e))));
}

// Readouts hidden at -1 (no value from the host).
template <const char* Format>
double HOSTCALL text_unless_minus_one(ElementHeader* e) {
  const float v = single(own(text_var(e)));
  // The comparison is made on the narrowed value, and -1 is exact in a float. The text is written
  // even while the element is hidden.
  show_when(e, !(v == -1.0f), kGen);
  return write_text(e, Format, v);
}

// Shows the value as a percentage of 16340: 8170 gives 50, and 16340 gives 100.
double HOSTCALL fuel_text(ElementHeader* e) {
  const float v = single(own(text_var(e)));
  // One product in extended precision, rounded once.
  return write_text(e, kWhole, single(static_cast<long double>(v) * (1.0L / 16340.0L) * 100.0L));
}

// Converts by 3.281, narrows to float, then subtracts the offset. An input of 100 becomes 328.1,
// less 4 is 324.1, and prints as 324. The rounding to float between the two steps is part of the
// result.
double HOSTCALL altitude_text(ElementHeader* e) {
  const float feet = single(as_double(static_cast<double>(single(own(text_var(e)))) * 3.281));
#if HEADUP_RED
  const double offset = static_cast<double>(ReadoutOffset);
#else
  // Equal to the value the red build starts with, so both builds read alike until an offset area
  // is clicked.
  const double offset = 4.0;
#endif
  const float v = single(as_double(static_cast<double>(feet) - offset));
  // The limit applies after the offset: with an offset of 4 the readout stays visible up to 2504
  // before subtraction. A NaN also stays visible, because the test is the negation of a
  // greater-than.
  show_when(e, !(v > 2500.0f), kGen);
  return write_text(e, kWhole, v);
}

// The selected heading source: the converted radian value on one mode,
// the degree value otherwise.
float selected_heading_single() {
  // T8 equal to 1 selects T9, in radians; 3.14159 gives 179.9996, which a whole-number format
  // prints as 180. selected_heading_needle makes the same choice for the needle, so a change to
  // the mode test or the factor belongs in both.
  if (tokens[T8] == 1.0)
    return single(as_double(static_cast<double>(single(tokens[T9])) * 57.2957));
  return single(tokens[T10]);
}

double HOSTCALL selected_heading_text(ElementHeader* e) {
  float v = selected_heading_single();
  // North reads 360 instead of 000. Only an exact zero is replaced, and negative zero compares
  // equal to it.
  if (v == 0.0f) v = 360.0f;
  return write_text(e, kThreeDigits, v);
}

// Has the same zero-to-360 rule as the selected heading, but takes the element's own token and
// does not look at the mode.
double HOSTCALL course_text(ElementHeader* e) {
  float v = single(own(text_var(e)));
  if (v == 0.0f) v = 360.0f;
  return write_text(e, kThreeDigits, v);
}

// Scales by 1.9428, so 100 prints as 194. Visibility depends on T7, not on the displayed value: T7
// is token 551, the same one that feeds the marker's y. The marker goes above 25 and this text
// appears from 25 up, so at exactly 25 both are visible.
double HOSTCALL speed_text(ElementHeader* e) {
  const float v = single(own(text_var(e)));
  show_when(e, tokens[T7] >= 25.0, kGen);
  return write_text(e, kWhole, single(as_double(static_cast<double>(v) * 1.9428)));
}

// Divides by a thousand and keeps one decimal: 12345 prints as 12.3. It is visible only in the
// mode where the selected heading comes from T9.
double HOSTCALL distance_text(ElementHeader* e) {
  const float v = single(own(text_var(e)));
  show_when(e, tokens[T8] == 1.0, kGen);
  return write_text(e, kTenths, single(static_cast<long double>(v) * 0.001L));
}

// The limits are in the token's units, before the slider's scale. At 0.0773 per unit, 2000
// corresponds to about 155 in either direction.
double HOSTCALL vertical_pointer_y(ElementHeader* e) {
  return clamp_upper_first(own_slot<kSliderY>(e), -2000.0, 2000.0);
}

// Shared by both axes of the moving marker. Whichever axis is being asked for, visibility is
// decided from var_y, so the two callbacks cannot disagree and undo each other. The offset picks
// only the value that is returned.
double marker_axis(ElementHeader* e, std::size_t offset) {
  auto* m = reinterpret_cast<MovingImage*>(e);
  show_when(e, !(own(m->var_y) > 25.0), kGen);
  // The element pointer goes through const char* first because the offset counts bytes, not
  // elements.
  return own(*reinterpret_cast<const frame::TokenVar*>(reinterpret_cast<const char*>(e) + offset));
}
double HOSTCALL marker_x(ElementHeader* e) { return marker_axis(e, kMovingX); }
double HOSTCALL marker_y(ElementHeader* e) { return marker_axis(e, offsetof(MovingImage, var_y)); }

// The arrow has no token of its own and works from T1 and T2 alone. T1 at 270 and T2 at 90 give 0.
// The result is not wrapped into 0 to 360: 10 and 350 give -520. Each subtraction goes through
// as_double separately, so keep the two steps apart.
double HOSTCALL direction_arrow(ElementHeader*) {
  return as_double(as_double(tokens[T1] - tokens[T2]) - 180.0);
}

// Hides the needle while the gate token is exactly 0 and otherwise returns the needle's own value
// unchanged. Unlike the bearing and selected-heading needles, it does not subtract T2.
template <std::size_t Gate>
double HOSTCALL gated_needle(ElementHeader* e) {
  show_when(e, !(tokens[Gate] == 0.0), kGen);
  return own_slot<kNeedleVar>(e);
}

// Picks the source as selected_heading_single does, but stays in double precision and makes the
// angle relative to T2. A selection of 90 with T2 at 60 gives 30. The zero-to-360 replacement of
// the text is not applied, as it would turn the needle by nothing but a full circle.
double HOSTCALL selected_heading_needle(ElementHeader*) {
  const double selected = tokens[T8] == 1.0 ? as_double(tokens[T9] * 57.2957) : tokens[T10];
  return as_double(selected - tokens[T2]);
}

// Turns the element's own value into an angle relative to T2, the token that also rotates the rose
// sprite e1.
double HOSTCALL bearing_needle(ElementHeader* e) {
  return as_double(own_slot<kNeedleVar>(e) - tokens[T2]);
}

// Shows a bar only while its gate token is exactly 1, whereas gated_needle accepts any non-zero
// gate. Both axes of a slider must name the same gate, since each callback sets the visibility of
// the whole element.
template <std::size_t Gate, std::size_t Offset>
double HOSTCALL bar_axis(ElementHeader* e) {
  show_when(e, tokens[Gate] == 1.0, kGen);
  return own_slot<Offset>(e);
}

// At the caret's scale of 0.075, the limit of 1000 corresponds to 75 in either direction.
double HOSTCALL caret_x(ElementHeader* e) {
  return clamp_upper_first(own_slot<kSliderX>(e), -1000.0, 1000.0);
}

#if !HEADUP_RED
// The icon's record has token 0, so the counter is its only source.
double HOSTCALL h_mark(ElementHeader*) { return static_cast<double>(HMarkCounter); }

int32 HOSTCALL h_mark_click(uint32, uint32) {
  count_up(HMarkCounter);
  return 0;
}
#else
// Works with offset_up_click on the same offset. Neither redraws anything: altitude_text reads the
// new offset the next time it is called.
int32 HOSTCALL offset_down_click(uint32, uint32) {
  count_down_to_zero(ReadoutOffset);
  return 0;
}
// Passes 12 as the upper limit, while the other direction stops at zero.
int32 HOSTCALL offset_up_click(uint32, uint32) {
  count_up_to(ReadoutOffset, 12);
  return 0;
}
#endif

// PreUpdate refreshes the shared tokens that the element callbacks read, so those callbacks work
// on one set of values between updates. PreDraw sets the starting state, once, through the latch.
// Other messages need no action here.
void HOSTCALL gauge_callback(frame::GaugeHeader*, int32 message, uint32) {
  switch (message) {
    case frame::PreUpdate:
      refresh(services(), tokens);
      break;
    case frame::PreDraw:
      if (first_draw.first()) {
#if HEADUP_RED
        // Replaces whatever the offset held, including the effect of any click before the first
        // draw. The static initial value of 0 is therefore not the working default.
        ReadoutOffset = 4;
#else
        HMarkCounter = 0;
#endif
      }
      break;
    default:
      break;
  }
}

// ---- records ----------------------------------------------------------------------------
using Routines = frame::GenericRoutines<Linkage, ImportTable>;
// Declared ahead of its definition because the records and the header refer to each other: every
// element stores the header's address, and the header stores the element list.
extern frame::GaugeHeader800 header;
constinit frame::FailureRecord no_failures[] = {{0, 0}};
// The fields common to all elements. The macro stands between the position and the type-specific
// fields because C++ requires designated initialisers in declaration order; moving it within a
// record can stop the record compiling.
#define EDITOR(next_list) \
  .gauge = &header, .next = next_list, .failures = no_failures, .flags = kEditorImageFlags

// A readout of the font and colours every text of the overlay shares.
constexpr frame::TextString readout(int32 x, int32 y, uint32 width, uint32 token,
                                    ElementHeader** next, frame::ElementCallback callback) {
  // Fixes height, font and colours, leaving position, width, token and callback to the caller. The
  // callback must treat the element as a TextString.
  return frame::text_string({.x = x, .y = y, EDITOR(next),
                             .tokens = {token, 0, 0}, .width = width, .height = 28,
                             .colour = kTextColour, .background = 0, .highlight = 0,
                             .font = "Quartz", .weight = 900, .char_set = 1, .format = 0,
                             .length = 16960, .callback = callback});
}

// The records are written from the tail of the chain to its head, so each list can name an element
// already defined. This one ends the chain with a null next; following the links from e0 leads
// through e1, e2 and so on to here.
constinit frame::Slider e31 = frame::slider({
    .bitmap = kCrossBitmap, .x = 37, .y = 97, EDITOR(nullptr),
    .token_x = 313, .scale_x = 0.00225843862540438, .token_y = 317, .scale_y = 0.00228895806628823,
    .callback_x = own_slot<kSliderX>, .callback_y = own_slot<kSliderY>});
constinit frame::NextList n30 = frame::next(e31);
constinit frame::Slider e30 = frame::slider({
    .bitmap = kCaretBitmap, .x = 237, .y = 262, EDITOR(n30.entries),
    .token_x = 70, .scale_x = 0.075, .token_y = 0, .scale_y = 0,
    .callback_x = caret_x, .callback_y = own_slot<kSliderY>});
#if HEADUP_RED
// Without the H mark, this list skips straight to e30. Both builds define n28, so e28 needs no
// conditional code; the number 29 is simply unused in red.
constinit frame::NextList n28 = frame::next(e30);
#else
constinit frame::NextList n29 = frame::next(e30);
constinit frame::Icon e29 = frame::icon({
    .bitmap = 5120, .x = 267, .y = 8, EDITOR(n29.entries),
    .token = 0, .switch_mode = 3, .images = 2, .callback = h_mark});
constinit frame::NextList n28 = frame::next(e29);
#endif
constinit frame::TextString e28 = readout(415, 254, 67, 75, n28.entries, plain_text<kTenths>);
constinit frame::NextList n27 = frame::next(e28);
constinit frame::TextString e27 = readout(420, 226, 62, 76, n27.entries, plain_text<kHundredths>);
constinit frame::NextList n26 = frame::next(e27);
constinit frame::TextString e26 = readout(17, 220, 465, 341, n26.entries, plain_text<kWhole>);
constinit frame::NextList n25 = frame::next(e26);
constinit frame::TextString e25 = readout(99, 311, 383, 835, n25.entries, distance_text);
constinit frame::NextList n24 = frame::next(e25);
constinit frame::TextString e24 = readout(18, 135, 464, 832, n24.entries, speed_text);
constinit frame::NextList n23 = frame::next(e24);
constinit frame::TextString e23 = readout(335, 3, 147, 35, n23.entries, text_unless_minus_one<kTenths>);
constinit frame::NextList n22 = frame::next(e23);
constinit frame::TextString e22 = readout(338, 30, 144, 107, n22.entries, course_text);
constinit frame::NextList n21 = frame::next(e22);
// Token 0, because the callback takes its value from the shared tokens T8, T9 and T10 rather than
// from the element.
constinit frame::TextString e21 = readout(78, 30, 404, 0, n21.entries, selected_heading_text);
constinit frame::NextList n20 = frame::next(e21);
constinit frame::TextString e20 = readout(77, 3, 405, 31, n20.entries, text_unless_minus_one<kTenths>);
constinit frame::NextList n19 = frame::next(e20);
// Moves only sideways: its y has no token and a scale of 0. The y callback still applies the T6
// gate, so both axes agree on visibility. e18 is the counterpart that moves only vertically, gated
// by T5.
constinit frame::Slider e19 = frame::slider({
    .bitmap = 6144, .x = 238, .y = 134, EDITOR(n19.entries),
    .token_x = 849, .scale_x = 77.0, .token_y = 0, .scale_y = 0,
    .callback_x = bar_axis<T6, kSliderX>, .callback_y = bar_axis<T6, kSliderY>});
constinit frame::NextList n18 = frame::next(e19);
constinit frame::Slider e18 = frame::slider({
    .bitmap = 6400, .x = 200, .y = 173, EDITOR(n18.entries),
    .token_x = 0, .scale_x = 0, .token_y = 850, .scale_y = 40.0,
    .callback_x = bar_axis<T5, kSliderX>, .callback_y = bar_axis<T5, kSliderY>});
constinit frame::NextList n17 = frame::next(e18);
constinit frame::TextString e17 = readout(34, 304, 448, 343, n17.entries, plain_text<kWhole>);
constinit frame::NextList n16 = frame::next(e17);

// The compass needles share the centre of the rose and its dial points.
constinit frame::NonlinearityEntry rose_324[] = {frame::point(239, 22, 0), frame::point(239, 324, 180)};
constinit frame::NonlinearityEntry rose_322[] = {frame::point(239, 22, 0), frame::point(239, 322, 180)};
constinit frame::NonlinearityEntry rose_bracket[] = {frame::point(239, 22, 0), frame::point(239, 324, 180)};
constinit frame::NonlinearityEntry rose_arrow[] = {frame::point(239, 22, 0), frame::point(239, 324, 180)};
// Each point gives a position and the value that belongs there. The two lie 30 to either side of x
// 45 at y 270, which is exactly where e12 places its needle. Move the needle and these points
// together.
constinit frame::NonlinearityEntry arrow_dial[] = {frame::point(75, 270, 90), frame::point(15, 270, 270)};
constinit frame::NonlinearityEntry bank_dial[] = {frame::point(239, 20, 0), frame::point(239, 325, 180)};

// Puts every rose needle at 239,174, the same centre the rose sprite turns about. The table
// arrives as a bare pointer, so its length is lost: entries is fixed at 2 and a table with another
// number of points needs a different value here.
constexpr frame::Needle rose_needle(int32 bitmap, uint32 token, frame::NonlinearityEntry* table,
                                    ElementHeader** next, frame::ElementCallback callback) {
  return frame::needle({.bitmap = bitmap, .x = 239, .y = 174, .pivot_x = 0, .pivot_y = 7,
                        EDITOR(next), .token = token, .table = table,
                        .entries = 2, .turn_limit = 0, .callback = callback});
}

constinit frame::Needle e16 = rose_needle(9472, 855, rose_bracket, n16.entries, bearing_needle);
constinit frame::NextList n15 = frame::next(e16);
constinit frame::Needle e15 = rose_needle(9216, 0, rose_arrow, n15.entries, selected_heading_needle);
constinit frame::NextList n14 = frame::next(e15);
constinit frame::Needle e14 = rose_needle(8960, 39, rose_322, n14.entries, gated_needle<T4>);
constinit frame::NextList n13 = frame::next(e14);
constinit frame::Needle e13 = rose_needle(8704, 59, rose_324, n13.entries, gated_needle<T3>);
constinit frame::NextList n12 = frame::next(e13);
// Placed apart from the rose with its own dial; the value comes entirely from direction_arrow.
constinit frame::Needle e12 = frame::needle({
    .bitmap = 8448, .x = 45, .y = 270, .pivot_x = 30, .pivot_y = 3, EDITOR(n12.entries), .token = 0, .table = arrow_dial, .entries = 2, .turn_limit = 0,
    .callback = direction_arrow});
constinit frame::NextList n11 = frame::next(e12);
constinit frame::Slider e11 = frame::slider({
    .bitmap = 8192, .x = 230, .y = 241, EDITOR(n11.entries),
    .token_x = 69, .scale_x = 0.566929133858268, .token_y = 0, .scale_y = 0,
    .callback_x = own_slot<kSliderX>, .callback_y = own_slot<kSliderY>});
constinit frame::NextList n10 = frame::next(e11);
constinit frame::TextString e10 = readout(332, 306, 150, 614, n10.entries, altitude_text);
constinit frame::NextList n9 = frame::next(e10);
// min_y is larger than max_y, so the vertical axis runs in the opposite sense to the horizontal
// one. The marker is hidden only above 25, slightly beyond the 23.76 end of the range.
constinit frame::MovingImage e9 = frame::moving_image({
    .bitmap = kDiamondBitmap, .x = 0, .y = 39, EDITOR(n9.entries),
    .token_x = 552, .min_x = -14.84, .max_x = 14.84, .token_y = 551, .min_y = 23.76,
    .max_y = -14.92, .callback_x = marker_x, .callback_y = marker_y});
constinit frame::NextList n8 = frame::next(e9);
constinit frame::Needle e8 = frame::needle({
    .bitmap = 5632, .x = 239, .y = 174, .pivot_x = 0, .pivot_y = 7, EDITOR(n8.entries), .token = 80, .table = bank_dial, .entries = 2, .turn_limit = 0,
    .callback = own_slot<kNeedleVar>});
constinit frame::NextList n7 = frame::next(e8);
// The negative scale reverses the direction of travel relative to the sign of the value.
// vertical_pointer_y limits the value before this scale applies.
constinit frame::Slider e7 = frame::slider({
    .bitmap = 5376, .x = 402, .y = 172, EDITOR(n7.entries),
    .token_x = 0, .scale_x = 0, .token_y = 65, .scale_y = -0.0773076923076923,
    .callback_x = own_slot<kSliderX>, .callback_y = vertical_pointer_y});
constinit frame::NextList n6 = frame::next(e7);
constinit frame::TextString e6 = readout(2, 164, 480, 156, n6.entries, fuel_text);
constinit frame::NextList n5 = frame::next(e6);
// Shift and rotation come from separate tokens: 78 moves it by 3 per unit, 80 turns it with the
// sign reversed. The same token 80 drives needle e8.
constinit frame::Sprite e5 = frame::sprite({
    .bitmap = 9728, .x = 0, .y = 0, .pivot_x = 239, .pivot_y = 174, EDITOR(n5.entries),
    .token_x = 0, .scale_x = 0, .token_y = 78, .scale_y = 3.0, .token_angle = 80,
    .scale_angle = -1.0, .texture_scale_x = 1.0f, .texture_scale_y = 1.0f,
    .callback_x = own_slot<kSpriteX>, .callback_y = own_slot<kSpriteY>,
    .callback_angle = own_slot<kSpriteAngle>});
constinit frame::NextList n4 = frame::next(e5);
constinit frame::TextString e4 = readout(425, 164, 57, 74, n4.entries, plain_text<kFiveDigits>);
constinit frame::NextList n3 = frame::next(e4);
constinit frame::TextString e3 = readout(225, 0, 257, 81, n3.entries, plain_text<kThreeDigits>);
constinit frame::NextList n2 = frame::next(e3);
constinit frame::TextString e2 = readout(36, 164, 446, 61, n2.entries, plain_text<kThreeDigits>);
constinit frame::NextList n1 = frame::next(e2);
// The rose and the ladder are clipped by masks of the whole display, placed
// at the gauge's corner; the display's centre is the pixel they turn about,
// their pivot. A sprite placed at the centre would hang its mask off the gauge.
constinit frame::Sprite e1 = frame::sprite({
    .bitmap = 4608, .x = 0, .y = 0, .pivot_x = 239, .pivot_y = 174, EDITOR(n1.entries),
    .token_x = 0, .scale_x = 0, .token_y = 0, .scale_y = 0, .token_angle = 81,
    .scale_angle = 1.0, .texture_scale_x = 1.0f, .texture_scale_y = 1.0f,
    .callback_x = own_slot<kSpriteX>, .callback_y = own_slot<kSpriteY>,
    .callback_angle = own_slot<kSpriteAngle>});
constinit frame::NextList n0 = frame::next(e1);
constinit frame::StaticImage e0 = frame::static_image({
    .bitmap = 256, .x = 0, .y = 0, EDITOR(n0.entries)});
// Only the head of the chain is listed; the other elements are reached through the next lists.
constinit ElementHeader* elements[] = {&e0.head};
#undef EDITOR

// Sets key_event to 0, leaving the click's whole effect to the callback.
constexpr frame::MouseArea area(int32 x, int32 y, int32 w, int32 h, int32 cursor,
                                frame::MouseCallback callback) {
  return frame::click({.x = x, .y = y, .width = w, .height = h, .cursor = cursor,
                       .mask = kLeftSingleClick, .key_event = 0, .callback = callback});
}

// The list must end with end_region, since the header receives no count. The conditional entries
// follow the builds' differences: in red, two areas lie over the altitude readout at 332,306; in
// green, one lies over the H mark at 267,8.
constinit frame::MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    area(22, 100, 25, 23, 5, key_click<65866>),
    area(20, 67, 33, 30, 1, key_click<65862>),
    area(20, 137, 35, 27, 2, key_click<65863>),
    area(2, 108, 17, 28, 2, key_click<65864>),
    area(49, 107, 22, 32, 1, key_click<65865>),
    area(98, 28, 18, 28, 1, key_click<65663>),
    area(77, 27, 17, 31, 2, key_click<65662>),
    area(334, 26, 19, 35, 2, key_click<65880>),
    area(357, 25, 21, 36, 1, key_click<65879>),
    area(439, 225, 26, 54, 1, key_click<65883>),
    area(414, 223, 22, 55, 2, key_click<65884>),
    area(220, 2, 42, 19, 5, key_click<66375>),
#if HEADUP_RED
    area(351, 303, 23, 25, 1, offset_down_click),
    area(325, 299, 22, 29, 2, offset_up_click),
#else
    area(264, 3, 23, 18, 5, h_mark_click),
#endif
    frame::end_region(),
};

// Supplies the object whose address the records above already hold. Its routines come from
// Routines, which ties the header to this module's Linkage and ImportTable.
constinit frame::GaugeHeader800 header = frame::gauge_header({
    .name = kGaugeName,
    .elements = elements,
    .routines = frame::routines_of<Routines>(),
    .size_hint = 100,
    .mouse = mouse,
    .callback = gauge_callback,
});

}  // namespace
}  // namespace headup

extern "C" {
// The template argument counts the gauges, and a null pointer closes the list. Adding a gauge
// means raising the count and placing its header before the null. C linkage keeps the exported
// names unmangled.
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x800, editorgauges::module_nothing, editorgauges::module_nothing),
    {&headup::header, nullptr},
};
// services() reads its pointer from this table on every call instead of keeping a copy.
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
