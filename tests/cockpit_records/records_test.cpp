// The shipped records of the two cockpit module files, read the way the host
// reads them: each file is loaded, `Linkage` found by name, and every record
// from there on walked by raw byte offsets (32-bit words copied out of the
// module's memory, no record types of our frame), compared against the gauge
// tables of tables.h. The rosters fill up gauge by gauge: a gauge the module
// does not list yet is skipped and named, a listed one is checked whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "raw_records.h"
#include "raw_routines.h"
#include "tables.h"

namespace cockpit_records {

// The order is part of the check: LinkageAndImportTable walks the module's list along this vector
// and then compares the two whole. Names are matched letter for letter, so "airspeed" here and
// "Airspeed" in the other roster are different gauges.
std::vector<std::string> main_roster() {
  return {"hud_control_panel",
          "ServerZUL",
          "AP",
          "gpssel",
          "Compass",
          "VSI",
          "AOA",
          "G",
          "Altimeter",
          "Marker",
          "Warning",
          "Stall",
          "Radalt",
          "Engine",
          "Extfuel",
          "DME",
          "LL",
          "Taxi",
          "Strobe",
          "Panel",
          "Nav",
          "Pitot",
          "Deice",
          "Avionic",
          "Hudsel",
          "Beacon",
          "Annunciator",
          "Com1",
          "Com2",
          "Nav1",
          "Nav2",
          "Mkr",
          "Adf",
          "Comnav",
          "HUD",
          "Ai",
          "Hsi",
          "Chrono",
          "airspeed",
          "auto_flaps",
          "bitching_betty",
          "calculator",
          "battery",
          "eyebrow",
          "VCavionic",
          "VChudalt",
          "VChudhdg",
          "VChudon",
          "VChudspd",
          "VChudbrt",
          "ServerZULVC"};
}

// Shares many names with the main roster, but in its own order and with its own tables, since
// tables() asks for the gauges by the module's aux flag.
std::vector<std::string> aux_roster() {
  return {"ServerZUL", "AP",     "Compass", "VSI",       "AOA",    "G",           "Altimeter",
          "Airspeed",  "DLGlar", "Marker",  "Warning",   "Stall",  "Radalt",      "Engine",
          "Extfuel",   "DME",    "LL",      "Taxi",      "Strobe", "Panel",       "Nav",
          "Pitot",     "Deice",  "Avionic", "Hudsel",    "Beacon", "Annunciator", "Com1",
          "Com2",      "Nav1",   "Nav2",    "Mkr",       "Adf",    "Comnav",      "HUD",
          "Ai",        "Hsi",    "Chrono",  "HudSwitch", "Trims",  "starter",     "elec",
          "park"};
}

namespace {

using raw::addr;
using raw::dbl;
using raw::expect_zero_outside;
using raw::flt;
using raw::ptr;
using raw::put_word;
using raw::Ranges;
using raw::sword;
using raw::word;

// The test parameter: each TEST_P below runs once for every entry of kModules.
struct Module {
  const char* name;
  const char* file;
  // Selects both the roster and the set of gauge tables, so the two cannot disagree about which
  // module is under test.
  bool aux;
};
// googletest finds this by argument-dependent lookup when it prints the parameter; without it the
// struct would appear as a dump of its bytes.
void PrintTo(const Module& m, std::ostream* os) { *os << m.name; }

const Module kModules[] = {{"cockpit_main", COCKPIT_MAIN_FILE, false},
                           {"cockpit_aux", COCKPIT_AUX_FILE, true}};

std::vector<std::string> roster(const Module& m) { return m.aux ? aux_roster() : main_roster(); }

// Merges the instrument and panel tables of one module into a map keyed by gauge name. It runs in
// SetUp, so a name that occurs twice is reported by every test; emplace then keeps the first table
// and drops the second.
std::map<std::string, Gauge> tables(const Module& m) {
  std::map<std::string, Gauge> out;
  for (auto half : {instrument_gauges, panel_gauges})
    for (Gauge& g : half(m.aux)) {
      // Copied before the gauge is moved into the map, because the move may leave g.name empty
      // while the failure message still needs it.
      const std::string name = g.name;
      EXPECT_TRUE(out.emplace(name, std::move(g)).second) << "two tables for " << name;
    }
  return out;
}

using raw::kAreaSize;
using raw::kHeaderSize;
using raw::kHiddenBit;

// Used on both sides of many comparisons so that a mismatch prints in hexadecimal. A signed id
// converts first, so -1 shows as 0xFFFFFFFF; that is ten characters and fits the buffer with its
// terminator.
std::string hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

// Clock angle of a dial point about a needle's position: degrees clockwise
// from twelve o'clock, with y growing downwards as in the bitmap.
double clock_angle(int px, int py, int x, int y) {
  // The x distance comes first in atan2 and y is flipped, which puts zero at the top and counts
  // clockwise. About (50,50), the point (80,50) gives 90, while (20,50) gives -90, which becomes
  // 270. A point on the pivot itself gives 0.
  const double a = std::atan2(double(x - px), double(py - y)) * 180.0 / 3.14159265358979323846;
  return a < 0 ? a + 360 : a;
}
// The shorter way round the circle, so angles on both sides of twelve o'clock compare as close:
// 359.8 and 0.3 differ by 359.5, which becomes 0.5.
double angle_apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The element's failure list, when one is stated: empty means none at all.
// Where a list is left open it still holds one or two of the pairs the host
// knows, and ends with key 0.
void expect_failures(const char* e, const std::optional<Failures>& want) {
  // Every pair read from a module has to be one of these, even where the table leaves the failure
  // list open.
  static const Failures known = {{2, 3},  {6, 1},  {7, 1},  {8, 1},  {12, 1},
                                 {19, 1}, {20, 1}, {20, 3}, {21, 1}, {21, 3}};
  Failures got;
  // The list is a run of eight-byte pairs that ends at key 0. The cap of four ends the walk when
  // no such key turns up, and the size check below then fails, so a list that passes has its end
  // record.
  for (const char* l = ptr(e, 44); l && word(l, 0) != 0 && got.size() < 4; l += 8)
    got.emplace_back(word(l, 0), word(l, 4));
  // A null pointer is a valid way to have no failures; a pointer to a list that starts with key 0
  // is not, as it yields no pairs.
  if (ptr(e, 44)) {
    EXPECT_TRUE(got.size() == 1 || got.size() == 2) << "failure records: " << got.size();
    for (const auto& pair : got)
      EXPECT_NE(std::find(known.begin(), known.end(), pair), known.end())
          << "failure record (" << pair.first << ", " << pair.second << ")";
  }
  // An unset optional means the table makes no statement, so only the general checks above apply.
  if (!want) return;
  EXPECT_EQ(got, *want) << "failure list";
  if (want->empty()) {
    EXPECT_EQ(ptr(e, 44), nullptr) << "failure list";
  }
}

// ---------------------------------------------------------------------------
// Our stand-in for the host's services table: key events recorded, every
// token reads 0.

using Event = std::pair<uint32_t, uint32_t>;
std::vector<Event> g_events;
// The module calls this through the services table, so the __stdcall convention and the two 32-bit
// parameters have to stay as they are: the callee removes the arguments, and a mismatch would
// unbalance the stack.
int32_t __stdcall trigger_key_event(uint32_t event, uint32_t value) {
  g_events.emplace_back(event, value);
  return 0;
}
void __stdcall read_token_var(char* record) { raw::put_dbl(record, 12, 0.0); }
// SetUp does not clear this one; a test that inspects it has to empty it first.
std::vector<uint32_t> g_windows;
void __stdcall toggle_panel_window(uint32_t window) { g_windows.push_back(window); }

// Indexed by byte offset divided by four, which matches the module's view only while pointers are
// four bytes wide, as in a 32-bit build. Slots that install_services does not fill stay null, and
// a call through one of them would crash.
void* g_services[0x150 / 4] = {};

using MouseCallback = int32_t(__stdcall*)(uint32_t, uint32_t);

// A mouse record as walked: its region (-1 for the outer one) and place.
struct Record {
  const char* at;
  int region;
};

// Loads the module anew for each test and frees it afterwards. The tests reach the records through
// linkage_ and import_, and find what to expect in tables_. Those that run module code first call
// install_services and store 0 in the import table again at the end.
class CockpitRecords : public ::testing::TestWithParam<Module> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(GetParam().file);
    // A fatal failure here keeps the test body from running, so the tests may use the pointers
    // without checking them. TearDown still runs, hence its own null check.
    ASSERT_NE(module_, nullptr) << GetParam().file;
    // Both exports are data, so the address returned is that of the table itself and is only read
    // and written, not called.
    linkage_ = reinterpret_cast<char*>(GetProcAddress(module_, "Linkage"));
    import_ = reinterpret_cast<char*>(GetProcAddress(module_, "ImportTable"));
    ASSERT_NE(linkage_, nullptr);
    ASSERT_NE(import_, nullptr);
    tables_ = tables(GetParam());
    g_events.clear();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  // The gauge list starts behind the six leading words of Linkage, at +24, and a null entry ends
  // it. Callers count up from 0 and stop at the first null, since nothing behind it belongs to the
  // list.
  const char* header(size_t n) const { return ptr(linkage_, 24 + 4 * n); }
  // An entry without a name is kept as an empty string, so positions still match the list and the
  // roster check reports it. The limit of 200 ends the walk if the closing null is absent.
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (size_t n = 0; n < 200 && header(n); ++n)
      names.push_back(ptr(header(n), 4) ? ptr(header(n), 4) : "");
    return names;
  }
  // Returns the first entry of that exact name, or null when the module does not list it.
  const char* header(const std::string& name) const {
    for (size_t n = 0; n < 200 && header(n); ++n)
      if (ptr(header(n), 4) && name == ptr(header(n), 4)) return header(n);
    return nullptr;
  }
  // The listed gauges with their tables, in list order.
  std::vector<std::pair<const char*, const Gauge*>> listed_gauges() const {
    // The gauge pointers lead into tables_, whose map nodes stay in place, so they hold as long as
    // the fixture does not change that map.
    std::vector<std::pair<const char*, const Gauge*>> out;
    for (const std::string& name : listed()) {
      auto it = tables_.find(name);
      // A listed gauge without a table is passed over here; LinkageAndImportTable is the test that
      // reports a roster name with no table.
      if (it != tables_.end()) out.emplace_back(header(name), &it->second);
    }
    return out;
  }

