// The shipped records of the three radar module files (two current builds and
// the older one), read the way the host reads them: each file is loaded on its
// own, `Linkage` found by name, and every record from there on walked by raw
// byte offsets (32-bit words copied out of the module's memory, no record
// types of our frame), compared against the gauge tables written down below.
// Element and mouse callbacks are then driven through a services table of our
// own that records key events and hands out token values.
#include <gtest/gtest.h>

#include "raw_records.h"
#include "raw_routines.h"
#include "tables.h"
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The three builds.

struct Build {
  const char* name;
  const char* file;
  bool older;  // version-700 headers, 136-byte icons, four gauges, renumbered bitmaps
  bool gun;    // the current build whose VCgear icon drives the gun
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

const Build kBuilds[] = {
    {"standard", TERRAINRADAR_STANDARD_FILE, false, false},
    {"gun", TERRAINRADAR_GUN_FILE, false, true},
    {"legacy", TERRAINRADAR_LEGACY_FILE, true, false},
};

uint32_t host_version(const Build& b) { return b.older ? 0u : 0x900u; }
uint32_t header_version(const Build& b) { return b.older ? 700u : 800u; }
size_t header_size(const Build& b) { return b.older ? 120 : 200; }
size_t icon_size(const Build& b) { return b.older ? 136 : 140; }

std::vector<std::string> gauge_names(const Build& b) {
  std::vector<std::string> n = {"threat_warning", "eyebrow", "gear", "map_display"};
  if (!b.older) {
    n.push_back("VCgear");
    n.push_back("VCll");
  }
  return n;
}

// ---------------------------------------------------------------------------
// What each gauge ships with.

enum Kind { kStatic = 0, kIcon = 4, kSprite = 6 };

// A picture that goes with an element: at the element's bitmap id plus
// `offset`, of the given size (and colour depth where one is fixed).
struct Picture {
  int offset, width, height;
  int depth = 0;
};

using Failures = std::vector<std::pair<uint32_t, uint32_t>>;

struct Element {
  int kind;
  std::optional<int> bitmap;  // unset: the build's id for it is not fixed
  std::optional<std::pair<int, int>> position;
  std::pair<int, int> pivot = {0, 0};
  std::optional<uint32_t> flags;
  Failures failures = {};
  int failure_group = 0;  // elements of one gauge with the same group share one list
  // Icon: token. Sprite: tokens x, y, angle (unset: not fixed).
  std::optional<uint32_t> tokens[3] = {0u, 0u, 0u};
  uint32_t switch_mode = 0;  // icon
  int images = 0;            // icon
  double scales[3] = {0, 0, 0};  // sprite x, y, angle
  bool texture_scales = false;   // sprite: both texture scales 1.0 are fixed
  std::vector<Picture> pictures = {};
};

// A mouse record. Kinds 1 and 3 use only the box, cursor -1 and the help id.
struct Mouse {
  uint32_t kind;
  int x = 0, y = 0, w = 0, h = 0;
  std::optional<uint32_t> help = std::nullopt;  // unset: not fixed
  int cursor = -1;
  uint32_t mask = 0;
  // Kind 2: the key events a click sends, value 0 each, through a callback.
  // `either`: the event may be named by the area or sent by a callback.
  std::vector<uint32_t> events = {};
  bool either = false;
  const char* wave = nullptr;  // kind 2: the wave file a click starts, by path
};

Mouse region(int x, int y, int w, int h, std::optional<uint32_t> help = std::nullopt) {
  return {.kind = 1, .x = x, .y = y, .w = w, .h = h, .help = help};
}
Mouse end_region() { return {.kind = 3}; }
Mouse area(int x, int y, int w, int h, int cursor, uint32_t mask,
           std::vector<uint32_t> events = {}) {
  return {.kind = 2, .x = x, .y = y, .w = w, .h = h, .help = 0u, .cursor = cursor, .mask = mask,
          .events = std::move(events)};
}

struct Gauge {
  std::string name;
  std::vector<Element> chain;
  std::vector<Mouse> mouse;
};

int pick(const Build& b, int current, int older) { return b.older ? older : current; }
std::optional<int> current_only(const Build& b, int current) {
  if (b.older) return std::nullopt;
  return current;
}

Element root(int bitmap, std::optional<uint32_t> flags, Picture pic) {
  return {.kind = kStatic, .bitmap = bitmap, .position = std::nullopt, .flags = flags, .pictures = {pic}};
}

Element icon(std::optional<int> bitmap, std::optional<std::pair<int, int>> at, uint32_t flags,
             uint32_t token, uint32_t mode, int images, std::vector<Picture> pictures,
             Failures failures = {}, int group = 0) {
  return {.kind = kIcon, .bitmap = bitmap, .position = at, .flags = flags,
          .failures = std::move(failures), .failure_group = group,
          .tokens = {token, 0u, 0u}, .switch_mode = mode, .images = images,
          .pictures = std::move(pictures)};
}

const Failures kRadarFailure = {{21, 3}};
const Failures kGearFailure = {{20, 3}};
constexpr uint32_t kNone = 0;

std::vector<Gauge> gauges(const Build& b) {
  std::vector<Gauge> g;

  // threat_warning
  {
    Element overlay = icon(current_only(b, 300), std::pair{10, 10}, 0x7, 27, 0, 2,
                           {{0, 204, 204}}, kRadarFailure, 1);
    Element map = {.kind = kSprite, .bitmap = current_only(b, 400), .position = std::pair{10, 10},
                   .pivot = {112, 112}, .flags = 0x7u, .failures = kRadarFailure,
                   .failure_group = 1, .tokens = {kNone, kNone, 834u},
                   .scales = {0.1, -0.1, 1.0}, .texture_scales = true,
                   .pictures = {{0, 1000, 1000}, {1, 204, 204}}};
    g.push_back({"threat_warning",
                 {root(200, 0x11u, {0, 226, 224, 8}), overlay, map},
                 {region(0, 0, 0, 0), region(0, 0, 226, 224), end_region(), end_region()}});
  }

  // eyebrow
  {
    const int sw1 = pick(b, 1300, 800), sw2 = pick(b, 1400, 900);
    const int lamp_ab = pick(b, 1000, 500), lamp_c = pick(b, 1100, 600);
    const std::vector<Picture> sw = {{0, 34, 79}, {1, 34, 79}};
    const std::vector<Picture> lamp = {{0, 23, 23}, {1, 2, 2}};
    g.push_back({"eyebrow",
                 {root(pick(b, 1200, 700), 0x3u, {0, 127, 138}),
                  icon(sw1, std::pair{11, 56}, 0x3, 131, 0, 2, sw),
                  icon(sw2, std::pair{45, 56}, 0x3, 166, 0, 2, sw),
                  icon(lamp_ab, std::pair{22, 1}, 0x7, 128, 0, 2, lamp),
                  icon(lamp_ab, std::pair{89, 1}, 0x7, 163, 0, 2, lamp),
                  icon(lamp_c, std::pair{92, 47}, 0x7, 326, 0, 2, lamp)},
                 {region(0, 0, 0, 0),
                  region(11, 56, 33, 78, 0xAB63u), area(0, 0, 33, 78, 5, 0x20000000), end_region(),
                  region(45, 56, 33, 78, 0xAB64u), area(0, 0, 33, 78, 5, 0x20000000), end_region(),
                  end_region()}});
  }

  // gear: only the left lamp names its token in the element.
  {
    const int lamp = pick(b, 2100, 1100);
    const std::vector<Picture> pics = {{0, 9, 9}, {1, 9, 9}, {2, 9, 9}};
    g.push_back({"gear",
                 {root(pick(b, 2000, 1000), 0x3u, {0, 35, 20}),
                  icon(lamp, std::pair{0, 9}, 0x7, 333, 3, 3, pics, kGearFailure),
                  icon(lamp, std::pair{13, 0}, 0x7, 0, 3, 3, pics, kGearFailure),
                  icon(lamp, std::pair{26, 9}, 0x7, 0, 3, 3, pics, kGearFailure)},
                 {region(0, 0, 0, 0, 0xA903u), end_region()}});
  }

  // map_display
  {
    Element map = {.kind = kSprite, .bitmap = current_only(b, 2300), .position = std::pair{0, 0},
                   .pivot = {83, 83}, .flags = 0x7u, .failures = kRadarFailure,
                   .tokens = {std::nullopt, std::nullopt, 834u}, .scales = {1.0, -1.0, 1.0},
                   .pictures = {{0, 697, 842}, {1, 166, 166}}};
    Element overlay = icon(current_only(b, 2400), std::pair{0, 0}, 0x7, 27, 0, 2, {{0, 166, 166}});
    g.push_back({"map_display",
                 {root(pick(b, 2200, 1200), 0x11u, {0, 166, 166}), map, overlay},
                 {region(0, 0, 0, 0), region(0, 0, 226, 224), end_region(), end_region()}});
  }

  if (!b.older) {
    Mouse gear_click = area(0, 0, 100, 50, 5, 0x20000000, {0x10022});
    gear_click.either = true;
    g.push_back({"VCgear",
                 {root(100, std::nullopt, {0, 100, 50, 24}),
                  icon(100, std::nullopt, 0x7, 853, 3, 3, {{0, 100, 50, 24}})},
                 {region(0, 0, 0, 0), region(0, 0, 100, 50), gear_click, end_region(), end_region()}});
    Mouse ll_click = area(0, 0, 100, 50, 5, 0x20000000, {0x100D7});
    ll_click.wave = "sound\\Korvo\\Korvo_Single_Click.wav";
    g.push_back({"VCll",
                 {root(100, std::nullopt, {0, 100, 50, 24})},
                 {region(0, 0, 0, 0), region(0, 0, 100, 50), ll_click, end_region(), end_region()}});
  }
  return g;
}

// ---------------------------------------------------------------------------
// Raw reading of the loaded module's memory.

using raw::addr;
using raw::dbl;
using raw::expect_zero_outside;
using raw::flt;
using raw::ptr;
using raw::put_dbl;
using raw::put_word;
using raw::Ranges;
using raw::sword;
using raw::word;
using raw::wptr;

using raw::kAreaSize;

// ---------------------------------------------------------------------------
// Our stand-in for the host's services table.

using Event = std::pair<uint32_t, uint32_t>;
std::vector<Event> g_events;
std::map<uint32_t, double> g_tokens;

int32_t __stdcall trigger_key_event(uint32_t event, uint32_t value) {
  g_events.emplace_back(event, value);
  return 0;
}
void __stdcall read_token_var(char* record) {
  const auto it = g_tokens.find(word(record, 0));
  put_dbl(record, 12, it == g_tokens.end() ? 0.0 : it->second);
}

std::vector<raw::ListOp>& g_ops = raw::list_ops();

void* g_services[0x150 / 4] = {};

// What the module asks the system's wave player, caught at its import of
// PlaySoundA: every request names a file, passes no module handle and the
// flags 0x20001 (asynchronous, the name is a file name) and nothing else.
struct SoundRequest {
  std::string path;
  const void* module;
  uint32_t flags;
};
std::vector<SoundRequest> g_sound_requests;
BOOL __stdcall record_play_sound(LPCSTR path, HMODULE module, DWORD flags) {
  g_sound_requests.push_back({path ? path : "", module, flags});
  return TRUE;
}
void watch_waves() { g_sound_requests.clear(); }
std::vector<std::string> played_waves() {
  std::vector<std::string> out;
  for (const SoundRequest& r : g_sound_requests) {
    EXPECT_EQ(r.flags, 0x20001u) << r.path;
    EXPECT_EQ(r.module, nullptr) << r.path;
    out.push_back(r.path);
  }
  g_sound_requests.clear();
  return out;
}

// The host keeps the multimedia library loaded for the whole session; without
// that the module's asynchronous sounds would outlive it when the module goes.
class KeepMultimedia : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_NE(LoadLibraryA("winmm.dll"), nullptr); }
};
const auto* const g_keep_multimedia = ::testing::AddGlobalTestEnvironment(new KeepMultimedia);

