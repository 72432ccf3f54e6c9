// cockpit_aux: the systems panel DLGlar and the switches starter, elec and
// park.
#include "cockpit/engine/scales.h"
#include "cockpit/shared/gauge.h"
#include "cockpit/shared/switch_gauge.h"

namespace cockpit {
namespace {

using namespace engine;

// ---- DLGlar -----------------------------------------------------------------
// Each three-image lamp shows its system: image 1 while its switch token is 0, else
// image 2 while its running token is set, else image 0. On each of its updates
// it also sends its off command while its ready token is not exactly 1.
struct TripleLamp {
  // Order matters in the initializers below: switch, running, ready, then the off event. The
  // tokens are held by this record, so the two icons themselves carry token 0.
  TokenVar switch_token, running_token, ready_token;
  uint32 off_event;
};
constinit TripleLamp left_system{frame::token(0x37F), frame::token(0x196), frame::token(0x189),
                                 0x101BF};
constinit TripleLamp right_system{frame::token(0x380), frame::token(0x1BD), frame::token(0x1B0),
                                  0x101C4};

// The image and the command are decided separately. With switch 1, running 0 and ready 0 the lamp
// shows image 0 and the off command goes out; with switch 0 it shows image 1 even if running is
// set.
double triple_image(TripleLamp& l) {
  const double image = read(l.switch_token) == 0 ? 1 : read(l.running_token) != 0 ? 2 : 0;
  // The exact comparison means 0, 0.5 or 2 each send the command, and it is repeated on later
  // updates until the token reads 1.
  if (read(l.ready_token) != 1) send(l.off_event, 0);
  return image;
}
double HOSTCALL left_system_image(ElementHeader*) { return triple_image(left_system); }
double HOSTCALL right_system_image(ElementHeader*) { return triple_image(right_system); }

// The two buttons under the lamps send their command while held, as long as
// token 0x117 is not exactly 1. The right one tests the same token as the
// left (through its own record), so the pair behaves alike.
constinit TokenVar left_button_interlock = frame::token(0x117);
constinit TokenVar right_button_interlock = frame::token(0x117);
// Under a repeating mouse mask this runs again and again while the button is held, and the
// interlock is read anew on each call, so a change of the token takes effect mid-press.
int32 HOSTCALL left_button(uint32, uint32) {
  if (read_int(left_button_interlock) != 1) send(0x102FC, 0);
  return 0;
}
int32 HOSTCALL right_button(uint32, uint32) {
  if (read_int(right_button_interlock) != 1) send(0x102FD, 0);
  return 0;
}

// Defaults suit the plain lamps: two images picked by the token, no callback. The two system lamps
// override both, with three images and a callback that returns 0, 1 or 2.
constexpr frame::Icon dlglar_lamp(int32 bitmap, int32 x, int32 y, uint32 token,
                                  frame::ElementHeader** next, uint32 images = 2,
                                  frame::ElementCallback callback = nullptr) {
  return frame::icon({.bitmap = bitmap,
                      .x = x,
                      .y = y,
                      .gauge = &DLGlar_gauge,
                      .next = next,
                      .flags = kPartFlags,
                      .token = token,
                      .switch_mode = 3,
                      .images = images,
                      .callback = callback});
}
constinit frame::Icon right_lamp =
    dlglar_lamp(kDlglarRightLamp, 51, 16, 0, nullptr, 3, right_system_image);
constinit frame::NextList left_lamp_next = frame::next(right_lamp);
constinit frame::Icon left_lamp =
    dlglar_lamp(kDlglarLeftLamp, 2, 17, 0, left_lamp_next.list(), 3, left_system_image);
constinit frame::NextList generator2_next = frame::next(left_lamp);
constinit frame::Icon generator2_lamp =
    dlglar_lamp(kDlglarGenerator2Lamp, 31, 77, 0x23F, generator2_next.list());
constinit frame::NextList generator1_next = frame::next(generator2_lamp);
constinit frame::Icon generator1_lamp =
    dlglar_lamp(kDlglarGenerator1Lamp, 0, 79, 0x235, generator1_next.list());
constinit frame::NextList switch_next = frame::next(generator1_lamp);
// Shows token 0x37F directly, the one left_system also tests for its image 1.
constinit frame::Icon switch_lamp =
    dlglar_lamp(kDlglarSwitchLamp, 31, 12, 0x37F, switch_next.list());
constinit frame::NextList battery_next = frame::next(switch_lamp);
// Token 0x16C is also shown by the elec switch below, and the key at this lamp sends the same
// event as elec, so the two controls must be kept in agreement.
constinit frame::Icon battery_lamp =
    dlglar_lamp(kDlglarBatteryLamp, 2, 135, 0x16C, battery_next.list());
constinit frame::NextList dlglar_root_next = frame::next(battery_lamp);
constinit frame::StaticImage dlglar_root = frame::static_image({.bitmap = kDlglarBackground,
                                                                .gauge = &DLGlar_gauge,
                                                                .next = dlglar_root_next.list(),
                                                                .flags = kBackgroundFlags});
constinit frame::ElementHeader* dlglar_elements[] = {&dlglar_root.head, nullptr};

// A key posts its event without a callback, once per click.
constexpr MouseArea dlglar_key(int32 x, int32 y, uint32 event) {
  return frame::click({.x = x,
                       .y = y,
                       .width = 18,
                       .height = 45,
                       .cursor = kCursorHand,
                       .mask = kSingleClick,
                       .key_event = event});
}
// The repeat mask is what makes the button callbacks fire while held; a single-click mask would
// send one command per press.
constexpr MouseArea dlglar_button(int32 x, frame::MouseCallback callback) {
  return frame::click({.x = x,
                       .y = 18,
                       .width = 23,
                       .height = 22,
                       .cursor = kCursorHand,
                       .mask = kRepeatClick,
                       .callback = callback});
}
// The generator keys start at the corners of their lamps, so moving a lamp means moving its key.
// The areas do not overlap: the key at (26,5) ends at x 43, left of the button at 51.
constinit MouseArea dlglar_mouse[] = {
    frame::region(0, 0, 0, 0),       dlglar_key(6, 145, 0x102C1), dlglar_key(26, 5, 0x103BD),
    dlglar_key(0, 79, 0x1033B),      dlglar_key(31, 77, 0x1033C), dlglar_button(0, left_button),
    dlglar_button(51, right_button), frame::end_region(),
};

// ---- starter, elec, park ----------------------------------------------------
constinit SwitchGauge starter = switch_gauge(starter, starter_gauge,
                                             {.background = kStarterBackground,
                                              .token = 0x233,
                                              .failure = {20, 3},
                                              .event = 0x102B0,
                                              .area_width = 24,
                                              .area_height = 44});
// As with starter and park, the object is passed to the builder of its own initial value. At that
// point it has an address but no contents yet, so the address is all the builder may use.
constinit SwitchGauge elec = switch_gauge(elec, elec_gauge,
                                          {.background = kElecBackground,
                                           .token = 0x16C,
                                           .failure = {20, 1},
                                           .event = 0x102C1,
                                           .area_width = 30,
                                           .area_height = 30});
constinit SwitchGauge park = switch_gauge(park, park_gauge,
                                          {.background = kParkBackground,
                                           .token = 0x143,
                                           .failure = {20, 1},
                                           .event = 0x100D8,
                                           .area_width = 85,
                                           .area_height = 77});

}  // namespace

constinit GaugeHeader800 DLGlar_gauge = frame::gauge_header(
    {.name = "DLGlar", .elements = dlglar_elements, .routines = kRoutines, .mouse = dlglar_mouse});
// The name strings keep the lower case of the roster, since panel configurations refer to gauges
// by them.
constinit GaugeHeader800 starter_gauge = switch_header("starter", starter);
constinit GaugeHeader800 elec_gauge = switch_header("elec", elec);
constinit GaugeHeader800 park_gauge = switch_header("park", park);

}  // namespace cockpit