  // The raw bytes of the resource; callers take an empty string to mean that the module has no
  // such bitmap.
  std::string bitmap(int id) const { return raw::bitmap_resource(module_, id); }
  // Checks that the module carries bitmap `id`, of one of `sizes` if any are given.
  void expect_bitmap(int id, const std::vector<Sz>& sizes, const std::string& what) const {
    const std::string res = bitmap(id);
    // Anything shorter than the info header counts as missing, which also keeps the copy below
    // within the data.
    if (res.size() < sizeof(BITMAPINFOHEADER)) {
      ADD_FAILURE() << what << ": bitmap " << hex(id) << " missing";
      return;
    }
    // With no sizes given, being present is enough.
    if (sizes.empty()) return;
    BITMAPINFOHEADER info;
    // A bitmap resource has no file header, so its data begins directly with the info header.
    std::memcpy(&info, res.data(), sizeof info);
    // A negative height marks a bitmap stored top row first; its size is the absolute value.
    const int w = info.biWidth, h = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    std::string allowed;
    bool ok = false;
    for (const Sz& s : sizes) {
      ok = ok || (s.w == w && s.h == h);
      allowed += (allowed.empty() ? "" : " or ") + std::to_string(s.w) + "x" + std::to_string(s.h);
    }
    EXPECT_TRUE(ok) << what << ": bitmap " << hex(id) << " is " << w << "x" << h << ", expected "
                    << allowed;
  }