void fill_services() {
  raw::fill_list_ops(g_services);
  g_services[0x90 / 4] = reinterpret_cast<void*>(&trigger_key_event);
  g_services[0xA0 / 4] = reinterpret_cast<void*>(&read_token_var);
}

using ElementCallback = double(__stdcall*)(const char* element);
using MouseCallback = int32_t(__stdcall*)(uint32_t, uint32_t);

// ---------------------------------------------------------------------------

class RadarRecords : public ::testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    // The three files share a name: only one of them is loaded at a time.
    module_ = LoadLibraryA(GetParam().file);
    ASSERT_NE(module_, nullptr) << GetParam().file;
    // The older build has no wave to play and may import no player.
    const bool hooked = raw::hook_import(module_, "winmm.dll", "PlaySoundA",
                                         reinterpret_cast<void*>(&record_play_sound)) != nullptr;
    if (!GetParam().older) {
      ASSERT_TRUE(hooked) << "the module plays its waves through PlaySoundA";
    }
    g_sound_requests.clear();
    linkage_ = reinterpret_cast<char*>(GetProcAddress(module_, "Linkage"));
    import_ = reinterpret_cast<char*>(GetProcAddress(module_, "ImportTable"));
    ASSERT_NE(linkage_, nullptr);
    ASSERT_NE(import_, nullptr);
    expected_ = gauges(GetParam());
    g_events.clear();
    g_tokens.clear();
    g_ops.clear();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  const char* header(size_t n) const { return ptr(linkage_, 24 + 4 * n); }
  const char* header(const std::string& name) const {
    for (size_t n = 0; header(n) != nullptr; ++n)
      if (name == ptr(header(n), 4)) return header(n);
    return nullptr;
  }
  // The n-th element of a gauge's chain.
  char* element(const std::string& gauge, size_t n) const {
    const char* h = header(gauge);
    if (!h) return nullptr;
    char* e = wptr(ptr(h, 8), 0);
    for (size_t i = 0; i < n && e; ++i) e = ptr(e, 40) ? wptr(ptr(e, 40), 0) : nullptr;
    return e;
  }
  // The n-th record of a gauge's mouse list.
  const char* mouse(const std::string& gauge, size_t n) const {
    return ptr(header(gauge), 80) + n * kAreaSize;
  }

  void install_services() {
    fill_services();
    put_word(import_, 4, addr(g_services));
  }

  // What the host does before an element callback: refresh every embedded
  // token record of the element, then call.
  double call(char* e, size_t callback_offset) {
    const uint32_t cb = word(e, callback_offset);
    if (cb == 0) {
      ADD_FAILURE() << "no callback at +" << callback_offset;
      return NAN;
    }
    for (size_t var : {size_t{60}, size_t{100}, size_t{140}}) {
      if (var > 60 && word(e, 0) != kSprite) break;
      if (word(e, var) != 0) read_token_var(e + var);
    }
    return reinterpret_cast<ElementCallback>(static_cast<uintptr_t>(cb))(e);
  }
  int32_t click(const std::string& gauge, size_t record) {
    const uint32_t cb = word(mouse(gauge, record), 36);
    if (cb == 0) {
      ADD_FAILURE() << gauge << " mouse record " << record << " has no callback";
      return -1;
    }
    return reinterpret_cast<MouseCallback>(static_cast<uintptr_t>(cb))(0, 0x20000000);
  }

  std::string bitmap_resource(int id) const { return raw::bitmap_resource(module_, id); }

  HMODULE module_ = nullptr;
  char* linkage_ = nullptr;
  char* import_ = nullptr;
  std::vector<Gauge> expected_;
};

