// The audio selectors Com1, Com2, Nav1, Nav2, Mkr and Adf, and the Marker
// lamps: the same gauges in both modules.
#include "cockpit/nav/records.h"

namespace cockpit {
namespace {

using namespace nav;

// ---- audio selectors -------------------------------------------------------------
// A lamp showing its token over the button; a click anywhere on the button
// sends the event.
struct Selector {
  // The members point at one another: root_next at lamp, root at root_next, and elements at root.
  // A copied Selector would still point into the original, so each one must stay where it was
  // built.
  frame::Icon lamp;
  frame::NextList root_next;
  frame::StaticImage root;
  frame::ElementHeader* elements[2];
  MouseArea mouse[3];
};

// One record shared by all six selectors, so their lamps have the same failure condition.
constinit FailureRecord selector_failures[] = {{20, 3}, {0, 0}};

// Built in place: the chain and the list point into the gauge's own record.
constexpr Selector selector(Selector& self, GaugeHeader800& gauge, int bitmap, uint32 token,
                            uint32 event) {
  // `self` must be the very variable being initialised. Only addresses inside it are taken, not
  // values, which is why it can be passed before it is complete. The lamp's bitmap is `bitmap +
  // 1`, so each lamp picture must be numbered directly after its button.
  return {
      .lamp = frame::icon({.bitmap = bitmap + 1, .gauge = &gauge,
                           .failures = selector_failures, .flags = kPartFlags, .token = token,
                           .switch_mode = 3, .images = 2}),
      .root_next = frame::next(self.lamp),
      .root = frame::static_image({.bitmap = bitmap, .gauge = &gauge,
                                   .next = self.root_next.list(), .flags = kBackgroundFlags}),
      .elements = {&self.root.head, nullptr},
      .mouse = {frame::region(0, 0, 0, 0),
                frame::click({.x = 0, .y = 0, .width = kSelectorWidth,
                              .height = kSelectorHeight, .cursor = kCursorHand,
                              .mask = kSingleClick, .key_event = event}),
                frame::end_region()},
  };
}

// Each line names its variable twice, as the target and as `self`. Passing another selector by
// mistake would compile and chain this button to that one's lamp.
constinit Selector com1 = selector(com1, Com1_gauge, kCom1Bitmap, 0x36A, 0x1039F);
constinit Selector com2 = selector(com2, Com2_gauge, kCom2Bitmap, 0x36B, 0x103A0);
constinit Selector nav1 = selector(nav1, Nav1_gauge, kNav1Bitmap, 0x36D, 0x10132);
constinit Selector nav2 = selector(nav2, Nav2_gauge, kNav2Bitmap, 0x36E, 0x10133);
constinit Selector mkr = selector(mkr, Mkr_gauge, kMkrBitmap, 0x371, 0x103AD);
constinit Selector adf = selector(adf, Adf_gauge, kAdfBitmap, 0x370, 0x10136);

// ---- Marker ------------------------------------------------------------------------
// Outer, middle and inner marker: lit while token 0x162 is 1, 2 or 3.
template <int Beacon>
double HOSTCALL marker_lamp(ElementHeader* element) {
  // The comparison is exact, so at most one lamp is lit: a token of 2 lights the middle lamp, and
  // 0 leaves all three dark.
  return own<frame::Icon>(element) == Beacon ? 1 : 0;
}

constinit FailureRecord marker_failures[] = {{20, 3}, {0, 0}};

// The index picks only the height from kMarkerLampY: 0 outer, 1 middle, 2 inner. It must agree
// with the callback's number, which is one higher.
constexpr frame::Icon marker(int bitmap, int index, ElementHeader** next,
                             frame::ElementCallback callback) {
  return frame::icon({.bitmap = bitmap, .y = kMarkerLampY[index], .gauge = &Marker_gauge,
                      .next = next, .failures = marker_failures, .flags = kPartFlags,
                      .token = 0x162, .switch_mode = 3, .images = 2, .callback = callback});
}

// Built from the end of the chain, since each lamp needs the list that points to the next. Read
// forwards, it runs marker_root, outer, middle, inner.
constinit frame::Icon inner = marker(kInnerMarkerBitmap, 2, nullptr, marker_lamp<3>);
constinit frame::NextList middle_next = frame::next(inner);
constinit frame::Icon middle = marker(kMiddleMarkerBitmap, 1, middle_next.list(), marker_lamp<2>);
constinit frame::NextList outer_next = frame::next(middle);
constinit frame::Icon outer = marker(kOuterMarkerBitmap, 0, outer_next.list(), marker_lamp<1>);
constinit frame::NextList marker_root_next = frame::next(outer);
constinit frame::StaticImage marker_root = frame::static_image({
    .bitmap = kMarkerBitmap, .gauge = &Marker_gauge, .next = marker_root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* marker_elements[] = {&marker_root.head, nullptr};
constinit MouseArea marker_mouse[] = COCKPIT_NO_CLICKS;

}  // namespace

// The gauge name serves twice: Com1 becomes both the identifier Com1_gauge and the string "Com1".
// The record is a separate argument because its variable is spelled in lower case.
#define COCKPIT_SELECTOR_GAUGE(gauge, record)                                       \
  constinit GaugeHeader800 gauge##_gauge = frame::gauge_header(                    \
      {.name = #gauge, .elements = record.elements, .routines = kRoutines, .mouse = record.mouse});
// These stand outside the unnamed namespace so that other source files can link to the headers,
// while the selector records stay private to this one.
COCKPIT_SELECTOR_GAUGE(Com1, com1)
COCKPIT_SELECTOR_GAUGE(Com2, com2)
COCKPIT_SELECTOR_GAUGE(Nav1, nav1)
COCKPIT_SELECTOR_GAUGE(Nav2, nav2)
COCKPIT_SELECTOR_GAUGE(Mkr, mkr)
COCKPIT_SELECTOR_GAUGE(Adf, adf)
#undef COCKPIT_SELECTOR_GAUGE

constinit GaugeHeader800 Marker_gauge = frame::gauge_header({
    .name = "Marker", .elements = marker_elements, .routines = kRoutines,
    .mouse = marker_mouse});

}  // namespace cockpit
