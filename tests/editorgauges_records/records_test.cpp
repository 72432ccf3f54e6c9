// The shipped records of the five editor module files, read the way the host
// reads them: the module is loaded, `Linkage` found by name, and every record
// from there on walked by raw byte offsets (32-bit words copied out of the
// module's memory, no record types of our own frame), compared against the
// gauge tables written down below. Each bitmap that the chain names is looked
// up among the module's resources at the size (and, where one is fixed, the
// colour depth) the gauge is drawn with.
#include <gtest/gtest.h>

#include "raw_records.h"
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// What each gauge ships with.

enum Kind { kStatic = 0, kNeedle = 1, kText = 2, kSlider = 3, kIcon = 4, kMoving = 5, kSprite = 6 };

// The height is listed as a positive number; the resource check drops the sign of the stored
// height, because a bitmap stored top-down carries a negative one.
struct Bitmap {
  int id, width, height;
  int depth = 0;  // 0: no colour depth is fixed for this picture
};

// One expected row of a needle's table. The module's own row is 24 bytes, with a further double
// after the value, so rows are compared field by field and never as whole structs.
struct Point {
  int32_t x, y;
  double value;
};

// One flat struct serves every kind of element. Position, pivot and bitmap are compared for all
// kinds, so a default of 0 is itself an expectation: a text or slider record must hold pivot 0, 0.
// Tokens, numbers, box, images and table are compared only in the kind's own branch of the
// ElementChain test.
struct Element {
  int kind;
  int bitmap;
  int x, y;
  int pivot_x = 0, pivot_y = 0;
  // Needle, text and icon use only the first slot, slider and moving image use two for x and y,
  // and a sprite uses the third for its angle.
  uint32_t tokens[3] = {0, 0, 0};
  // Slider: scale x, y. Moving image: min x, max x, min y, max y.
  // Sprite: scale x, y, angle.
  double numbers[4] = {0, 0, 0, 0};
  int box_w = 0, box_h = 0;  // text
  int images = 0;            // icon
  std::vector<Point> table = {};  // needle
  // The element's own bitmap first, then its further images or its mask.
  // Entries with width 0 need only exist.
  std::vector<Bitmap> bitmaps = {};
};

// The id in the record and the picture looked up among the resources come from the same argument,
// so the two expectations cannot drift apart. The other builders do the same.
Element stat(Bitmap b) { return {.kind = kStatic, .bitmap = b.id, .x = 0, .y = 0, .bitmaps = {b}}; }

// A sprite row gives only its centre: the pixel it turns about, its pivot. It
// stands at the gauge's corner, where its mask of the whole display lies.
Element sprite(Bitmap b, Bitmap mask, int cx, int cy, uint32_t tx, double sx, uint32_t ty, double sy,
               uint32_t ta, double sa) {
  return {.kind = kSprite, .bitmap = b.id, .x = 0, .y = 0, .pivot_x = cx, .pivot_y = cy,
          .tokens = {tx, ty, ta}, .numbers = {sx, sy, sa, 0}, .bitmaps = {b, mask}};
}

// A text element has no picture: its record must hold -1 as bitmap number, and its empty bitmap
// list makes the resource test pass over it.
Element text(int x, int y, int w, int h, uint32_t token) {
  return {.kind = kText, .bitmap = -1, .x = x, .y = y, .tokens = {token, 0, 0}, .box_w = w,
          .box_h = h};
}

// Token and scale are independent. An axis without movement has scale 0, but token 0 does not
// imply that: the horizonball sliders have token 0 and a scale other than 0.
Element slider(Bitmap b, int x, int y, uint32_t tx, double sx, uint32_t ty, double sy) {
  return {.kind = kSlider, .bitmap = b.id, .x = x, .y = y, .tokens = {tx, ty, 0},
          .numbers = {sx, sy, 0, 0}, .bitmaps = {b}};
}

Element needle(Bitmap b, int x, int y, int px, int py, uint32_t token, std::vector<Point> table) {
  return {.kind = kNeedle, .bitmap = b.id, .x = x, .y = y, .pivot_x = px, .pivot_y = py,
          .tokens = {token, 0, 0}, .table = std::move(table), .bitmaps = {b}};
}

