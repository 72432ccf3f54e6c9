// The head-up display and its switches, the radios and navigation display, the
// voice warnings, the autopilot panel and the system switches of both modules.
#include "tables.h"

namespace cockpit_records {

namespace {

// Failure pair shared by both head-up displays. The loops that end hud_main and hud_aux stamp it
// on each row, so a new row gets it without naming it. The record test compares the whole list, so
// a second pair in the module would fail.
const Failures kHud = fail(21, 3);

// Box, length and colour are the parts that differ between the HUD's strings; the rest is fixed
// here. Each field given a value is compared exactly by check_element, while a field left out
// would merely have to be one of the values it accepts in general.
TextFields quartz(Sz box, uint32_t length, uint32_t colour) {
  return {.box = box,
          .length = length,
          .font = "Quartz",
          .weight = 400u,
          .charset = 1u,
          .flags = 0x25u,
          .colour = colour,
          .background = 0u,
          .highlight = 0x5C5C5Cu};
}

// Both points are optional because an empty one means "not stated": the test then compares neither
// the position nor, for a sprite, the pivot. hsi relies on this for the cockpit_aux chain.
El sprite(std::optional<Pt> at, std::optional<Pt> centre) {
  return {.kind = kSprite, .at = at, .pivot = centre};
}

El slider(Pt at, std::optional<uint32_t> tx, std::optional<double> sx, std::optional<uint32_t> ty,
          std::optional<double> sy) {
  // Slot 0 of tokens and numbers is the x axis and slot 1 the y axis, which the test reads at
  // +60/+92 and +104/+136. An empty argument leaves its slot unchecked rather than expecting zero,
  // as the x half of hud_main's vertical-speed slider does.
  El e{.kind = kSlider, .at = at};
  e.tokens[0] = tx;
  e.tokens[1] = ty;
  e.numbers[0] = sx;
  e.numbers[1] = sy;
  return e;
}

// --- head-up displays ----------------------------------------------------------

// Depths 1-15 the bright set, 16-30 the dim set: the same elements, positions
// and callbacks; only bitmaps, the text colour and one slider scale differ.
Gauge hud_main() {
  // background_failures is stated here, so the root's list must hold exactly this pair. callback =
  // true makes the test require a nonzero gauge callback in the header.
  Gauge g{.name = "HUD",
          .background_size = Sz{400, 305},
          .background_failures = kHud,
          .mouse = no_clicks(),
          .callback = true};
  // Both passes build the same rows from scratch. What depends on `set` is the text colour, the
  // ball's y scale and the starting depth.
  for (int set = 0; set < 2; ++set) {
    const uint32_t colour = set == 0 ? 0x00FF00u : 0x016221u;
    El ladder = sprite(Pt{115, 29}, Pt{197, 139}).cb(kY);
    // Slot 0 is not filled in, so the test leaves the sprite's first token and first number open.
    // Slots 1 and 2 are read at +100 and +140 for the tokens, and at +132 and +172 for the
    // numbers.
    ladder.tokens[1] = 0x4E;
    ladder.tokens[2] = 0x50;
    ladder.numbers[1] = 15.0;
    ladder.numbers[2] = -1.0;
    // One value stands for two floats in the record: the test compares it with both the x and the
    // y texture scale.
    ladder.texture = 1.36f;
    El heading = moving_x(Pt{140, 200}, 0x54, 0, 360).cb(kX);
    heading.tokens[1] = 0x56;
    El heading_box = text(Pt{183, 217}, quartz({31, 13}, 3, colour), 0x54).cb();
    heading_box.tokens[1] = 0x56;
    El bank = needle(Pt{197, 215}, Pt{10, 5}, 0x4F, {}).turn_(6).cb();
    // Asks for a null table pointer and an entry count of zero. Without this flag a needle with no
    // marks or points would pass with whatever table it had.
    bank.no_table = true;
    El vs = slider({278, 133}, {}, {}, 0x41, -0.003).size({15, 15}).cb(kY);
    // The y scale is the one number that differs between the sets: -0.2 in the first and -250 in
    // the second.
    El ball = slider({190, 185}, 0x46, 0.08, 0x3C, set == 0 ? -0.2 : -250).size({15, 15});
    // Leaving out cb() would not be enough, because the test ignores callback slots that no flag
    // mentions. no_callbacks demands that both be zero.
    ball.no_callbacks = kX | kY;
    El director = slider({190, 131}, 0x310, -300, 0x30E, 300).size({15, 15});
    director.no_callbacks = kX | kY;
    // The order of the rows is the expected order of the chain, since the loop below numbers them
    // as it goes. Moving a row changes the depth at which its element is looked up.
    const El set_rows[] = {
        icon(Pt{0, 0}, 3).tok(0x43).cb(),
        ladder,
        moving_y(Pt{292, 87}, 0x266, -59162, 500).cb(kY),
        moving_y(Pt{71, 87}, 0x3D, -898, 0).cb(kY),
        heading,
        text(Pt{61, 134}, quartz({35, 14}, 4, colour), 0x3D).cb(),
        text(Pt{61, 210}, quartz({50, 14}, 5, colour), 0x40).cb(),
        heading_box,
        text(Pt{303, 134}, quartz({47, 14}, 5, colour), 0x266).cb(),
        text(Pt{61, 225}, quartz({40, 14}, 4, colour), 0x15F).cb(),
        text(Pt{310, 225}, quartz({40, 14}, 4, colour), 0x266).cb(),
        bank,
        vs,
        ball,
        director,
    };
    // Depth 0 is the background, so the first set starts at 1 and the second at 1 + 15 = 16,
    // ending at 30. The 15 is the number of rows in set_rows: with a sixteenth row the first set
    // would also claim depth 16, so both must change together.
    int depth = 1 + 15 * set;
    for (const El& e : set_rows) g.elements.push_back(e.f(kHud).d(depth++));
  }
  return g;
}

// Depths 1-19 the first set, 20-38 the second: the same elements, except that
// the second set's altitude-source icon stands between pointer and digits.
Gauge hud_aux() {
  // An empty Failures differs from leaving the field out. It states that the root has no failure
  // list, and the test then wants a null pointer there.
  Gauge g{.name = "HUD",
          .background_size = Sz{603, 642},
          .background_failures = Failures{},
          .mouse = no_clicks(),
          .callback = true};
  // The pointer turns once per 1000 feet: even entries on the upper point,
  // odd ones on the lower.
  El pointer = needle(Pt{444, 138}, Pt{0, 1}, {}, {}).turn_(6).cb();
  // Entry k stands for 500 * k feet: entry 0 is y 66 at 0, entry 1 is y 210 at 500, entry 2 is y
  // 66 again at 1000, and the last, entry 199, is y 210 at 99500. The test compares the points and
  // their count exactly, so the loop bound is part of the expected record.
  for (int k = 0; k < 200; ++k) pointer.points.push_back({661, k % 2 ? 210 : 66, 500.0 * k});
  El ladder = sprite(Pt{78, 150}, Pt{288, 288});
  ladder.tokens[1] = 0x4E;
  ladder.tokens[2] = 0x50;
  ladder.numbers[1] = 1.5;
  ladder.numbers[2] = -1.0;
  ladder.texture = 0.9f;
  std::vector<El> body = {
      icon(Pt{0, 0}, 2).tok(0x305),  // glass
      moving_y(Pt{57, 126}, {}, -0.027271, 0.550869).cb(kY),
      moving_y(Pt{57, 141}, {}, 0, 0.523599).cb(kY),
      moving_y(Pt{564, 120}, {}, -4000, 4000).cb(kY),
      moving_y(Pt{582, 141}, {}, 0, 4000).cb(kY),
      moving_y(Pt{582, 333}, {}, -4000, 0).cb(kY),
      pointer,
  };
  // The tail shared by both sets: nine drums, the heading strip and the ladder, eleven rows in
  // all. Drums are listed from the rightmost digit to the left within each group.
  std::vector<El> digits;
  for (Pt p : {Pt{477, 126}, Pt{459, 126}, Pt{441, 126}, Pt{415, 126}, Pt{397, 126},  // altitude
               Pt{132, 126}, Pt{114, 126}, Pt{96, 126}, Pt{78, 126}})                 // speed
    digits.push_back(drum(p, 9, -1));
  digits.push_back(moving_x(Pt{138, 552}, {}, 0, 360).cb(kX));
  digits.push_back(ladder);
  // Kept without a position because the two sets place it differently. at_ is applied to this
  // const element twice, so both uses start from the same values.
  const El source = icon({}, 2).cb();
  // Set 0 is the icon at depth 1, the body at 2-8 and the digits at 9-19. Set 1 is the body at
  // 20-26, the icon at 27 and the digits at 28-38. The order of the insertions below therefore
  // decides the depths.
  std::vector<std::vector<El>> sets(2);
  sets[0].push_back(source.at_({296, 42}));
  sets[0].insert(sets[0].end(), body.begin(), body.end());
  sets[1] = body;
  sets[1].push_back(source.at_({136, 53}));
  for (auto& s : sets) s.insert(s.end(), digits.begin(), digits.end());
  // The count runs on from one set into the next, so a row added to the shared parts moves the
  // second set along without a constant to adjust.
  int depth = 1;
  for (const auto& s : sets)
    for (const El& e : s) g.elements.push_back(e.f(kHud).d(depth++));
  return g;
}

Gauge hud_control_panel() {
  const TextFields tahoma{.box = Sz{24, 10},
                        .length = 4u,
                        .font = "Tahoma",
                        .weight = 800u,
                        .charset = 1u,
                        .flags = 0x25u,
                        .colour = 0xC8C8C8u,
                        .background = 0u,
                        .highlight = 0x5C5C5Cu};
  // The areas with kEvent may be met in two ways: the record names the event id itself, or it has
  // a callback that sends that id. Those with kCallback must have a callback and no id. In the
  // knob pairs the left half is down and the right half up.
  return {.name = "hud_control_panel",
          .background = 0x5208,
          .elements = {text(Pt{6, 6}, tahoma, 0x4B).cb()},
          .mouse = Mouse{.direct = {
                             knob({1, 40}, {12, 14}, kDown, Action::kEvent, 0x1015C),
                             knob({25, 40}, {12, 14}, kUp, Action::kEvent, 0x1015B),
                             click(Pt{13, 40}, {12, 14}, Action::kEvent, 0x10030),
                             knob({11, 78}, {18, 14}, kDown, Action::kCallback),
                             knob({29, 78}, {18, 14}, kUp, Action::kCallback),
                             knob({85, 78}, {18, 14}, kDown, Action::kEvent, 0x102E6),
                             knob({103, 78}, {18, 14}, kUp, Action::kEvent, 0x102E7),
                             knob({159, 78}, {18, 14}, kDown, Action::kEvent, 0x102E4),
                             knob({177, 78}, {18, 14}, kUp, Action::kEvent, 0x102E5),
                         }}};
}

// A gauge known only by its click: one area of that size, elements open.
Gauge click_spot(const char* name, Sz area) {
  // complete = false keeps the test from comparing the length of the chain with the empty element
  // list. The root is still checked, and its bitmap must exist in the module, though no id or size
  // is asked of it.
  return {.name = name,
          .complete = false,
          .mouse = Mouse{.direct = {click({}, area, Action::kCallback)}}};
}

Gauge avionic(bool aux) {
  // In cockpit_aux the two lamps and their click areas start at the same points. In cockpit_main
  // the areas are shifted a few pixels from the lamps, so the two lists of positions there must be
  // kept up separately.
  if (aux) {
    return {.name = "Avionic",
            .elements = {lamp(Pt{329, 56}).cb(), lamp(Pt{445, 71}).cb()},
            .mouse = Mouse{.direct = {click(Pt{329, 56}, {61, 61}, Action::kCallback),
                                      click(Pt{445, 71}, {25, 42}, Action::kCallback)}}};
  }
  // One size for all five areas, which leaves the position to tell them apart when the test
  // matches them to records.
  const Sz a{21, 39};
  return {.name = "Avionic",
          .elements = {lamp(Pt{9, 17}, 0x2E4), lamp(Pt{50, 17}).cb(), lamp(Pt{81, 18}).cb(),
                       lamp(Pt{108, 18}).cb(), lamp(Pt{137, 18}).cb()},
          .mouse = Mouse{.direct = {click(Pt{12, 25}, a, Action::kEvent, 0x102F5),
                                    click(Pt{47, 25}, a, Action::kCallback),
                                    click(Pt{80, 26}, a, Action::kCallback),
                                    click(Pt{108, 25}, a, Action::kCallback),
                                    click(Pt{137, 25}, a, Action::kCallback)}}};
}

Gauge hud_switch() {
  // Both areas have the same place and size, so the test pairs them with the records in order: the
  // first record found must name no key event, and the second must have a callback. Swapping the
  // two lines changes what is expected.
  return {.name = "HudSwitch",
          .background = 0x1471,
          .complete = false,
          .mouse = Mouse{.direct = {click({}, {50, 31}, Action::kNothing),
                                    click({}, {50, 31}, Action::kCallback)}}};
}

// --- radios and navigation ----------------------------------------------------------

TextFields radio_text() {
  // The highlight equals the text colour here, unlike the HUD strings, whose highlight is grey.
  return {.box = Sz{40, 16},
          .length = 6u,
          .font = "Quartz",
          .weight = 400u,
          .charset = 1u,
          .flags = 0x25u,
          .colour = 0x00FF00u,
          .background = 0u,
          .highlight = 0x00FF00u};
}

// The four boxes of a radio's tuning group, relative to its origin.
std::vector<Area> radio_boxes(const uint32_t (&events)[4], int last_x, bool named) {
  // Events alternate down, up, down, up from left to right. Only the cursors depend on `named`;
  // the boxes stay the same. The third box ends at 22 + 9 = 31, so last_x = 31 puts the fourth
  // against it, and 32 leaves a gap of one pixel.
  const Cursors down = named ? kDown : kArrow, up = named ? kUp : kArrow;
  return {knob({0, 0}, {10, 13}, down, Action::kEvent, events[0]),
          knob({10, 0}, {11, 13}, up, Action::kEvent, events[1]),
          knob({22, 0}, {9, 13}, down, Action::kEvent, events[2]),
          knob({last_x, 0}, {7, 13}, up, Action::kEvent, events[3])};
}

// Two rows of digit knobs: up along the top, down along the bottom.
std::vector<Area> digit_rows(const int (&x)[4], const int (&w)[4], const uint32_t (&up)[4],
                             const uint32_t (&down)[4]) {
  // The upper row is 7 high and the lower starts at y 7 and is 6 high, giving the same 13 as the
  // radio boxes. Entry i of the four arrays describes one digit, so they must stay in step.
  std::vector<Area> a;
  for (int i = 0; i < 4; ++i) a.push_back(knob({x[i], 0}, {w[i], 7}, kUp, Action::kEvent, up[i]));
  for (int i = 0; i < 4; ++i)
    a.push_back(knob({x[i], 7}, {w[i], 6}, kDown, Action::kEvent, down[i]));
  return a;
}

Gauge comnav(bool aux) {
  // One table serves both modules: tokens, events and the boxes inside each region are shared,
  // while the background, the text positions and the region origins are chosen by `aux`.
  Gauge g{.name = "Comnav",
          .background_size = aux ? Sz{160, 94} : Sz{128, 75},
          .background_failures = fail(21, 3)};
  // The one row with a fixed depth, and as large as the background. The texts that follow have no
  // depth and are found by kind, position and token, so this row stands first and is marked as
  // taken before they are matched.
  g.elements.push_back(icon({}, 2).tok(0x2E4).size(*g.background_size).f(fail(21, 3)).d(1));
  // Entry i of tokens belongs to entry i of both position lists. Reordering one of them alone
  // would expect the wrong token at a place.
  const uint32_t tokens[] = {0x17, 0x366, 0x26, 0x18, 0x1B, 0x10};
  const Pt main_at[] = {{3, 20}, {45, 20}, {89, 20}, {3, 51}, {45, 51}, {87, 51}};
  const Pt aux_at[] = {{13, 26}, {62, 26}, {115, 26}, {13, 66}, {62, 66}, {113, 66}};
  for (int i = 0; i < 6; ++i)
    g.elements.push_back(
        text(aux ? aux_at[i] : main_at[i], radio_text(), tokens[i]).cb().f(fail(21, 3)));
  // back() is the sixth text, token 0x10, at this moment only. The line has to stay ahead of the
  // block below, which appends more texts in cockpit_main.
  g.elements.back().tokens[1] = 0x12;  // the ADF readout's decimal digit
  if (!aux) {
    // Left of the gauge's own area: angles in degrees.
    const TextFields angle{
        .box = Sz{26, 18}, .length = 4u, .font = "Quartz", .weight = 400u, .highlight = 0x5C5C5Cu};
    // Three strings 18 pixels apart, equal to the height of their box, so they stack without a
    // gap. The negative x puts them outside the background. Their colour and format flags are left
    // open.
    for (auto [y, token] : {std::pair{50, 0x30Fu}, std::pair{68, 0x313u}, std::pair{86, 0x311u}})
      g.elements.push_back(text(Pt{-23, y}, angle, token).cb().f(fail(21, 3)));
  }
  // Each list follows the order in which radio_boxes or digit_rows hands out events. The ids are
  // not always consecutive: top_middle goes from 0x10386 to 0x10388, and the last ADF digit lies
  // apart from its neighbours, so they cannot be computed from the first.
  const uint32_t top_left[] = {0x10064, 0x10065, 0x10066, 0x10067};
  const uint32_t top_middle[] = {0x10384, 0x10385, 0x10386, 0x10388};
  const uint32_t nav1[] = {0x10068, 0x10069, 0x1006A, 0x1006B};
  const uint32_t nav2[] = {0x1006C, 0x1006D, 0x1006E, 0x1006F};
  const uint32_t adf_up[] = {0x10070, 0x10071, 0x10072, 0x1039E};
  const uint32_t adf_down[] = {0x10082, 0x10083, 0x10084, 0x1039D};
  const uint32_t xpdr_up[] = {0x10073, 0x10074, 0x10075, 0x10076};
  const uint32_t xpdr_down[] = {0x10397, 0x10398, 0x10399, 0x1039A};
  // Only the origin of a region depends on the module. The areas within are relative to it, so
  // they hold for both.
  auto at = [aux](Pt m, Pt a) { return aux ? a : m; };
  g.mouse = Mouse{.regions = {
                      {at({6, 22}, {13, 26}), {}, radio_boxes(top_left, 31, true)},
                      {at({47, 22}, {62, 26}), {}, radio_boxes(top_middle, 32, false)},
                      {at({6, 53}, {13, 66}), {}, radio_boxes(nav1, 31, false)},
                      {at({49, 53}, {62, 66}), {}, radio_boxes(nav2, 31, false)},
                      {at({91, 53}, {113, 66}),
                       {},
                       digit_rows({0, 8, 14, 23}, {8, 6, 8, 10}, adf_up, adf_down)},
                      {at({92, 22}, {115, 26}),
                       {},
                       digit_rows({0, 7, 13, 19}, {7, 6, 6, 7}, xpdr_up, xpdr_down)},
                  }};
  return g;
}

TextFields dme_text(Sz box, uint32_t flags) {
  // Character set and background are not stated. The test still holds the character set to the one
  // value it accepts for strings.
  return {.box = box,
          .length = 14u,
          .font = "Quartz",
          .weight = 400u,
          .flags = flags,
          .colour = 0x00FF00u,
          .highlight = 0x00FF00u};
}

Gauge dme(bool aux) {
  // Shared by both modules. In cockpit_aux this area is all the DME table lists, because the
  // readout and its source icon belong to the Hsi chain there.
  const Area toggle = click(Pt{46, 31}, {17, 17}, Action::kCallback);
  if (aux) return {.name = "DME", .mouse = Mouse{.direct = {toggle}}};
  return {.name = "DME",
          .background_size = Sz{110, 51},
          .elements = {icon_any(Pt{4, 5}).tok(0x2E4).f(fail(21, 3)),
                       icon_any(Pt{46, 31}).cb().f(fail(21, 3)),
                       text(Pt{6, 12}, dme_text({100, 15}, 0x01)).cb().f(fail(21, 3))},
          .mouse = Mouse{.direct = {toggle}}};
}

// Every rotating part turns about (54,48) in cockpit_main; cockpit_aux draws
// the same chain larger, without the three flag icons, with the DME readout
// at its end.
Gauge hsi(bool aux) {
  // Drops the position for cockpit_aux, which makes the test skip it. The elements are still
  // found, since every row gets a depth at the end of this function.
  auto here = [aux](Pt p) { return aux ? std::optional<Pt>{} : std::optional<Pt>{p}; };
  const Failures f211 = fail(21, 1);
  // The card, the arrow, the knob and the pointers all show degrees.
  El card = needle(here({54, 48}), {}, {}, {}).degrees_().cb().f(f211);
  // degrees_() asks that each entry of the needle's table lie at the clock angle it stands for,
  // within half a degree, without listing the entries.
  El arrow = needle(here({54, 48}), {}, {}, {}).degrees_().cb().f(f211);
  if (!aux) {
    card = card.size({78, 78});
    arrow = arrow.size({48, 48});
  }
  // Built by hand because the slider() helper takes a definite position and this one may be empty.
  // The local name hides that helper for the rest of the function.
  El slider{.kind = kSlider, .at = here({10, 45}), .callbacks = kY};
  if (!aux) slider.numbers[1] = 0.142;
  // Slots 0 and 2 of numbers are the sprite's first scale and its third number. The first is
  // stated for cockpit_main alone, the -1.0 for both modules.
  El deviation = sprite(here({0, 1}), here({54, 48})).cb(kX | kA);
  deviation.numbers[2] = -1.0;
  if (!aux) {
    deviation.numbers[0] = -0.13;
    deviation = deviation.size({256, 256});
  }
  std::vector<El> rows = {card, arrow,
                          needle(here({11, 95}), {}, {}, {}).degrees_().turn_(180).cb(), slider};
  // These three rows move everything after them: the pointer with token 0x27 comes at depth 8 in
  // cockpit_main and at depth 5 in cockpit_aux.
  if (!aux) {
    rows.push_back(icon(Pt{10, 2}, 2).cb());
    rows.push_back(icon(Pt{83, 14}, 2).cb());
    rows.push_back(icon(Pt{90, 65}, 3).cb());
  }
  rows.push_back(needle(here({54, 48}), Pt{6, 40}, 0x27, {}).degrees_().turn_(6).f(f211));
  rows.push_back(needle(here({54, 48}), Pt{6, 40}, {}, {}).degrees_().turn_(359).cb().f(f211));
  rows.push_back(icon_any(here({86, 90})).cb());  // HsiNavSource
  rows.push_back(deviation);
  rows.push_back(icon_any(here({19, 58})).cb());  // token 0x11A lamp
  for (Pt p : {Pt{91, 2}, Pt{84, 2}, Pt{77, 2}}) rows.push_back(drum(p));
  if (aux) {
    // Clears the positions of the three drums just added, counting back from the end. It must run
    // before the two rows below are appended, or it would clear theirs instead.
    for (int i = 0; i < 3; ++i) rows[rows.size() - 1 - i].at.reset();
    rows.push_back(icon_any({}).cb().f(fail(21, 3)));  // DmeSource
    // The flags are stated as 0, which the test checks; leaving them out would allow other format
    // flags too. Unlike the rest of the aux chain, this row keeps a position.
    El readout = text(Pt{39, 17}, {.box = Sz{100, 20}, .flags = 0u}).cb().f(fail(21, 3));
    rows.push_back(readout);
  }
  Gauge g{.name = "Hsi", .background_size = aux ? std::optional<Sz>{} : Sz{109, 104}};
  int depth = 1;
  // Depths are given last, once the list for this module is final, starting at 1 behind the
  // background: 15 rows in cockpit_main, 14 in cockpit_aux.
  for (const El& e : rows) g.elements.push_back(e.d(depth++));
  if (aux) {
    g.mouse = Mouse{.direct = {knob({10, 140}, {25, 40}, kDown, Action::kCallback),
                               knob({35, 140}, {25, 40}, kUp, Action::kCallback),
                               click(Pt{171, 139}, {36, 39}, Action::kCallback),
                               click(Pt{54, 165}, {17, 17}, Action::kCallback)}};
  } else {
    g.mouse = Mouse{.direct = {knob({3, 90}, {12, 13}, kDown, Action::kCallback),
                               knob({15, 90}, {12, 13}, kUp, Action::kCallback),
                               click(Pt{83, 90}, {24, 13}, Action::kCallback)}};
  }
  return g;
}

std::vector<Gauge> selectors() {
  struct Row {
    const char* name;
    uint32_t token, event;
    Sz lamp;
  };
  // The lamp sizes are not uniform: Com2 and Mkr have 19x15, the others 20x14. The click area is
  // 20x24 for all six.
  const Row rows[] = {{"Com1", 0x36A, 0x1039F, {20, 14}}, {"Com2", 0x36B, 0x103A0, {19, 15}},
                      {"Nav1", 0x36D, 0x10132, {20, 14}}, {"Nav2", 0x36E, 0x10133, {20, 14}},
                      {"Mkr", 0x371, 0x103AD, {19, 15}},  {"Adf", 0x370, 0x10136, {20, 14}}};
  std::vector<Gauge> out;
  for (const Row& r : rows)
    out.push_back({.name = r.name,
                   .elements = {lamp({}, r.token).size(r.lamp).f(fail(20, 3))},
                   .mouse = Mouse{.direct = {click({}, {20, 24}, Action::kEvent, r.event)}}});
  return out;
}

Gauge marker() {
  // No tokens are stated, so the test tells the three lamps apart by their y alone.
  Gauge g{.name = "Marker", .background_size = Sz{14, 65}, .mouse = no_clicks()};
  for (int y : {3, 27, 49}) g.elements.push_back(lamp(Pt{0, y}).size({14, 14}).cb().f(fail(20, 3)));
  return g;
}

// --- voice warnings -------------------------------------------------------------

Gauge warning(bool aux) {
  // The same name covers two unlike gauges. The aux one shows a lamp driven by token 0x43 and
  // takes no clicks; the main one has a lamp with a callback and a click area that fills its 30x25
  // background.
  if (aux)
    return {.name = "Warning",
            .background_size = Sz{126, 99},
            .elements = {lamp({}, 0x43).f(fail(20, 1))},
            .mouse = no_clicks()};
  return {.name = "Warning",
          .background_size = Sz{30, 25},
          .elements = {lamp({}).cb().f(fail(2, 3))},
          .mouse = Mouse{.direct = {click({}, {30, 25}, Action::kCallback)}}};
}

// A gauge whose one icon's callback is the work: three images, token 0x355.
Gauge worker(const char* name, std::optional<int> background, std::optional<Sz> size) {
  // An empty background or size is passed straight on and left unchecked, as for "calculator",
  // which states neither.
  return {.name = name,
          .background = background,
          .background_size = size,
          .elements = {icon({}, 3).tok(0x355).cb()},
          .mouse = no_clicks()};
}

// --- autopilot ----------------------------------------------------------------------

Gauge ap_main() {
  // No row here has a depth. The test finds each by kind, then by position and token, so rows of
  // one kind need distinct positions.
  Gauge g{.name = "AP", .background_size = Sz{200, 120}};
  const std::pair<Pt, uint32_t> lamps[] = {{{5, 16}, 0x67},  {{5, 54}, 0x318},  {{5, 80}, 0x70},
                                           {{5, 101}, 0x71}, {{124, 33}, 0x6A}, {{146, 33}, 0x69},
                                           {{39, 96}, 0x6C}, {{38, 33}, 0x73},  {{60, 33}, 0x75}};
  for (auto [at, token] : lamps) g.elements.push_back(lamp(at, token).f(fail(20, 3)));
  g.elements.push_back(lamp(Pt{125, 96}).cb().f(fail(20, 3)));                   // ApAltitudeHold
  g.elements.push_back(lamp(Pt{148, 96}).cb().f(fail(20, 3)));                   // ApTerrainHold
  // Within each group the digits run from right to left, as the falling x shows.
  for (Pt p : {Pt{147, 10}, Pt{140, 10}, Pt{133, 10},                            // heading
               Pt{160, 73}, Pt{153, 73}, Pt{146, 73}, Pt{139, 73}, Pt{132, 73},  // altitude
               Pt{73, 73}, Pt{66, 73}, Pt{59, 73}, Pt{52, 73},                   // vertical speed
               Pt{64, 10}, Pt{55, 10}, Pt{45, 10}})                              // speed
    g.elements.push_back(drum(p));
  g.elements.push_back(icon_any(Pt{125, 73}));
  g.elements.push_back(icon(Pt{45, 73}, 3).cb());   // vertical-speed sign
  g.elements.push_back(icon_any(Pt{52, 17}).cb());  // ApSpeedIsMach
  const Sz b{21, 21};
  auto ev = [](Pt at, Sz s, uint32_t e) { return click(at, s, Action::kEvent, e); };
  auto cb = [](Pt at, Sz s) { return click(at, s, Action::kCallback); };
  auto half = [](Pt at, Sz s, const Cursors& c) { return knob(at, s, c, Action::kCallback); };
  // The first nine areas follow the order of the nine lamps above, each starting 2 to 3 pixels
  // left of its lamp and 3 to 5 above it; the two callback areas do the same for the last two
  // lamps. In the knobs the left half is down and the right half up, and a double knob has two
  // rows 11 high.
  g.mouse = Mouse{.direct = {
                      ev({2, 12}, b, 0x1002C),
                      ev({2, 50}, b, 0x102F0),
                      ev({3, 76}, {20, 20}, 0x100BC),
                      ev({3, 98}, {20, 20}, 0x100C0),
                      ev({121, 29}, b, 0x100BD),
                      ev({143, 29}, b, 0x100C1),
                      ev({37, 91}, b, 0x100BE),
                      ev({36, 29}, {20, 21}, 0x10143),
                      ev({58, 29}, {20, 21}, 0x1017E),
                      cb({122, 92}, b),
                      cb({145, 92}, b),
                      half({84, 37}, {13, 11}, kDown),
                      half({97, 37}, {13, 11}, kUp),
                      half({84, 26}, {13, 11}, kDown),
                      half({97, 26}, {13, 11}, kUp),
                      half({172, 26}, {13, 22}, kDown),
                      half({185, 26}, {13, 22}, kUp),
                      knob({84, 93}, {13, 22}, kDown, Action::kEvent, 0x10167),
                      knob({97, 93}, {13, 22}, kUp, Action::kEvent, 0x10166),
                      half({172, 104}, {13, 11}, kDown),
                      half({185, 104}, {13, 11}, kUp),
                      half({172, 93}, {13, 11}, kDown),
                      half({185, 93}, {13, 11}, kUp),
                  }};
  return g;
}

Gauge ap_aux() {
  Gauge g{.name = "AP", .background_size = Sz{239, 153}, .callback = true};
  // Token 0x6C occurs twice, so the token alone cannot tell these two lamps apart; their
  // positions, x 166 and x 130, do.
  for (auto [at, token] :
       {std::pair{Pt{3, 76}, 0x67u}, std::pair{Pt{205, 76}, 0x6Au}, std::pair{Pt{166, 76}, 0x6Cu},
        std::pair{Pt{130, 76}, 0x6Cu}, std::pair{Pt{93, 76}, 0x73u}})
    g.elements.push_back(lamp(at, token));
  for (Pt p : {Pt{216, 132}, Pt{205, 132}, Pt{195, 132},                              // heading
               Pt{169, 132}, Pt{159, 132}, Pt{148, 132}, Pt{138, 132}, Pt{127, 132},  // altitude
               Pt{106, 132}, Pt{96, 132}, Pt{84, 132}, Pt{73, 132},  // vertical speed
               Pt{42, 132}, Pt{27, 132}, Pt{12, 132}})               // speed
    g.elements.push_back(drum(p));
  g.elements.push_back(icon_any(Pt{117, 132}).cb());  // altitude sign
  g.elements.push_back(icon(Pt{63, 132}, 3).cb());    // vertical-speed sign
  g.elements.push_back(icon_any(Pt{78, 25}));
  // Knobs of four boxes, +10 at the top down to -10 at the bottom; the
  // vertical-speed knob has two. Whether they repeat is left open here.
  auto four = [](Pt origin) {
    // A fresh region per call with its size left open, so the test checks just the origin and the
    // areas inside.
    Region r{origin, {}, {}};
    // The boxes start at y 0, 15, 30 and 45 and make a column 60 high: the first two are up, the
    // last two down.
    for (int i = 0; i < 4; ++i) {
      Area a = knob({0, 15 * i}, {30, 15}, i < 2 ? kUp : kDown, Action::kCallback);
      // A set of two masks means that either value passes.
      a.mask = {kSingle, kRepeat};
      r.areas.push_back(a);
    }
    return r;
  };
  // Covers the same 30x60 column as the other knobs in two halves, and names events where the
  // others have callbacks.
  Region vs{{130, 10},
            {},
            {knob({0, 30}, {30, 30}, kDown, Action::kEvent, 0x10167),
             knob({0, 0}, {30, 30}, kUp, Action::kEvent, 0x10166)}};
  for (Area& a : vs.areas) a.mask = {kSingle, kRepeat};
  g.mouse = Mouse{.direct = {click(Pt{4, 79}, {40, 21}, Action::kCallback),
                             click(Pt{205, 76}, {28, 28}, Action::kEvent, 0x100BD),
                             click(Pt{166, 76}, {28, 28}, Action::kEvent, 0x100BE),
                             click(Pt{130, 76}, {28, 28}, Action::kEvent, 0x100BE),
                             click(Pt{91, 76}, {28, 28}, Action::kEvent, 0x10143)},
                  .regions = {four({91, 12}), four({205, 10}), vs, four({166, 10})}};
  return g;
}

// --- system switches ------------------------------------------------------------------

Gauge auto_flaps() {
  return {.name = "auto_flaps",
          .background_size = Sz{29, 61},
          .elements = {lamp({}).cb()},
          .mouse = Mouse{.direct = {click(Pt{2, 28}, {26, 29}, Action::kCallback)}}};
}

Gauge eyebrow() {
  // Five lamps but two click areas: those at (11,56) and (45,56) can be clicked, the other three
  // just show. mode_(0) makes the test check the switch mode, which it skips when not stated.
  return {.name = "eyebrow",
          .background_size = Sz{127, 138},
          .elements = {lamp(Pt{11, 56}).cb().mode_(0), lamp(Pt{45, 56}).cb().mode_(0),
                       lamp(Pt{22, 1}, 0x80).cb().mode_(0), lamp(Pt{89, 1}, 0x80).cb().mode_(0),
                       lamp(Pt{92, 47}, 0x146).cb().mode_(0)},
          .mouse = Mouse{.direct = {click(Pt{11, 56}, {33, 78}, Action::kCallback),
                                    click(Pt{45, 56}, {33, 78}, Action::kCallback)}}};
}

Gauge dlglar() {
  // The four levers share this size, so their positions tell them apart. The two areas below are
  // 23x22, have callbacks, and name kRepeat as their mask.
  const Sz lever{18, 45};
  Area left = click(Pt{0, 18}, {23, 22}, Action::kCallback, 0, kHand, kRepeat);
  Area right = click(Pt{51, 18}, {23, 22}, Action::kCallback, 0, kHand, kRepeat);
  return {
      .name = "DLGlar",
      .background_size = Sz{77, 180},
      .elements = {lamp(Pt{2, 135}, 0x16C), lamp(Pt{31, 12}, 0x37F), lamp(Pt{0, 79}, 0x235),
                   lamp(Pt{31, 77}, 0x23F), lamp(Pt{2, 17}, {}, 3).cb(),
                   lamp(Pt{51, 16}, {}, 3).cb()},
      .mouse = Mouse{.direct = {click(Pt{6, 145}, lever, Action::kEvent, 0x102C1),
                                click(Pt{26, 5}, lever, Action::kEvent, 0x103BD),
                                click(Pt{0, 79}, lever, Action::kEvent, 0x1033B),
                                click(Pt{31, 77}, lever, Action::kEvent, 0x1033C), left, right}}};
}

}  // namespace

std::vector<Gauge> panel_gauges(bool aux) {
  // The order of this vector does not matter: the test files the tables in a map by name and
  // checks the order of the module's list against the rosters. The names must be unique, also
  // against those of instrument_gauges.
  std::vector<Gauge> g = {aux ? hud_aux() : hud_main(),
                          avionic(aux),
                          comnav(aux),
                          dme(aux),
                          hsi(aux),
                          marker(),
                          warning(aux),
                          aux ? ap_aux() : ap_main()};
  for (Gauge& s : selectors()) g.push_back(std::move(s));
  // cockpit_aux returns from inside this block, so a gauge meant for both modules has to be added
  // above it. "Hudsel" occurs in both halves with a different click size.
  if (aux) {
    g.push_back(click_spot("Hudsel", {16, 62}));
    g.push_back(hud_switch());
    g.push_back(dlglar());
    return g;
  }
  g.push_back(hud_control_panel());
  g.push_back(click_spot("Hudsel", {24, 24}));
  g.push_back(click_spot("gpssel", {24, 24}));
  for (const char* vc : {"VCavionic", "VChudalt", "VChudhdg", "VChudon", "VChudspd", "VChudbrt"})
    g.push_back(click_spot(vc, {100, 50}));
  g.push_back(worker("bitching_betty", 0x1111, Sz{14, 14}));
  g.push_back(worker("calculator", {}, {}));
  g.push_back(auto_flaps());
  g.push_back(eyebrow());
  return g;
}

}  // namespace cockpit_records
