// The attitude indicator: sky-and-ground ball, pitch ladder, command bars,
// bank pointer, aircraft symbol, sideways ball and two deviation scales.
// Everything that moves is hidden while the power token, truncated toward
// zero, is 0. It keeps the outside sound library bound and stops its sounds
// when killed.
#include <cstddef>

#include "common/convert.h"
#include "gauge_module.h"

namespace horizonball {
namespace {

using namespace editorgauges;
using frame::Slider;
using frame::Sprite;

constexpr Generation kGen = Generation::Newer;

// ---- module-wide data -------------------------------------------------------------
constinit TokenList<14> tokens =
    token_list({80, 78, 793, 794, 769, 792, 69, 773, 49, 848, 44, 41, 40, 837});
// Positions in the token list above: A1 is token 80, A5 the power token 769, A10 token 848. A
// change to the order of the list must be matched here, since every condition and callback below
// uses these names.
enum : std::size_t { A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14 };

constinit FirstDrawLatch first_draw{};
// The whole-number form of the power token. Most conditions ask only whether it is non-zero, but
// sideways_ball asks for exactly 1.
constinit int32 PowerState = 0;
constinit int32 LateralScaleOn = 0;
constinit SoundLibraryBinding sound{};

frame::PanelServices* services() { return ImportTable.services; }

// Must run after refresh, because it reads the tokens just fetched. Truncation makes 0.9 count as
// off and 1.7 as 1, while -1.5 becomes -1 and counts as powered.
void derive_state() {
  PowerState = common::trunc_int32(tokens[A5]);  // a token may hold NaN or 1e300
  // On when A10 is exactly 1 or A9 is above zero. lateral_scale combines this flag with A8 and the
  // power state.
  LateralScaleOn = (tokens[A10] == 1.0 || tokens[A9] > 0.0) ? 1 : 0;
}

// ---- visibility conditions ----------------------------------------------------------
bool powered() { return PowerState != 0; }
bool command_bars_on() { return tokens[A6] != 0.0 && powered(); }
bool lateral_scale() { return tokens[A8] != 0.0 && powered() && LateralScaleOn != 0; }
// Beyond A8 and power, it needs both A9 and A11 non-zero and is suppressed while A10 is 1.
bool vertical_scale() {
  return tokens[A8] != 0.0 && powered() && tokens[A9] != 0.0 && tokens[A11] != 0.0 &&
         tokens[A10] != 1.0;
}
// Tests the same tokens as vertical_scale except A9, so the pointer and its scale are decided
// separately.
bool vertical_pointer() {
  return tokens[A8] != 0.0 && powered() && tokens[A11] != 0.0 && tokens[A10] != 1.0;
}
// Steps aside when A10 is 1, and track_pointer takes over at the same screen position, 166,277.
// With A10 at 0 only this pointer can show; with A10 at 1 only the other can.
bool lateral_pointer() {
  return tokens[A8] != 0.0 && powered() && tokens[A9] != 0.0 && tokens[A10] != 1.0;
}
bool track_pointer() { return tokens[A8] != 0.0 && powered() && tokens[A10] != 0.0; }
// Stricter than powered(): with a power state of 2 the ball is hidden while the other powered
// elements remain.
bool sideways_ball() { return PowerState == 1; }

using Condition = bool (*)();

// ---- element callbacks --------------------------------------------------------------
// Every callback of this gauge decides its element's visibility (or image)
// first, then hands back its value.
template <Condition Shown, std::size_t Offset>
double HOSTCALL own_when(ElementHeader* e) {
  // For axes that keep the element's own value. The condition is a template argument, so each use
  // is a distinct function with the plain callback signature. All callbacks of one element must
  // name the same condition, because each sets the visibility of the whole element.
  show_when(e, Shown(), kGen);
  return own_slot<Offset>(e);
}

template <Condition Shown, std::size_t Token>
double HOSTCALL token_when(ElementHeader* e) {
  // For axes driven by a shared token. The record itself carries token 0, so the real source is
  // the template argument and not the record's token field.
  show_when(e, Shown(), kGen);
  return tokens[Token];
}

template <Condition Shown>
double HOSTCALL image_for(ElementHeader* e) {
  // Icons hand their condition to image_when instead of show_when, and the value returned comes
  // from that call.
  return image_when(e, Shown(), kGen);
}

// The limits match the ends of bank_dial, -60 and 60. At a bank of 75 the pointer stays at the 60
// mark.
double HOSTCALL bank_pointer(ElementHeader* e) {
  show_when(e, powered(), kGen);
  return clamp_upper_first(tokens[A1], -60.0, 60.0);
}

// At the slider's scale of 0.0215, the limit of 3000 corresponds to 64.5 in either direction.
double HOSTCALL track_pointer_x(ElementHeader* e) {
  show_when(e, track_pointer(), kGen);
  return clamp_upper_first(tokens[A14], -3000.0, 3000.0);
}

// On PreUpdate the tokens are fetched before the state is derived from them, and the element
// callbacks then work from both. The sound binding is renewed on each update, not just once at
// initialisation.
void HOSTCALL gauge_callback(frame::GaugeHeader*, int32 message, uint32) {
  switch (message) {
    case frame::PreInitialize:
      sound.bind_once(true);
      break;
    case frame::PreUpdate:
      sound.rebind(true);
      refresh(services(), tokens);
      derive_state();
      break;
    case frame::PreDraw:
      if (first_draw.first()) {
        // Clears the derived state at the first draw, whatever an earlier update computed. Moving
        // elements then count as unpowered until the next PreUpdate derives the state again.
        PowerState = 0;
        LateralScaleOn = 0;
      }
      break;
    case frame::PreKill:
      // The order matters: the binding is renewed so that sounds can be stopped through it, the
      // sounds are stopped while the library is still held, and only then is it released and
      // forgotten.
      sound.rebind(true);
      sound.terminate_sounds();
      sound.release();
      sound.forget();
      break;
    default:
      break;
  }
}

// ---- records ------------------------------------------------------------------------
extern frame::GaugeHeader800 header;
constinit frame::FailureRecord no_failures[] = {{0, 0}};
// Supplies the shared fields at the place where declaration order requires them, between position
// or pivot and the tokens.
#define EDITOR(next_list) \
  .gauge = &header, .next = next_list, .failures = no_failures, .flags = kEditorImageFlags

constexpr std::size_t kSpriteX = offsetof(Sprite, var_x);
constexpr std::size_t kSliderX = offsetof(Slider, var_x);
constexpr std::size_t kSliderY = offsetof(Slider, var_y);

constinit frame::Slider e11 = frame::slider({
    .bitmap = 9728, .x = 166, .y = 277, EDITOR(nullptr), .token_x = 0, .scale_x = 0.0215,
    .token_y = 0, .scale_y = 0, .callback_x = track_pointer_x,
    .callback_y = own_when<track_pointer, kSliderY>});
constinit frame::NextList n10 = frame::next(e11);
// Occupies the same position as e11. The conditions on A10 decide which of the two is visible.
constinit frame::Slider e10 = frame::slider({
    .bitmap = 9472, .x = 166, .y = 277, EDITOR(n10.entries), .token_x = 0,
    .scale_x = 0.507874015748031, .token_y = 0, .scale_y = 0,
    .callback_x = token_when<lateral_pointer, A13>,
    .callback_y = own_when<lateral_pointer, kSliderY>});
constinit frame::NextList n9 = frame::next(e10);
constinit frame::Slider e9 = frame::slider({
    .bitmap = 9216, .x = 316, .y = 147, EDITOR(n9.entries), .token_x = 0, .scale_x = 0,
    .token_y = 0, .scale_y = 0.533333333333333,
    .callback_x = own_when<vertical_pointer, kSliderX>,
    .callback_y = token_when<vertical_pointer, A12>});
constinit frame::NextList n8 = frame::next(e9);
// Takes its state from vertical_scale through image_for, with two images to choose between; no
// token is attached.
constinit frame::Icon e8 = frame::icon({
    .bitmap = 8960, .x = 315, .y = 81, EDITOR(n8.entries), .token = 0, .switch_mode = 3,
    .images = 2, .callback = image_for<vertical_scale>});
constinit frame::NextList n7 = frame::next(e8);
constinit frame::Icon e7 = frame::icon({
    .bitmap = 5376, .x = 100, .y = 276, EDITOR(n7.entries), .token = 0, .switch_mode = 3,
    .images = 2, .callback = image_for<lateral_scale>});
constinit frame::NextList n6 = frame::next(e7);
constinit frame::Slider e6 = frame::slider({
    .bitmap = 5120, .x = 164, .y = 310, EDITOR(n6.entries), .token_x = 0,
    .scale_x = 0.409448818897638, .token_y = 0, .scale_y = 0,
    .callback_x = token_when<sideways_ball, A7>, .callback_y = own_when<sideways_ball, kSliderY>});
constinit frame::NextList n5 = frame::next(e6);
constinit frame::Icon e5 = frame::icon({
    .bitmap = 5888, .x = 43, .y = 152, EDITOR(n5.entries), .token = 0, .switch_mode = 3,
    .images = 2, .callback = image_for<powered>});
constinit frame::NextList n4 = frame::next(e5);
// Three points give the pointer an arc: -60 at the left, 0 at the top, 60 at the right. The
// entries field of e4 must equal the number of points here.
constinit frame::NonlinearityEntry bank_dial[] = {
    frame::point(66, 91, -60), frame::point(174, 27, 0), frame::point(284, 91, 60)};
constinit frame::Needle e4 = frame::needle({
    .bitmap = 8192, .x = 174, .y = 156, .pivot_x = 4, .pivot_y = 12, EDITOR(n4.entries),
    .token = 0, .table = bank_dial, .entries = 3, .turn_limit = 0, .callback = bank_pointer});
constinit frame::NextList n3 = frame::next(e4);
// The ball, the ladder and the command bars are clipped by masks of the whole
// display (350×310 from the gauge's top corner), so they stand at 0,0 and turn
// about the display's centre, their pivot; at the centre the masks would hang
// off the gauge.
constinit frame::Sprite e3 = frame::sprite({
    .bitmap = 4608, .x = 0, .y = 0, .pivot_x = 175, .pivot_y = 155, EDITOR(n3.entries), .token_x = 0, .scale_x = 0,
    .token_y = 0, .scale_y = -1.11111111111111, .token_angle = 0, .scale_angle = 1.0,
    .texture_scale_x = 1.0f, .texture_scale_y = 1.0f,
    .callback_x = own_when<command_bars_on, kSpriteX>,
    .callback_y = token_when<command_bars_on, A3>,
    .callback_angle = token_when<command_bars_on, A4>});
constinit frame::NextList n2 = frame::next(e3);
// Shift and rotation use the same tokens and scales as e1, which keeps the two sprites moving as
// one: 10 in A2 shifts both by 52, and A1 turns both with the sign reversed. Change the scales or
// pivots in pairs.
constinit frame::Sprite e2 = frame::sprite({
    .bitmap = 5632, .x = 0, .y = 0, .pivot_x = 175, .pivot_y = 155, EDITOR(n2.entries), .token_x = 0, .scale_x = 0,
    .token_y = 0, .scale_y = 5.2, .token_angle = 0, .scale_angle = -1.0,
    .texture_scale_x = 1.0f, .texture_scale_y = 1.0f, .callback_x = own_when<powered, kSpriteX>,
    .callback_y = token_when<powered, A2>, .callback_angle = token_when<powered, A1>});
constinit frame::NextList n1 = frame::next(e2);
constinit frame::Sprite e1 = frame::sprite({
    .bitmap = 6144, .x = 0, .y = 0, .pivot_x = 175, .pivot_y = 155, EDITOR(n1.entries), .token_x = 0, .scale_x = 0,
    .token_y = 0, .scale_y = 5.2, .token_angle = 0, .scale_angle = -1.0,
    .texture_scale_x = 1.0f, .texture_scale_y = 1.0f, .callback_x = own_when<powered, kSpriteX>,
    .callback_y = token_when<powered, A2>, .callback_angle = token_when<powered, A1>});
constinit frame::NextList n0 = frame::next(e1);
constinit frame::StaticImage e0 = frame::static_image({
    .bitmap = 256, .x = 0, .y = 0, EDITOR(n0.entries)});
// Holds only e0; the rest of the display hangs from its next list.
constinit ElementHeader* elements[] = {&e0.head};
#undef EDITOR

// No clickable areas: the opening area and the end record only.
constinit frame::MouseArea mouse[] = {frame::region(0, 0, 0, 0), frame::end_region()};

// The newer generation leaves every routine slot empty.
constinit frame::GaugeHeader800 header = frame::gauge_header({
    .name = "horizonball",
    .elements = elements,
    .routines = {},
    .size_hint = 100,
    .mouse = mouse,
    .callback = gauge_callback,
});

}  // namespace
}  // namespace horizonball

extern "C" {
// Room for one gauge header, closed by a null pointer.
FRAME_EXPORT constinit frame::LinkageRecord<1> Linkage = {
    frame::linkage_head(0x800, editorgauges::module_nothing, editorgauges::module_nothing),
    {&horizonball::header, nullptr},
};
FRAME_EXPORT constinit frame::ImportTableRecord ImportTable = frame::import_table();
}