  void check_element(const char* e, const El& x, const char* h, size_t index) const;
  void check_root(const char* e, const Gauge& g, const char* h) const;
  void check_area(const char* r, const Area& a) const;
  void check_mouse(const char* h, const Gauge& g) const;

  // Builds the table first and then stores its address at +4 of the import table, where the host
  // would put it. Needed before any module routine or mouse callback is run.
  void install_services() {
    raw::fill_list_ops(g_services);
    g_services[0x8C / 4] = reinterpret_cast<void*>(&toggle_panel_window);
    g_services[0x90 / 4] = reinterpret_cast<void*>(&trigger_key_event);
    g_services[0xA0 / 4] = reinterpret_cast<void*>(&read_token_var);
    put_word(import_, 4, addr(g_services));
  }

  HMODULE module_ = nullptr;
  // This and import_ point into the loaded module and are void once TearDown frees it.
  char* linkage_ = nullptr;
  char* import_ = nullptr;
  std::map<std::string, Gauge> tables_;
};

// The gauge's chain from the root, each next list naming exactly one element.
std::vector<const char*> chain_of(const char* h) {
  // The header's +8 leads to a list whose first entry is the root, and each element's +40 leads to
  // the list holding its successor. Index 0 is therefore the background, and the index of any
  // other element is its binding depth. The limit of 64 ends a chain that loops back on itself.
  std::vector<const char*> chain;
  const char* list = ptr(h, 8);
  if (!list) return chain;
  for (const char* e = ptr(list, 0); e && chain.size() < 64;) {
    chain.push_back(e);
    const char* next = ptr(e, 40);
    // No next list at all is the regular end of the chain; a list that exists but names nothing is
    // reported below.
    if (!next) break;
    EXPECT_EQ(word(next, 4), 0u) << "element " << chain.size() - 1
                                 << ": the next list names one element";
    e = ptr(next, 0);
    EXPECT_NE(e, nullptr) << "element " << chain.size() - 1 << ": an empty next list";
  }
  return chain;
}

// ---------------------------------------------------------------------------

TEST_P(CockpitRecords, LinkageAndImportTable) {
  // These six words are what precedes the gauge list that header() reads from +24.
  EXPECT_EQ(word(linkage_, 0), 0x13u) << "module id";
  EXPECT_NE(word(linkage_, 4), 0u) << "init routine";
  EXPECT_NE(word(linkage_, 8), 0u) << "deinit routine";
  EXPECT_EQ(word(linkage_, 12), 0u) << "module flags";
  EXPECT_EQ(word(linkage_, 16), 0u) << "module status";
  EXPECT_EQ(word(linkage_, 20), 0x800u) << "host version";

  EXPECT_EQ(word(import_, 0), 0x0Fu) << "import id";
  EXPECT_EQ(word(import_, 4), 0u) << "services address before the host stores it";
  EXPECT_EQ(word(import_, 8), 0u);
  EXPECT_EQ(word(import_, 12), 0u);

  // The listed gauges keep the roster's order.
  const std::vector<std::string> full = roster(GetParam()), names = listed();
  // Each search starts behind the previous hit, so gaps pass this loop but swaps and repeats do
  // not. With Compass found at 4 and VSI absent, AOA is still found at 6 and the next search
  // starts at 7, where a second AOA would fail.
  size_t at = 0;
  for (const std::string& name : names) {
    const auto it = std::find(full.begin() + at, full.end(), name);
    ASSERT_NE(it, full.end()) << "gauge \"" << name
                              << "\" is not in the roster, or out of its order";
    at = static_cast<size_t>(it - full.begin()) + 1;
  }
  // Every gauge of the roster is listed: a gauge left out of the module is
  // one a panel line names in vain.
  for (const std::string& name : full)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
        << GetParam().name << " does not list \"" << name << "\"";
  // The strictest of the roster checks; the loops before it are there to name the gauge that is
  // out of place or absent.
  EXPECT_EQ(names, full);
  // Without this, a gauge lacking a table would go unnoticed, since listed_gauges() skips it.
  for (const std::string& name : full)
    EXPECT_TRUE(tables_.count(name)) << "the test has no table for " << name;
}

// Init and deinit do nothing, not even with the services table in place.
TEST_P(CockpitRecords, InitAndDeinitDoNothing) {
  install_services();
  // The operation log and g_windows outlive a single test, so both are emptied here; SetUp has
  // already cleared g_events.
  raw::list_ops().clear();
  g_windows.clear();
  using Routine = void(__stdcall*)();
  // The record holds the routine's address as a 32-bit word, which is widened to pointer size
  // before the cast.
  reinterpret_cast<Routine>(static_cast<uintptr_t>(word(linkage_, 4)))();
  reinterpret_cast<Routine>(static_cast<uintptr_t>(word(linkage_, 8)))();
  EXPECT_TRUE(g_events.empty());
  EXPECT_TRUE(raw::list_ops().empty());
  EXPECT_TRUE(g_windows.empty());
  put_word(import_, 4, 0);
}

