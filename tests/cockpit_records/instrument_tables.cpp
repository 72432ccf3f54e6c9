// The dial and switch gauges of both cockpit modules: flap dials, flight and
// engine instruments, light switches, annunciators and the chronometer.
#include "dial_scales.h"
#include "tables.h"

namespace cockpit_records {

namespace {

// Both flap needles show token 0x149: the lower one sweeps 8191..16384 and
// rests below it, the upper one sweeps 0..8192 and rests beyond it.
std::vector<El> flap_needles() {
  // Neighbouring entries with the same angle hold a needle still. The lower needle stays at 88
  // degrees from 0 to 8191 and then goes to 135 at 16384. The upper one runs the other way, from
  // 135 at 0 to 88 at 8192, and holds there.
  const std::vector<Mark> lower = {{0, 88}, {8191, 88}, {10813, 103}, {13598, 119}, {16384, 135}};
  const std::vector<Mark> upper = {{0, 135}, {4096, 111}, {8192, 88}, {16384, 88}};
  return {needle(Pt{64, 88}, {}, 0x149, lower).f(fail(20, 1)),
          needle(Pt{65, 30}, {}, 0x149, upper).f(fail(20, 1))};
}

Gauge server(bool aux) {
  Gauge g{.name = "ServerZUL",
          .background = 0x1000,
          .background_size = Sz{149, 124},
          .elements = flap_needles(),
          .callback = true};
  // The two modules share only the needles and the background. cockpit_main adds one icon and one
  // click and returns here, so whatever is pushed below belongs to cockpit_aux alone.
  if (!aux) {
    g.elements.push_back(icon({}, 2).tok(0x14B));
    g.mouse = Mouse{.direct = {click(Pt{111, 30}, {29, 124}, Action::kEvent, 0x10022)}};
    return g;
  }
  g.elements.push_back(icon(Pt{111, 0}, 2).tok(0x14B));
  // The order of this list is the order of the three icons in the chain, and it is not ascending:
  // 0x14D comes before 0x14C. Sorting it would pair the wrong token with each depth.
  for (uint32_t gear : {0x14Du, 0x14Cu, 0x14Eu}) g.elements.push_back(icon({}, 3).tok(gear).cb());
  g.elements.push_back(icon({}, 2).cb());  // AutoFlapSchedule
  g.mouse = Mouse{.direct = {click(Pt{111, 0}, {29, 124}, Action::kEvent, 0x10022),
                             click(Pt{31, 33}, {20, 37}, Action::kCallback)}};
  return g;
}

// Same two needles as server(), but with no icons, no clicks and no gauge callback. Only
// cockpit_main's list takes it.
Gauge server_vc() {
  return {.name = "ServerZULVC",
          .background_size = Sz{149, 124},
          .elements = flap_needles(),
          .mouse = no_clicks()};
}

// --- flight instruments ----------------------------------------------------

Gauge compass() {
  // The strip is 348 pixels wide behind a 59 pixel gauge, so it shows a part at a time as it
  // moves. No token is given, because the x movement is marked as coming from a callback.
  El strip = moving_x({}, {}, 0, 360).size({348, 40}).cb(kX).f(fail(12, 1));
  return {
      .name = "Compass", .background_size = Sz{59, 32}, .elements = {strip}, .mouse = no_clicks()};
}

Gauge vsi() {
  // The token is left empty because one table serves both modules and they differ there: the
  // needle test expects 0 in cockpit_main and 0x41 in cockpit_aux.
  El n = needle(Pt{38, 38}, Pt{8, 3}, {}, dial_scales::kVerticalSpeed);
  return {.name = "VSI",
          .background_size = Sz{76, 76},
          .elements = {n.turn_(18).cb().f(fail(19, 1))},
          .mouse = no_clicks()};
}

Gauge aoa() {
  El strip = moving_y(Pt{17, 7}, {}, 0, 0.523599).size({5, 170}).cb(kY).f(fail(20, 1));
  return {.name = "AOA", .background_size = Sz{26, 98}, .elements = {strip}, .mouse = no_clicks()};
}

Gauge accelerometer(bool aux) {
  const std::vector<Mark>& scale = dial_scales::kAccelerometer;
  Gauge g{.name = "G", .background_size = Sz{67, 67}};
  // The three needles share one centre, one scale and one callback mark, so only the depth tells
  // them apart. The turn limit differs by module, 18 in cockpit_aux and 1 in cockpit_main, as in
  // the needle test's g_limit.
  for (int depth = 1; depth <= 3; ++depth)  // maximum, minimum, present
    g.elements.push_back(
        needle(Pt{33, 33}, Pt{8, 3}, {}, scale).turn_(aux ? 18 : 1).cb().f(fail(19, 1)).d(depth));
  g.mouse = Mouse{.direct = {click(Pt{56, 57}, {11, 10}, Action::kCallback)}};
  return g;
}

// The push order fixes the depths: four small drums at 1 to 4, hundreds at 5, thousands at 6,
// ten-thousands at 7 and the hand at 8, where the needle test looks for it. A drum added before
// the hand would shift it.
Gauge altimeter(bool aux) {
  const Pt baro_main[] = {{52, 43}, {47, 43}, {42, 43}, {37, 43}};
  const Pt baro_aux[] = {{100, 82}, {92, 82}, {84, 82}, {76, 84}};
  Gauge g{.name = "Altimeter", .background_size = aux ? Sz{153, 151} : Sz{76, 76}};
  // Both arrays must keep the same length. The conditional then yields an array the loop can walk;
  // with different lengths both would decay to pointers and this would not compile.
  for (Pt p : aux ? baro_aux : baro_main) g.elements.push_back(drum(p).size({4, 80}));
  g.elements.push_back(drum(aux ? Pt{56, 60} : Pt{25, 27}, -1, 10));  // rolling hundreds
  g.elements.push_back(drum(aux ? Pt{42, 66} : Pt{18, 32}));          // thousands
  g.elements.push_back(drum(aux ? Pt{32, 66} : Pt{12, 32}));          // ten-thousands
  // Entry k stands for 500 k, so 42 entries end at 20500 and 14 entries end at 6500. The entry
  // count is part of what is described, not just the shape of the scale.
  El n = needle({}, {}, {}, dial_scales::altimeter(aux ? 42 : 14)).f(fail(7, 1));
  g.elements.push_back(aux ? n : n.cb());  // cockpit_main shows the air-data sample
  // The two knob areas lie side by side, the left one turning down and the right one, starting at
  // x = w, turning up. Both reach the bottom edge of the background: 119 + 32 = 151 in
  // cockpit_aux, 64 + 12 = 76 in cockpit_main.
  const int w = aux ? 26 : 5, h = aux ? 32 : 12, y = aux ? 119 : 64;
  g.mouse = Mouse{.direct = {knob({0, y}, {w, h}, kDown, Action::kEvent, 0x1015C),
                             knob({w, y}, {w, h}, kUp, Action::kEvent, 0x1015B)}};
  return g;
}

Gauge airspeed(bool aux) {
  El n = needle(Pt{38, 38}, Pt{8, 3}, {}, dial_scales::kAirspeed).f(fail(6, 1));
  // The names differ only in the case of the first letter. Gauges are looked up by exact
  // comparison in the needle test, so the two spellings must not be merged.
  return {.name = aux ? "Airspeed" : "airspeed",
          .background_size = Sz{76, 76},
          .elements = {drum({44, 16}), drum({37, 16}), drum({27, 16}), aux ? n : n.cb()},
          .mouse = no_clicks()};
}

Gauge radalt() {
  // The scale's last entry, 99999 at 316 degrees, lies one degree past 5000 at 315, so the needle
  // all but stops there for larger values.
  El n = needle(Pt{38, 37}, Pt{8, 3}, {}, dial_scales::kRadarAltitude);
  return {.name = "Radalt",
          .background_size = Sz{76, 75},
          .elements = {n.turn_(3).cb().f(fail(7, 1))},
          .mouse = no_clicks()};
}

Gauge stall(bool aux) {
  // The modules differ in more than size: cockpit_main's lamp states mode 0 and the failure pair
  // 20, 3, while cockpit_aux's states no mode and the pair 20, 1.
  El l = aux ? lamp({}).f(fail(20, 1)) : lamp({}).mode_(0).f(fail(20, 3));
  return {.name = "Stall",
          .background_size = aux ? Sz{126, 99} : Sz{30, 23},
          .elements = {l},
          .mouse = no_clicks()};
}

Gauge attitude(bool aux) {
  // cockpit_aux draws the same chain at its own positions and sizes.
  auto here = [aux](Pt p) { return aux ? std::optional<Pt>{} : std::optional<Pt>{p}; };
  // here() gives an empty position for cockpit_aux, which leaves that field unstated instead of
  // demanding cockpit_main's numbers of it.
  El ball{.kind = kSprite, .pivot = here({56, 49}), .texture = 1.0f, .failures = fail(8, 1)};
  // Tokens and numbers are filled at the same indices, 1 and 2, and index 0 keeps its default. The
  // slider below uses index 0 instead.
  ball.tokens[1] = 0x4E;
  ball.tokens[2] = 0x50;
  ball.numbers[1] = 1.5;
  ball.numbers[2] = -1.0;
  El pointer = needle(here({56, 49}), here({0, 4}), 0x4F, dial_scales::kBank);
  El slider{.kind = kSlider, .at = here({53, 101})};
  slider.tokens[0] = 0x45;
  slider.numbers[0] = 0.135;
  // The order of the two ends carries the direction: this bar runs from 50 to -50 while the
  // vertical one runs from -30 to 30. Swapping the ends would describe a mirrored movement.
  El lateral = moving_x({}, 0x31A, 50, -50).f(fail(8, 1));
  El vertical = moving_y({}, 0x319, -30, 30).f(fail(8, 1));
  // These sizes hold for cockpit_main only. They have to be set before the elements are put into
  // the list below, which takes them as they are then.
  if (!aux) {
    ball = ball.size({256, 256});
    lateral = lateral.size({2, 73});
    vertical = vertical.size({80, 15});
  }
  return {.name = "Ai",
          .background_size = aux ? Sz{230, 228} : Sz{115, 114},
          .elements = {ball.d(1), stat(here({22, 48})).d(2), pointer.f(fail(8, 1)).d(3),
                       icon(here({72, 56}), 2).cb().d(4), icon(here({15, 75}), 2).tok(0x318).d(5),
                       slider.d(6), lateral.d(7), vertical.d(8)},
          .mouse = no_clicks(),
          .callback = true};
}

Gauge trims() {
  // Two needles read token 0x14A through tables of their own. At 0 they point opposite ways, 270
  // and 90 degrees; the left one stops at 234 from 12500 on, while the right one goes on to 144 at
  // 18000.
  return {
      .name = "Trims",
      .elements = {needle(Pt{23, 44}, Pt{7, 3}, 0x30F, dial_scales::kElevatorTrim).f(fail(20, 1)),
                   needle(Pt{22, 10}, Pt{0, 1}, 0x14A, dial_scales::kTrimLeft).f(fail(20, 1)),
                   needle(Pt{41, 8}, Pt{0, 2}, 0x14A, dial_scales::kTrimRight).f(fail(20, 1))},
      .mouse = no_clicks()};
}

// --- engine and fuel ---------------------------------------------------------

Gauge engine(bool aux) {
  Gauge g{
      .name = "Engine", .background_size = aux ? Sz{110, 299} : Sz{194, 195}, .mouse = no_clicks()};
  if (aux) {
    const std::vector<Mark> speed = {{0, 247}, {100, 114}};
    // Angles wrap at twelve o'clock: 2000 at 343 to 3000 at 35 is 52 degrees further clockwise, in
    // line with the steps of 53 and 51 before it, not a swing back.
    const std::vector<Mark> flow = {{0, 239},   {1000, 292}, {2000, 343}, {3000, 35},
                                    {4000, 61}, {5000, 90},  {7000, 155}, {12000, 185}};
    g.elements = {needle(Pt{60, 53}, Pt{10, 5}, 0x271, speed),
                  needle(Pt{60, 53}, Pt{10, 5}, 0x270, speed),
                  needle(Pt{60, 150}, Pt{10, 5}, 0x237, {{0, 246}, {400, 358}, {900, 115}}).cb(),
                  needle(Pt{53, 252}, Pt{10, 5}, 0x27E, flow)};
    return g;
  }
  const std::vector<Mark> speed = {{0, 242}, {100, 79}};
  const std::vector<Mark> exhaust = {{0, 239}, {900, 120}};
  // The scale is compressed at the top: the first 10000 take 152 degrees, from 239 through twelve
  // o'clock to 31, and the remaining 40000 only 89.
  const std::vector<Mark> flow = {{0, 239},  {2000, 267}, {4000, 299}, {6000, 331},
                                  {8000, 3}, {10000, 31}, {30000, 77}, {50000, 120}};
  const std::vector<Mark> pair = {{0, 241}, {7060.69, 321}, {14121.6, 39}, {21182.4, 118}};
  const std::vector<Mark> fuel = {{0, 240}, {12000, 121}};
  // The entry for 999 sits just 2 degrees past the one for 130, so values beyond 130 leave the
  // needle practically at its end.
  const std::vector<Mark> oil = {{-20, 241}, {0, 273},   {50, 355},
                                 {100, 72},  {130, 119}, {999, 121}};
  struct Row {
    Pt at;
    std::optional<uint32_t> token;
    // A reference, not a copy: the scale vectors must be declared before the rows and outlive
    // them, as the locals above do.
    const std::vector<Mark>& scale;
    uint32_t turn;
    bool converted;  // a callback computes the value
  };
  // Row order is depth order. The thirteen needles turn about nine centres, four of which carry
  // two needles each, so position alone does not identify a needle.
  const Row rows[] = {
      {{31, 31}, 0x271, speed, 3, false},  {{31, 31}, 0x270, speed, 3, false},
      {{97, 31}, 0x284, speed, 3, false},  {{97, 31}, 0x283, speed, 3, false},
      {{31, 98}, 0x237, exhaust, 3, true}, {{97, 98}, 0x241, exhaust, 3, true},
      {{30, 165}, 0x27E, flow, 18, false}, {{96, 165}, 0x291, flow, 18, false},
      {{163, 165}, {}, fuel, 3, true},     {{163, 31}, 0x23C, pair, 6, false},
      {{163, 31}, 0x232, pair, 6, false},  {{163, 98}, 0x23B, oil, 6, true},
      {{163, 98}, 0x231, oil, 6, true},
  };
  for (const Row& r : rows) {
    El n = needle(r.at, Pt{7, 3}, r.token, r.scale).turn_(r.turn).f(fail(20, 1));
    g.elements.push_back(r.converted ? n.cb() : n);
  }
  return g;
}

Gauge extfuel(bool aux) {
  // Besides the scale's end, 6000 against 13000, only cockpit_main's needle states a turn limit.
  // The callback and failure marks are added to either one below.
  El n = aux ? needle(Pt{45, 45}, {}, {}, {{0, 230}, {6000, 131}})
             : needle(Pt{30, 30}, {}, {}, {{0, 231}, {13000, 131}}).turn_(6);
  return {.name = "Extfuel",
          .background_size = aux ? Sz{90, 90} : Sz{60, 60},
          .elements = {n.cb().f(fail(20, 1))},
          .mouse = no_clicks()};
}

// A background, one lamp and one button that sends an event.
Gauge switch_gauge(const char* name, std::optional<Sz> size, El lamp_row, Area button) {
  // The lamp comes in ready made, so the caller decides its token, callback and failure list. That
  // is what lets cockpit_main's LL differ from the plain buttons.
  return {.name = name,
          .background_size = size,
          .elements = {lamp_row},
          .mouse = Mouse{.direct = {button}}};
}

Gauge button(const char* name, std::optional<Sz> size, uint32_t token, Failures failures, Sz area,
             uint32_t event) {
  return switch_gauge(name, size, lamp({}, token).f(failures),
                      click(Pt{0, 0}, area, Action::kEvent, event));
}

// --- light switches ----------------------------------------------------------

std::vector<Gauge> lights(bool aux) {
  struct Row {
    const char* name;
    uint32_t token, event;
    Sz main_area, aux_area;
  };
  const Row rows[] = {
      {"LL", 0xE, 0x100D7, {30, 25}, {48, 49}},      {"Taxi", 0x171, 0x102C0, {21, 26}, {48, 49}},
      {"Strobe", 0xB, 0x10018, {21, 26}, {48, 49}},  {"Panel", 0xA, 0x100D6, {21, 26}, {21, 26}},
      {"Nav", 0x26B, 0x1034B, {21, 26}, {48, 49}},   {"Pitot", 0xD, 0x10142, {21, 16}, {21, 26}},
      {"Deice", 0x2E6, 0x10023, {21, 19}, {21, 26}}, {"Beacon", 0x170, 0x102BF, {21, 19}, {21, 26}},
  };
  std::vector<Gauge> out;
  for (const Row& r : rows) {
    // The name is a char pointer, so it is wrapped in a string to compare the text and not the
    // address. For cockpit_main the LL row supplies only its name and area; its token 0xE and
    // event 0x100D7 apply to cockpit_aux.
    const bool main_ll = !aux && std::string(r.name) == "LL";
    if (main_ll) {
      // cockpit_main's LL shows and switches what Taxi does, lit through a
      // callback whenever the token is non-zero, and carries no failure list.
      out.push_back(switch_gauge(r.name, {}, lamp({}, 0x171).cb().f({}),
                                 click(Pt{0, 0}, r.main_area, Action::kEvent, 0x102C0)));
      // Without this the ordinary button would be added too, giving a second gauge named LL.
      continue;
    }
    out.push_back(
        button(r.name, {}, r.token, fail(20, 3), aux ? r.aux_area : r.main_area, r.event));
  }
  return out;
}

// --- annunciators ------------------------------------------------------------

struct AnnunciatorLamp {
  Pt at;
  std::optional<uint32_t> token;  // unset: lit by a callback
};

Gauge annunciator(bool aux) {
  // Listed in chain order: the left column from top to bottom, then the right one. cockpit_aux's
  // list below instead goes through its columns from right to left, each from the bottom up.
  const AnnunciatorLamp main_lamps[] = {
      {{0, 1}, {}},      {{0, 13}, {}},     {{0, 24}, {}},     {{0, 35}, {}},  {{1, 46}, {}},
      {{1, 58}, {}},     {{1, 69}, {}},     {{60, 1}, 0x17D},  {{60, 13}, {}}, {{60, 24}, 0x235},
      {{61, 35}, 0x23F}, {{61, 47}, 0x233}, {{61, 58}, 0x23D}, {{61, 69}, {}},
  };
  const AnnunciatorLamp aux_lamps[] = {
      {{166, 51}, {}}, {{117, 64}, {}},   {{117, 13}, {}},   {{67, 102}, {}}, {{67, 64}, 0x235},
      {{67, 27}, {}},  {{14, 76}, 0x17D}, {{14, 50}, 0x233}, {{14, 25}, {}},
  };
  // No mouse actions: one tooltip region.
  Gauge g{.name = "Annunciator",
          .background_size = aux ? Sz{259, 121} : Sz{121, 81},
          .mouse = Mouse{.tooltip = true}};
  // Each lamp is given both sizes, because the lamp lists do not say which of the two applies to
  // it.
  const std::vector<Sz> sizes =
      aux ? std::vector<Sz>{{44, 8}, {60, 11}} : std::vector<Sz>{{60, 11}, {60, 12}};
  auto add = [&](const AnnunciatorLamp& l) {
    El e = lamp(l.at, l.token).sizes_of(sizes).f(fail(20, 3));
    // A lamp has either a token or a callback mark, never both and never neither.
    g.elements.push_back(l.token ? e : e.cb());
  };
  // The lists have 14 and 9 lamps, and arrays of different lengths cannot be chosen by one
  // conditional in a range loop, hence two loops around a shared lambda.
  if (aux) {
    for (const auto& l : aux_lamps) add(l);
  } else {
    for (const auto& l : main_lamps) add(l);
  }
  return g;
}

// --- chronometer -------------------------------------------------------------

Gauge chrono(bool aux) {
  // Thirty degrees a unit, so 3 stands at 90; the minutes scale has six, so 15 stands there. The
  // stopwatch minutes needle uses this hour scale too, and its callback has to supply values that
  // fit it.
  const std::vector<Mark> hours = {{0, 0}, {3, 90}, {6, 180}, {9, 270}};
  const std::vector<Mark> minutes = {{0, 0}, {15, 90}, {30, 180}, {45, 270}, {59, 353}};
  const Failures f201 = fail(20, 1);
  return {
      .name = "Chrono",
      .background_size = Sz{110, 124},
      .elements =
          {needle(Pt{46, 32}, Pt{3, 1}, 0x5, {{0, 0}, {15, 90}, {30, 180}, {45, 270}, {59, 356}})
               .f(f201)
               .d(1),
           needle(Pt{46, 47}, Pt{8, 3}, {}, hours).cb().f(f201).d(2),     // stopwatch minutes
           needle(Pt{46, 47}, Pt{8, 3}, {}, hours).cb().f(f201).d(3),     // hour
           needle(Pt{46, 47}, Pt{8, 3}, 0x7, minutes).f(f201).d(4),       // minute
           needle(Pt{46, 47}, Pt{8, 3}, {}, minutes).cb().f(f201).d(5)},  // stopwatch seconds
      .mouse = Mouse{.direct = {click(aux ? Pt{92, 54} : Pt{46, 91}, {17, 17}, Action::kCallback),
                                click(aux ? Pt{83, 72} : Pt{8, 92}, {17, 17}, Action::kCallback)}}};
}

}  // namespace

// Gives 26 gauges for cockpit_aux and 24 for cockpit_main: 14 under shared builders, 8 light
// switches, then the 4 or 2 that only one module has.
std::vector<Gauge> instrument_gauges(bool aux) {
  std::vector<Gauge> g = {server(aux),        compass(),      vsi(),         aoa(),
                          accelerometer(aux), altimeter(aux), airspeed(aux), stall(aux),
                          radalt(),           engine(aux),    extfuel(aux),  annunciator(aux),
                          attitude(aux),      chrono(aux)};
  // The vector returned by lights() lives until the loop ends and is not used again, so its gauges
  // can be moved out.
  for (Gauge& l : lights(aux)) g.push_back(std::move(l));
  if (aux) {
    g.push_back(trims());
    g.push_back(button("starter", Sz{24, 40}, 0x233, fail(20, 3), {24, 44}, 0x102B0));
    g.push_back(button("elec", Sz{30, 30}, 0x16C, fail(20, 1), {30, 30}, 0x102C1));
    g.push_back(button("park", Sz{80, 77}, 0x143, fail(20, 1), {85, 77}, 0x100D8));
  } else {
    g.push_back(server_vc());
    // Sends the same event and shows the same token as cockpit_aux's elec, but under another name,
    // with another size and another failure pair.
    g.push_back(button("battery", Sz{23, 23}, 0x16C, fail(20, 3), {23, 23}, 0x102C1));
  }
  return g;
}

}  // namespace cockpit_records
