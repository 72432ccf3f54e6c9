// The renderer draws what the records say: needles on the ray to their
// table's dial point, hidden elements left out, the image an icon's value
// selects, and a note naming the element for every value or record it cannot
// draw. A fixture gauge with bitmaps of its own, and the real modules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "bench/preview.h"
#include "bench/render.h"
#include "dib.h"
#include "frame/builders.h"

namespace {

using namespace frame;
using bench::Picture;
using bench::Rgba;

// ---- bitmaps of the fixture ------------------------------------------------------
using test_support::dib_of;

Picture filled(int w, int h, Rgba c) { return Picture(w, h, c); }

constexpr Rgba kGrey = bench::opaque(0x404040), kWhite = bench::opaque(0xFFFFFF),
               kRed = bench::opaque(0xFF0000), kBlue = bench::opaque(0x0000FF);

std::map<int, std::string> fixture_bitmaps() {
  Picture root = filled(128, 128, kGrey);
  // A thin needle pointing right from its pivot (0, 1).
  Picture needle = filled(40, 3, bench::kBlack);
  for (int x = 0; x < 40; ++x) needle.at(x, 1) = kWhite;
  Picture ring = filled(20, 20, bench::kBlack);
  for (int y = 0; y < 20; ++y) ring.at(10, y) = kWhite;
  return {{1, dib_of(root)},
          {2, dib_of(needle)},
          {3, dib_of(filled(10, 10, kRed))},
          {4, dib_of(filled(10, 10, kBlue))},
          {5, dib_of(filled(6, 6, kWhite))},
          {6, dib_of(ring)},
          {7, dib_of(filled(20, 20, kWhite))}};
}

// ---- the fixture gauge ----------------------------------------------------------------
// Element values come from these cells through the callbacks.
double needle_value = 0, icon_value = 0, slider_value = 0, sprite_angle = 0, single_value = 0;
double HOSTCALL needle_cb(ElementHeader*) { return needle_value; }
double HOSTCALL icon_cb(ElementHeader*) { return icon_value; }
double HOSTCALL slider_cb(ElementHeader*) { return slider_value; }
double HOSTCALL sprite_angle_cb(ElementHeader*) { return sprite_angle; }
double HOSTCALL single_cb(ElementHeader*) { return single_value; }

extern LinkageRecord<1> linkage;
constinit ImportTableRecord imports = import_table();
extern GaugeHeader800 header;

constexpr int kPivotX = 64, kPivotY = 64;
// A bent scale of nine entries (values 0 to 99999), dial points far out (so
// that whole pixels bend no angle by more than a fraction of a degree) at these
// clock angles about the pivot.
struct Mark {
  double value, clock;
};
constexpr Mark kBentScale[] = {{0, 0},      {100, 30},    {250, 60},    {500, 100},    {1000, 150},
                               {2000, 200}, {5000, 250}, {20000, 300}, {99999, 330}};
NonlinearityEntry bent_table[9];

constinit StaticImage missing = static_image({.bitmap = 99, .gauge = &header, .flags = 0x2});
constinit ElementHeader* missing_next[] = {&missing.head, nullptr};
constinit NonlinearityEntry one_entry[] = {point(100, 64, 0)};
constinit Needle single = needle({.bitmap = 2, .x = kPivotX, .y = kPivotY, .pivot_x = 0, .pivot_y = 1,
                                  .gauge = &header, .next = missing_next, .flags = 0x2,
                                  .table = one_entry, .entries = 1, .callback = single_cb});
constinit ElementHeader* single_next[] = {&single.head, nullptr};
constinit Sprite ring = sprite({.bitmap = 6, .x = 10, .y = 90, .pivot_x = 20, .pivot_y = 100,
                                .gauge = &header, .next = single_next,
                                .flags = 0x2, .scale_angle = 1.0, .callback_angle = sprite_angle_cb});
constinit ElementHeader* ring_next[] = {&ring.head, nullptr};
constinit Slider knob = slider({.bitmap = 5, .x = 100, .y = 100, .gauge = &header, .next = ring_next,
                                .scale_x = 1.0, .callback_x = slider_cb});
constinit ElementHeader* knob_next[] = {&knob.head, nullptr};
constinit Icon lamp = icon({.bitmap = 3, .x = 4, .y = 4, .gauge = &header, .next = knob_next,
                            .switch_mode = 3, .images = 2, .callback = icon_cb});
constinit ElementHeader* lamp_next[] = {&lamp.head, nullptr};
constinit Needle bent = needle({.bitmap = 2, .x = kPivotX, .y = kPivotY, .pivot_x = 0, .pivot_y = 1,
                                .gauge = &header, .next = lamp_next, .flags = 0x2, .table = bent_table,
                                .entries = 9, .callback = needle_cb});
constinit ElementHeader* bent_next[] = {&bent.head, nullptr};
constinit StaticImage root = static_image({.bitmap = 1, .gauge = &header, .next = bent_next});
constinit ElementHeader* elements[] = {&root.head};
constinit GaugeHeader800 header = gauge_header({.name = "dial", .elements = elements});
constinit LinkageRecord<1> linkage = {linkage_head(0x900, nullptr, nullptr), {&header, nullptr}};

enum Element { kRoot, kBent, kLamp, kKnob, kRing, kSingle, kMissing };

// The dial point of a clock angle, `radius` pixels from the pivot.
std::pair<int, int> dial_point(double clock, double radius) {
  const double a = clock * std::numbers::pi / 180;
  return {kPivotX + static_cast<int>(std::lround(radius * std::sin(a))),
          kPivotY - static_cast<int>(std::lround(radius * std::cos(a)))};
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < 9; ++i) {
      auto [x, y] = dial_point(kBentScale[i].clock, 200);
      bent_table[i] = point(x, y, kBentScale[i].value);
    }
    needle_value = icon_value = slider_value = sprite_angle = single_value = 0;
    for (ElementHeader* e : bench::chain_of(&root.head)) e->image_flags &= ~HiddenBit;
    host_.load_in_process("fixture", &linkage.head, &imports);
    placement_ = host_.place("fixture", "dial");
  }
  bench::Rendering draw() {
    host_.frame();
    return paint();
  }
  bench::Rendering paint() {
    bench::Rendering r;
    EXPECT_TRUE(bench::render(*placement_, store_, r));
    return r;
  }
  bench::Host host_;
  bench::Placement* placement_ = nullptr;
  std::map<int, std::string> dibs_ = fixture_bitmaps();
  bench::BitmapStore store_{[this](int id, std::string& dib) {
    auto it = dibs_.find(id);
    if (it == dibs_.end()) return false;
    dib = it->second;
    return true;
  }};
};