// Each generic routine hands the root of the gauge that the first list entry
// names at the moment of the call to the host operation of its position.
TEST_P(CockpitRecords, GenericRoutinesPassTheFirstListedGaugesRoot) {
  install_services();
  size_t count = 0;
  while (header(count)) ++count;
  // Has to stop the test when the list is empty, because count - 1 would wrap round to a huge
  // index.
  ASSERT_GT(count, 0u);
  // Tries the first, middle and last gauge as the first entry: for a list of 51 these are 0, 25
  // and 50.
  raw::expect_routines_pass_first_root(linkage_, header(size_t{0}), {0, count / 2, count - 1});
  put_word(import_, 4, 0);
}

TEST_P(CockpitRecords, GaugeHeaders) {
  for (auto [h, g] : listed_gauges()) {
    SCOPED_TRACE(g->name);
    EXPECT_EQ(word(h, 0), 800u) << "header version";
    EXPECT_STREQ(ptr(h, 4), g->name.c_str());
    ASSERT_NE(ptr(h, 8), nullptr) << "element list";
    EXPECT_NE(ptr(ptr(h, 8), 0), nullptr) << "root element";
    // The seven routine pointers from +12 to +36 must be set, and equal to those of the first
    // listed gauge, so all gauges share one set.
    for (size_t slot = 12; slot <= 36; slot += 4) {
      EXPECT_NE(word(h, slot), 0u) << "routine slot +" << slot;
      EXPECT_EQ(word(h, slot), word(header(size_t{0}), slot)) << "one set of routines, +" << slot;
    }
    EXPECT_EQ(word(h, 44), 100u) << "size hint";
    EXPECT_EQ(word(h, 84) != 0, g->callback) << "gauge callback present";
    EXPECT_EQ(word(h, 92), 0u) << "parameter text before the host sets it";
    // Each range runs from its first byte up to, but not including, its end. Besides the routines,
    // only the size hint at +44, the mouse list at +80 and the callback at +84 may hold anything,
    // so the word at +40 must be zero.
    expect_zero_outside(h, kHeaderSize, {{0, 40}, {44, 48}, {80, 88}});
  }
}

void CockpitRecords::check_root(const char* e, const Gauge& g, const char* h) const {
  SCOPED_TRACE("background");
  // Fatal because the offsets read below assume a static image. It leaves only this helper, so
  // ElementChains goes on to the other elements.
  ASSERT_EQ(sword(e, 0), kStatic) << "the root is a static image";
  if (g.background) {
    EXPECT_EQ(hex(sword(e, 4)), hex(*g.background)) << "background bitmap id";
  }
  // Some backgrounds are expected to name a bitmap the module does not carry. If the table gives
  // no id, the one in the record is looked up, and finding it is the failure.
  if (g.background_missing) {
    const int id = g.background.value_or(sword(e, 4));
    EXPECT_TRUE(bitmap(id).empty()) << "bitmap " << hex(id) << " must not be in the module";
  } else {
    std::vector<Sz> sizes;
    if (g.background_size) sizes.push_back(*g.background_size);
    expect_bitmap(sword(e, 4), sizes, "background");
  }
  EXPECT_EQ(ptr(e, 32), h) << "owning gauge";
  // The hidden bit is masked out, so the root may carry it or not; the remaining flags must match
  // exactly. Elements other than the root are held to 0x3 instead.
  EXPECT_EQ(word(e, 48) & ~kHiddenBit, 0x1u) << "image flags";
  expect_failures(e, g.background_failures);
  expect_zero_outside(e, 96, {{0, 16}, {24, 36}, {40, 52}});
}

