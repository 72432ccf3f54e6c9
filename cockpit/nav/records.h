/*
 * Fills in the host's gauge records through constexpr builders, so a caller supplies only what
 * differs: a Place or HsiLayout, the gauge header, the next element and the failure list. Each
 * builder returns its record by value for the caller to store and link. The tuning part flattens
 * kTuneGroups into one nested mouse list about six origins. An Hsi needle takes two steps:
 * card_needle and its siblings describe the part, then hsi_needle places it and attaches a degree
 * table. The records keep the addresses of gauge and table, so both must outlive them.
 */
#pragma once
// Record builders both modules' navigation gauges share: the Comnav readouts
// and tuning areas (the same boxes about each module's group origins), the
// DME readout, and the Hsi's parts drawn to each module's layout.
#include <array>

#include "cockpit/nav/nav.h"
#include "cockpit/nav/scales.h"
#include "cockpit/shared/gauge.h"

namespace cockpit::nav {

inline constexpr uint32 kReadoutGreen = 0x00FF00;

// A Comnav frequency or code readout: its tokens are the string's own.
constexpr frame::TextString readout(Place at, GaugeHeader800& gauge, ElementHeader** next,
                                    FailureRecord* failures, frame::ElementCallback callback,
                                    uint32 token, uint32 second_token = 0) {
  return frame::text_string({
      .x = at.x, .y = at.y, .gauge = &gauge, .next = next, .failures = failures,
      .flags = kPartFlags, .tokens = {token, second_token, 0}, .width = kFrequencyWidth,
      .height = kFrequencyHeight, .colour = kReadoutGreen, .background = 0,
      .highlight = kReadoutGreen, .font = "Quartz", .weight = 400, .char_set = 1,
      .format = 0x25, .length = 6, .callback = callback});
}

// The DME readout of cockpit_main's DME gauge and cockpit_aux's Hsi.
constexpr frame::TextString dme_readout_string(Place at, uint32 height, uint32 format,
                                               GaugeHeader800& gauge, ElementHeader** next,
                                               FailureRecord* failures) {
  // No token is passed, so what is shown rests on dme_readout. Height and format are the caller's,
  // while width 100 and length 14 hold for both gauges.
  return frame::text_string({
      .x = at.x, .y = at.y, .gauge = &gauge, .next = next, .failures = failures,
      .flags = kPartFlags, .width = 100, .height = height, .colour = kReadoutGreen,
      .background = 0, .highlight = kReadoutGreen, .font = "Quartz", .weight = 400,
      .char_set = 1, .format = format, .length = 14, .callback = dme_readout});
}

constexpr frame::Icon dme_source_icon(Place at, GaugeHeader800& gauge, ElementHeader** next,
                                      FailureRecord* failures) {
  return frame::icon({.bitmap = kDmeSourceBitmap, .x = at.x, .y = at.y, .gauge = &gauge,
                      .next = next, .failures = failures, .flags = kPartFlags,
                      .switch_mode = 3, .images = 2, .callback = dme_source_image});
}

// Give it the same Place as dme_source_icon: the box is the bitmap's 17 by 17, and nothing else
// ties the two together.
constexpr MouseArea dme_source_area(Place at) {
  return frame::click({.x = at.x, .y = at.y, .width = kSourceSize, .height = kSourceSize,
                       .cursor = kCursorHand, .mask = kSingleClick,
                       .callback = dme_source_click});
}

// ---- Comnav tuning -----------------------------------------------------------------
struct TuneArea {
  int x, y, width, height;
  int32 cursor;
  uint32 event;
};
// count says how many of the eight slots are in use. A radio group fills four and leaves the rest
// zero, so loops must stop at count.
struct TuneGroup {
  int count;
  TuneArea areas[8];
};

// The radio knobs: whole megahertz down, up, then the fraction down, up.
constexpr TuneGroup radio_group(uint32 down, uint32 up, uint32 fraction_down,
                                uint32 fraction_up, int last_x = 31) {
  return {4,
          {{0, 0, 10, 13, kCursorDown, down},
           {10, 0, 11, 13, kCursorUp, up},
           {22, 0, 9, 13, kCursorDown, fraction_down},
           {last_x, 0, 7, 13, kCursorUp, fraction_up}}};
}

// In the order of the tuning origins: COM 1, COM 2, NAV 1, NAV 2, ADF, transponder.
inline constexpr TuneGroup kTuneGroups[6] = {
    radio_group(0x10064, 0x10065, 0x10066, 0x10067),
    radio_group(0x10384, 0x10385, 0x10386, 0x10388, 32),
    radio_group(0x10068, 0x10069, 0x1006A, 0x1006B),
    radio_group(0x1006C, 0x1006D, 0x1006E, 0x1006F),
    {8,
     {{0, 0, 8, 7, kCursorUp, 0x10070},
      {8, 0, 6, 7, kCursorUp, 0x10071},
      {14, 0, 8, 7, kCursorUp, 0x10072},
      {23, 0, 10, 7, kCursorUp, 0x1039E},
      {0, 7, 8, 6, kCursorDown, 0x10082},
      {8, 7, 6, 6, kCursorDown, 0x10083},
      {14, 7, 8, 6, kCursorDown, 0x10084},
      {23, 7, 10, 6, kCursorDown, 0x1039D}}},
    {8,
     {{0, 0, 7, 7, kCursorUp, 0x10073},
      {7, 0, 6, 7, kCursorUp, 0x10074},
      {13, 0, 6, 7, kCursorUp, 0x10075},
      {19, 0, 7, 7, kCursorUp, 0x10076},
      {0, 7, 7, 6, kCursorDown, 0x10397},
      {7, 7, 6, 6, kCursorDown, 0x10398},
      {13, 7, 6, 6, kCursorDown, 0x10399},
      {19, 7, 7, 6, kCursorDown, 0x1039A}}},
};

// Must count just what tuning_mouse writes: two records for the outer region and its end, then for
// each group its areas plus a region and an end. The four radio groups give 4 * 6 = 24 and the two
// groups of eight give 2 * 10 = 20, so the total is 46.
constexpr int tuning_records() {
  int n = 2;
  for (const TuneGroup& g : kTuneGroups) n += g.count + 2;
  return n;
}
inline constexpr int kTuningRecords = tuning_records();

// The outer region, and one region per group at its origin, just large
// enough for its areas; every area repeats while the button is held.
constexpr std::array<MouseArea, kTuningRecords> tuning_mouse(const Place (&origins)[6]) {
  std::array<MouseArea, kTuningRecords> list{};
  int n = 0;
  list[n++] = frame::region(0, 0, 0, 0);
  // Origins and groups are paired by index, so the origins must come in tuning order. The readout
  // arrays have the same type but put the transponder third, where NAV 1 belongs here.
  for (int g = 0; g < 6; ++g) {
    const TuneGroup& group = kTuneGroups[g];
    // The farthest right and bottom edges give the region's size. For COM 1 the right edges are
    // 10, 21, 31 and 38, so its region is 38 by 13.
    int w = 0, h = 0;
    for (int i = 0; i < group.count; ++i) {
      const TuneArea& a = group.areas[i];
      w = a.x + a.width > w ? a.x + a.width : w;
      h = a.y + a.height > h ? a.y + a.height : h;
    }
    list[n++] = frame::region(origins[g].x, origins[g].y, w, h);
    for (int i = 0; i < group.count; ++i) {
      const TuneArea& a = group.areas[i];
      // Area coordinates go in unshifted because the region just opened already sits at the
      // group's origin.
      list[n++] = frame::click({.x = a.x, .y = a.y, .width = a.width, .height = a.height,
                                .cursor = a.cursor, .mask = kRepeatClick,
                                .key_event = a.event});
    }
    // Without this end the next group would nest inside this one, and its origin would count from
    // here.
    list[n++] = frame::end_region();
  }
  list[n++] = frame::end_region();
  return list;
}

// ---- Hsi ---------------------------------------------------------------------------------
using DegreeTable = DialTable<std::size(kDegreeScale)>;
// A needle table about the needle's own position (the layout's centre for
// all but the knob), one per needle: the host fills the last double of
// every entry.
constexpr DegreeTable degree_table(Place about) {
  // The centre goes into the table as well as the needle record, so pass the point hsi_needle will
  // use: {54, 48} for the main Hsi's centred needles, {11, 95} for its knob. Both signs are
  // needed: course 10 on heading 350 gives the arrow -340.
  return dial_table(about.x, about.y, kDegreeScale);
}

struct HsiNeedle {
  int bitmap;
  int pivot_x, pivot_y;
  uint32 token;
  uint32 turn_limit;
  frame::ElementCallback callback;
};

constexpr frame::Needle hsi_needle(const HsiLayout& l, const HsiNeedle& n, GaugeHeader800& gauge,
                                   ElementHeader** next, FailureRecord* failures,
                                   DegreeTable& table, Place at = {-1, -1}) {
  // A negative x means no place was given and selects the layout's centre for both coordinates.
  // Only x is tested, so a real place needs an x of 0 or more.
  const bool centred = at.x < 0;
  return frame::needle({.bitmap = n.bitmap, .x = centred ? l.cx : at.x,
                        .y = centred ? l.cy : at.y, .pivot_x = n.pivot_x, .pivot_y = n.pivot_y,
                        .gauge = &gauge, .next = next, .failures = failures,
                        .flags = kPartFlags, .token = n.token, .table = table.data(),
                        .entries = static_cast<uint32>(table.size()),
                        .turn_limit = n.turn_limit, .callback = n.callback});
}

// The bitmap is square, so half its side is the pivot: 39 for the main card's 78, 70 for the aux
// card's 140. An odd side would round down.
constexpr HsiNeedle card_needle(const HsiLayout& l) {
  return {kCardBitmap, l.card / 2, l.card / 2, 0x54, 0, card_angle};
}
constexpr HsiNeedle arrow_needle(const HsiLayout& l) {
  return {kArrowBitmap, l.arrow / 2, l.arrow / 2, 0x54, 0, course_arrow};
}
// Pass l.knob to hsi_needle as the place; with the default the knob would turn about the card's
// centre.
constexpr HsiNeedle knob_needle(const HsiLayout& l) {
  return {kKnobBitmap, l.knob_size / 2, l.knob_size / 2, 0x54, 180, course_knob};
}
// Needs no layout, since the pivot (6, 40) is the same in both modules. With no callback, token
// 0x27's own value is looked up in the degree table.
inline constexpr HsiNeedle kPointerNeedle{kPointerBitmap, kPointerPivotX, kPointerPivotY, 0x27,
                                          6, nullptr};
inline constexpr HsiNeedle kBearingNeedle{kBearingBitmap, kPointerPivotX, kPointerPivotY, 0,
                                          359, bearing};

constexpr frame::Slider glideslope_slider(const HsiLayout& l, GaugeHeader800& gauge,
                                          ElementHeader** next) {
  // scale_y turns the callback's value into pixels from the starting place: a value of 100 gives
  // 14.2 pixels in the main layout and 25.6 in the aux one.
  return frame::slider({.bitmap = kGlideslopeBitmap, .x = l.glideslope.x, .y = l.glideslope.y,
                        .gauge = &gauge, .next = next, .flags = kPartFlags,
                        .scale_y = l.glideslope_scale, .callback_y = glideslope});
}

constexpr frame::Icon hsi_icon(int bitmap, Place at, uint32 images, GaugeHeader800& gauge,
                               ElementHeader** next, frame::ElementCallback callback,
                               uint32 token = 0) {
  // images counts consecutive ids from bitmap, so it must match the set: TO/FROM has 3, 0x4029 to
  // 0x402B, and the next id is already the pointer's.
  return frame::icon({.bitmap = bitmap, .x = at.x, .y = at.y, .gauge = &gauge, .next = next,
                      .flags = kPartFlags, .token = token, .switch_mode = 3, .images = images,
                      .callback = callback});
}

// The deviation bar: it slides across the course and turns with the arrow;
// its angle token is the heading.
constexpr frame::Sprite deviation_bar(const HsiLayout& l, GaugeHeader800& gauge,
                                      ElementHeader** next) {
  // Both scales are negative, so the callbacks' values act in reverse: a deviation of 100 slides
  // the bar by -13 pixels in the main layout. The pivot is the centre the arrow turns about, which
  // keeps the two in line.
  return frame::sprite({.bitmap = kDeviationBitmap, .x = l.sprite.x, .y = l.sprite.y,
                        .pivot_x = l.cx, .pivot_y = l.cy, .gauge = &gauge, .next = next,
                        .flags = kPartFlags, .scale_x = l.deviation_scale,
                        .token_angle = 0x54, .scale_angle = -1.0, .callback_x = deviation,
                        .callback_angle = deviation_angle});
}

// A course drum: digits 0 to 9 from the top of its strip.
constexpr frame::MovingImage course_drum(const HsiLayout& l, int digit, GaugeHeader800& gauge,
                                         ElementHeader** next) {
  // digit picks both the position and the callback, so this order must match HsiLayout::drums: 0
  // is units, at x 91 in the main layout, then tens at 84 and hundreds at 77. Only 0 to 2 are
  // valid.
  constexpr frame::ElementCallback digits[3] = {course_units, course_tens, course_hundreds};
  return frame::moving_image({.bitmap = kDrumBitmap, .x = l.drums[digit].x,
                              .y = l.drums[digit].y, .gauge = &gauge, .next = next,
                              .flags = kPartFlags, .min_y = 0, .max_y = 9,
                              .callback_y = digits[digit]});
}

constexpr MouseArea knob_half(int x, int y, int w, int h, int32 cursor, frame::MouseCallback cb) {
  return frame::click({.x = x, .y = y, .width = w, .height = h, .cursor = cursor,
                       .mask = kRepeatClick, .callback = cb});
}
// Acts once per click, where knob_half repeats; a two-way switch on a repeating area would flip
// back and forth while held.
constexpr MouseArea button(int x, int y, int w, int h, frame::MouseCallback cb) {
  return frame::click({.x = x, .y = y, .width = w, .height = h, .cursor = kCursorHand,
                       .mask = kSingleClick, .callback = cb});
}

}  // namespace cockpit::nav