// The pixels in which two pictures differ.
std::vector<std::pair<int, int>> changed(const Picture& a, const Picture& b) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) out.emplace_back(x, y);
  return out;
}

// Where the needle points: the mean direction, in degrees clockwise from +x,
// of its drawn pixels in the outer quarter of its length; and that length.
struct Tip {
  double angle = 0, length = 0, widest = 0;
};
Tip tip_of(const std::vector<std::pair<int, int>>& pixels, int px, int py) {
  Tip t;
  for (auto [x, y] : pixels) t.length = std::max(t.length, std::hypot(x - px, y - py));
  double sx = 0, sy = 0;
  for (auto [x, y] : pixels) {
    const double dx = x - px, dy = y - py;
    if (std::hypot(dx, dy) < 0.75 * t.length) continue;
    sx += dx, sy += dy;
  }
  t.angle = std::atan2(sy, sx) * 180 / std::numbers::pi;
  for (auto [x, y] : pixels) {
    const double dx = x - px, dy = y - py, a = t.angle * std::numbers::pi / 180;
    if (std::hypot(dx, dy) >= 0.75 * t.length)
      t.widest = std::max(t.widest, std::fabs(-dx * std::sin(a) + dy * std::cos(a)));
  }
  return t;
}

double angle_between(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The needle drawn alone: its shown picture against the one with it hidden
// (after the frames, which may show it again).
Tip needle_tip(const std::function<bench::Rendering()>& draw,
               const std::function<bench::Rendering()>& paint, ElementHeader* needle) {
  const bench::Rendering shown = draw();
  needle->image_flags |= HiddenBit;
  const bench::Rendering hidden = paint();
  needle->image_flags &= ~HiddenBit;
  return tip_of(changed(shown.picture, hidden.picture), needle->x, needle->y);
}

TEST_F(Fixture, ABentNeedlePointsAtTheDialPointOfEveryValueItsTableGives) {
  struct Case {
    double value;
    double clock;  // where the scale puts that value
  } cases[] = {{250, 60}, {2000, 200}, {20000, 300}, {750, 125}, {99999, 330}};
  for (const Case& c : cases) {
    needle_value = c.value;
    const Tip t = needle_tip([&] { return draw(); }, [&] { return paint(); }, &bent.head);
    // Clock angles count from twelve o'clock; screen angles from +x.
    EXPECT_LT(angle_between(t.angle, c.clock - 90), 1.0) << "value " << c.value << ": tip at " << t.angle;
    EXPECT_NEAR(t.length, 39, 1.5) << "value " << c.value << ": the pivot pixel is not on the position";
    EXPECT_LE(t.widest, 1.5) << "value " << c.value << ": the tip's pixels leave the ray";
  }
}

TEST_F(Fixture, AHiddenElementLeavesThePixelsBeneathIt) {
  icon_value = 1;
  const Picture with = draw().picture;
  lamp.head.image_flags |= HiddenBit;
  const Picture without = paint().picture;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const bool in_lamp = x >= 4 && x < 14 && y >= 4 && y < 14;
      EXPECT_EQ(without.at(x, y), in_lamp ? kGrey : with.at(x, y)) << x << "," << y;
    }
  EXPECT_EQ(with.at(8, 8), kBlue);
}

