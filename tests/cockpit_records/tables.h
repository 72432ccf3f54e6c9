#pragma once
// What the two cockpit module files must ship, written down as plain tables:
// one row per element and per mouse record. A field left unset is one the
// gauge's description leaves open; the test then only checks that what the
// record names exists.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dial_scales.h"

namespace cockpit_records {

enum Kind { kStatic = 0, kNeedle = 1, kText = 2, kSlider = 3, kIcon = 4, kMoving = 5, kSprite = 6 };

struct Pt {
  int x, y;
};
struct Sz {
  int w, h;
};
using Failures = std::vector<std::pair<uint32_t, uint32_t>>;

// A needle's scale: the value and the clock angle (degrees clockwise from
// twelve o'clock about the needle's position) at which its dial point lies.
using Mark = dial_scales::Mark;
// A dial point given in pixels rather than by angle.
struct Point {
  int x, y;
  double value;
};

struct TextFields {
  std::optional<Sz> box = {};
  std::optional<uint32_t> length = {};
  std::optional<std::string> font = {};
  std::optional<uint32_t> weight = {}, charset = {}, flags = {};
  std::optional<uint32_t> colour = {}, background = {}, highlight = {};
};

// Callback slots, by kind: needle, string and icon have one (kOne); a slider x
// and y; a moving image x and y; a sprite x, y and angle.
enum Slot : unsigned { kOne = 1, kX = 1, kY = 2, kA = 4 };

struct El {
  Kind kind = {};
  std::optional<Pt> at = {};
  std::optional<int> depth = {};   // binding place in the chain (root is 0)
  std::optional<int> bitmap = {};  // resource id
  std::vector<Sz> sizes = {};      // allowed sizes of its own bitmap; empty: open
  std::optional<Pt> pivot = {};    // needle pivot offset, sprite centre
  std::optional<uint32_t> tokens[3] =
      {};  // icon/needle/string: [0]; slider, moving: x, y; sprite: x, y, angle
  std::optional<uint32_t> mode = {};
  std::optional<int> images = {};
  // Slider: scale x, y. Moving image: min x, max x, min y, max y. Sprite:
  // scale x, y, angle.
  std::optional<double> numbers[4] = {};
  std::optional<float> texture = {};  // sprite texture scale, both axes
  std::optional<uint32_t> turn = {};
  std::optional<Failures> failures = {};  // empty: no failure list
  std::optional<TextFields> text = {};
  std::vector<Mark> marks = {};
  std::vector<Point> points = {};
  bool no_table = false;
  // A needle that shows degrees: every entry of its table, whatever the
  // points chosen, lies at the clock angle its value names.
  bool degrees = false;
  unsigned callbacks = 0;     // slots that must hold a callback
  unsigned no_callbacks = 0;  // slots that must be null