TEST_P(RadarRecords, LinkageAndImportTable) {
  const Build& b = GetParam();
  EXPECT_EQ(word(linkage_, 0), 0x13u) << "module id";
  EXPECT_NE(word(linkage_, 4), 0u) << "init routine";
  EXPECT_NE(word(linkage_, 8), 0u) << "deinit routine";
  EXPECT_EQ(word(linkage_, 12), 0u) << "module flags";
  EXPECT_EQ(word(linkage_, 16), 0u) << "module status";
  EXPECT_EQ(word(linkage_, 20), host_version(b)) << "host version";

  const std::vector<std::string> names = gauge_names(b);
  for (size_t n = 0; n < names.size(); ++n) {
    ASSERT_NE(header(n), nullptr) << "gauge list ends before " << names[n];
    ASSERT_NE(ptr(header(n), 4), nullptr);
    EXPECT_STREQ(ptr(header(n), 4), names[n].c_str()) << "gauge " << n;
  }
  EXPECT_EQ(header(names.size()), nullptr) << "gauge list ends with a null pointer";

  EXPECT_EQ(word(import_, 0), 0x0Fu) << "import id";
  EXPECT_EQ(word(import_, 4), 0u) << "services address before the host stores it";
  EXPECT_EQ(word(import_, 8), 0u);
  EXPECT_EQ(word(import_, 12), 0u);

  // Init and deinit do nothing, not even with the services table in place.
  install_services();
  reinterpret_cast<void(__stdcall*)()>(static_cast<uintptr_t>(word(linkage_, 4)))();
  reinterpret_cast<void(__stdcall*)()>(static_cast<uintptr_t>(word(linkage_, 8)))();
  EXPECT_TRUE(g_events.empty());
  EXPECT_TRUE(g_ops.empty());
}

