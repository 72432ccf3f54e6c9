// The Hsi, in both modules: card, course arrow, the course knob's pointer,
// the glideslope slider, two bearing pointers, the source lamp, the
// deviation bar, the 0x11A lamp and the course drums, all turning about the
// layout's centre. cockpit_main adds the glideslope, navigation and to-from
// flags after the slider and sets the course from its knob; cockpit_aux
// draws everything 1.8 times larger, ends the chain with the DME readout and
// source switch, and steps the course from its knob.
#include "cockpit/nav/records.h"

namespace cockpit {
namespace {

using namespace nav;

constexpr const HsiLayout& L = kMain ? kMainHsi : kAuxHsi;

// The card, the arrow and the pointers fail together.
constinit FailureRecord turning_failures[] = {{21, 1}, {0, 0}};
constexpr Place kCentre{L.cx, L.cy};
constinit DegreeTable card_table = degree_table(kCentre);
constinit DegreeTable arrow_table = degree_table(kCentre);
constinit DegreeTable knob_table = degree_table(L.knob);
constinit DegreeTable pointer_table = degree_table(kCentre);
constinit DegreeTable bearing_table = degree_table(kCentre);

#if defined(COCKPIT_MODULE_AUX)
constinit FailureRecord dme_failures[] = {{21, 3}, {0, 0}};
constinit frame::TextString dme_string = dme_readout_string(kAuxHsiDmeText, 20, 0, Hsi_gauge,
                                                            nullptr, dme_failures);
constinit frame::NextList dme_source_next = frame::next(dme_string);
constinit frame::Icon dme_source = dme_source_icon(kAuxHsiDmeSource, Hsi_gauge,
                                                   dme_source_next.list(), dme_failures);
constinit frame::NextList hundreds_next = frame::next(dme_source);
constexpr ElementHeader** kAfterDrums = hundreds_next.list();
#else
constexpr ElementHeader** kAfterDrums = nullptr;
#endif

constinit frame::MovingImage hundreds = course_drum(L, 2, Hsi_gauge, kAfterDrums);
constinit frame::NextList tens_next = frame::next(hundreds);
constinit frame::MovingImage tens = course_drum(L, 1, Hsi_gauge, tens_next.list());
constinit frame::NextList units_next = frame::next(tens);
constinit frame::MovingImage units = course_drum(L, 0, Hsi_gauge, units_next.list());
constinit frame::NextList gps_next = frame::next(units);
constinit frame::Icon gps = hsi_icon(kGpsLampBitmap, L.gps_lamp, 2, Hsi_gauge, gps_next.list(),
                                     gps_lamp, 0x11A);
constinit frame::NextList bar_next = frame::next(gps);
constinit frame::Sprite bar = deviation_bar(L, Hsi_gauge, bar_next.list());
constinit frame::NextList source_next = frame::next(bar);
constinit frame::Icon source = hsi_icon(kNavSourceBitmap, L.nav_source, 2, Hsi_gauge,
                                        source_next.list(), nav_source_image);
constinit frame::NextList bearing_next = frame::next(source);
constinit frame::Needle bearing_pointer = hsi_needle(L, kBearingNeedle, Hsi_gauge,
                                                     bearing_next.list(), turning_failures,
                                                     bearing_table);
constinit frame::NextList pointer_next = frame::next(bearing_pointer);
constinit frame::Needle pointer = hsi_needle(L, kPointerNeedle, Hsi_gauge, pointer_next.list(),
                                             turning_failures, pointer_table);
constinit frame::NextList after_slider = frame::next(pointer);

#if defined(COCKPIT_MODULE_MAIN)
constinit frame::Icon to_from_flag = hsi_icon(kToFromBitmap, kToFrom, 3, Hsi_gauge,
                                              after_slider.list(), to_from);
constinit frame::NextList nav_flag_next = frame::next(to_from_flag);
constinit frame::Icon nav_flag_lamp = hsi_icon(kNavFlagBitmap, kNavFlag, 2, Hsi_gauge,
                                               nav_flag_next.list(), nav_flag);
constinit frame::NextList gs_flag_next = frame::next(nav_flag_lamp);
constinit frame::Icon gs_flag = hsi_icon(kGlideslopeFlagBitmap, kGsFlag, 2, Hsi_gauge,
                                         gs_flag_next.list(), glideslope_flag);
constinit frame::NextList slider_next = frame::next(gs_flag);
constexpr ElementHeader** kAfterSlider = slider_next.list();
#else
constexpr ElementHeader** kAfterSlider = after_slider.list();
#endif

constinit frame::Slider slider = glideslope_slider(L, Hsi_gauge, kAfterSlider);
constinit frame::NextList knob_next = frame::next(slider);
constinit frame::Needle knob = hsi_needle(L, knob_needle(L), Hsi_gauge, knob_next.list(),
                                          nullptr, knob_table, L.knob);
constinit frame::NextList arrow_next = frame::next(knob);
constinit frame::Needle arrow = hsi_needle(L, arrow_needle(L), Hsi_gauge, arrow_next.list(),
                                           turning_failures, arrow_table);
constinit frame::NextList card_next = frame::next(arrow);
constinit frame::Needle card = hsi_needle(L, card_needle(L), Hsi_gauge, card_next.list(),
                                          turning_failures, card_table);
constinit frame::NextList root_next = frame::next(card);
constinit frame::StaticImage root = frame::static_image({
    .bitmap = kHsiBitmap, .gauge = &Hsi_gauge, .next = root_next.list(),
    .flags = kBackgroundFlags});
constinit frame::ElementHeader* elements[] = {&root.head, nullptr};

#if defined(COCKPIT_MODULE_MAIN)
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    knob_half(3, 90, 12, 13, kCursorDown, course_down_click),
    knob_half(15, 90, 12, 13, kCursorUp, course_up_click),
    button(83, 90, 24, 13, nav_source_click),
    frame::end_region(),
};
#else
// The DME switch comes first: the course knob's up half overlaps the left of
// its icon, and the whole icon should switch the DME.
constinit MouseArea mouse[] = {
    frame::region(0, 0, 0, 0),
    dme_source_area(kAuxHsiDmeSource),
    knob_half(10, 140, 25, 40, kCursorDown, course_step_down_click),
    knob_half(35, 140, 25, 40, kCursorUp, course_step_up_click),
    button(171, 139, 36, 39, nav_source_click),
    frame::end_region(),
};
#endif

}  // namespace

constinit GaugeHeader800 Hsi_gauge = frame::gauge_header({
    .name = "Hsi", .elements = elements, .routines = kRoutines, .mouse = mouse});

}  // namespace cockpit
