// The records each build ships, against the tables of the module's design:
// header versions and sizes, element chains with their bitmap numbers, tokens,
// positions and flags, and the mouse lists. Offsets are pinned by the frame's
// layout checks under 4-byte pointers; this checks what the fields hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/host.h"
#include "radar.h"

namespace {

using namespace frame;
using terrainradar::kLegacy;

// Argument order is current build first, older build second. Swapping them still compiles and
// makes both builds expect the wrong bitmaps.
constexpr int32 id(int32 current, int32 older) { return kLegacy ? older : current; }

// One expected row for any kind of element. Switch mode, image count and callback are compared for
// icons only, so their values in static and sprite rows have no effect.
struct Element {
  uint32 kind;
  int32 bitmap;
  int32 x, y;
  uint32 flags;
  uint32 token;  // the first embedded token (angle token for sprites)
  uint32 switch_mode, images;
  bool callback;
};

struct Gauge {
  const char* name;
  std::vector<Element> chain;
};

// Built once on first use. The order must match the module's gauge list, because the tests pair
// the two by index and not by name.
const std::vector<Gauge>& expected_gauges() {
  static const std::vector<Gauge> g = [] {
    std::vector<Gauge> v = {
        {"threat_warning",
         {{KindStaticImage, 200, 0, 0, 0x11, 0, 0, 0, false},
          {KindIcon, 300, 10, 10, 0x7, 0x1B, 0, 2, true},
          {KindSprite, 400, 10, 10, 0x7, 0x342, 0, 0, true}}},
        {"eyebrow",
         {{KindStaticImage, id(1200, 700), 0, 0, 0x3, 0, 0, 0, false},
          {KindIcon, id(1300, 800), 11, 56, 0x3, 0x83, 0, 2, true},
          {KindIcon, id(1400, 900), 45, 56, 0x3, 0xA6, 0, 2, true},
          {KindIcon, id(1000, 500), 22, 1, 0x7, 0x80, 0, 2, true},
          {KindIcon, id(1000, 500), 89, 1, 0x7, 0xA3, 0, 2, true},
          {KindIcon, id(1100, 600), 92, 47, 0x7, 0x146, 0, 2, true}}},
        {"gear",
         {{KindStaticImage, id(2000, 1000), 0, 0, 0x3, 0, 0, 0, false},
          {KindIcon, id(2100, 1100), 0, 9, 0x7, 0x14D, 3, 3, true},
          {KindIcon, id(2100, 1100), 13, 0, 0x7, 0, 3, 3, true},
          {KindIcon, id(2100, 1100), 26, 9, 0x7, 0, 3, 3, true}}},
        {"map_display",
         {{KindStaticImage, id(2200, 1200), 0, 0, 0x11, 0, 0, 0, false},
          {KindSprite, 2300, 0, 0, 0x7, 0x342, 0, 0, true},
          {KindIcon, 2400, 0, 0, 0x7, 0x1B, 0, 2, true}}},
    };
    // The two extra gauges go at the end, so indexes 0 to 3 mean the same gauge in both builds and
    // 4 and 5 exist only in the current ones.
    if (!kLegacy) {
      v.push_back({"VCgear",
                   {{KindStaticImage, 100, 0, 0, 0, 0, 0, 0, false},
                    {KindIcon, 100, 0, 0, 0x7, 0x355, 3, 3, true}}});
      v.push_back({"VCll", {{KindStaticImage, 100, 0, 0, 0, 0, 0, 0, false}}});
    }
    return v;
  }();
  return g;
}

// There is no range check. The entry just past the last gauge is the null that ends the list, so a
// caller must stay below the gauge count before it follows the pointer.
GaugeHeader* gauge(int i) { return Linkage.gauges[i]; }

TEST(RadarRecords, ModuleAndHeadersMatchTheBuild) {
  EXPECT_EQ(Linkage.head.module_id, 0x13u);
  EXPECT_EQ(Linkage.head.host_version, kLegacy ? 0u : 0x900u);
  ASSERT_NE(Linkage.head.init, nullptr);
  // One routine serves both slots.
  EXPECT_EQ(Linkage.head.init, Linkage.head.deinit);
  const auto& want = expected_gauges();
  // This must stop the test on a mismatch: the loop below indexes the module's list by the
  // expected count and would otherwise follow the null entry or run past it.
  ASSERT_EQ(static_cast<size_t>(terrainradar::kGaugeCount), want.size());
  EXPECT_EQ(Linkage.gauges[want.size()], nullptr);
  // The size of a record depends on the width of its pointers, so byte counts are compared only
  // when kHostLayout holds.
  if (kHostLayout) {
    EXPECT_EQ(sizeof(terrainradar::HeaderRecord), kLegacy ? 120u : 200u);
    EXPECT_EQ(sizeof(terrainradar::IconRecord), kLegacy ? 136u : 140u);
  }
  for (size_t i = 0; i < want.size(); ++i) {
    GaugeHeader* h = gauge(static_cast<int>(i));
    SCOPED_TRACE(want[i].name);
    EXPECT_STREQ(h->name, want[i].name);
    EXPECT_EQ(h->version, kLegacy ? 700u : 800u);
    EXPECT_EQ(h->size_hint, 100u);
    EXPECT_EQ(h->callback, nullptr);
    EXPECT_EQ(h->parameters, nullptr);
    EXPECT_TRUE(h->query && h->install && h->initialize && h->update && h->generate && h->draw &&
                h->kill);
  }
}

TEST(RadarRecords, ElementChainsCarryTheBuildsBitmapsTokensAndFlags) {
  const auto& want = expected_gauges();
  for (size_t g = 0; g < want.size(); ++g) {
    GaugeHeader* h = gauge(static_cast<int>(g));
    std::vector<ElementHeader*> chain = bench::chain_of(h->element_list[0]);
    SCOPED_TRACE(want[g].name);
    // A chain of another length ends the test here, before the loop can index past the expected
    // rows.
    ASSERT_EQ(chain.size(), want[g].chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
      SCOPED_TRACE("element " + std::to_string(i));
      const Element& w = want[g].chain[i];
      ElementHeader* e = chain[i];
      EXPECT_EQ(e->kind, w.kind);
      EXPECT_EQ(e->bitmap, w.bitmap);
      EXPECT_EQ(e->x, w.x);
      EXPECT_EQ(e->y, w.y);
      EXPECT_EQ(e->image_flags, w.flags);
      // The link back from the element to the gauge that owns it must name the same header through
      // which the chain was reached.
      EXPECT_EQ(e->gauge, h);
      if (w.kind == KindIcon) {
        // The cast is valid only because the kind was just tested; a chain mixes records of
        // different types that share the ElementHeader at their start.
        auto* c = reinterpret_cast<terrainradar::IconRecord*>(e);
        // The second and third gear lamps carry 0 here although they follow tokens of their own,
        // so this field alone does not tell which token a lamp shows.
        EXPECT_EQ(c->var.id, w.token);
        EXPECT_EQ(c->switch_mode, w.switch_mode);
        EXPECT_EQ(c->images, w.images);
        EXPECT_EQ(c->callback != nullptr, w.callback);
      } else if (w.kind == KindSprite) {
        auto* s = reinterpret_cast<Sprite*>(e);
        // The sprites name no token for x or y; only the angle token is embedded in the record.
        EXPECT_EQ(s->var_x.id, 0u);
        EXPECT_EQ(s->var_y.id, 0u);
        EXPECT_EQ(s->var_angle.id, w.token);
        EXPECT_EQ(s->scale_angle, 1.0);
        EXPECT_EQ(s->texture_scale_x, 1.0f);
        EXPECT_EQ(s->texture_scale_y, 1.0f);
        EXPECT_TRUE(s->callback_x && s->callback_y && s->callback_angle);
      }
    }
  }
}

TEST(RadarRecords, SpritesScaleAndTurnAboutTheirCentres) {
  auto sprite_of = [](int g, int i) {
    return reinterpret_cast<Sprite*>(bench::chain_of(gauge(g)->element_list[0])[i]);
  };
  // The sprite comes after the overlay icon in the threat chain, hence index 2, but before it in
  // the map chain, hence index 1.
  Sprite* threat = sprite_of(0, 2);
  Sprite* map = sprite_of(3, 1);
  // The pivot equals the position plus half the side of the square picture: 10 + 204 / 2 = 112
  // here, and 0 + 166 / 2 = 83 for the map.
  EXPECT_EQ(threat->head.pivot_x, 112);
  EXPECT_EQ(threat->head.pivot_y, 112);
  EXPECT_EQ(threat->scale_x, 0.1);
  // In both sprites the y scale has the size of the x scale with the sign reversed. Changing one
  // without the other would stretch or mirror the picture.
  EXPECT_EQ(threat->scale_y, -0.1);
  EXPECT_EQ(map->head.pivot_x, 83);
  EXPECT_EQ(map->head.pivot_y, 83);
  EXPECT_EQ(map->scale_x, 1.0);
  EXPECT_EQ(map->scale_y, -1.0);
  // Both share the rotation callback but scroll through callbacks of their own.
  EXPECT_EQ(threat->callback_angle, map->callback_angle);
  EXPECT_NE(threat->callback_x, map->callback_x);
  EXPECT_NE(threat->callback_y, map->callback_y);
  // Within one sprite the two axes need separate callbacks as well, since each steps a different
  // offset.
  EXPECT_NE(threat->callback_x, threat->callback_y);
}

// A failure list is a row of key and action pairs ended by a key of 0. The null checks come first
// because the entries are read straight through the pointer.
TEST(RadarRecords, FailureListsAsTheDisplaysAndGearLampsNeedThem) {
  auto chain = [](int g) { return bench::chain_of(gauge(g)->element_list[0]); };
  auto threat = chain(0), gear = chain(2), map = chain(3);
  ASSERT_NE(threat[1]->failures, nullptr);
  // The overlay and the sprite of the threat display point to one and the same list, so an edit to
  // it reaches both.
  EXPECT_EQ(threat[1]->failures, threat[2]->failures);
  EXPECT_EQ(threat[1]->failures[0].key, 21u);
  EXPECT_EQ(threat[1]->failures[0].action, 3u);
  EXPECT_EQ(threat[1]->failures[1].key, 0u);
  ASSERT_NE(map[1]->failures, nullptr);
  EXPECT_EQ(map[1]->failures[0].key, 21u);
  EXPECT_EQ(map[1]->failures[0].action, 3u);
  // Unlike the threat overlay, the map overlay has no list at all; only the map's sprite reacts to
  // key 21.
  EXPECT_EQ(map[2]->failures, nullptr);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_NE(gear[i]->failures, nullptr);
    EXPECT_EQ(gear[i]->failures[0].key, 20u);
    EXPECT_EQ(gear[i]->failures[0].action, 3u);
    EXPECT_EQ(gear[i]->failures[1].key, 0u);
  }
  for (ElementHeader* e : chain(1)) EXPECT_EQ(e->failures, nullptr);
}