void CockpitRecords::check_element(const char* e, const El& x, const char* h, size_t index) const {
  const int kind = sword(e, 0);
  // Fatal because the kind selects the layout, and with it every offset used from here on.
  ASSERT_EQ(kind, x.kind) << "kind";
  const raw::KindLayout k = raw::element_layout(kind);
  if (x.at) {
    EXPECT_EQ(sword(e, 8), x.at->x) << "position x";
    EXPECT_EQ(sword(e, 12), x.at->y) << "position y";
  }
  // An unstated pivot is left open for needles and sprites, whereas the other kinds must have zero
  // there.
  if (x.pivot) {
    EXPECT_EQ(sword(e, 24), x.pivot->x) << "pivot x";
    EXPECT_EQ(sword(e, 28), x.pivot->y) << "pivot y";
  } else if (kind != kNeedle && kind != kSprite) {
    EXPECT_EQ(word(e, 24), 0u) << "pivot x";
    EXPECT_EQ(word(e, 28), 0u) << "pivot y";
  }
  EXPECT_EQ(ptr(e, 32), h) << "owning gauge";
  EXPECT_EQ(word(e, 48) & ~kHiddenBit, 0x3u) << "image flags";
  expect_failures(e, x.failures);
  // Whatever the layout of this kind does not list as filled must be zero, so stray data in a
  // field no other check reads is caught too.
  expect_zero_outside(e, k.size, k.filled);

  for (size_t i = 0; i < k.tokens.size() && i < 3; ++i)
    if (x.tokens[i]) {
      EXPECT_EQ(hex(word(e, k.tokens[i])), hex(*x.tokens[i]))
          << "source token " << i << " at +" << k.tokens[i];
    }
  const std::vector<size_t>& numbers = k.numbers;
  // The layout gives the offset for each position in the row's numbers, so their order in the
  // table has to follow the layout's.
  for (size_t i = 0; i < numbers.size(); ++i)
    if (x.numbers[i]) {
      EXPECT_DOUBLE_EQ(dbl(e, numbers[i]), *x.numbers[i]) << "number at +" << numbers[i];
    }
  for (size_t i = 0; i < k.callbacks.size(); ++i) {
    // Bit i stands for the i-th callback slot of the kind. With callbacks = 1 and no_callbacks =
    // 2, the first slot must be set and the second null; a slot in neither mask is left open.
    const unsigned bit = 1u << i;
    if (x.callbacks & bit) {
      EXPECT_NE(word(e, k.callbacks[i]), 0u) << "callback at +" << k.callbacks[i];
    }
    if (x.no_callbacks & bit) {
      EXPECT_EQ(word(e, k.callbacks[i]), 0u) << "no callback at +" << k.callbacks[i];
    }
  }

  const std::string what = "element " + std::to_string(index);
  switch (kind) {
    case kIcon: {
      if (x.mode) {
        EXPECT_EQ(word(e, 92), *x.mode) << "switch mode";
      }
      if (x.images) {
        EXPECT_EQ(sword(e, 112), *x.images) << "number of images";
      }
      // The images have consecutive ids from the one at +4: with 0x200 and three images, 0x200,
      // 0x201 and 0x202 are looked up. The loop stops at three even if the record gives a larger
      // count.
      const int images = sword(e, 112);
      EXPECT_TRUE(images == 2 || images == 3) << "number of images " << images;
      for (int i = 0; i < images && i < 3; ++i)
        expect_bitmap(sword(e, 4) + i, i == 0 || !x.sizes.empty() ? x.sizes : std::vector<Sz>{},
                      what + " image " + std::to_string(i));
      break;
    }
    case kNeedle: {
      if (x.turn) {
        EXPECT_EQ(word(e, 120), *x.turn) << "turn limit";
      }
      // Holds for every needle, also where its row states no limit of its own.
      const uint32_t limits[] = {0, 1, 3, 6, 18, 180, 359};
      EXPECT_NE(std::find(std::begin(limits), std::end(limits), word(e, 120)), std::end(limits))
          << "turn limit " << word(e, 120);
      // Entries are 24 bytes long: the dial point as two integers at +0 and +4, the value as a
      // double at +8 and a second double at +16.
      const char* table = ptr(e, 112);
      const uint32_t entries = word(e, 116);
      if (x.no_table) {
        EXPECT_EQ(table, nullptr) << "nonlinearity table";
        EXPECT_EQ(entries, 0u) << "nonlinearity entries";
      }
      // On these dials the value is itself the clock angle, so the table can be checked without
      // stated marks. About (100,100), a value of 90 fits the point (150,100); (150,101) lies at
      // about 91.1 degrees and fails. The half degree of tolerance allows for points being whole
      // pixels.
      if (x.degrees) {
        ASSERT_NE(table, nullptr) << "nonlinearity table";
        ASSERT_GE(entries, 2u) << "nonlinearity entries";
        const int px = sword(e, 8), py = sword(e, 12);
        for (uint32_t i = 0; i < entries; ++i) {
          const char* p = table + 24 * i;
          const double angle = clock_angle(px, py, sword(p, 0), sword(p, 4));
          EXPECT_LE(angle_apart(angle, dbl(p, 8)), 0.5)
              << "table entry " << i << " (value " << dbl(p, 8) << "): dial point (" << sword(p, 0)
              << "," << sword(p, 4) << ") about (" << px << "," << py << ") lies at " << angle
              << " degrees";
        }
      }
      // Marks state a value and an angle, points a value and the exact pixel. If a row has both,
      // the marks are used and the points ignored.
      if (!x.marks.empty() || !x.points.empty()) {
        ASSERT_NE(table, nullptr) << "nonlinearity table";
        const size_t n = x.marks.empty() ? x.points.size() : x.marks.size();
        // Fatal so that the loop cannot read past the module's table when the counts differ.
        ASSERT_EQ(entries, n) << "nonlinearity entries";
        for (size_t i = 0; i < n; ++i) {
          const char* p = table + 24 * i;
          const double value = x.marks.empty() ? x.points[i].value : x.marks[i].value;
          EXPECT_EQ(dbl(p, 8), value) << "table entry " << i << " value";
          EXPECT_EQ(dbl(p, 16), 0.0) << "table entry " << i << " host field";
          if (!x.marks.empty()) {
            const int px = sword(e, 8), py = sword(e, 12), dx = sword(p, 0), dy = sword(p, 4);
            // Such a point has no direction, yet clock_angle would return 0 for it and a mark at
            // twelve o'clock would pass.
            EXPECT_FALSE(dx == px && dy == py) << "table entry " << i << " lies on the pivot";
            const double angle = clock_angle(px, py, dx, dy);
            EXPECT_LE(angle_apart(angle, x.marks[i].angle), 0.5)
                << "table entry " << i << " (value " << value << "): dial point (" << dx << ","
                << dy << ") about (" << px << "," << py << ") lies at " << angle
                << " degrees, expected " << x.marks[i].angle;
          } else {
            EXPECT_EQ(sword(p, 0), x.points[i].x) << "table entry " << i << " x";
            EXPECT_EQ(sword(p, 4), x.points[i].y) << "table entry " << i << " y";
          }
        }
      }
      expect_bitmap(sword(e, 4), x.sizes, what);
      break;
    }
    case kText: {
      EXPECT_EQ(sword(e, 4), -1) << "a string names no bitmap";
      // Every text row needs its text fields, and the line below dereferences them.
      ASSERT_TRUE(x.text.has_value());
      const TextFields& t = *x.text;
      if (t.box) {
        EXPECT_EQ(sword(e, 192), t.box->w) << "box width";
        EXPECT_EQ(sword(e, 196), t.box->h) << "box height";
      }
      if (t.length) {
        EXPECT_EQ(word(e, 292), *t.length) << "text buffer length";
      }
      // The later comparison of the face reads up to the terminator, so there must be one within
      // the 32 bytes. The copy made below is bounded by strnlen either way.
      EXPECT_NE(std::memchr(e + 248, 0, 32), nullptr) << "font face ends within its field";
      // Whatever a string leaves open, it uses the faces, weights, character
      // set and format flags the host is given anywhere.
      const std::string face(e + 248, strnlen(e + 248, 32));
      EXPECT_TRUE(face == "Quartz" || face == "Arial" || face == "Tahoma") << "font face " << face;
      const uint32_t weight = word(e, 280), format = word(e, 288);
      EXPECT_TRUE(weight == 400 || weight == 500 || weight == 800 || weight == 900)
          << "font weight " << weight;
      EXPECT_EQ(word(e, 284), 1u) << "character set";
      EXPECT_TRUE(format == 0x25 || format == 1 || format == 0) << "format flags " << hex(format);
      EXPECT_GT(word(e, 292), 0u) << "text buffer length";
      if (t.font) {
        EXPECT_STREQ(e + 248, t.font->c_str()) << "font face";
      }
      // Pairs each offset with the optional that may state its value; an unset one is skipped. The
      // names below are matched by position, so both lists have to change together.
      const std::pair<size_t, const std::optional<uint32_t>*> fields[] = {
          {280, &t.weight}, {284, &t.charset},    {288, &t.flags},
          {208, &t.colour}, {212, &t.background}, {216, &t.highlight}};
      const char* names[] = {"font weight", "character set",     "format flags",
                             "text colour", "background colour", "highlight colour"};
      for (size_t i = 0; i < std::size(fields); ++i)
        if (*fields[i].second) {
          EXPECT_EQ(hex(word(e, fields[i].first)), hex(**fields[i].second)) << names[i];
        }
      break;
    }
    case kSprite:
      if (x.texture) {
        EXPECT_FLOAT_EQ(flt(e, 180), *x.texture) << "texture scale x";
        EXPECT_FLOAT_EQ(flt(e, 184), *x.texture) << "texture scale y";
      }
      // Sprites share the bitmap checks of moving images: the picture at the id in the record and
      // its mask at the next id, for which any size is accepted.
      [[fallthrough]];
    case kMoving:
      expect_bitmap(sword(e, 4), x.sizes, what);
      expect_bitmap(sword(e, 4) + 1, {}, what + " mask");
      break;
    default:
      expect_bitmap(sword(e, 4), x.sizes, what);
  }
}