TEST_F(Fixture, ValuesAndRecordsThatCannotBeDrawnAreNamedNeverFatal) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string note;  // a note that must appear
  } cases[] = {
      {"needle nan", [] { needle_value = NAN; }, "element 1 (Needle, bitmap 2): its value is nan"},
      {"needle inf", [] { needle_value = INFINITY; }, "element 1 (Needle, bitmap 2): its value is inf"},
      {"slider -inf", [] { slider_value = -INFINITY; }, "element 3 (Slider, bitmap 5): its x value is -inf"},
      {"sprite nan", [] { sprite_angle = NAN; }, "element 4 (Sprite, bitmap 6): its angle value is nan"},
      {"icon -1", [] { icon_value = -1; }, "element 2 (Icon, bitmap 3): its value -1 selects no image of 2; it shows image 0"},
      {"icon 1e9", [] { icon_value = 1e9; }, "element 2 (Icon, bitmap 3): its value 1000000000 selects no image of 2; it shows image 1"},
      {"one entry", [] {}, "element 5 (Needle, bitmap 2): its table has one entry"},
      {"missing bitmap", [] {}, "element 6 (StaticImage, bitmap 99): bitmap 99 is not in the module; not drawn"},
      // Finite values that send an element far off the gauge draw nothing there.
      {"slider 1e300", [] { slider_value = 1e300; }, ""},
      {"sprite 1e300", [] { sprite_angle = 1e300; }, ""},
  };
  for (const Case& c : cases) {
    needle_value = icon_value = slider_value = sprite_angle = 0;
    c.set();
    const bench::Rendering r = draw();
    EXPECT_EQ(r.picture.width, 128) << c.what;
    if (c.note.empty()) continue;
    bool found = false;
    for (const std::string& n : r.notes) found |= n.rfind(c.note, 0) == 0;
    EXPECT_TRUE(found) << c.what << ": " << ::testing::PrintToString(r.notes);
  }
  // The icon's clamped choice is drawn: image 1 (blue) for 1e9.
  icon_value = 1e9;
  EXPECT_EQ(draw().picture.at(8, 8), kBlue);
}

TEST_F(Fixture, ANeedleWithOneEntryPointsAtIt) {
  single_value = 12345;
  const Tip t = needle_tip([&] { return draw(); }, [&] { return paint(); }, &single.head);
  EXPECT_LT(angle_between(t.angle, 0), 1.0) << t.angle;  // (100, 64) is straight right
}

// ---- decoders ------------------------------------------------------------------------------
TEST(Decoders, BitmapsAndPicturesReadBackAsWritten) {
  // A 4-bit bitmap of two rows, bottom-up: palette 0 black, 1 red, 2 white.
  std::string four;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) four += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(40), put32(3), put32(2), put32(1 | (4 << 16)), put32(0), put32(8), put32(0), put32(0), put32(3), put32(0);
  put32(0), put32(0x00FF0000), put32(0x00FFFFFF);
  four += std::string("\x12\x00\x00\x00", 4);  // bottom row: red, white, black
  four += std::string("\x21\x10\x00\x00", 4);  // top row: white, red, red
  bench::Picture p;
  std::string why;
  ASSERT_TRUE(bench::decode_dib(four, p, why)) << why;
  EXPECT_EQ(p.at(0, 0), kWhite);
  EXPECT_EQ(p.at(1, 0), kRed);
  EXPECT_EQ(p.at(2, 0), kRed);
  EXPECT_EQ(p.at(0, 1), kRed);
  EXPECT_EQ(p.at(1, 1), kWhite);
  EXPECT_EQ(p.at(2, 1), bench::kBlack);
  EXPECT_FALSE(bench::decode_dib(four.substr(0, four.size() - 2), p, why)) << "cut short";
  EXPECT_FALSE(bench::decode_dib(four.substr(0, 20), p, why)) << "no header";

  // A picture larger than one stored block, with transparent pixels.
  Picture big(300, 300, kRed);
  big.at(299, 299) = bench::kClear;
  big.at(0, 0) = kBlue;
  Picture back;
  ASSERT_TRUE(bench::decode_png(bench::encode_png(big), back, why)) << why;
  EXPECT_EQ(back.pixels, big.pixels);
}

