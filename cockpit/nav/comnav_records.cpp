// Comnav, in both modules: the radio head's face (lit with the avionics),
// six readouts, and the tuning areas about each module's group origins.
// cockpit_main adds three angle readouts left of the gauge.
#include "cockpit/nav/records.h"

namespace cockpit {
namespace {

using namespace nav;

// A reference to an array of exactly six, so a layout with another number of places does not
// compile. The index is fixed by use below: 0 com1, 1 com2, 2 transponder code, 3 nav1, 4 nav2, 5
// adf.
inline constexpr const Place (&kReadouts)[6] = kMain ? kMainReadouts : kAuxReadouts;

// Every Comnav element fails with the radios.
constinit FailureRecord comnav_failures[] = {{21, 3}, {0, 0}};

#if defined(COCKPIT_MODULE_MAIN)
// Radians from their own tokens, shown in degrees.
constexpr frame::TextString angle_string(int y, uint32 token, ElementHeader** next) {
  // Only the first token is set because angle_readout reads record 0 alone. With x at -23 and a
  // width of 26, the string starts outside the gauge and ends 3 units inside it.
  return frame::text_string({
      .x = -23, .y = y, .gauge = &Comnav_gauge, .next = next, .failures = comnav_failures,
      .flags = kPartFlags, .tokens = {token, 0, 0}, .width = 26, .height = 18,
      .colour = kReadoutGreen, .background = 0, .highlight = 0x5C5C5C, .font = "Quartz",
      .weight = 400, .char_set = 1, .format = 0x25, .length = 4, .callback = angle_readout});
}

// The chain is written back to front: each record needs the address of the one after it, so the
// last element comes first. The rows stand 18 apart (50, 68, 86), which is also their height.
constinit frame::TextString angle3 = angle_string(86, 0x311, nullptr);
constinit frame::NextList angle2_next = frame::next(angle3);
constinit frame::TextString angle2 = angle_string(68, 0x313, angle2_next.list());
constinit frame::NextList angle1_next = frame::next(angle2);
constinit frame::TextString angle1 = angle_string(50, 0x30F, angle1_next.list());
constinit frame::NextList adf_next = frame::next(angle1);
constexpr ElementHeader** kAfterReadouts = adf_next.list();
#else
// With no angle strings in this module, adf becomes the end of the chain.
constexpr ElementHeader** kAfterReadouts = nullptr;
#endif

// The only readout here with two tokens: adf_readout takes the whole part from record 0 and the
// tenths from record 1, so their order matters.
constinit frame::TextString adf = readout(kReadouts[5], Comnav_gauge, kAfterReadouts,
                                          comnav_failures, adf_readout, 0x10, 0x12);
constinit frame::NextList nav2_next = frame::next(adf);
constinit frame::TextString nav2 = readout(kReadouts[4], Comnav_gauge, nav2_next.list(),
                                           comnav_failures, radio_readout, 0x1B);
constinit frame::NextList nav1_next = frame::next(nav2);
constinit frame::TextString nav1 = readout(kReadouts[3], Comnav_gauge, nav1_next.list(),
                                           comnav_failures, radio_readout, 0x18);
constinit frame::NextList code_next = frame::next(nav1);
constinit frame::TextString code = readout(kReadouts[2], Comnav_gauge, code_next.list(),
                                           comnav_failures, transponder_readout, 0x26);
constinit frame::NextList com2_next = frame::next(code);
constinit frame::TextString com2 = readout(kReadouts[1], Comnav_gauge, com2_next.list(),
                                           comnav_failures, radio_readout, 0x366);
constinit frame::NextList com1_next = frame::next(com2);
constinit frame::TextString com1 = readout(kReadouts[0], Comnav_gauge, com1_next.list(),
                                           comnav_failures, radio_readout, 0x17);
constinit frame::NextList face_next = frame::next(com1);
// Read forwards, the chain runs root, face, com1, com2, code, nav1, nav2, adf, then the angles
// where present. The face therefore comes ahead of the readouts that lie on it.
constinit frame::Icon face = frame::icon({
    .bitmap = kComnavFaceBitmap, .gauge = &Comnav_gauge, .next = face_next.list(),
    .failures = comnav_failures, .flags = kPartFlags, .token = 0x2E4, .switch_mode = 3,
    .images = 2});
constinit frame::NextList root_next = frame::next(face);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kComnavBitmap, .gauge = &Comnav_gauge, .next = root_next.list(),
    .failures = comnav_failures, .flags = kBackgroundFlags});
// Only the root is listed; the other elements are reached through its next list. The null ends the
// array.
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};
constinit auto mouse = tuning_mouse(kMain ? kMainTuning : kAuxTuning);

}  // namespace

constinit GaugeHeader800 Comnav_gauge = frame::gauge_header({
    .name = "Comnav", .elements = elements, .routines = kRoutines, .mouse = mouse.data()});

}  // namespace cockpit