TEST_P(RadarRecords, GaugeHeaders) {
  const Build& b = GetParam();
  const char* first = header(size_t{0});
  ASSERT_NE(first, nullptr);
  for (const Gauge& g : expected_) {
    SCOPED_TRACE(g.name);
    const char* h = header(g.name);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(word(h, 0), header_version(b)) << "header version";
    ASSERT_NE(ptr(h, 8), nullptr) << "element list";
    ASSERT_NE(ptr(ptr(h, 8), 0), nullptr) << "root element";
    for (size_t slot = 12; slot <= 36; slot += 4) {
      EXPECT_NE(word(h, slot), 0u) << "routine slot +" << slot;
      EXPECT_EQ(word(h, slot), word(first, slot)) << "one set of routines for all gauges, +" << slot;
    }
    EXPECT_EQ(word(h, 44), 100u) << "size hint";
    EXPECT_NE(word(h, 80), 0u) << "mouse list";
    EXPECT_EQ(word(h, 84), 0u) << "the radar gauges have no gauge callback";
    EXPECT_EQ(word(h, 92), 0u) << "parameter text before the host sets it";
    expect_zero_outside(h, header_size(b), {{0, 40}, {44, 48}, {80, 84}});
  }
}

// Each routine hands the root of the gauge that the first list entry names at
// the moment of the call to the host operation of its position.
TEST_P(RadarRecords, GenericRoutinesPassTheFirstListedGaugesRoot) {
  install_services();
  raw::expect_routines_pass_first_root(linkage_, header(size_t{0}), {0, 2, 3});
}

