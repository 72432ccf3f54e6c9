#pragma once
// One gauge as one panel line places it: its own G: variables, registers,
// stacks and strings over a loaded gauge that many lines may share. A cycle
// runs the Update script and then the element scripts in document order on
// one stack, and leaves what the gauge shows in a draw list. Once the first
// cycle has run, cycles, clicks and key events allocate nothing.
#include <memory>
#include <string_view>
#include <vector>

#include "xmlgauge/gauge/model.h"

namespace xmlgauge::gauge {

enum class DrawKind : std::uint8_t {
  image,
  text,
  rectangle,
  polygon,
  polyline,
  line,
  placeholder,  // a custom draw of a host module
};

// One thing drawn, in design pixels of the gauge. Texts are valid until the
// next cycle.
struct DrawItem {
  DrawKind kind = DrawKind::image;
  std::string_view name;  // image file name, or the custom draw's name
  // Image: its top-left before it turns (pivot - axis). Text, rectangle,
  // placeholder: the box's top-left.
  Point at;
  Point size;             // image design size (0 when unknown), text or rectangle box
  Point large;            // the larger variant's size from ImageSizes, 0 when none
  Point axis;             // the image point that lands on the pivot
  Point pivot;            // gauge coordinates the image turns about
  double angle = 0.0;     // radians, clockwise on screen
  Point shift;            // the part of `at` that the shift moved
  std::string_view mask;  // mask image, drawn with its top-left at mask_at
  Point mask_at;
  Point mask_size;
  bool clipped = false;
  Rect clip;
  // Not darkened by panel lighting; the stand-in host has no panel lighting,
  // so nothing is darkened and the flag is carried for the host that has.
  bool bright = false;
  bool alpha = false;         // image: blended rather than laid on
  double transparency = 0.0;  // primitive: 0 opaque, 1 unseen
  // Text.
  std::string_view text;
  std::string_view font;
  double font_size = 0.0;
  std::uint32_t colour = 0;
  std::uint32_t background = 0;
  bool has_background = false;
  Align adjust = Align::start;
  Align vertical = Align::start;
  bool multiline = false;
  bool formatted = false;
  bool fixed = false;
  int length = 0;
  // Formatted text: its record (tabs, line spacing, alternate fonts and
  // images), the alternate colours of this cycle in DrawList::colours, the
  // scroll and the blink phase.
  const Text* text_record = nullptr;
  std::uint32_t first_colour = 0;
  std::uint32_t colour_count = 0;
  double scroll_y = 0.0;
  bool blink_on = true;
  // Primitives: colours and their points in DrawList::points.
  std::uint32_t line_colour = 0;
  std::uint32_t fill_colour = 0;
  bool outlined = false;
  bool filled = false;
  double line_width = 1.0;
  std::uint32_t first_point = 0;
  std::uint32_t point_count = 0;
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<Point> points;
  std::vector<std::uint32_t> colours;
};

enum class ClickOutcome : std::uint8_t {
  missed,     // no area of the gauge is there
  swallowed,  // an area is there, without a click for this event
  script,     // the area's click script ran
  event,      // the area's Event= key event was sent
};

class GaugeInstance {
 public:
  // `host` is the host the gauge was loaded against (its slots are the
  // host's); it and `sink` outlive the instance.
  GaugeInstance(std::shared_ptr<const Gauge> gauge, script::ScriptHost& host,
                script::DiagnosticSink& sink);
  ~GaugeInstance();
  GaugeInstance(const GaugeInstance&) = delete;
  GaugeInstance& operator=(const GaugeInstance&) = delete;

  // One panel cycle at the host's virtual time in seconds. With a Frequency
  // the scripts run only when their period has passed, and the draw list of
  // the last run stays. Returns whether the scripts ran.
  bool update(double now_seconds);

  const DrawList& draw_list() const { return draw_; }

  // A mouse event at gauge coordinates (design pixels).
  ClickOutcome click(double x, double y, MouseEvent event = MouseEvent::left_single);
  // Whether the area at a point repeats `event` while the button is held
  // (Repeat="Yes"); the host sends the event again each frame it is held.
  bool repeats(double x, double y, MouseEvent event = MouseEvent::left_single) const;
  // The tooltip and cursor of the area at a point; empty when none. A
  // MetricID/EnglishID pair is chosen by the host's UNITS OF MEASURE.
  std::string_view tooltip(double x, double y);
  std::string_view cursor(double x, double y) const;

  // A key event the host raised: runs every <On Event> handler of that name
  // (without regard to case), each on its own stack. Returns how many ran.
  int key_event(std::string_view name);
  // A key typed: runs the <On Key> traps of the key's class whose condition
  // holds; true when one trapped it (the host then does not perform the
  // key's own assignment).
  bool key(int code);

  // The design size: the gauge's own, or else the box of what its first
  // cycle drew.
  std::optional<Point> size() const;

  const Gauge& gauge() const { return *gauge_; }

 private:
  class Host;
  struct NodeState;
  void draw_node(std::uint32_t index, Point parent_anchor, const Rect* clip, double dt);
  void draw_image(const Node& n, const Image& img, Point anchor, Point shift, double angle,
                  double shift_value, const Rect* clip);
  double run_expression(const Expression& e);
  double run_number(std::uint32_t script);
  std::uint32_t colour(const Colour& c);
  std::uint32_t hit(double x, double y) const;
  void set_mouse(std::string_view event, double x, double y);

  std::shared_ptr<const Gauge> gauge_;
  std::unique_ptr<Host> host_;
  script::DiagnosticSink* sink_;
  script::Stack stack_;  // the cycle's stack
  std::vector<script::Registers> registers_;
  std::vector<script::GaugeStringInstance> strings_;
  std::vector<script::Stack> area_stacks_;
  std::vector<script::Stack> handler_stacks_;
  std::vector<script::Stack> trap_stacks_;
  std::vector<NodeState> nodes_;
  DrawList draw_;
  bool ran_ = false;
  double last_run_ = 0.0;
  double next_due_ = 0.0;
  std::optional<Point> drawn_size_;
};

}  // namespace xmlgauge::gauge