  El d(int n) const {
    El e = *this;
    e.depth = n;
    return e;
  }
  El f(Failures x) const {
    El e = *this;
    e.failures = std::move(x);
    return e;
  }
  El cb(unsigned s = kOne) const {
    El e = *this;
    e.callbacks |= s;
    return e;
  }
  El tok(uint32_t t) const {
    El e = *this;
    e.tokens[0] = t;
    return e;
  }
  El size(Sz s) const {
    El e = *this;
    e.sizes = {s};
    return e;
  }
  El sizes_of(std::vector<Sz> s) const {
    El e = *this;
    e.sizes = std::move(s);
    return e;
  }
  El at_(Pt p) const {
    El e = *this;
    e.at = p;
    return e;
  }
  El turn_(uint32_t t) const {
    El e = *this;
    e.turn = t;
    return e;
  }
  El degrees_() const {
    El e = *this;
    e.degrees = true;
    return e;
  }
  El mode_(uint32_t m) const {
    El e = *this;
    e.mode = m;
    return e;
  }
};

// Cursors as sets: a knob half whose direction is not named may be either arrow.
using Cursors = std::set<int>;
inline const Cursors kHand = {5}, kUp = {1}, kDown = {2}, kArrow = {1, 2};
inline constexpr uint32_t kSingle = 0x20000000u, kRepeat = 0x20200000u;

enum class Action {
  kEvent,     // sends `event`: named by the area, or sent with 0 by its callback
  kKeyEvent,  // the area names `event`
  kCallback,  // a callback does the work
  kNothing,   // a click does nothing: no key event id
};

struct Area {
  std::optional<Pt> at = {};  // relative to its region
  Sz size = {};
  Cursors cursor = {};
  std::set<uint32_t> mask = {};
  Action action = {};
  uint32_t event = 0;
};

// A region at its place in the gauge, holding its areas; the outer region
// (all zero) is implicit. `size` unset: only that it holds its areas.
struct Region {
  Pt at = {};
  std::optional<Sz> size = {};
  std::vector<Area> areas = {};
};

struct Mouse {
  std::vector<Area> direct = {};     // areas in the outer region, gauge pixels
  std::vector<Region> regions = {};  // group regions inside the outer region
  bool tooltip = false;              // no areas; one region over the background
};

struct Gauge {
  std::string name = {};
  std::optional<int> background = {};  // bitmap id of the root
  std::optional<Sz> background_size = {};
  bool background_missing = false;                   // the module must not carry it
  std::optional<Failures> background_failures = {};  // empty: no list
  std::vector<El> elements = {};                     // after the root
  bool complete = true;                              // the rows name every element
  std::optional<Mouse> mouse = {};                   // unset: open
  bool callback = false;                             // gauge callback present
};

// ---------------------------------------------------------------------------
// Row builders.

inline El lamp(std::optional<Pt> at, std::optional<uint32_t> token = std::nullopt, int images = 2) {
  El e{.kind = kIcon, .at = at, .mode = 3u, .images = images};
  e.tokens[0] = token;
  return e;
}
inline El icon(std::optional<Pt> at, int images) {
  return {.kind = kIcon, .at = at, .mode = 3u, .images = images};
}
// An icon whose number of images is left open.
inline El icon_any(std::optional<Pt> at) { return {.kind = kIcon, .at = at, .mode = 3u}; }
inline El needle(std::optional<Pt> at, std::optional<Pt> pivot, std::optional<uint32_t> token,
                 std::vector<Mark> marks) {
  El e{.kind = kNeedle, .at = at, .pivot = pivot, .marks = std::move(marks)};
  e.tokens[0] = token;
  return e;
}
// A moving image that slides along one axis (0 x, 1 y) over [from, to].
inline El moving(int axis, std::optional<Pt> at, std::optional<uint32_t> token, double from,
                 double to) {
  El e{.kind = kMoving, .at = at};
  e.tokens[axis] = token;
  e.numbers[2 * axis] = from;
  e.numbers[2 * axis + 1] = to;
  return e;
}
inline El moving_x(std::optional<Pt> at, std::optional<uint32_t> token, double from, double to) {
  return moving(0, at, token, from, to);
}
inline El moving_y(std::optional<Pt> at, std::optional<uint32_t> token, double from, double to) {
  return moving(1, at, token, from, to);
}
// A drum digit: a moving image whose y callback returns the digit.
inline El drum(Pt at, double min_y = 0, double max_y = 9) {
  return moving(1, at, std::nullopt, min_y, max_y).cb(kY);
}
inline El text(Pt at, TextFields fields, std::optional<uint32_t> token = std::nullopt) {
  El e{.kind = kText, .at = at, .text = std::move(fields)};
  e.tokens[0] = token;
  return e;
}
inline El stat(std::optional<Pt> at) { return {.kind = kStatic, .at = at}; }

inline Area click(std::optional<Pt> at, Sz size, Action action, uint32_t event = 0,
                  Cursors cursor = kHand, uint32_t mask = kSingle) {
  return {.at = at,
          .size = size,
          .cursor = std::move(cursor),
          .mask = {mask},
          .action = action,
          .event = event};
}
inline Area knob(Pt at, Sz size, Cursors cursor, Action action, uint32_t event = 0) {
  return {.at = at,
          .size = size,
          .cursor = std::move(cursor),
          .mask = {kRepeat},
          .action = action,
          .event = event};
}
inline Mouse no_clicks() { return Mouse{}; }

inline Failures fail(uint32_t key, uint32_t action) { return {{key, action}}; }

std::vector<std::string> main_roster();
std::vector<std::string> aux_roster();
// Every gauge of the module's roster, by module: false cockpit_main, true
// cockpit_aux; in two halves.
std::vector<Gauge> instrument_gauges(bool aux);
std::vector<Gauge> panel_gauges(bool aux);

}  // namespace cockpit_records