TEST_P(RadarRecords, ElementChains) {
  const Build& b = GetParam();
  for (const Gauge& g : expected_) {
    const char* h = header(g.name);
    ASSERT_NE(h, nullptr) << g.name;
    const char* e = ptr(ptr(h, 8), 0);
    std::map<int, const char*> shared_lists;
    for (size_t n = 0; n < g.chain.size(); ++n) {
      SCOPED_TRACE(g.name + " element " + std::to_string(n));
      ASSERT_NE(e, nullptr) << "chain ends early";
      const Element& x = g.chain[n];
      ASSERT_EQ(sword(e, 0), x.kind) << "kind";
      if (x.bitmap) {
        EXPECT_EQ(sword(e, 4), *x.bitmap) << "bitmap";
      }
      if (x.position) {
        EXPECT_EQ(sword(e, 8), x.position->first) << "x";
        EXPECT_EQ(sword(e, 12), x.position->second) << "y";
      }
      EXPECT_EQ(sword(e, 24), x.pivot.first) << "pivot x";
      EXPECT_EQ(sword(e, 28), x.pivot.second) << "pivot y";
      EXPECT_EQ(ptr(e, 32), h) << "owning gauge";
      if (x.flags) {
        EXPECT_EQ(word(e, 48), *x.flags) << "image flags";
      }

      const char* failures = ptr(e, 44);
      if (x.failures.empty()) {
        EXPECT_EQ(failures, nullptr) << "failure list";
      } else {
        ASSERT_NE(failures, nullptr) << "failure list";
        Failures got;
        for (size_t i = 0; i < 4 && word(failures, 8 * i) != 0; ++i)
          got.emplace_back(word(failures, 8 * i), word(failures, 8 * i + 4));
        EXPECT_EQ(got, x.failures) << "failure list";
        if (x.failure_group != 0) {
          auto [it, fresh] = shared_lists.emplace(x.failure_group, failures);
          if (!fresh) {
            EXPECT_EQ(failures, it->second) << "shared failure list";
          }
        }
      }

      raw::KindLayout k = raw::element_layout(x.kind);
      if (x.kind == kIcon) k.size = icon_size(b);
      switch (x.kind) {
        case kIcon:
          EXPECT_EQ(word(e, 60), *x.tokens[0]) << "token";
          EXPECT_EQ(word(e, 92), x.switch_mode) << "switch mode";
          EXPECT_EQ(sword(e, 112), x.images) << "number of images";
          break;
        case kSprite:
          if (x.tokens[0]) {
            EXPECT_EQ(word(e, 60), *x.tokens[0]) << "token x";
          }
          if (x.tokens[1]) {
            EXPECT_EQ(word(e, 100), *x.tokens[1]) << "token y";
          }
          if (x.tokens[2]) {
            EXPECT_EQ(word(e, 140), *x.tokens[2]) << "token angle";
          }
          EXPECT_EQ(dbl(e, 92), x.scales[0]) << "scale x";
          EXPECT_EQ(dbl(e, 132), x.scales[1]) << "scale y";
          EXPECT_EQ(dbl(e, 172), x.scales[2]) << "scale angle";
          if (x.texture_scales) {
            EXPECT_EQ(flt(e, 180), 1.0f) << "texture scale x";
            EXPECT_EQ(flt(e, 184), 1.0f) << "texture scale y";
          }
          break;
      }
      expect_zero_outside(e, k.size, k.filled);
      for (size_t cb : k.callbacks) EXPECT_NE(word(e, cb), 0u) << "callback at +" << cb;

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
}

TEST_P(RadarRecords, EveryBitmapTheChainsName) {
  for (const Gauge& g : expected_) {
    for (size_t n = 0; n < g.chain.size(); ++n) {
      const char* e = element(g.name, n);
      ASSERT_NE(e, nullptr) << g.name << " element " << n;
      for (const Picture& p : g.chain[n].pictures) {
        const int id = sword(e, 4) + p.offset;
        SCOPED_TRACE(g.name + " element " + std::to_string(n) + " bitmap " + std::to_string(id));
        const std::string res = bitmap_resource(id);
        ASSERT_GE(res.size(), sizeof(BITMAPINFOHEADER)) << "missing";
        BITMAPINFOHEADER info;
        std::memcpy(&info, res.data(), sizeof info);
        EXPECT_EQ(info.biWidth, p.width);
        EXPECT_EQ(info.biHeight < 0 ? -info.biHeight : info.biHeight, p.height);
        if (p.depth != 0) {
          EXPECT_EQ(info.biBitCount, p.depth);
        }
      }
    }
  }
}

TEST_P(RadarRecords, MouseLists) {
  for (const Gauge& g : expected_) {
    SCOPED_TRACE(g.name);
    const char* list = ptr(header(g.name), 80);
    ASSERT_NE(list, nullptr);
    // Walk to the record that closes the outermost region.
    size_t count = 0;
    for (int depth = 0;; ++count) {
      ASSERT_LT(count, 64u) << "mouse list without its end record";
      const uint32_t kind = word(list + count * kAreaSize, 0);
      if (kind == 1) ++depth;
      if (kind == 3 && --depth == 0) break;
    }
    ASSERT_EQ(count + 1, g.mouse.size()) << "records in the mouse list";
    for (size_t i = 0; i < g.mouse.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      const char* r = list + i * kAreaSize;
      const Mouse& m = g.mouse[i];
      EXPECT_EQ(word(r, 0), m.kind) << "kind";
      EXPECT_EQ(sword(r, 4), m.x);
      EXPECT_EQ(sword(r, 8), m.y);
      EXPECT_EQ(sword(r, 12), m.w);
      EXPECT_EQ(sword(r, 16), m.h);
      EXPECT_EQ(sword(r, 20), m.cursor) << "cursor";
      if (m.help) {
        EXPECT_EQ(word(r, 24), *m.help) << "help id";
      }
      EXPECT_EQ(word(r, 28), m.mask) << "mouse event mask";
      if (m.kind == 2) {
        const uint32_t key = word(r, 32), cb = word(r, 36);
        EXPECT_TRUE((key == 0) != (cb == 0)) << "either a key event id or a callback";
        if (!m.either) {
          EXPECT_EQ(key, 0u) << "the click goes through the callback";
          EXPECT_NE(cb, 0u) << "mouse callback";
        } else if (key != 0) {
          ASSERT_EQ(m.events.size(), 1u);
          EXPECT_EQ(key, m.events[0]) << "key event id";
        }
      } else {
        EXPECT_EQ(word(r, 32), 0u) << "key event id";
        EXPECT_EQ(word(r, 36), 0u) << "callback";
      }
      EXPECT_EQ(word(r, 40), 0u) << "reserved";
    }
  }
}

// Every clickable area that has a callback sends exactly its key events, each
// with value 0, and returns 0.
TEST_P(RadarRecords, ClicksSendTheirKeyEvents) {
  install_services();
  for (const Gauge& g : expected_) {
    for (size_t i = 0; i < g.mouse.size(); ++i) {
      const Mouse& m = g.mouse[i];
      if (m.kind != 2 || word(mouse(g.name, i), 36) == 0) continue;
      SCOPED_TRACE(g.name + " record " + std::to_string(i));
      g_events.clear();
      watch_waves();
      EXPECT_EQ(click(g.name, i), 0);
      std::vector<Event> expected;
      for (uint32_t k : m.events) expected.emplace_back(k, 0u);
      EXPECT_EQ(g_events, expected);
      std::vector<std::string> waves;
      if (m.wave) waves.push_back(m.wave);
      EXPECT_EQ(played_waves(), waves);
    }
  }
}

// ---------------------------------------------------------------------------
// Callbacks of the map displays.

constexpr double kTokensPerStep = 16097.08;

TEST_P(RadarRecords, ScrollOffsetsWrapAndStaySeparate) {
  install_services();
  char* threat = element("threat_warning", 2);
  char* map = element("map_display", 1);
  ASSERT_NE(threat, nullptr);
  ASSERT_NE(map, nullptr);
  // 70 per call on x (token 555), -70 per call on y (token 554); no offset
  // comes near the wrap limits, so rounding cannot decide a wrap.
  g_tokens = {{555, 70 * kTokensPerStep}, {554, -70 * kTokensPerStep}};
  const double x_steps[] = {0, 70, 140, 210, -150, -80, -10, 60, 130, 200, -150};
  for (size_t i = 0; i < std::size(x_steps); ++i) {
    EXPECT_NEAR(call(threat, 316), x_steps[i], 1e-9) << "threat x call " << i;
  }
  // The map's offsets and the threat display's y offset have not moved.
  EXPECT_EQ(call(map, 316), 0.0) << "map x";
  EXPECT_NEAR(call(map, 316), 70, 1e-9) << "map x";
  const double y_steps[] = {0, -70, -140, -210, 150, 80, 10, -60, -130, -200, 150};
  for (size_t i = 0; i < std::size(y_steps); ++i) {
    EXPECT_NEAR(call(threat, 320), y_steps[i], 1e-9) << "threat y call " << i;
  }
  for (size_t i = 0; i < std::size(y_steps); ++i) {
    EXPECT_NEAR(call(map, 320), y_steps[i], 1e-9) << "map y call " << i;
  }

  // Near the edge: the map's x offset stands at 140; a step of 9.99 brings it
  // to 149.99, from where a token of 1000 lands just above 150, which the next
  // call reports and then wraps.
  g_tokens = {{555, 9.99 * kTokensPerStep}};
  EXPECT_NEAR(call(map, 316), 140, 1e-9);
  g_tokens = {{555, 1000}};
  EXPECT_NEAR(call(map, 316), 149.99, 1e-9);
  EXPECT_NEAR(call(map, 316), 149.99 + 1000 / kTokensPerStep, 1e-9);
  EXPECT_NEAR(call(map, 316), -150, 1e-9) << "wrapped";
  EXPECT_NEAR(call(map, 316), -150 + 1000 / kTokensPerStep, 1e-9);
}

TEST_P(RadarRecords, RotationAndOverlayCallbacks) {
  install_services();
  char* threat = element("threat_warning", 2);
  char* map = element("map_display", 1);
  ASSERT_NE(threat, nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(word(threat, 324), word(map, 324)) << "one rotation callback for both sprites";
  EXPECT_NE(word(threat, 316), word(map, 316)) << "each sprite scrolls on its own";
  EXPECT_NE(word(threat, 320), word(map, 320)) << "each sprite scrolls on its own";
  for (double radians : {1.0, -0.5, 0.0}) {
    g_tokens = {{834, radians}};
    EXPECT_DOUBLE_EQ(call(threat, 324), radians * 57.29577951);
    EXPECT_DOUBLE_EQ(call(map, 324), radians * 57.29577951);
  }

  char* overlays[] = {element("threat_warning", 1), element("map_display", 2)};
  for (char* o : overlays) {
    ASSERT_NE(o, nullptr);
    for (double v : {0.0, 1.0, 5.0, -3.0}) {
      g_tokens = {{27, v}};
      EXPECT_EQ(call(o, 132), 0.0) << "token 27 at " << v;
    }
  }
  EXPECT_TRUE(g_events.empty());
}

// ---------------------------------------------------------------------------
// Callbacks of the warning, switch and gear gauges.

TEST_P(RadarRecords, SwitchClicksToggleTheSwitchIconsAndLampAEvents) {
  install_services();
  char* sw1 = element("eyebrow", 1);
  char* sw2 = element("eyebrow", 2);
  char* lamp_a = element("eyebrow", 3);
  ASSERT_TRUE(sw1 && sw2 && lamp_a);
  g_tokens = {{131, 0.0}, {166, 0.0}, {128, 0.0}};

  struct Step {
    std::vector<size_t> clicks;  // mouse records clicked first
    int sw1, sw2;
  };
  const Step steps[] = {
      {{}, 0, 0}, {{2}, 1, 0}, {{5}, 1, 1}, {{2}, 0, 1}, {{5, 5}, 0, 1}, {{5}, 0, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    g_events.clear();
    for (size_t record : steps[i].clicks) EXPECT_EQ(click("eyebrow", record), 0);
    EXPECT_TRUE(g_events.empty()) << "a switch click sends nothing itself";
    EXPECT_EQ(call(sw1, 132), steps[i].sw1);
    EXPECT_EQ(call(sw2, 132), steps[i].sw2);
    EXPECT_TRUE(g_events.empty()) << "the switch icons send nothing";
    EXPECT_EQ(call(lamp_a, 132), 1.0);
    EXPECT_EQ(g_events, radar_tables::lamp_a_events(steps[i].sw1, steps[i].sw2))
        << "lamp A's events on every update";
  }
}

TEST_P(RadarRecords, WarningLampThresholds) {
  install_services();
  for (const radar_tables::LampThreshold& c : radar_tables::kWarningLamps) {
    char* e = element("eyebrow", c.element);
    ASSERT_NE(e, nullptr);
    g_tokens = {{c.token, c.value}};
    g_events.clear();
    EXPECT_EQ(call(e, 132), c.image) << "element " << c.element << " token " << c.value;
    if (c.element != 3) {
      EXPECT_TRUE(g_events.empty()) << "only lamp A sends key events";
    }
  }
}

TEST_P(RadarRecords, GearLampsKeepTheirOwnStates) {
  install_services();
  char* lamps[] = {element("gear", 1), element("gear", 2), element("gear", 3)};
  for (char* l : lamps) ASSERT_NE(l, nullptr);
  const auto& tokens = radar_tables::kGearLampTokens;
  struct Step {
    double values[3];
    double images[3];
  };
  const Step steps[] = {
      {{8000, 16383, 0}, {1, 2, 0}},
      {{-1, -1, -1}, {1, 2, 0}},
      {{16383, 0.5, 16382.9}, {2, 1, 1}},
      {{0, 20000, -0.5}, {0, 2, 1}},
      {{-1, 0, 100000}, {0, 0, 2}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    g_tokens.clear();
    for (size_t k = 0; k < 3; ++k) g_tokens[tokens[k]] = steps[i].values[k];
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(call(lamps[k], 132), steps[i].images[k]) << "step " << i << " lamp " << k;
  }
  EXPECT_TRUE(g_events.empty());
}

// The standard build's VC gear icon only counts; the gun build's drives the
// gun events, leaving out the first event once every 25 updates while the gun
// fires (it plays the gun sound then).
TEST_P(RadarRecords, VcGearIconEvents) {
  if (GetParam().older) GTEST_SKIP() << "the older build has no VC gauges";
  install_services();
  char* e = element("VCgear", 1);
  ASSERT_NE(e, nullptr);
  for (const radar_tables::GunCase& c : radar_tables::kGunCases) {
    SCOPED_TRACE("A " + std::to_string(c.a) + " B " + std::to_string(c.b) + " C " +
                 std::to_string(c.c));
    g_tokens = {{614, c.a}, {322, c.b}, {368, c.c}, {853, 2}};
    std::vector<size_t> without_first;
    for (size_t u = 0; u < 50; ++u) {
      g_events.clear();
      watch_waves();
      EXPECT_EQ(call(e, 132), 0.0) << "update " << u;
      const std::vector<std::string> waves = played_waves();
      if (!GetParam().gun) {
        EXPECT_TRUE(g_events.empty()) << "update " << u;
        EXPECT_TRUE(waves.empty()) << "update " << u;
        continue;
      }
      const std::vector<Event> full = {{0x10000, 0}, {c.second, 0}};
      const std::vector<Event> fired = {{c.second, 0}};
      if (g_events == fired) {
        without_first.push_back(u);
        EXPECT_EQ(waves, std::vector<std::string>{"sound\\Korvo\\KestrixGun.wav"})
            << "update " << u;
      } else {
        EXPECT_EQ(g_events, full) << "update " << u;
        EXPECT_TRUE(waves.empty()) << "update " << u;
      }
    }
    if (GetParam().gun && c.fires) {
      ASSERT_EQ(without_first.size(), 2u) << "the gun fires once every 25 updates";
      EXPECT_EQ(without_first[1] - without_first[0], 25u);
    } else {
      EXPECT_TRUE(without_first.empty());
    }
  }
}

// From a fresh load the counter starts at 0, so the gun first fires on the
// update at which it reaches 5.
TEST_P(RadarRecords, GunFiresFirstWhenTheCounterReachesFive) {
  if (!GetParam().gun) GTEST_SKIP() << "only the gun build fires";
  install_services();
  char* e = element("VCgear", 1);
  ASSERT_NE(e, nullptr);
  g_tokens = {{614, 10}, {322, 1}, {368, 0}};
  size_t first = 0;
  for (size_t u = 1; u <= 30 && first == 0; ++u) {
    g_events.clear();
    call(e, 132);
    if (g_events.size() == 1) first = u;
  }
  // The counter reads 5 either on the fifth update (advanced before the test)
  // or on the sixth (advanced after it).
  EXPECT_TRUE(first == 5 || first == 6) << "first fired on update " << first;
}

INSTANTIATE_TEST_SUITE_P(Builds, RadarRecords, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Pictures across builds: the older build carries the same pictures under its
// own numbers, except the threat display's root, which is a different one.

std::map<int, std::string> bitmaps_of(const char* file, const std::vector<int>& ids) {
  std::map<int, std::string> out;
  HMODULE m = LoadLibraryA(file);
  if (!m) return out;
  for (int id : ids) {
    std::string data = raw::bitmap_resource(m, id);
    if (!data.empty()) out[id] = std::move(data);
  }
  FreeLibrary(m);
  return out;
}

size_t differing_bytes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return SIZE_MAX;
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// The artwork is drawn anew for each build, so text edges may come out a few
// pixels apart: each older picture must be nearest to its own counterpart
// among all the current pictures of its size.
TEST(RadarPictures, OlderBuildRenumbersTheSamePictures) {
  std::vector<std::pair<int, int>> renumbered;
  for (const radar_tables::Picture& p : radar_tables::kPictures)
    if (p.renumbered) renumbered.emplace_back(p.current, p.older);
  ASSERT_EQ(renumbered.size(), 13u);
  std::vector<int> current_ids = {200}, older_ids = {200};
  for (auto [c, o] : renumbered) {
    current_ids.push_back(c);
    older_ids.push_back(o);
  }
  const auto current = bitmaps_of(TERRAINRADAR_STANDARD_FILE, current_ids);
  const auto older = bitmaps_of(TERRAINRADAR_LEGACY_FILE, older_ids);
  for (auto [c, o] : renumbered) {
    SCOPED_TRACE(std::to_string(c) + " as " + std::to_string(o));
    ASSERT_TRUE(current.count(c)) << "current build bitmap " << c;
    ASSERT_TRUE(older.count(o)) << "older build bitmap " << o;
    const std::string& mine = older.at(o);
    ASSERT_GE(mine.size(), sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(std::memcmp(mine.data(), current.at(c).data(), sizeof(BITMAPINFOHEADER)), 0)
        << "size or depth differs";
    const size_t own = differing_bytes(mine, current.at(c));
    ASSERT_LT(own, mine.size() / 10) << "bytes that differ from its counterpart";
    for (const auto& [other, picture] : current) {
      if (other == c || other == 200 || picture.size() != mine.size()) continue;
      if (picture == current.at(c)) continue;  // an identical picture under another id
      EXPECT_LT(own, differing_bytes(mine, picture)) << "nearer to current bitmap " << other;
    }
  }
  ASSERT_TRUE(current.count(200));
  ASSERT_TRUE(older.count(200));
  EXPECT_FALSE(current.at(200) == older.at(200)) << "the threat display's root is a different picture";
}

}  // namespace