struct Mouse {
  uint32 kind;
  int32 x, y, w, h, cursor;
  uint32 help, mask;
  bool callback;
};

// Copies the records up to the one that closes the outermost region. The list carries no count, so
// this nesting is the only way to find its end: in the eyebrow list the depth runs 1, 2, 2, 1, 2,
// 2, 1, 0 over eight records. A gauge without a list gives an empty result.
std::vector<Mouse> mouse_of(GaugeHeader* h) {
  std::vector<Mouse> out;
  int depth = 0;
  for (MouseArea* m = h->mouse_list; m; ++m) {
    out.push_back({m->kind, m->x, m->y, m->width, m->height, m->cursor, m->help_id, m->event_mask,
                   m->callback != nullptr});
    // No record names a key event directly, so whatever a click does has to come from the
    // callback.
    EXPECT_EQ(m->key_event, 0u);
    if (m->kind == MouseRegionOpen) ++depth;
    // The depth drops only for closing records, because the right side of the condition is not
    // evaluated for other kinds.
    if (m->kind == MouseRegionClose && --depth == 0) break;
  }
  return out;
}

void expect_mouse(const char* name, GaugeHeader* h, const std::vector<Mouse>& want) {
  SCOPED_TRACE(name);
  std::vector<Mouse> got = mouse_of(h);
  // A mismatch leaves only this helper, so the caller still goes on to compare the next gauge.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("mouse record " + std::to_string(i));
    const Mouse &g = got[i], &w = want[i];
    EXPECT_EQ(g.kind, w.kind);
    EXPECT_EQ(g.x, w.x);
    EXPECT_EQ(g.y, w.y);
    EXPECT_EQ(g.w, w.w);
    EXPECT_EQ(g.h, w.h);
    EXPECT_EQ(g.cursor, w.cursor);
    EXPECT_EQ(g.help, w.help);
    EXPECT_EQ(g.mask, w.mask);
    EXPECT_EQ(g.callback, w.callback);
  }
}