// ---- states of pictures ----------------------------------------------------------------------
TEST(States, WordsSetWhatTheyName) {
  bench::GaugeState s;
  std::string why;
  for (const char* w : {"T:0x149=8192", "T:740=int:-3", "L:nbx_x=0x10", "R:hudcolor=2", "frames=7",
                        "click=4,5", "click=VChudon@6,7", "params=a b"})
    ASSERT_TRUE(bench::parse_state_word(w, s, why)) << w << ": " << why;
  ASSERT_EQ(s.tokens.size(), 2u);
  EXPECT_EQ(s.tokens[0].id, 0x149u);
  EXPECT_EQ(s.tokens[0].value, 8192);
  EXPECT_FALSE(s.tokens[0].integer);
  EXPECT_EQ(s.tokens[1].id, 740u);
  EXPECT_EQ(s.tokens[1].value, -3);
  EXPECT_TRUE(s.tokens[1].integer);
  EXPECT_EQ(s.named.at(0), (std::pair<std::string, double>("nbx_x", 16)));
  EXPECT_EQ(s.registered.at(0), (std::pair<std::string, int32>("hudcolor", 2)));
  EXPECT_EQ(s.frames, 7);
  ASSERT_EQ(s.clicks.size(), 2u);
  EXPECT_EQ(s.clicks[0].gauge, "");
  EXPECT_EQ(s.clicks[0].y, 5);
  EXPECT_EQ(s.clicks[1].gauge, "VChudon");
  EXPECT_EQ(s.clicks[1].x, 6);
  EXPECT_EQ(s.parameters, "a b");
  for (const char* w : {"T:x=1", "T:1=", "Q:1=2", "frames=-1", "frames=many", "click=4", "149=1", "L:=1"})
    EXPECT_FALSE(bench::parse_state_word(w, s, why)) << w;
}

// ---- the real modules -----------------------------------------------------------------------
struct Drawn {
  bench::Host host;
  bench::Placement* placement = nullptr;
  std::unique_ptr<bench::BitmapStore> bitmaps;
  bench::Rendering draw(int frames = 3) {
    for (int i = 0; i < frames; ++i) host.frame();
    return paint();
  }
  bench::Rendering paint() {
    bench::Rendering r;
    EXPECT_TRUE(bench::render(*placement, *bitmaps, r)) << ::testing::PrintToString(r.notes);
    return r;
  }
};

std::unique_ptr<Drawn> place(const char* path, const char* gauge, std::map<uint32, double> tokens) {
  auto d = std::make_unique<Drawn>();
  for (auto [id, v] : tokens) d->host.set_token(id, v);
  bench::Module* m = d->host.load("m", path);
  EXPECT_NE(m, nullptr) << d->host.error();
  if (!m) return nullptr;
  d->placement = d->host.place("m", gauge);
  d->bitmaps = std::make_unique<bench::BitmapStore>(bench::BitmapStore::of(*m));
  return d;
}

// Needles of the real modules at values their tables give: the tip lies on
// the ray from the element position to that entry's dial point, as far out as
// the bitmap reaches beyond its pivot.
struct DialCase {
  const char* module;
  const char* gauge;
  size_t element;
  uint32 token;
  double per_unit;  // the needle's value per unit of the token
  std::map<uint32, double> others;
  double values[3];
};

