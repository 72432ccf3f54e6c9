/*
 * Runs one live copy of a loaded gauge: update() evaluates its scripts and rebuilds a flat list of
 * draw items, while mouse and key calls run the scripts of the area, handlers or traps they reach.
 * The gauge itself is const here, so what changes lives in the instance: G: variables and mouse
 * state in Host, plus registers, stacks and the shown movement of nodes. Indexes stored in the
 * gauge serve directly in the instance's parallel vectors. Drawing walks down from the roots,
 * handing each child an anchor, a clip and the elapsed time.
 */
#include "xmlgauge/gauge/instance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/angles.h"
#include "geometry.h"
#include "xml.h"

namespace xmlgauge::gauge {

using script::Slot;
using script::Value;

namespace {

// Case values computed with floating arithmetic miss by a little.
constexpr double kCaseTolerance = 0.001;
// Deeper mouse areas than this are not searched.
constexpr int kAreaDepth = 32;

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

Rect moved(const Rect& r, Point by) {
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// A null `b` means nothing clips yet, so `a` comes back whole. Rectangles that do not overlap give
// a result whose right is less than its left, or whose bottom is less than its top.
Rect intersect(const Rect& a, const Rect* b) {
  if (!b) return a;
  return {std::max(a.left, b->left), std::max(a.top, b->top), std::min(a.right, b->right),
          std::min(a.bottom, b->bottom)};
}

// A string result counts as 0 wherever a number is needed.
double number_of(const Value& v) { return v.is_string() ? 0.0 : v.number; }

// Follows `target` by at most `step` (no limit when step is not positive).
double follow(double shown, double target, double step) {
  // Written as a negated comparison so that a NaN step also jumps straight to the target. With a
  // step of 6, a shown 10 and a target of 25 give 16, then 22, then 25: the clamp stops it from
  // overshooting.
  if (!(step > 0.0)) return target;
  return shown + std::clamp(target - shown, -step, step);
}

// Two passes: the first case within the tolerance wins, and otherwise the value cut towards zero
// must equal a case exactly. So 2.9995 finds case 3, 2.7 finds case 2 and -0.5 finds case 0. A
// case written as 2.5 can match in the first pass but not in the second. Null means no case
// applies.
const Case* match(const Select& s, double v) {
  for (const Case& c : s.cases)
    if (std::fabs(v - c.value) < kCaseTolerance) return &c;
  const double truncated = std::trunc(v);
  for (const Case& c : s.cases)
    if (c.value == truncated) return &c;
  return nullptr;
}

}  // namespace

// What a node last showed, kept between updates so that delayed shifts and rotations can move on
// from there. Until `primed` is set by the first drawing, the node jumps to its target instead of
// travelling from zero.
struct GaugeInstance::NodeState {
  bool primed = false;
  Point shown_shift;
  double shown_angle = 0.0;
};

// The slots of the gauge's programs, for this instance: G: variables and
// mouse state here, everything else through to the host.
class GaugeInstance::Host final : public script::ScriptHost {
 public:
  // Both arguments are kept by reference: the instance's shared pointer holds the gauge, but the
  // outer host must outlive the instance. Each G: variable starts at 0 and has one cell per name
  // collected at load.
  Host(const Gauge& gauge, script::ScriptHost& outer)
      : gauge_(gauge), outer_(outer), g_(gauge.g_names.size(), 0.0) {}