// There must be at least one image, since the first is read unchecked. That read is done before
// the vector is moved away, because the initialisers in braces are evaluated from left to right.
Element icon(std::vector<Bitmap> images, int x, int y, uint32_t token) {
  const int n = static_cast<int>(images.size());
  return {.kind = kIcon, .bitmap = images[0].id, .x = x, .y = y, .tokens = {token, 0, 0},
          .images = n, .bitmaps = std::move(images)};
}

// The limits are the values at the two ends of the travel and need not ascend: the head-up display
// runs in y from 23.76 to -14.92. Sorting them would reverse the movement.
Element moving(Bitmap b, Bitmap mask, int x, int y, uint32_t tx, double min_x, double max_x,
               uint32_t ty, double min_y, double max_y) {
  return {.kind = kMoving, .bitmap = b.id, .x = x, .y = y, .tokens = {tx, ty, 0},
          .numbers = {min_x, max_x, min_y, max_y}, .bitmaps = {b, mask}};
}

// One expected click area. An empty key list is a real expectation too: the callback must then
// return 0 without sending a key event.
struct Area {
  int x, y, w, h, cursor;
  std::vector<uint32_t> keys;  // key events a click sends, in order
};

// Compared once for each text element, so a gauge without text can leave it at the default.
struct TextStyle {
  uint32_t colour = 0;
};

// One test parameter, describing one module. With generic_routines set, all seven routine slots of
// the gauge header must be filled; without it, all seven must be zero.
struct Gauge {
  const char* name;
  const char* file;
  bool generic_routines;
  std::vector<Element> chain;
  std::vector<Area> areas;
  TextStyle text;
};

// Failure messages name the module rather than dump the record.
void PrintTo(const Gauge& g, std::ostream* os) { *os << g.name; }

// Head-up display overlay, both builds.
std::vector<Element> headup_chain(bool red) {
  // Shared by the three needles whose end points agree. The needles with bitmaps 5632 and 8960 end
  // a few pixels away from these and therefore spell out their own tables.
  const std::vector<Point> pointer = {{239, 22, 0}, {239, 324, 180}};
  // The order of the rows is part of the expectation, as row n is compared with the nth element of
  // the chain. Bitmap numbers belong to one module only: 5888 is the 11 by 11 moving picture in
  // the red build, but the 5 by 6 slider in the other one.
  std::vector<Element> c = {
      stat({256, 480, 330}),
      sprite({4608, 320, 320}, {4609, 480, 330}, 239, 174, 0, 0, 0, 0, 81, 1.0),
      text(36, 164, 446, 28, 61),
      text(225, 0, 257, 28, 81),
      text(425, 164, 57, 28, 74),
      sprite({9728, 260, 560}, {9729, 480, 330}, 239, 174, 0, 0, 78, 3.0, 80, -1.0),
      text(2, 164, 480, 28, 156),
      slider({5376, 6, 5}, 402, 172, 0, 0, 65, -0.0773076923076923),
      needle({5632, 156, 15}, 239, 174, 0, 7, 80, {{239, 20, 0}, {239, 325, 180}}),
      red ? moving({5888, 11, 11}, {5889, 81, 101}, 0, 39, 552, -14.84, 14.84, 551, 23.76, -14.92)
          : moving({10240, 11, 11}, {10241, 81, 101}, 0, 39, 552, -14.84, 14.84, 551, 23.76,
                   -14.92),
      text(332, 306, 150, 28, 614),
      slider({8192, 19, 19}, 230, 241, 69, 0.566929133858268, 0, 0),
      needle({8448, 61, 7}, 45, 270, 30, 3, 0, {{75, 270, 90}, {15, 270, 270}}),
      needle({8704, 156, 15}, 239, 174, 0, 7, 59, pointer),
      needle({8960, 156, 15}, 239, 174, 0, 7, 39, {{239, 22, 0}, {239, 322, 180}}),
      needle({9216, 156, 15}, 239, 174, 0, 7, 0, pointer),
      needle({9472, 156, 15}, 239, 174, 0, 7, 855, pointer),
      text(34, 304, 448, 28, 343),
      slider({6400, 80, 3}, 200, 173, 0, 0, 850, 40.0),
      slider({6144, 3, 80}, 238, 134, 849, 77.0, 0, 0),
      text(77, 3, 405, 28, 31),
      text(78, 30, 404, 28, 0),
      text(338, 30, 144, 28, 107),
      text(335, 3, 147, 28, 35),
      text(18, 135, 464, 28, 832),
      text(99, 311, 383, 28, 835),
      text(17, 220, 465, 28, 341),
      text(420, 226, 62, 28, 76),
      text(415, 254, 67, 28, 75),
  };
  // This must be pushed before the last two sliders. The 29 common rows are then followed by the
  // icon and two sliders in the one build (32 elements) and by the sliders alone in the red one
  // (31 elements).
  if (!red) c.push_back(icon({{5120, 6, 8}, {5121, 6, 8}}, 267, 8, 0));
  c.push_back(slider({red ? 5120 : 5888, 5, 6}, 237, 262, 70, 0.075, 0, 0));
  c.push_back(slider({red ? 10240 : 12288, 7, 7}, 37, 97, 313, 0.00225843862540438, 317,
                     0.00228895806628823));
  return c;
}