// Each row finds its element: at its binding depth, or else the unused
// element of its kind that matches it best by position and token.
TEST_P(CockpitRecords, ElementChains) {
  for (auto [h, g] : listed_gauges()) {
    SCOPED_TRACE(g->name);
    const std::vector<const char*> chain = chain_of(h);
    ASSERT_FALSE(chain.empty()) << "no root element";
    check_root(chain[0], *g, h);
    if (g->complete) {
      EXPECT_EQ(chain.size() - 1, g->elements.size()) << "elements after the background";
    }
    // Keeps two rows searched by score from claiming the same element. The root is marked from the
    // start, which leaves index 0 free to mean that nothing was found.
    std::vector<bool> used(chain.size(), false);
    used[0] = true;
    for (size_t r = 0; r < g->elements.size(); ++r) {
      const El& x = g->elements[r];
      size_t pick = 0;
      if (x.depth) {
        // Depth counts from the background, so 1 is the first element after it. A depth beyond the
        // chain becomes 0 and is reported as a missing element.
        pick = static_cast<size_t>(*x.depth) < chain.size() ? *x.depth : 0;
      } else {
        // Starting below zero lets an element that matches only by kind be chosen with score 0, so
        // check_element can then say which fields differ.
        int best = -1;
        for (size_t i = 1; i < chain.size(); ++i) {
          if (used[i] || sword(chain[i], 0) != x.kind) continue;
          int score = 0;
          // Position outweighs the token: an element at the right place with another token scores
          // 2 and beats one with only the right token, which scores 1. On a tie the earlier
          // element stays.
          if (x.at && sword(chain[i], 8) == x.at->x && sword(chain[i], 12) == x.at->y) score += 2;
          if (x.tokens[0] && word(chain[i], 60) == *x.tokens[0]) score += 1;
          if (score > best) best = score, pick = i;
        }
      }
      SCOPED_TRACE("row " + std::to_string(r) + " (element " + std::to_string(pick) + ")");
      if (pick == 0) {
        ADD_FAILURE() << "no element of kind " << x.kind << " for this row";
        continue;
      }
      used[pick] = true;
      check_element(chain[pick], x, h, pick);
    }
  }
}