  // Slots were all handed out while loading, and the bindings are const by now, so there is
  // nowhere to record a new one.
  script::BindResult bind(const script::VarRef&) override {
    return script::BindResult::refuse("a running gauge binds no new variables");
  }
  // A program's slot is an index into the gauge's bindings, not a slot of the outer host; the
  // binding says where to go and `b.slot` is the second index, into the host or into g_. The event
  // name has no numeric value and reads as 0.
  double read_number(Slot slot) override {
    const Binding& b = gauge_.bindings[slot];
    switch (b.to) {
      case Binding::To::host:
        return outer_.read_number(b.slot);
      case Binding::To::g:
        return g_[b.slot];
      case Binding::To::m_x:
        return x;
      case Binding::To::m_y:
        return y;
      case Binding::To::m_key:
        return key;
      case Binding::To::m_event:
        return 0.0;
    }
    return 0.0;
  }
  // Of the gauge's own variables just the event name is text; the others give an empty string
  // here.
  std::string_view read_string(Slot slot) override {
    const Binding& b = gauge_.bindings[slot];
    if (b.to == Binding::To::host) return outer_.read_string(b.slot);
    if (b.to == Binding::To::m_event) return event;
    return {};
  }
  // Only host and G: bindings accept a number. A write to a mouse variable falls through both
  // tests and does nothing, which agrees with the loader refusing such bindings.
  void write_number(Slot slot, double value) override {
    const Binding& b = gauge_.bindings[slot];
    if (b.to == Binding::To::host)
      outer_.write_number(b.slot, value);
    else if (b.to == Binding::To::g)
      g_[b.slot] = value;
  }
  void write_string(Slot slot, std::string_view value) override {
    const Binding& b = gauge_.bindings[slot];
    if (b.to == Binding::To::host) outer_.write_string(b.slot, value);
  }
  void send_event(Slot slot, double value, bool popped) override {
    const Binding& b = gauge_.bindings[slot];
    if (b.to == Binding::To::host) outer_.send_event(b.slot, value, popped);
  }
  double speed_of_sound_mps() override { return outer_.speed_of_sound_mps(); }

  // Set by set_mouse() and key(), and left in place afterwards, so later scripts read the values
  // of the last input. `event` is a view: the text behind it has to stay alive for as long as
  // scripts may read it.
  std::string_view event;
  double x = 0.0;
  double y = 0.0;
  double key = 0.0;