// Row i is compared with record i + 1 of the mouse list, so the order matters here as well. Twelve
// areas are common to both builds; the red one ends with 14, the other with 13.
std::vector<Area> headup_areas(bool red) {
  std::vector<Area> a = {
      {22, 100, 25, 23, 5, {65866}}, {20, 67, 33, 30, 1, {65862}},  {20, 137, 35, 27, 2, {65863}},
      {2, 108, 17, 28, 2, {65864}},  {49, 107, 22, 32, 1, {65865}}, {98, 28, 18, 28, 1, {65663}},
      {77, 27, 17, 31, 2, {65662}},  {334, 26, 19, 35, 2, {65880}}, {357, 25, 21, 36, 1, {65879}},
      {439, 225, 26, 54, 1, {65883}}, {414, 223, 22, 55, 2, {65884}}, {220, 2, 42, 19, 5, {66375}},
  };
  if (red) {
    a.push_back({351, 303, 23, 25, 1, {}});
    a.push_back({325, 299, 22, 29, 2, {}});
  } else {
    // This area lies over the icon that only this build has: it spans 264 to 286 across, and the
    // icon starts at 267 and is 6 pixels wide.
    a.push_back({264, 3, 23, 18, 5, {}});
  }
  return a;
}

// The masks are 350 by 310 on a root picture of 350 by 315, so they fit at the corner with five
// rows to spare. The second image of the first icon has no size listed and is only looked up.
std::vector<Element> horizonball_chain() {
  return {
      stat({256, 350, 315}),
      sprite({6144, 499, 1497}, {6145, 350, 310}, 175, 155, 0, 0, 0, 5.2, 0, -1.0),
      sprite({5632, 499, 1497}, {5633, 350, 310}, 175, 155, 0, 0, 0, 5.2, 0, -1.0),
      sprite({4608, 186, 345}, {4609, 350, 310}, 175, 155, 0, 0, 0, -1.11111111111111, 0, 1.0),
      needle({8192, 127, 24}, 174, 156, 4, 12, 0, {{66, 91, -60}, {174, 27, 0}, {284, 91, 60}}),
      icon({{5888, 266, 183}, {5889, 0, 0}}, 43, 152, 0),
      slider({5120, 28, 28}, 164, 310, 0, 0.409448818897638, 0, 0),
      icon({{5376, 152, 26}, {5377, 3, 3}}, 100, 276, 0),
      icon({{8960, 26, 152}, {8961, 3, 3}}, 315, 81, 0),
      slider({9216, 26, 21}, 316, 147, 0, 0, 0, 0.533333333333333),
      slider({9472, 21, 26}, 166, 277, 0, 0.507874015748031, 0, 0),
      slider({9728, 21, 26}, 166, 277, 0, 0.0215, 0, 0),
  };
}

// A lamp and the area that is clicked to work it, kept in one row so that picture and key event
// stay paired.
struct Lamp {
  int bitmap, x, y;
  uint32_t token;
  Area button;
};