void CockpitRecords::check_area(const char* r, const Area& a) const {
  EXPECT_EQ(word(r, 0), 2u) << "kind";
  if (a.at) {
    EXPECT_EQ(sword(r, 4), a.at->x) << "area x";
    EXPECT_EQ(sword(r, 8), a.at->y) << "area y";
  }
  EXPECT_EQ(sword(r, 12), a.size.w) << "area width";
  EXPECT_EQ(sword(r, 16), a.size.h) << "area height";
  // The table gives a set of accepted cursors, and likewise of event masks below; any member will
  // do.
  EXPECT_TRUE(a.cursor.count(sword(r, 20))) << "cursor " << sword(r, 20);
  EXPECT_EQ(word(r, 24), 0u) << "help id";
  EXPECT_TRUE(a.mask.count(word(r, 28))) << "mouse event mask " << hex(word(r, 28));
  const uint32_t key = word(r, 32), cb = word(r, 36);
  switch (a.action) {
    // Either form is accepted, but not both at once and not neither. What the callback form really
    // sends is tested by EventAreasWithCallbacksSendTheirEvent.
    case Action::kEvent:
      EXPECT_TRUE((key == a.event && cb == 0) || (key == 0 && cb != 0))
          << "the area names event " << hex(a.event) << " or has a callback; found key event "
          << hex(key) << ", callback " << hex(cb);
      break;
    case Action::kKeyEvent:
      EXPECT_EQ(hex(key), hex(a.event)) << "key event id";
      EXPECT_EQ(cb, 0u) << "callback";
      break;
    case Action::kCallback:
      EXPECT_EQ(key, 0u) << "key event id";
      EXPECT_NE(cb, 0u) << "mouse callback";
      break;
    // Only the key event is ruled out here; a callback is neither required nor forbidden.
    case Action::kNothing:
      EXPECT_EQ(key, 0u) << "key event id";
      break;
  }
  EXPECT_EQ(word(r, 40), 0u) << "reserved";
}

// Matches the expected areas to the records by place and size.
template <typename Check>
void match_areas(const std::vector<Area>& expected, const std::vector<const char*>& records,
                 Check check) {
  EXPECT_EQ(records.size(), expected.size()) << "clickable areas";
  // Every record serves one expected area at most, so two areas of equal size without a stated
  // place need two records. Rows are served in order, each taking the first free record that fits.
  std::vector<bool> used(records.size(), false);
  for (size_t i = 0; i < expected.size(); ++i) {
    const Area& a = expected[i];
    // The record count, one past the last index, stands for not found.
    size_t pick = records.size();
    for (size_t k = 0; k < records.size() && pick == records.size(); ++k) {
      if (used[k]) continue;
      // An area with no stated place matches by size alone.
      const bool place =
          !a.at || (sword(records[k], 4) == a.at->x && sword(records[k], 8) == a.at->y);
      if (place && sword(records[k], 12) == a.size.w && sword(records[k], 16) == a.size.h) pick = k;
    }
    const std::string box =
        (a.at ? "(" + std::to_string(a.at->x) + "," + std::to_string(a.at->y) + ") " : "") +
        std::to_string(a.size.w) + "x" + std::to_string(a.size.h);
    SCOPED_TRACE("area " + box);
    if (pick == records.size()) {
      ADD_FAILURE() << "no clickable area " << box;
      continue;
    }
    used[pick] = true;
    check(records[pick], a);
  }
}

void CockpitRecords::check_mouse(const char* h, const Gauge& g) const {
  const char* list = ptr(h, 80);
  // True when the table says outright that the gauge has nothing to click and no tooltip.
  const bool clickless =
      g.mouse && !g.mouse->tooltip && g.mouse->direct.empty() && g.mouse->regions.empty();
  // A missing list is also accepted when the table says nothing about the mouse; in all other
  // cases it is a failure.
  if (!list && (!g.mouse || clickless)) return;  // a gauge without mouse areas may name no list
  ASSERT_NE(list, nullptr) << "mouse list";
  // Walk to the record that closes the outermost region.
  std::vector<const char*> direct, regions;
  // Runs parallel to regions: inner[i] holds the areas found inside regions[i].
  std::vector<std::vector<const char*>> inner;
  size_t count = 0;
  // Kind 1 opens a region, 2 is an area and 3 closes a region. The kinds 1, 2, 1, 2, 2, 3, 3 give
  // one direct area and one region with two areas, and the walk ends at the seventh record, where
  // depth returns to 0.
  for (int depth = 0;; ++count) {
    ASSERT_LT(count, 128u) << "mouse list without its end record";
    const char* r = list + count * kAreaSize;
    const uint32_t kind = word(r, 0);
    SCOPED_TRACE("mouse record " + std::to_string(count));
    ASSERT_TRUE(kind >= 1 && kind <= 3) << "kind " << kind;
    if (count == 0) {
      // With the outer region opened first, depth is at least 1 for every later record until the
      // walk ends.
      ASSERT_EQ(kind, 1u) << "the list opens the outer region";
    }
    // Records that open or close a region take no clicks, so their click fields must be at rest.
    // The help id at +24 is checked only on closing records, as an opening one may carry a
    // tooltip.
    if (kind != 2) {
      EXPECT_EQ(sword(r, 20), -1) << "cursor";
      EXPECT_EQ(word(r, 28), 0u) << "mouse event mask";
      EXPECT_EQ(word(r, 32), 0u) << "key event id";
      EXPECT_EQ(word(r, 36), 0u) << "callback";
      EXPECT_EQ(word(r, 40), 0u) << "reserved";
    }
    if (kind == 1) {
      ++depth;
      ASSERT_LE(depth, 2) << "regions nest two deep at most";
      if (depth == 1) {
        for (size_t f = 4; f <= 16; f += 4) EXPECT_EQ(word(r, f), 0u) << "outer region box +" << f;
      } else {
        regions.push_back(r);
        inner.emplace_back();
      }
    } else if (kind == 2) {
      ASSERT_GE(depth, 1);
      (depth == 1 ? direct : inner.back()).push_back(r);
    } else {
      for (size_t f : {4, 8, 12, 16, 24}) EXPECT_EQ(word(r, f), 0u) << "closing record +" << f;
      if (--depth == 0) break;
    }
  }
  // A clickable area stays within its region.
  for (size_t i = 0; i < regions.size(); ++i)
    for (const char* a : inner[i]) {
      // Area positions count from the region's own corner, so its origin plays no part: in a
      // region 100 wide, an area 20 wide may start at 80 but not at 81.
      EXPECT_LE(sword(a, 4) + sword(a, 12), sword(regions[i], 12))
          << "area beyond its region's width";
      EXPECT_LE(sword(a, 8) + sword(a, 16), sword(regions[i], 16))
          << "area beyond its region's height";
      EXPECT_GE(sword(a, 4), 0);
      EXPECT_GE(sword(a, 8), 0);
    }
  // The shape of the list has been checked by now even for a gauge whose table says nothing about
  // the mouse.
  if (!g.mouse) return;
  const Mouse& m = *g.mouse;
  if (m.tooltip) {
    // The help id of a tooltip-only area is the host's to give, so only its
    // shape is checked: one region over the background, nothing to click.
    EXPECT_TRUE(direct.empty()) << "no clickable areas";
    // Fatal because the lines below use the first region and its areas.
    ASSERT_EQ(regions.size(), 1u) << "one tooltip region";
    EXPECT_TRUE(inner[0].empty()) << "no clickable areas";
    EXPECT_EQ(sword(regions[0], 4), 0);
    EXPECT_EQ(sword(regions[0], 8), 0);
    if (g.background_size) {
      EXPECT_EQ(sword(regions[0], 12), g.background_size->w) << "tooltip region width";
      EXPECT_EQ(sword(regions[0], 16), g.background_size->h) << "tooltip region height";
    }
    return;
  }
  // Wraps the member function so that match_areas, a free template, can call it for each matched
  // pair.
  auto area = [this](const char* r, const Area& a) { check_area(r, a); };
  match_areas(m.direct, direct, area);
  EXPECT_EQ(regions.size(), m.regions.size()) << "regions inside the outer one";
  for (const Region& want : m.regions) {
    SCOPED_TRACE("region at (" + std::to_string(want.at.x) + "," + std::to_string(want.at.y) + ")");
    // Regions are found by origin alone, so a wrong size is reported as such and not as a missing
    // region.
    size_t pick = regions.size();
    for (size_t i = 0; i < regions.size() && pick == regions.size(); ++i)
      if (sword(regions[i], 4) == want.at.x && sword(regions[i], 8) == want.at.y) pick = i;
    if (pick == regions.size()) {
      ADD_FAILURE() << "no region at this origin";
      continue;
    }
    if (want.size) {
      EXPECT_EQ(sword(regions[pick], 12), want.size->w) << "region width";
      EXPECT_EQ(sword(regions[pick], 16), want.size->h) << "region height";
    }
    match_areas(want.areas, inner[pick], area);
  }
}

