// eyebrow: two push-switches and three warning lamps. Lamp A also tells the
// host the switch positions, on every update.
#include "radar.h"

namespace terrainradar {
namespace {

using frame::ElementHeader;

// Works only on an element that is the head of an IconRecord, since the cast reaches the rest of
// that record. The alias stands for the 136-byte icon in the legacy build, so going through it
// finds var in either layout.
double icon_value(ElementHeader* element) {
  return reinterpret_cast<IconRecord*>(element)->var.value.d;
}

// Only the stored position changes here; no key event is sent. The host hears of the click when
// lamp_a next runs.
template <int S>
int32 HOSTCALL toggle_switch(uint32, uint32) {
  state.switches[S] = state.switches[S] == 0 ? 1 : 0;
  return 0;
}

// The position, 0 or 1, serves directly as the image number, so it must stay below the icon's two
// images. The element's own token value plays no part.
template <int S>
double HOSTCALL switch_image(ElementHeader*) {
  return state.switches[S];
}

struct KeyEvent {
  uint32 event, value;
};
struct SwitchEvents {
  KeyEvent on[2];
  int on_count;
  KeyEvent off;
};
// Row 0 serves switches[0]: at 1 it sends 0x101BF and then 0x1018B, both with value 1; at 0 it
// sends only 0x10187 with 1. The second "on" event of row 1 carries 0 instead.
constexpr SwitchEvents kSwitchEvents[2] = {
    {{{0x101BF, 1}, {0x1018B, 1}}, 2, {0x10187, 1}},
    {{{0x101C4, 1}, {0x10191, 0}}, 2, {0x1018D, 1}},
};

// Image 1 of a lamp is a speck, so a lamp shows only in image 0.
double HOSTCALL lamp_a(ElementHeader* element) {
  // Events follow the held position, not its change, so they repeat on every call. Both switches
  // start at 0, so the "off" events go out before any click.
  for (int s = 0; s < 2; ++s) {
    const SwitchEvents& e = kSwitchEvents[s];
    if (state.switches[s] != 0) {
      for (int i = 0; i < e.on_count; ++i) trigger(e.on[i].event, e.on[i].value);
    } else {
      trigger(e.off.event, e.off.value);
    }
  }
  // Zero is not below zero, so a reading of exactly 0 leaves the lamp dark.
  return icon_value(element) < 0 ? 0.0 : 1.0;
}

double HOSTCALL lamp_b(ElementHeader* element) { return icon_value(element) < 0 ? 0.0 : 1.0; }

// The limit itself is excluded: 12000 gives image 1, 12001 gives image 0.
double HOSTCALL lamp_c(ElementHeader* element) { return icon_value(element) > 12000 ? 0.0 : 1.0; }

// The records run from the last element back to the first, because each next list needs the
// address of a record already declared.
constinit IconRecord lamp_c_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.caution_lamp, .x = 92, .y = 47, .gauge = &eyebrow_header, .flags = 0x7,
    .token = 0x146, .images = 2, .callback = lamp_c});
constinit ElementHeader* lamp_b_next[] = {&lamp_c_icon.head, nullptr};
constinit IconRecord lamp_b_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.warning_lamp, .x = 89, .y = 1, .gauge = &eyebrow_header,
    .next = lamp_b_next, .flags = 0x7, .token = 0xA3, .images = 2, .callback = lamp_b});
constinit ElementHeader* lamp_a_next[] = {&lamp_b_icon.head, nullptr};
// This icon must stay in the chain even if its picture is not wanted: its callback is the only
// place that sends the switch events.
constinit IconRecord lamp_a_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.warning_lamp, .x = 22, .y = 1, .gauge = &eyebrow_header,
    .next = lamp_a_next, .flags = 0x7, .token = 0x80, .images = 2, .callback = lamp_a});
constinit ElementHeader* switch2_next[] = {&lamp_a_icon.head, nullptr};
constinit IconRecord switch2_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.switch2, .x = 45, .y = 56, .gauge = &eyebrow_header,
    .next = switch2_next, .flags = 0x3, .token = 0xA6, .images = 2,
    .callback = switch_image<1>});
constinit ElementHeader* switch1_next[] = {&switch2_icon.head, nullptr};
constinit IconRecord switch1_icon = frame::icon<IconRecord>({
    .bitmap = kBitmaps.switch1, .x = 11, .y = 56, .gauge = &eyebrow_header,
    .next = switch1_next, .flags = 0x3, .token = 0x83, .images = 2,
    .callback = switch_image<0>});
constinit ElementHeader* root_next[] = {&switch1_icon.head, nullptr};
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kBitmaps.eyebrow_root, .gauge = &eyebrow_header, .next = root_next, .flags = 0x3});
constinit ElementHeader* elements[] = {&root.head};

// Each click region repeats the x and y of its switch icon, so moving a switch means changing
// both. The first region encloses the others and is closed by the last end_region.
constinit frame::MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    frame::region(11, 56, 33, 78, 0xAB63),
    frame::click({.width = 33, .height = 78, .cursor = 5, .callback = toggle_switch<0>}),
    frame::end_region(),
    frame::region(45, 56, 33, 78, 0xAB64),
    frame::click({.width = 33, .height = 78, .cursor = 5, .callback = toggle_switch<1>}),
    frame::end_region(),
    frame::end_region(),
};

}  // namespace

constinit HeaderRecord eyebrow_header = frame::gauge_header<HeaderRecord>({
    .version = kHeaderVersion,
    .name = "eyebrow",
    .elements = elements,
    .routines = kRoutines,
    .size_hint = 100,
    .mouse = mouse,
});

}  // namespace terrainradar