// The order of the rows fixes both lists: row 0 is element 1 of the chain, just behind the root
// picture, and also record 1 of the mouse list, just behind the opening region.
const Lamp kLamps[] = {
    {4352, 40, 179, 364, {39, 176, 75, 71, 5, {66241}}},
    {4608, 160, 179, 620, {159, 176, 73, 72, 5, {66376}}},
    {4864, 279, 179, 11, {280, 177, 72, 71, 5, {65560}}},
    {5120, 397, 179, 619, {396, 176, 74, 71, 5, {66379}}},
    {5376, 517, 179, 622, {517, 177, 72, 69, 5, {66377}}},
    {5632, 631, 179, 368, {631, 177, 73, 71, 5, {66239}}},
    {5888, 40, 291, 773, {38, 288, 76, 73, 5, {66293}}},
    {6144, 159, 291, 621, {159, 289, 74, 71, 5, {66378}}},
    {6400, 279, 291, 0, {276, 288, 76, 72, 5, {66579}}},
    {9216, 398, 291, 10, {396, 288, 74, 70, 5, {65750}}},
    {8192, 516, 291, 369, {515, 288, 72, 73, 5, {66240}}},
    {9728, 630, 291, 14, {630, 289, 74, 70, 5, {65751}}},
};

std::vector<Element> powerlamps_chain() {
  std::vector<Element> c = {stat({256, 750, 528, 24})};
  // Each lamp has two pictures with consecutive numbers, the second one row shorter. The first row
  // gives an icon at 40, 179 with token 364 and the images 4352 (73 by 69) and 4353 (73 by 68).
  for (const Lamp& l : kLamps)
    c.push_back(icon({{l.bitmap, 73, 69}, {l.bitmap + 1, 73, 68}}, l.x, l.y, l.token));
  return c;
}

std::vector<Area> powerlamps_areas() {
  std::vector<Area> a;
  for (const Lamp& l : kLamps) a.push_back(l.button);
  return a;
}

// A gauge with empty areas is still expected to have a mouse list, made up of just the opening and
// the closing record. The only area of headup_tint has two keys, which makes it the one case where
// the order of events within a click counts.
std::vector<Gauge> gauges() {
  return {
      {"headup_lime", HEADUP_LIME_FILE, true, headup_chain(false), headup_areas(false),
       {0x0000FF00}},
      {"headup_ruby", HEADUP_RUBY_FILE, true, headup_chain(true), headup_areas(true),
       {0x000000FF}},
      {"headup_tint", HEADUP_TINT_FILE, true, {stat({256, 19, 19, 8})},
       {{2, 1, 15, 16, 5, {65912, 65913}}}, {}},
      {"horizonball", HORIZONBALL_FILE, false, horizonball_chain(), {}, {}},
      {"powerlamps", POWERLAMPS_FILE, false, powerlamps_chain(), powerlamps_areas(), {}},
  };
}

// ---------------------------------------------------------------------------
// Raw reading of the loaded module's memory.

using raw::dbl;
using raw::expect_zero_outside;
using raw::flt;
using raw::ptr;
using raw::Ranges;
using raw::sword;
using raw::word;