constexpr Mouse open(int32 x, int32 y, int32 w, int32 h, uint32 help = 0) {
  return {1, x, y, w, h, -1, help, 0, false};
}
// The position is relative to the enclosing region, which is why it is 0, 0 even for the eyebrow
// switches at 11, 56 and 45, 56. The size repeats that of the region, so the whole region can be
// clicked.
constexpr Mouse area(int32 w, int32 h) { return {2, 0, 0, w, h, 5, 0, 0x20000000, true}; }
constexpr Mouse close_region() { return {3, 0, 0, 0, 0, -1, 0, 0, false}; }

TEST(RadarRecords, MouseListsNestAsDesigned) {
  const std::vector<Mouse> display = {open(0, 0, 0, 0), open(0, 0, 226, 224), close_region(),
                                      close_region()};
  expect_mouse("threat_warning", gauge(0), display);
  expect_mouse("map_display", gauge(3), display);
  expect_mouse("eyebrow", gauge(1),
               {open(0, 0, 0, 0), open(11, 56, 33, 78, 0xAB63), area(33, 78), close_region(),
                open(45, 56, 33, 78, 0xAB64), area(33, 78), close_region(), close_region()});
  expect_mouse("gear", gauge(2), {open(0, 0, 0, 0, 0xA903), close_region()});
  // In the older build gauge(4) is the null that ends the list, and reading its mouse list would
  // crash.
  if (!kLegacy) {
    const std::vector<Mouse> spot = {open(0, 0, 0, 0), open(0, 0, 100, 50), area(100, 50),
                                     close_region(), close_region()};
    expect_mouse("VCgear", gauge(4), spot);
    expect_mouse("VCll", gauge(5), spot);
  }
}

}  // namespace