TEST(Modules, NeedlesOfBentScalesPointAtTheirTablesDialPoints) {
  const DialCase cases[] = {
#if defined(HORIZONBALL_MODULE)
      // The bank pointer: (66,91) at -60, (174,27) at 0, (284,91) at 60.
      {HORIZONBALL_MODULE, "horizonball", 4, 0x50, 1.0, {{0x301, 1}}, {-60, 0, 60}},
#endif
#if defined(COCKPIT_AUX_MODULE)
      // Raw vertical speed x 0.7664 is feet per minute: -6000 at 96, 0 at 270,
      // 6000 at 84 degrees clockwise from twelve o'clock.
      {COCKPIT_AUX_MODULE, "VSI", 1, 0x41, 0.7664009809932557, {}, {-6000, 0, 6000}},
#endif
#if defined(COCKPIT_MAIN_MODULE)
      // Metres x 3.2808 are feet, on nine entries from 0 to 99999.
      {COCKPIT_MAIN_MODULE, "Radalt", 1, 0x266, 3.280839895013123, {}, {250, 2000, 5000}},
#endif
  };
  for (const DialCase& c : cases)
    for (double value : c.values) {
      std::map<uint32, double> tokens = c.others;
      tokens[c.token] = value / c.per_unit;
      auto d = place(c.module, c.gauge, tokens);
      ASSERT_TRUE(d);
      auto* n = reinterpret_cast<Needle*>(bench::chain_of(d->placement->header->element_list[0])[c.element]);
      ASSERT_EQ(n->head.kind, KindNeedle) << c.gauge;
      const NonlinearityEntry* entry = nullptr;
      for (uint32 i = 0; i < n->entries; ++i)
        if (n->table[i].value == value) entry = &n->table[i];
      ASSERT_NE(entry, nullptr) << c.gauge << " has no entry " << value;
      std::string why;
      const bench::Bitmap* b = d->bitmaps->get(n->head.bitmap, why);
      ASSERT_NE(b, nullptr) << why;
      const Tip t = needle_tip([&] { return d->draw(); }, [&] { return d->paint(); }, &n->head);
      const double wanted =
          std::atan2(entry->y - n->head.y, entry->x - n->head.x) * 180 / std::numbers::pi;
      const std::string at = std::string(c.gauge) + " at " + std::to_string(value);
      EXPECT_LT(angle_between(t.angle, wanted), 1.5) << at << ": tip at " << t.angle << ", dial point at " << wanted;
      EXPECT_NEAR(t.length, b->width - 1 - n->head.pivot_x, 2.0) << at << ": the pivot is not on the position";
      EXPECT_LE(t.widest, b->height / 2.0 + 1) << at << ": the tip's pixels leave the ray";
    }
}

#if defined(HORIZONBALL_MODULE)
TEST(Modules, AnUnpoweredAttitudeIndicatorShowsOnlyItsBackground) {
  auto d = place(HORIZONBALL_MODULE, "horizonball", {});
  ASSERT_TRUE(d);
  const Picture picture = d->draw().picture;
  std::string why;
  const bench::Bitmap* root = d->bitmaps->get(256, why);
  ASSERT_NE(root, nullptr) << why;
  EXPECT_EQ(picture.pixels, root->pixels) << "hidden elements and blank images leave the background";
  const std::vector<Rgba> background = root->pixels;
  d.reset();
  auto powered = place(HORIZONBALL_MODULE, "horizonball", {{0x301, 1}});
  ASSERT_TRUE(powered);
  EXPECT_NE(powered->draw().picture.pixels, background);
}
#endif

#if defined(POWERLAMPS_MODULE)
// Two lines for one gauge would add the second's clicks to the first's, and a
// switch clicked twice is off again: the previews refuse such a file.
TEST(Previews, AGaugeWithTwoStateLinesIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::absolute("previews_twice");
  fs::remove_all(dir);
  fs::create_directories(dir / "modules");
  fs::create_directories(dir / "states");
  const fs::path module = POWERLAMPS_MODULE;
  fs::copy_file(module, dir / "modules" / module.filename());
  std::FILE* f = std::fopen((dir / "states" / "powerlamps.txt").string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("powerlamps T:0x301=1\npowerlamps T:0x302=1\n", f);
  std::fclose(f);
  EXPECT_EQ(bench::draw_previews((dir / "modules").string(), (dir / "states").string(),
                                 (dir / "out").string()),
            -1);
}

TEST(Modules, ALampsTwoImagesDifferOnlyWhereItsFacesDo) {
  // One host at a time: each picture is drawn before the next host loads.
  auto lamp = [](double token) {
    auto d = place(POWERLAMPS_MODULE, "powerlamps", {{0x16C, token}});
    return d ? d->draw().picture : Picture();
  };
  const Picture unlit = lamp(0), lit = lamp(1);
  ASSERT_EQ(unlit.width, 750);
  const auto diff = changed(unlit, lit);
  EXPECT_GT(diff.size(), 100u) << "the lit face must show";
  for (auto [x, y] : diff)  // lamp 1 at (40, 179), faces of 73 by 69
    EXPECT_TRUE(x >= 40 && x < 113 && y >= 179 && y < 248) << x << "," << y;
}
#endif

}  // namespace