// The tables give their constants to at most fifteen significant digits.
std::string digits(double v) {
  // Comparing as text lets a module hold the full double while the table holds the rounded
  // constant: -10.0/9 and -1.11111111111111 both print as -1.11111111111111. The sign of zero does
  // count, as -0.0 prints as "-0". The longest result of this format is far shorter than 40
  // characters.
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

using raw::kAreaSize;
using raw::kHeaderSize;

// The host's services table as far as a click needs it: key events recorded.
std::vector<std::pair<uint32_t, uint32_t>> g_key_events;
// The module calls this through a bare address, so the calling convention has to match: with
// __stdcall the called function clears the arguments off the stack. No context comes with such a
// call, which is why the events go into a global.
int32_t __stdcall record_key_event(uint32_t event, uint32_t value) {
  g_key_events.emplace_back(event, value);
  return 0;
}

// Every test loads the module for itself and releases it afterwards. All pointers held here point
// into the module's memory and are valid only until TearDown.
class EditorRecords : public ::testing::TestWithParam<Gauge> {
 protected:
  // A fatal failure here skips the test body but still runs TearDown, which is why the module
  // handle is checked there before it is freed.
  void SetUp() override {
    module_ = LoadLibraryA(GetParam().file);
    ASSERT_NE(module_, nullptr) << GetParam().file;
    linkage_ = reinterpret_cast<const char*>(GetProcAddress(module_, "Linkage"));
    import_ = reinterpret_cast<char*>(GetProcAddress(module_, "ImportTable"));
    ASSERT_NE(linkage_, nullptr);
    ASSERT_NE(import_, nullptr);
    // The gauge list starts at offset 24 of the linkage record. Its first entry is the header, and
    // the zero word at offset 28 ends the list.
    header_ = ptr(linkage_, 24);
    ASSERT_NE(header_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  // Two steps are needed: the header's field at 8 points to a list of element pointers, and the
  // first entry of that list is the root element.
  const char* root() const { return ptr(ptr(header_, 8), 0); }
  const char* mouse_list() const { return ptr(header_, 80); }

  std::string bitmap_resource(int id) const { return raw::bitmap_resource(module_, id); }

  HMODULE module_ = nullptr;
  const char* linkage_ = nullptr;
  char* import_ = nullptr;
  const char* header_ = nullptr;
};

// Checks the state before any host has touched the module, so the services address must still be
// zero.
TEST_P(EditorRecords, LinkageAndImportTable) {
  EXPECT_EQ(word(linkage_, 0), 0x13u);
  EXPECT_NE(word(linkage_, 4), 0u) << "init routine";
  EXPECT_NE(word(linkage_, 8), 0u) << "deinit routine";
  EXPECT_EQ(word(linkage_, 12), 0u) << "module flags";
  EXPECT_EQ(word(linkage_, 16), 0u) << "module status";
  EXPECT_EQ(word(linkage_, 20), 0x800u) << "host version";
  EXPECT_EQ(word(linkage_, 28), 0u) << "the gauge list holds one gauge";

  EXPECT_EQ(word(import_, 0), 0x0Fu);
  EXPECT_EQ(word(import_, 4), 0u) << "services address before the host stores it";
  EXPECT_EQ(word(import_, 8), 0u);
  EXPECT_EQ(word(import_, 12), 0u);
}

TEST_P(EditorRecords, GaugeHeader) {
  const Gauge& g = GetParam();
  EXPECT_EQ(word(header_, 0), 800u) << "header version";
  ASSERT_NE(ptr(header_, 4), nullptr);
  EXPECT_STREQ(ptr(header_, 4), g.name);
  ASSERT_NE(ptr(header_, 8), nullptr) << "element list";
  // The seven slots from 12 to 36 go together: a module fills either all of them or none.
  for (size_t slot = 12; slot <= 36; slot += 4) {
    if (g.generic_routines) {
      EXPECT_NE(word(header_, slot), 0u) << "routine slot +" << slot;
    } else {
      EXPECT_EQ(word(header_, slot), 0u) << "routine slot +" << slot;
    }
  }
  EXPECT_EQ(word(header_, 44), 100u) << "size hint";
  EXPECT_NE(word(header_, 80), 0u) << "mouse list";
  EXPECT_NE(word(header_, 84), 0u) << "gauge callback";
  EXPECT_EQ(word(header_, 92), 0u) << "parameter text before the host sets it";
  // The ranges are the words that may hold something: 0 to 36, 44, 80 and 84. A stray value in any
  // other byte of the header fails here.
  expect_zero_outside(header_, kHeaderSize, {{0, 40}, {44, 48}, {80, 88}});
}

// Walks the module's chain in step with the expected rows. Fatal assertions guard whatever the
// next read depends on, such as a pointer to follow or the kind; plain ones let a single run show
// every field that differs.
TEST_P(EditorRecords, ElementChain) {
  const Gauge& g = GetParam();
  const char* e = root();
  for (size_t n = 0; n < g.chain.size(); ++n) {
    SCOPED_TRACE("element " + std::to_string(n));
    ASSERT_NE(e, nullptr) << "chain ends early";
    const Element& x = g.chain[n];
    // Fatal, because the kind decides how large the record is and what its offsets mean; reading
    // on with the wrong layout would compare unrelated bytes.
    ASSERT_EQ(sword(e, 0), x.kind);
    EXPECT_EQ(sword(e, 4), x.bitmap);
    EXPECT_EQ(sword(e, 8), x.x);
    EXPECT_EQ(sword(e, 12), x.y);
    EXPECT_EQ(sword(e, 24), x.pivot_x) << "pivot x";
    EXPECT_EQ(sword(e, 28), x.pivot_y) << "pivot y";
    EXPECT_EQ(ptr(e, 32), header_) << "owning gauge";
    EXPECT_EQ(word(e, 48), 0x83u) << "image flags";
    const char* failures = ptr(e, 44);
    ASSERT_NE(failures, nullptr) << "failure list";
    EXPECT_EQ(word(failures, 0), 0u) << "the failure list holds only its end record";

    // The layout lists which bytes the kind fills and where its callbacks sit. Callbacks are
    // checked only for being present, since their addresses depend on where the module was loaded.
    const raw::KindLayout k = raw::element_layout(x.kind);
    expect_zero_outside(e, k.size, k.filled);
    for (size_t cb : k.callbacks) EXPECT_NE(word(e, cb), 0u) << "callback at +" << cb;

    switch (x.kind) {
      case kNeedle: {
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token";
        EXPECT_EQ(word(e, 120), 0u) << "turn limit";
        const char* table = ptr(e, 112);
        ASSERT_NE(table, nullptr);
        // Fatal, since the loop below reads as many rows as the expected table has.
        ASSERT_EQ(word(e, 116), x.table.size());
        for (size_t i = 0; i < x.table.size(); ++i) {
          const char* p = table + 24 * i;
          EXPECT_EQ(sword(p, 0), x.table[i].x) << "point " << i;
          EXPECT_EQ(sword(p, 4), x.table[i].y) << "point " << i;
          // Exact comparison works here because the values in the needle tables are whole numbers,
          // which a double holds exactly. The scales below are rounded constants and go through
          // digits().
          EXPECT_EQ(dbl(p, 8), x.table[i].value) << "point " << i;
          EXPECT_EQ(dbl(p, 16), 0.0) << "point " << i;
        }
        break;
      }
      case kText:
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token";
        EXPECT_EQ(word(e, 88), 0u);
        EXPECT_EQ(word(e, 116), 0u);
        EXPECT_EQ(sword(e, 192), x.box_w);
        EXPECT_EQ(sword(e, 196), x.box_h);
        EXPECT_EQ(word(e, 208), g.text.colour) << "text colour";
        EXPECT_EQ(word(e, 212), 0u) << "background colour";
        EXPECT_EQ(word(e, 216), 0u) << "highlight colour";
        // The field runs from 248 to 279 and the weight follows directly at 280, so a name without
        // its terminator would run on into the weight.
        EXPECT_NE(std::memchr(e + 248, 0, 32), nullptr) << "font face ends within its field";
        EXPECT_STREQ(e + 248, "Quartz");
        EXPECT_EQ(word(e, 280), 900u) << "font weight";
        EXPECT_EQ(word(e, 284), 1u) << "character set";
        EXPECT_EQ(word(e, 288), 0u) << "text format flags";
        EXPECT_EQ(word(e, 292), 16960u) << "text buffer length";
        break;
      case kSlider:
        // The fields for y repeat those for x 44 bytes further on: token 60 and 104, scale 92 and
        // 136. Moving images repeat theirs after 52 bytes, sprites after 40.
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token x";
        EXPECT_EQ(word(e, 104), x.tokens[1]) << "token y";
        EXPECT_EQ(digits(dbl(e, 92)), digits(x.numbers[0])) << "scale x";
        EXPECT_EQ(digits(dbl(e, 136)), digits(x.numbers[1])) << "scale y";
        break;
      case kIcon:
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token";
        EXPECT_EQ(word(e, 92), 3u) << "switch mode";
        // The record holds only the first bitmap number and this count. The further images are
        // checked by the test that looks up the resources.
        EXPECT_EQ(sword(e, 112), x.images) << "number of images";
        break;
      case kMoving:
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token x";
        EXPECT_EQ(word(e, 112), x.tokens[1]) << "token y";
        EXPECT_EQ(digits(dbl(e, 92)), digits(x.numbers[0])) << "minimum x";
        EXPECT_EQ(digits(dbl(e, 100)), digits(x.numbers[1])) << "maximum x";
        EXPECT_EQ(digits(dbl(e, 144)), digits(x.numbers[2])) << "minimum y";
        EXPECT_EQ(digits(dbl(e, 152)), digits(x.numbers[3])) << "maximum y";
        break;
      case kSprite:
        EXPECT_EQ(word(e, 60), x.tokens[0]) << "token x";
        EXPECT_EQ(word(e, 100), x.tokens[1]) << "token y";
        EXPECT_EQ(word(e, 140), x.tokens[2]) << "token angle";
        EXPECT_EQ(digits(dbl(e, 92)), digits(x.numbers[0])) << "scale x";
        EXPECT_EQ(digits(dbl(e, 132)), digits(x.numbers[1])) << "scale y";
        EXPECT_EQ(digits(dbl(e, 172)), digits(x.numbers[2])) << "scale angle";
        EXPECT_EQ(flt(e, 180), 1.0f) << "texture scale x";
        EXPECT_EQ(flt(e, 184), 1.0f) << "texture scale y";
        break;
    }

    // An element does not point to its successor directly but to a list of element pointers ended
    // by null. The last element has no list at all, rather than an empty one.
    const char* next = ptr(e, 40);
    if (n + 1 == g.chain.size()) {
      EXPECT_EQ(next, nullptr) << "the last element has no next list";
      e = nullptr;
    } else {
      ASSERT_NE(next, nullptr) << "next list";
      e = ptr(next, 0);
      EXPECT_EQ(word(next, 4), 0u) << "the next list names exactly one element";
    }
  }
}

TEST_P(EditorRecords, MouseList) {
  const Gauge& g = GetParam();
  const char* list = mouse_list();
  ASSERT_NE(list, nullptr);
  // Walk to the record that closes the outermost region.
  size_t count = 0;
  // Kind 1 opens a region and kind 3 closes one. The loop leaves at the closing record before
  // count is raised, so count is that record's index: for headup_tint the records are open, area,
  // close, and count ends at 2.
  for (int depth = 0;; ++count) {
    // Stops the walk when the regions never balance, instead of reading on through the module's
    // memory.
    ASSERT_LT(count, 64u) << "mouse list without its end record";
    const uint32_t kind = word(list + count * kAreaSize, 0);
    if (kind == 1) ++depth;
    if (kind == 3 && --depth == 0) break;
  }
  // Expected are all areas plus the opening and the closing record. Fatal, because the loops below
  // index the list by these numbers.
  ASSERT_EQ(count + 1, g.areas.size() + 2) << "records in the mouse list";

  // The first and the last record only bracket the areas: they have no box, and their cursor is
  // -1.
  for (size_t i : {size_t{0}, count}) {
    const char* r = list + i * kAreaSize;
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(word(r, 0), i == 0 ? 1u : 3u) << "kind";
    for (size_t f = 4; f <= 16; f += 4) EXPECT_EQ(word(r, f), 0u) << "box field +" << f;
    EXPECT_EQ(sword(r, 20), -1) << "cursor";
    EXPECT_EQ(word(r, 40), 0u) << "reserved";
  }
  for (size_t i = 0; i < g.areas.size(); ++i) {
    const char* r = list + (i + 1) * kAreaSize;
    const Area& a = g.areas[i];
    SCOPED_TRACE("area " + std::to_string(i + 1));
    EXPECT_EQ(word(r, 0), 2u) << "kind";
    EXPECT_EQ(sword(r, 4), a.x);
    EXPECT_EQ(sword(r, 8), a.y);
    EXPECT_EQ(sword(r, 12), a.w);
    EXPECT_EQ(sword(r, 16), a.h);
    EXPECT_EQ(sword(r, 20), a.cursor) << "cursor";
    EXPECT_EQ(word(r, 24), 0u) << "help id";
    EXPECT_EQ(word(r, 28), 0x20000000u) << "mouse event mask";
    EXPECT_EQ(word(r, 32), 0u) << "key event id: the click goes through the callback";
    EXPECT_NE(word(r, 36), 0u) << "mouse callback";
    EXPECT_EQ(word(r, 40), 0u) << "reserved";
  }
}

// Each area's callback, clicked once with a services table that only records
// key events: the events and their order must be the area's.
TEST_P(EditorRecords, EachClickSendsTheAreasKeyEvents) {
  const Gauge& g = GetParam();
  // Static, so the address stays valid, and filled with zeros, so a callback that used any service
  // other than the key event at 0x90 would call a null pointer and stop the test.
  static void* services[0x200 / 4] = {};
  services[0x90 / 4] = reinterpret_cast<void*>(&record_key_event);
  // The module's address field is 32 bits wide, so the address of the table has to fit in it; this
  // holds in a 32-bit process.
  const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(services));
  std::memcpy(import_ + 4, &address, sizeof address);
  using Click = int32_t(__stdcall*)(uint32_t, uint32_t);
  for (size_t i = 0; i < g.areas.size(); ++i) {
    SCOPED_TRACE("area " + std::to_string(i + 1));
    const char* r = mouse_list() + (i + 1) * kAreaSize;
    const uint32_t cb = word(r, 36);
    ASSERT_NE(cb, 0u);
    g_key_events.clear();
    // The second argument is the same value that the MouseList test expects as the event mask of
    // every area.
    EXPECT_EQ(reinterpret_cast<Click>(static_cast<uintptr_t>(cb))(0, 0x20000000), 0);
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    // Each event must arrive with value 0. For headup_tint the expected record is 65912 with 0,
    // then 65913 with 0.
    for (uint32_t k : g.areas[i].keys) expected.emplace_back(k, 0u);
    EXPECT_EQ(g_key_events, expected);
  }
  // Puts back the zero that LinkageAndImportTable expects, and leaves no address of this test's
  // table in the module.
  std::memset(import_ + 4, 0, 4);
}

TEST_P(EditorRecords, EveryBitmapTheChainNames) {
  const Gauge& g = GetParam();
  for (const Element& x : g.chain) {
    for (const Bitmap& b : x.bitmaps) {
      SCOPED_TRACE("bitmap " + std::to_string(b.id));
      const std::string res = bitmap_resource(b.id);
      // Bitmap resources start directly with the info header, without the file header of a .bmp
      // file. Fatal, because the copy below reads a whole header from the data.
      ASSERT_GE(res.size(), sizeof(BITMAPINFOHEADER)) << "missing";
      BITMAPINFOHEADER info;
      std::memcpy(&info, res.data(), sizeof info);
      if (b.width != 0) {
        EXPECT_EQ(info.biWidth, b.width);
        EXPECT_EQ(info.biHeight < 0 ? -info.biHeight : info.biHeight, b.height);
      }
      if (b.depth != 0) {
        EXPECT_EQ(info.biBitCount, b.depth);
      }
    }
  }
}

// A moving picture is clipped by the mask at the bitmap number after its own;
// the host lays that mask at the element's position, so it must lie on the
// gauge's root picture: a mask of the whole display placed anywhere but the
// corner would hang off the gauge.
TEST_P(EditorRecords, MovingPicturesMasksLieOnTheGauge) {
  // Gives 0 by 0 for a resource that is missing or too short, which the checks for a width above 0
  // then report.
  auto size_of = [&](int id) {
    const std::string res = bitmap_resource(id);
    BITMAPINFOHEADER info{};
    if (res.size() >= sizeof info) std::memcpy(&info, res.data(), sizeof info);
    return std::pair<int, int>(info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight);
  };
  // The root element's picture sets the extent of the gauge, so its size is taken from the module
  // rather than from the tables.
  const auto [gauge_w, gauge_h] = size_of(sword(root(), 4));
  ASSERT_GT(gauge_w, 0);
  int masked = 0;
  // This walks the module's own chain, not the expected one; a null next list ends it.
  for (const char* e = root(); e; e = ptr(e, 40) ? ptr(ptr(e, 40), 0) : nullptr) {
    const int32_t kind = sword(e, 0);
    if (kind != kSprite && kind != kMoving) continue;
    ++masked;
    const auto [w, h] = size_of(sword(e, 4) + 1);
    SCOPED_TRACE("element with bitmap " + std::to_string(sword(e, 4)));
    ASSERT_GT(w, 0) << "no mask";
    EXPECT_GE(sword(e, 8), 0);
    EXPECT_GE(sword(e, 12), 0);
    // In the head-up display the moving picture's mask of 81 by 101 at 0, 39 ends at row 140 of
    // 330. A sprite mask of 480 by 330 fills the gauge completely and so passes only at 0, 0.
    EXPECT_LE(sword(e, 8) + w, gauge_w) << "the mask hangs off the gauge's right edge";
    EXPECT_LE(sword(e, 12) + h, gauge_h) << "the mask hangs off the gauge's bottom edge";
  }
  // Guards against passing without having checked anything: a chain that broke off early would
  // give too few masked elements. Both head-up displays and horizonball have three, the other two
  // gauges none.
  size_t expected = 0;
  for (const Element& x : GetParam().chain) expected += x.kind == kSprite || x.kind == kMoving;
  EXPECT_EQ(static_cast<size_t>(masked), expected);
}

// The gauge name becomes the test's suffix, so it must be unique and consist of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Modules, EditorRecords, ::testing::ValuesIn(gauges()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