TEST_P(CockpitRecords, MouseLists) {
  for (auto [h, g] : listed_gauges()) {
    SCOPED_TRACE(g->name);
    // A fatal failure inside check_mouse ends only that call, so the remaining gauges are still
    // checked.
    check_mouse(h, *g);
  }
}

// An area that sends a plain event through a callback sends exactly that
// event, with 0, and returns 0.
TEST_P(CockpitRecords, EventAreasWithCallbacksSendTheirEvent) {
  // The callbacks send through the services table, so trigger_key_event has to be in place before
  // one is called.
  install_services();
  for (auto [h, g] : listed_gauges()) {
    if (!g->mouse) continue;
    SCOPED_TRACE(g->name);
    std::vector<const char*> records;
    const char* list = ptr(h, 80);
    if (!list) continue;
    // A bare walk that only gathers the areas of all regions into one list; the structure itself
    // is checked by MouseLists.
    for (size_t n = 0, depth = 0; n < 128; ++n) {
      const char* r = list + n * kAreaSize;
      if (word(r, 0) == 1) ++depth;
      if (word(r, 0) == 2) records.push_back(r);
      if (word(r, 0) == 3 && --depth == 0) break;
    }
    // Areas inside regions are added behind the direct ones, which makes one list to compare with
    // the records gathered above.
    std::vector<Area> wanted = g->mouse->direct;
    for (const Region& reg : g->mouse->regions)
      wanted.insert(wanted.end(), reg.areas.begin(), reg.areas.end());
    for (const Area& a : wanted) {
      // Areas marked kCallback do more or other than send one plain event as far as the table
      // tells, so only kEvent rows are run.
      if (a.action != Action::kEvent) continue;
      for (const char* r : records) {
        // The same rule of place and size as in match_areas. Records without a callback are passed
        // over, because check_area has already compared their key event id.
        const bool place = !a.at || (sword(r, 4) == a.at->x && sword(r, 8) == a.at->y);
        if (!place || sword(r, 12) != a.size.w || sword(r, 16) != a.size.h || word(r, 36) == 0)
          continue;
        g_events.clear();
        const auto cb = reinterpret_cast<MouseCallback>(static_cast<uintptr_t>(word(r, 36)));
        // The record's own event mask is passed as the mouse flags, so the callback sees events
        // that it is registered for.
        EXPECT_EQ(cb(0, word(r, 28)), 0);
        // Compares the whole list, so a second event fails the test just as a wrong or absent one
        // does.
        EXPECT_EQ(g_events, (std::vector<Event>{{a.event, 0u}}))
            << "area (" << sword(r, 4) << "," << sword(r, 8) << ") sends " << hex(a.event);
        break;
      }
    }
  }
  put_word(import_, 4, 0);
}

// The generator appends the module's name to each test name. googletest allows only letters,
// digits and underscores there, so the names in kModules have to keep to these and be distinct.
INSTANTIATE_TEST_SUITE_P(Modules, CockpitRecords, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cockpit_records
