#pragma once
// One model for XML gauges of both schemas: the 2004 one (root <Gauge>) and
// the X one (root <SimBase.Document>) load into the same records. Positions
// and sizes are design pixels of the gauge; scripts and strings are indexes
// into the gauge's compiled programs and strings, so the records stay plain
// data and one loaded gauge serves every panel line that places it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/script/gauge_string.h"
#include "xmlgauge/script/script.h"

namespace xmlgauge::gauge {

using script::Position;

// No script, string, node or area.
inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

enum class Schema : std::uint8_t { v2004, x };

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Rect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// A script result clamped before use (2004 <Value>, X <Expression>).
struct Expression {
  std::uint32_t script = kNone;
  std::optional<double> minimum;
  std::optional<double> maximum;
};

// 0xRRGGBB. A computed colour ("%(script)" in the attribute) is a gauge
// string whose text is read as a colour every cycle.
struct Colour {
  std::uint32_t rgb = 0;
  std::uint32_t computed = kNone;
  bool given = false;
};

struct NonlinearityItem {
  double value = 0.0;
  Point point;
  double degrees = 0.0;
};

// Items sorted by value, ascending; the file may list them either way.
struct Nonlinearity {
  enum class Kind : std::uint8_t { none, points, degrees };
  Kind kind = Kind::none;
  std::vector<NonlinearityItem> items;
};

struct Image {
  std::string name;
  Point axis;  // the point of the bitmap placed at the anchor; also the pivot
  // Design size (the ImageSizes pair the gauge is laid out in, or the
  // bitmap's own size) and the larger variant's size when ImageSizes gives
  // four numbers; 0 when unknown.
  int width = 0;
  int height = 0;
  int width_large = 0;
  int height_large = 0;
  bool bright = false;
  bool alpha = false;
  double points_to_degrees = 0.0;  // direction the bitmap is drawn in, 0 = east, clockwise
  Nonlinearity nonlinearity;       // the image point brought to the anchor, per shift value
  Position at;
};

struct Shift {
  Expression value;
  std::optional<Point> scale;  // pixels per unit; none: the value moves nothing by itself
  Nonlinearity nonlinearity;
  double pixels_per_second = 0.0;  // 0: no delay
};

struct Rotate {
  Expression value;
  Nonlinearity nonlinearity;
  double degrees_per_second = 0.0;
  std::optional<double> points_to_degrees;  // X <Rotation> says it here, not on the image
};

enum class Align : std::uint8_t { start, centre, end };

struct Text {
  std::uint32_t string = kNone;
  Point size;  // the text box
  int length = 0;
  bool fixed = false;
  std::string font;
  double font_size = 0.0;  // 0: fit the box
  Colour colour{.rgb = 0xFFFFFF, .computed = kNone, .given = false};
  Colour background;  // drawn only when given
  Align adjust = Align::start;
  Align vertical = Align::start;
  bool multiline = false;
  bool formatted = false;  // FormattedText: the \{...} escapes apply
  bool bright = false;
  double line_spacing = 0.0;  // design pixels from line to line; 0: the font's
  std::string tabs;           // "0,170C,220R"
  // FormattedText's alternates: \{fnt1} is font_sizes[0] (the stand-in
  // font at that size), \{clr2} is colours[0], \{img1} is images[0].
  std::vector<double> font_sizes;
  std::vector<Colour> colours;
  std::vector<Image> images;
  std::uint32_t scroll_y = kNone;  // script: pixels the text moves up
  std::uint32_t blink = kNone;     // script: \{blnk} text shows while non-zero
  Position at;
};

enum class Shape : std::uint8_t {
  rectangle,
  polygon,
  polyline,
  horizontal_line,
  vertical_line,
  custom_draw,  // a host module's drawing: a placeholder box of its size
};

struct Primitive {
  Shape shape = Shape::rectangle;
  Point size;  // rectangle and custom draw
  double length = 0.0;
  Colour line;
  Colour fill;
  double line_width = 1.0;
  bool bright = false;
  double transparency = 0.0;
  std::vector<Point> points;
  std::uint32_t width_code = kNone;
  std::uint32_t height_code = kNone;
  Point pivot;
  std::string name;  // custom draw: "module:item"
  Position at;
};

struct Case {
  double value = 0.0;
  std::uint32_t node = kNone;  // the case's content, a node of its own
};

struct Select {
  Expression value;
  std::vector<Case> cases;
};

// What a node draws, in document order.
struct Drawable {
  enum class Kind : std::uint8_t { image, text, primitive, select };
  Kind kind = Kind::image;
  std::uint32_t index = 0;  // into the node's list of that kind
};

// An <Element>, a gauge-level image, or the content of a <Case>: its own
// content first, then its children.
struct Node {
  std::string name;
  Position at;
  Point position;  // offset from the parent's anchor
  std::uint32_t visible = kNone;
  std::vector<Image> images;
  std::optional<Image> mask;
  std::vector<Select> selects;
  std::optional<Shift> shift;
  std::optional<Rotate> rotate;
  std::vector<Text> texts;
  std::vector<Primitive> primitives;
  std::vector<Drawable> content;
  std::optional<Rect> clip;           // relative to the parent's anchor
  std::optional<Rect> relative_clip;  // relative to this node's anchor
  std::vector<std::uint32_t> children;
};

// The mouse events of these generations, by the names (M:Event) gives them.
enum class MouseEvent : std::uint8_t {
  left_single,
  left_double,
  left_drag,
  left_release,
  right_single,
  right_double,
  right_drag,
  right_release,
  middle_single,
  middle_double,
  middle_drag,
  middle_release,
  move,
  leave,
  wheel_up,
  wheel_down,
};
inline constexpr int kMouseEventCount = 16;

// The name of an event as scripts see it ("LeftSingle").
std::string_view mouse_event_name(MouseEvent e);
// The event a name stands for, matched without regard to case.
std::optional<MouseEvent> find_mouse_event(std::string_view name);

constexpr std::uint32_t mouse_bit(MouseEvent e) { return 1u << static_cast<int>(e); }

struct Click {
  std::uint32_t kinds = 0;  // mouse_bit()s; 0: the area has no click
  std::uint32_t script = kNone;
  std::uint32_t event = kNone;  // binding of the Event= key event
  std::string event_name;
  bool repeat = false;
};

struct Tooltip {
  std::string id;  // a resource id, shown as written
  // The pair the host chooses between by its units setting; either may be
  // missing, and then the other or `id` is shown.
  std::string metric_id;
  std::string english_id;
  std::uint32_t units = kNone;  // binding of E:UNITS OF MEASURE, when the pair is given
  std::uint32_t string = kNone;
};

struct Area {
  std::string name;
  Position at;
  Rect rect;  // gauge coordinates
  std::string cursor;
  Tooltip tooltip;
  Click click;
  std::uint32_t wheel_up = kNone;
  std::uint32_t wheel_down = kNone;
  std::vector<std::uint32_t> children;
};

// <On Event="NAME"> of <Keys>.
struct EventHandler {
  std::string event;
  std::uint32_t script = kNone;
};

// The classes of keys an <On Key> traps, as bits.
enum class KeyClass : std::uint8_t {
  alphanumeric,  // A-Z, a-z, 0-9
  ascii,         // every printable character, blank to tilde
  backspace,
};
constexpr std::uint32_t key_bit(KeyClass k) { return 1u << static_cast<int>(k); }
// The classes a key code belongs to.
std::uint32_t key_classes(int code);

// <On Key="..."> of <Keys>: trapped only while its condition holds, and only
// for keys of its classes.
struct KeyTrap {
  std::string key;
  std::uint32_t classes = 0;  // key_bit()s
  std::uint32_t visible = kNone;
  std::uint32_t script = kNone;
};

// Where a slot the engine was given leads: to the host's own slot, to the
// instance's G: variables, or to its mouse and key state.
struct Binding {
  enum class To : std::uint8_t { host, g, m_event, m_x, m_y, m_key };
  To to = To::host;
  script::Slot slot = 0;  // the host's slot, or the index of the G: variable
  script::ValueType type = script::ValueType::number;
};

struct Gauge {
  Schema schema = Schema::v2004;
  std::string name;
  // The design size: the first gauge-level image (2004) or <Size> (X);
  // unknown for gauges made only of selects.
  std::optional<Point> size;
  std::vector<Node> nodes;
  std::vector<std::uint32_t> roots;  // drawn in this order
  std::vector<Area> areas;
  std::uint32_t mouse = kNone;  // the gauge-wide area of <Mouse>, parent of the top-level areas
  std::vector<EventHandler> handlers;
  std::vector<KeyTrap> traps;
  std::uint32_t update = kNone;
  double frequency = 0.0;  // runs per second; 0: every cycle
  std::vector<script::Program> programs;
  std::vector<script::GaugeString> strings;
  std::vector<Binding> bindings;     // the engine's slot N is bindings[N]
  std::vector<std::string> g_names;  // upper case
};

}  // namespace xmlgauge::gauge