 private:
  const Gauge& gauge_;
  script::ScriptHost& outer_;
  std::vector<double> g_;
};

// Registers are kept per program and stacks per area, handler and trap, at the same indexes as in
// the gauge. The scripts run by update() share stack_ instead.
GaugeInstance::GaugeInstance(std::shared_ptr<const Gauge> gauge, script::ScriptHost& host,
                             script::DiagnosticSink& sink)
    : gauge_(std::move(gauge)),
      host_(std::make_unique<Host>(*gauge_, host)),
      sink_(&sink),
      registers_(gauge_->programs.size()),
      area_stacks_(gauge_->areas.size()),
      handler_stacks_(gauge_->handlers.size()),
      trap_stacks_(gauge_->traps.size()),
      nodes_(gauge_->nodes.size()) {
  // The instance keeps its own object for each gauge string, in the gauge's order, because
  // evaluation goes through strings_ and the gauge is const.
  strings_.reserve(gauge_->strings.size());
  for (const script::GaugeString& s : gauge_->strings) strings_.emplace_back(s);
}

// Defined here, where Host and NodeState are complete types, since destroying the members that
// hold them needs their definitions.
GaugeInstance::~GaugeInstance() = default;

// An absent script yields 0 without running anything. The shared stack_ is not cleared here but
// once at the start of update(), so a caller that needs an empty one must clear it.
double GaugeInstance::run_number(std::uint32_t script) {
  if (script == kNone) return 0.0;
  return number_of(
      script::run(gauge_->programs[script], *host_, stack_, registers_[script], *sink_));
}

double GaugeInstance::run_expression(const Expression& e) { return clamp(e, run_number(e.script)); }

// A computed colour is evaluated to text on each call and then parsed. Text that is no colour
// falls back to the fixed rgb stored beside it.
std::uint32_t GaugeInstance::colour(const Colour& c) {
  if (c.computed == kNone) return c.rgb;
  return xml::colour(strings_[c.computed].evaluate(*host_, *sink_)).value_or(c.rgb);
}

// Returns false, leaving the previous draw list as it was, when the gauge's next beat has not
// come. A frequency of 0 runs on each call. The first run passes a dt of 0, as there is no earlier
// time to measure from.
bool GaugeInstance::update(double now) {
  if (ran_ && gauge_->frequency > 0.0 && now < next_due_) return false;
  const double dt = ran_ ? now - last_run_ : 0.0;
  if (gauge_->frequency > 0.0) {
    const double period = 1.0 / gauge_->frequency;
    // Due times stay on the gauge's own beat; a host that fell behind
    // starts a new beat rather than running the scripts several times.
    next_due_ = (ran_ ? next_due_ : now) + period;
    // With 10 runs a second and a due time of 0.1, a call at 0.15 leaves the next one due at about
    // 0.2, on the beat. A call at 0.25 has missed that too, so the next is due at 0.35.
    if (next_due_ <= now) next_due_ = now + period;
    // Virtual clocks step in fractions that do not add up exactly.
    next_due_ -= period * 1e-6;
  }
  stack_.clear();
  // The update script runs before any node, so that the G: variables it sets are current for the
  // visibility, shift and text scripts of the same frame.
  if (gauge_->update != kNone) run_number(gauge_->update);
  draw_.items.clear();
  draw_.points.clear();
  draw_.colours.clear();
  for (std::uint32_t root : gauge_->roots) draw_node(root, Point{}, nullptr, dt);
  last_run_ = now;
  ran_ = true;
  // A gauge without a stated size takes the extent of the first frame that covers some area,
  // measured from the origin to the furthest right and bottom edges. Once found it is kept, so the
  // size does not wander as needles move.
  if (!gauge_->size && !drawn_size_) {
    Point extent;
    for (const DrawItem& d : draw_.items) {
      extent.x = std::max(extent.x, d.at.x + d.size.x);
      extent.y = std::max(extent.y, d.at.y + d.size.y);
    }
    if (extent.x > 0.0 && extent.y > 0.0) drawn_size_ = extent;
  }
  return true;
}

std::optional<Point> GaugeInstance::size() const {
  return gauge_->size ? gauge_->size : drawn_size_;
}

// Recursive: appends this node's content, then its children, to draw_. `parent_anchor` is where
// the parent ended up including its shift, and a null `parent_clip` means unclipped.
void GaugeInstance::draw_node(std::uint32_t index, Point parent_anchor, const Rect* parent_clip,
                              double dt) {
  const Node& n = gauge_->nodes[index];
  NodeState& st = nodes_[index];
  // A false visibility script ends the whole subtree: no scripts below it run, and the remembered
  // shift and angle stay as they were last shown.
  if (n.visible != kNone) {
    const Value v =
        script::run(gauge_->programs[n.visible], *host_, stack_, registers_[n.visible], *sink_);
    if (!script::truth(v)) return;
  }
  const Point anchor = plus(parent_anchor, n.position);
  Rect clip_rect;
  const Rect* clip = parent_clip;
  // The two clips differ in origin: one counts from the parent's anchor, the other from this
  // node's. With a parent at (10,20), a position of (5,5) and both clips 0,0 to 100,50, they cover
  // (10,20)-(110,70) and (15,25)-(115,75), leaving (15,25)-(110,70). clip_rect lives in this call,
  // which outlasts the calls for the children that point to it.
  if (n.clip) {
    clip_rect = intersect(moved(*n.clip, parent_anchor), clip);
    clip = &clip_rect;
  }
  if (n.relative_clip) {
    clip_rect = intersect(moved(*n.relative_clip, anchor), clip);
    clip = &clip_rect;
  }

  Point shift;
  double shift_value = 0.0;
  if (n.shift) {
    shift_value = run_expression(n.shift->value);
    Point target;
    // Table points are positions in the parent's space, so the node's own position is taken off:
    // position (50,50) and table point (50,80) give a shift of (0,30). Without table or scale the
    // target is zero, but shift_value is still needed for images with a table of their own.
    if (n.shift->nonlinearity.kind == Nonlinearity::Kind::points)
      target = minus(table_point(n.shift->nonlinearity, shift_value), n.position);
    else if (n.shift->scale)
      target = {shift_value * n.shift->scale->x, shift_value * n.shift->scale->y};
    const double step = st.primed ? n.shift->pixels_per_second * dt : 0.0;
    // The axes are limited separately. At 60 pixels a second and a dt of 0.1 the step is 6, so
    // from (0,0) towards (10,3) the node shows (6,3).
    st.shown_shift = {follow(st.shown_shift.x, target.x, step),
                      follow(st.shown_shift.y, target.y, step)};
    shift = st.shown_shift;
  }
  double angle = 0.0;
  if (n.rotate) {
    const double v = run_expression(n.rotate->value);
    // The rotation's own reference direction wins; without one the node's first image supplies it,
    // and a node without images uses 0.
    const double points_to = n.rotate->points_to_degrees
                                 ? *n.rotate->points_to_degrees
                                 : (n.images.empty() ? 0.0 : n.images.front().points_to_degrees);
    const double target = rotation_angle(*n.rotate, v, points_to, n.position);
    // The speed is in degrees but the angle in radians: 90 degrees a second over 0.1 seconds is 9
    // degrees, or about 0.157.
    const double step = st.primed ? n.rotate->degrees_per_second * dt * common::kPi / 180.0 : 0.0;
    st.shown_angle = follow(st.shown_angle, target, step);
    angle = st.shown_angle;
  }
  st.primed = true;
  const Point at = plus(anchor, shift);

  // `content` keeps the written order across kinds, and each entry's index points into the list of
  // its own kind. Items are appended in that order, so it decides which come later in the draw
  // list.
  for (const Drawable& d : n.content) {
    switch (d.kind) {
      case Drawable::Kind::image:
        draw_image(n, n.images[d.index], anchor, shift, angle, shift_value, clip);
        break;
      case Drawable::Kind::text: {
        const Text& t = n.texts[d.index];
        DrawItem item{};
        item.kind = DrawKind::text;
        item.at = at;
        item.size = t.size;
        if (t.string != kNone) item.text = strings_[t.string].evaluate(*host_, *sink_);
        item.font = t.font;
        item.font_size = t.font_size;
        item.colour = colour(t.colour);
        item.has_background = t.background.given;
        item.background = colour(t.background);
        item.adjust = t.adjust;
        item.vertical = t.vertical;
        item.multiline = t.multiline;
        item.formatted = t.formatted;
        item.fixed = t.fixed;
        item.length = t.length;
        item.bright = t.bright;
        item.text_record = &t;
        // An item refers to its colours as a range in the frame's common list, so the start is
        // taken before the first push. Computed colours are resolved now, in the frame that uses
        // them.
        item.first_colour = static_cast<std::uint32_t>(draw_.colours.size());
        for (const Colour& c : t.colours) draw_.colours.push_back(colour(c));
        item.colour_count = static_cast<std::uint32_t>(t.colours.size());
        if (t.scroll_y != kNone) item.scroll_y = run_number(t.scroll_y);
        if (t.blink != kNone) item.blink_on = run_number(t.blink) != 0.0;
        item.clipped = clip != nullptr;
        if (clip) item.clip = *clip;
        draw_.items.push_back(item);
        break;
      }
      case Drawable::Kind::primitive: {
        const Primitive& p = n.primitives[d.index];
        DrawItem item{};
        item.clipped = clip != nullptr;
        if (clip) item.clip = *clip;
        item.bright = p.bright;
        item.transparency = p.transparency;
        item.outlined = p.line.given;
        item.filled = p.fill.given;
        item.line_colour = colour(p.line);
        item.fill_colour = colour(p.fill);
        item.line_width = p.line_width;
        item.pivot = at;
        item.angle = angle;
        // Taken before the shape adds any points; the count below is the growth since then, and is
        // 0 for rectangles and placeholders.
        item.first_point = static_cast<std::uint32_t>(draw_.points.size());
        item.at = minus(at, p.pivot);
        const double cos_a = common::cos_deg(angle * 180.0 / common::kPi);
        const double sin_a = common::sin_deg(angle * 180.0 / common::kPi);
        // Points turn with the element about its anchor.
        auto add_point = [&](Point local) {
          const Point q = minus(local, p.pivot);
          // With y running down, this turns clockwise: at 90 degrees a point 10 to the right of
          // the pivot lands 10 below the anchor.
          draw_.points.push_back(
              {at.x + q.x * cos_a - q.y * sin_a, at.y + q.x * sin_a + q.y * cos_a});
        };
        switch (p.shape) {
          case Shape::rectangle:
            item.kind = DrawKind::rectangle;
            // A size script replaces the fixed size and runs in each frame that draws the
            // rectangle.
            item.size = {p.width_code != kNone ? run_number(p.width_code) : p.size.x,
                         p.height_code != kNone ? run_number(p.height_code) : p.size.y};
            break;
          case Shape::polygon:
          case Shape::polyline:
            item.kind = p.shape == Shape::polygon ? DrawKind::polygon : DrawKind::polyline;
            for (const Point& q : p.points) add_point(q);
            break;
          case Shape::horizontal_line:
          case Shape::vertical_line:
            item.kind = DrawKind::line;
            add_point({});
            add_point(p.shape == Shape::horizontal_line ? Point{p.length, 0.0}
                                                        : Point{0.0, p.length});
            break;
          case Shape::custom_draw:
            item.kind = DrawKind::placeholder;
            item.name = p.name;
            item.size = p.size;
            break;
        }
        item.point_count = static_cast<std::uint32_t>(draw_.points.size()) - item.first_point;
        draw_.items.push_back(item);
        break;
      }
      case Drawable::Kind::select: {
        const Select& s = n.selects[d.index];
        // A select without cases still runs its script: gauges use it so.
        const double v = run_expression(s.value);
        // The chosen case is drawn like a child, from the shifted anchor. With no match nothing is
        // drawn, and nodes of other cases keep their remembered state.
        if (const Case* c = match(s, v)) draw_node(c->node, at, clip, dt);
        break;
      }
    }
  }
  // Children follow the node's own content in the list. They inherit its shift and clip but not
  // its angle.
  for (std::uint32_t child : n.children) draw_node(child, at, clip, dt);
}

void GaugeInstance::draw_image(const Node& n, const Image& img, Point anchor, Point shift,
                               double angle, double shift_value, const Rect* clip) {
  DrawItem item{};
  item.kind = DrawKind::image;
  item.name = img.name;
  item.size = {static_cast<double>(img.width), static_cast<double>(img.height)};
  item.large = {static_cast<double>(img.width_large), static_cast<double>(img.height_large)};
  item.bright = img.bright;
  item.alpha = img.alpha;
  // A strip with its own table brings the table's point to the anchor.
  item.axis = img.nonlinearity.kind == Nonlinearity::Kind::points && n.shift
                  ? table_point(img.nonlinearity, shift_value)
                  : img.axis;
  // The pivot is the screen point that the image's axis is laid on: an anchor of (100,50) and an
  // axis of (10,10) put the top left corner at (90,40). With a mask, the mask's own axis is added
  // as well.
  Point pivot = plus(anchor, shift);
  if (n.mask) {
    // The mask stays where the element is; the image moves under it.
    item.mask = n.mask->name;
    item.mask_at = anchor;
    item.mask_size = {static_cast<double>(n.mask->width), static_cast<double>(n.mask->height)};
    pivot = plus(plus(anchor, n.mask->axis), shift);
  }
  item.pivot = pivot;
  item.at = minus(pivot, item.axis);
  item.angle = angle;
  item.shift = shift;
  item.clipped = clip != nullptr;
  if (clip) item.clip = *clip;
  draw_.items.push_back(item);
}

namespace {

// The areas under a point, outermost first: the gauge-wide area, the first
// top-level area that holds it, and then its deepest nested match.
struct AreaPath {
  std::array<std::uint32_t, kAreaDepth> area{};
  int depth = 0;
};

// The search takes the first child in written order that holds the point and does not go back, so
// of two overlapping siblings the earlier one wins. A child is reached through its parent, so any
// part outside the parent gets no input.
AreaPath find_path(const Gauge& g, double x, double y) {
  AreaPath p;
  if (g.mouse == kNone || !g.areas[g.mouse].rect.contains(x, y)) return p;
  std::uint32_t at = g.mouse;
  p.area[p.depth++] = at;
  for (bool deeper = true; deeper && p.depth < kAreaDepth;) {
    deeper = false;
    for (std::uint32_t c : g.areas[at].children) {
      if (!g.areas[c].rect.contains(x, y)) continue;
      at = c;
      p.area[p.depth++] = at;
      deeper = true;
      break;
    }
  }
  return p;
}

}  // namespace

std::uint32_t GaugeInstance::hit(double x, double y) const {
  const AreaPath p = find_path(*gauge_, x, y);
  return p.depth == 0 ? kNone : p.area[p.depth - 1];
}

void GaugeInstance::set_mouse(std::string_view event, double x, double y) {
  host_->event = event;
  host_->x = x;
  host_->y = y;
}

// Missed means that no usable area lies there; swallowed means that an area does but has no action
// for this event.
ClickOutcome GaugeInstance::click(double x, double y, MouseEvent event) {
  const std::uint32_t index = hit(x, y);
  if (index == kNone) return ClickOutcome::missed;
  const Area& a = gauge_->areas[index];
  // The gauge-wide area with nothing of its own is no area.
  if (index == gauge_->mouse && a.click.kinds == 0 && a.wheel_up == kNone && a.wheel_down == kNone)
    return ClickOutcome::missed;
  script::Stack& stack = area_stacks_[index];
  // Scripts see coordinates from the area's top left: a click at x 55 in an area starting at 40
  // reads 15. This must come before any script runs.
  set_mouse(mouse_event_name(event), x - a.rect.left, y - a.rect.top);
  const std::uint32_t wheel = event == MouseEvent::wheel_up     ? a.wheel_up
                              : event == MouseEvent::wheel_down ? a.wheel_down
                                                                : kNone;
  // A wheel script takes the event alone. Without one, a wheel turn can still reach the click
  // action if its kinds include it.
  if (wheel != kNone) {
    stack.clear();
    script::run(gauge_->programs[wheel], *host_, stack, registers_[wheel], *sink_);
    return ClickOutcome::script;
  }
  if ((a.click.kinds & mouse_bit(event)) == 0) return ClickOutcome::swallowed;
  ClickOutcome outcome = ClickOutcome::swallowed;
  // The event goes out before the script runs, and an area with both reports the script.
  if (a.click.event != kNone) {
    host_->send_event(a.click.event, 0.0, false);
    outcome = ClickOutcome::event;
  }
  if (a.click.script != kNone) {
    stack.clear();
    script::run(gauge_->programs[a.click.script], *host_, stack, registers_[a.click.script],
                *sink_);
    outcome = ClickOutcome::script;
  }
  return outcome;
}

bool GaugeInstance::repeats(double x, double y, MouseEvent event) const {
  const std::uint32_t index = hit(x, y);
  if (index == kNone) return false;
  const Click& c = gauge_->areas[index].click;
  return c.repeat && (c.kinds & mouse_bit(event)) != 0;
}

// Searches from the deepest area outwards and stops at the first one with a tooltip. Within an
// area a string comes before the unit-dependent ids, and those before the plain id. An evaluated
// string is returned even when it comes out empty.
std::string_view GaugeInstance::tooltip(double x, double y) {
  const AreaPath p = find_path(*gauge_, x, y);
  for (int i = p.depth - 1; i >= 0; --i) {
    const Tooltip& t = gauge_->areas[p.area[i]].tooltip;
    if (t.string != kNone) return strings_[t.string].evaluate(*host_, *sink_);
    if (!t.metric_id.empty() || !t.english_id.empty()) {
      // UNITS OF MEASURE: 0 English; metric otherwise.
      const bool metric = t.units != kNone && host_->read_number(t.units) != 0.0;
      const std::string_view chosen = metric ? t.metric_id : t.english_id;
      return !chosen.empty() ? chosen : metric ? t.english_id : t.metric_id;
    }
    if (!t.id.empty()) return t.id;
  }
  return {};
}

std::string_view GaugeInstance::cursor(double x, double y) const {
  const AreaPath p = find_path(*gauge_, x, y);
  for (int i = p.depth - 1; i >= 0; --i)
    if (!gauge_->areas[p.area[i]].cursor.empty()) return gauge_->areas[p.area[i]].cursor;
  return {};
}

// Runs each handler registered for the name, in file order, and returns how many ran; handlers
// without a script are not counted.
int GaugeInstance::key_event(std::string_view name) {
  int ran = 0;
  for (std::size_t i = 0; i < gauge_->handlers.size(); ++i) {
    const EventHandler& h = gauge_->handlers[i];
    if (h.script == kNone || !xml::same(h.event, name)) continue;
    handler_stacks_[i].clear();
    script::run(gauge_->programs[h.script], *host_, handler_stacks_[i], registers_[h.script],
                *sink_);
    ++ran;
  }
  return ran;
}

// Each trap whose classes overlap those of the key is tried; the loop does not stop at the first.
// The code is stored before the visibility scripts run, so they can read it too.
bool GaugeInstance::key(int code) {
  bool trapped = false;
  host_->key = code;
  const std::uint32_t classes = key_classes(code);
  for (std::size_t i = 0; i < gauge_->traps.size(); ++i) {
    const KeyTrap& t = gauge_->traps[i];
    if ((t.classes & classes) == 0) continue;
    script::Stack& stack = trap_stacks_[i];
    stack.clear();
    if (t.visible != kNone && !script::truth(script::run(gauge_->programs[t.visible], *host_, stack,
                                                         registers_[t.visible], *sink_)))
      continue;
    if (t.script != kNone) {
      // The visibility script ran on the same stack and may have left values there.
      stack.clear();
      script::run(gauge_->programs[t.script], *host_, stack, registers_[t.script], *sink_);
    }
    // A visible matching trap claims the key even without a script.
    trapped = true;
  }
  return trapped;
}

}  // namespace xmlgauge::gauge
