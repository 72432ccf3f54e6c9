/*
 * Turns the XML of a gauge into a Gauge plus a list of findings, accepting the element names of
 * two schemas mixed together. Loader walks the document once for macros and once for content,
 * compiling each script as it meets it and acting as the host that those scripts bind against.
 * Nodes, areas, programs, strings and bindings go into flat lists and refer to each other by
 * index, since the lists grow during reading. Problems in single parts become findings and reading
 * goes on; a file that is not XML or not a gauge yields findings and no gauge.
 */
#include "xmlgauge/gauge/loader.h"

#include <algorithm>
#include <limits>

#include "common/convert.h"
#include "xml.h"
#include "xmlgauge/script/macros.h"

namespace xmlgauge::gauge {

namespace {

using script::VarKind;

// Used for edges that were not given. Adding an offset leaves it infinite, so nested areas may
// inherit it.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Elements and areas nest at most this deep: reading and drawing recurse,
// and a crafted file must not run the stack out.
constexpr int kNestingLimit = 100;

// A mouse area's edges as written, resolved against its parent once the
// gauge's own size is known.
struct Edges {
  // Kept optional because an absent edge follows the parent, which is not the same as an edge at
  // 0.
  std::optional<double> left, top, right, bottom, width, height;
};

struct Direction {
  std::string_view name;
  double degrees;
};
// Clockwise from east, as the turning code counts them, so south is 90.
constexpr Direction kDirections[] = {
    {"east", 0.0}, {"south", 90.0}, {"west", 180.0}, {"north", 270.0}};

struct AlignName {
  std::string_view name;
  Align align;
};
// One table serves both axes: left and top are the start, right and bottom the end.
constexpr AlignName kAligns[] = {{"left", Align::start},    {"top", Align::start},
                                 {"center", Align::centre}, {"centre", Align::centre},
                                 {"middle", Align::centre}, {"right", Align::end},
                                 {"bottom", Align::end}};

struct MouseVariable {
  std::string_view name;
  Binding::To to;
  script::ValueType type;
};
constexpr MouseVariable kMouseVariables[] = {
    {"event", Binding::To::m_event, script::ValueType::string},
    {"x", Binding::To::m_x, script::ValueType::number},
    {"y", Binding::To::m_y, script::ValueType::number},
    {"key", Binding::To::m_key, script::ValueType::number},
};

// Declared ahead so that the table entry type can name pointers to its member functions.
class Loader;
using Reader = void (Loader::*)(pugi::xml_node, std::uint32_t);

// Children of an element (and of a case) and what reads them. Both schemas'
// names sit in one table: real gauges mix them.
struct ContentEntry {
  std::string_view name;
  Reader read;  // null: accepted and ignored
};

// Later schema objects with no counterpart: accepted, not drawn, reported.
constexpr std::string_view kNotDrawn[] = {"Arc", "Circle", "Ellipse", "Pie"};

// Children that hold no drawing of their own.
constexpr std::string_view kIgnored[] = {"Failures", "Comment",   "Size",
                                         "Update",   "Container", "ExpressionResult",
                                         "Descr",    "Filename",  "Macro"};

// Passes compiler diagnostics on as warnings in the loader's findings. It holds a reference, so
// the list must outlive it. Errors that stop a compilation are added separately by compile_text().
class CompileSink final : public script::DiagnosticSink {
 public:
  explicit CompileSink(std::vector<Finding>& findings) : findings_(findings) {}
  void report(const script::Diagnostic& d) override {
    findings_.push_back(
        {.severity = Finding::Severity::warning, .at = d.at, .message = std::string(d.message)});
  }

 private:
  std::vector<Finding>& findings_;
};

// One object performs one load: run() moves the gauge and the findings out at the end. It passes
// itself as the host to the compiler, which is how variable references reach bind().
class Loader final : public script::ScriptHost {
 public:
  Loader(std::string_view file, script::ScriptHost& host, GaugeFiles* files)
      : file_(file), host_(host), files_(files), sink_(findings_) {
    line_starts_.push_back(0);
    for (std::size_t i = 0; i < file.size(); ++i)
      if (file[i] == '\n') line_starts_.push_back(i + 1);
  }

  LoadResult run();

  // The binding host the gauge's scripts compile against: G: and M: stay
  // with the instance, everything else goes to the host. The engine's slot
  // is the index into the gauge's bindings.
  script::BindResult bind(const script::VarRef& ref) override {
    Binding b;
    std::string_view own_unit;
    if (ref.kind == VarKind::G) {
      // Names are compared in upper case, and an index becomes part of the name, so G:Var and
      // G:VAR share a cell while an indexed form has its own. The position in g_names is the cell
      // number, and the list's length tells an instance how many cells to create.
      std::string key = upper(ref.name);
      if (ref.has_index) key += ":" + std::to_string(ref.index);
      auto& names = gauge_->g_names;
      auto it = std::find(names.begin(), names.end(), key);
      if (it == names.end()) it = names.insert(names.end(), std::move(key));
      b = {.to = Binding::To::g,
           .slot = static_cast<script::Slot>(it - names.begin()),
           .type = script::ValueType::number};
    } else if (ref.kind == VarKind::M) {
      const MouseVariable* found = nullptr;
      for (const MouseVariable& m : kMouseVariables)
        if (xml::same(m.name, ref.name)) found = &m;
      if (!found)
        return script::BindResult::refuse("unknown mouse variable M:" + std::string(ref.name));
      if (ref.access == script::Access::write)
        return script::BindResult::refuse("M: variables are read-only");
      b = {.to = found->to, .slot = 0, .type = found->type};
    } else {
      // The outer host checks the variable and gives out its own slot, which is stored inside the
      // binding. A refusal returns before anything is added.
      script::BindResult r = host_.bind(ref);
      if (!r.ok) return r;
      b = {.to = Binding::To::host, .slot = r.binding.slot, .type = r.binding.type};
      own_unit = r.binding.own_unit;
    }
    // Each accepted reference adds an entry, even for a variable already bound. The program keeps
    // this index, so entries must not be removed or reordered later.
    gauge_->bindings.push_back(b);
    return script::BindResult::accept(
        {.slot = static_cast<script::Slot>(gauge_->bindings.size() - 1),
         .type = b.type,
         .own_unit = own_unit});
  }
  // Values play no part in loading, so reads give neutral results and writes do nothing until an
  // instance supplies its own host.
  double read_number(script::Slot) override { return 0.0; }
  std::string_view read_string(script::Slot) override { return {}; }
  void write_number(script::Slot, double) override {}
  void write_string(script::Slot, std::string_view) override {}
  void send_event(script::Slot, double, bool) override {}
  double speed_of_sound_mps() override { return host_.speed_of_sound_mps(); }

  // Readers of element children (the content table).
  // Readers of element children (the content table). A reader may add nodes
  // (cases, child elements), which moves the node list: each reaches its
  // node through the index once its own reading is done.
  void position(pugi::xml_node n, std::uint32_t i) { node(i).position = xy(n); }
  // Text that is not a pair of numbers puts the node at (0,0).
  void float_position(pugi::xml_node n, std::uint32_t i) {
    node(i).position = xml::pair(xml::text_of(n, file_).text).value_or(Point{});
  }
  void visible(pugi::xml_node n, std::uint32_t i) {
    const std::uint32_t s = script(n);
    node(i).visible = s;
  }
  void image(pugi::xml_node n, std::uint32_t i) {
    Image img = read_image(n);
    Node& to = node(i);
    // The index is the list's size before the push below, so the two lines must keep this order.
    // The content entry preserves the drawing order between images, texts, primitives and selects.
    to.content.push_back({Drawable::Kind::image, static_cast<std::uint32_t>(to.images.size())});
    to.images.push_back(std::move(img));
  }
  void mask(pugi::xml_node n, std::uint32_t i) {
    Image img = read_image(n);
    node(i).mask = std::move(img);
  }
  void select(pugi::xml_node n, std::uint32_t i) {
    Select s;
    s.value = expression(n);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || !xml::is(c, "Case")) continue;
      auto v = xml::value(c, {"Value", "ExpressionResult"});
      // Each case becomes a node of its own, read like an element, but reached through the select
      // and not listed among the children. A case without a value stands for 0.
      s.cases.push_back({.value = xml::number_or(v, 0.0), .node = element_node(c)});
    }
    Node& to = node(i);
    to.content.push_back({Drawable::Kind::select, static_cast<std::uint32_t>(to.selects.size())});
    to.selects.push_back(std::move(s));
  }
  // Scale and table may both be present; drawing then prefers a table of points. Without a Delay
  // the speed is 0, which makes the shift follow its value at once.
  void shift(pugi::xml_node n, std::uint32_t i) {
    Shift s;
    s.value = expression(n);
    if (pugi::xml_node scale = xml::child(n, "Scale")) {
      s.scale = point_of(scale);
    }
    s.nonlinearity = nonlinearity(n);
    if (pugi::xml_node delay = xml::child(n, "Delay"))
      s.pixels_per_second = xml::number_or(xml::value(delay, "PixelsPerSecond"), 0.0);
    node(i).shift = std::move(s);
  }
  void rotate(pugi::xml_node n, std::uint32_t i) {
    Rotate r;
    r.value = expression(n);
    r.nonlinearity = nonlinearity(n);
    if (pugi::xml_node delay = xml::child(n, "Delay"))
      r.degrees_per_second = xml::number_or(xml::value(delay, "DegreesPerSecond"), 0.0);
    // A number in degrees comes before a compass name. If neither is given, or the number cannot
    // be read, the field stays empty and drawing takes the direction from the node's first image.
    if (auto d = xml::value(n, "DegreesPointsTo"))
      r.points_to_degrees = xml::number(*d);
    else if (auto p = xml::value(n, "PointsTo"))
      r.points_to_degrees = direction(*p, n);
    node(i).rotate = std::move(r);
  }
  void text(pugi::xml_node n, std::uint32_t i) { add_text(n, i, false); }
  void formatted_text(pugi::xml_node n, std::uint32_t i) { add_text(n, i, true); }
  void rectangle(pugi::xml_node n, std::uint32_t i) { add_primitive(n, i, Shape::rectangle); }
  void polygon(pugi::xml_node n, std::uint32_t i) { add_primitive(n, i, Shape::polygon); }
  void polyline(pugi::xml_node n, std::uint32_t i) { add_primitive(n, i, Shape::polyline); }
  void horizontal_line(pugi::xml_node n, std::uint32_t i) {
    add_primitive(n, i, Shape::horizontal_line);
  }
  void vertical_line(pugi::xml_node n, std::uint32_t i) {
    add_primitive(n, i, Shape::vertical_line);
  }
  void custom_draw(pugi::xml_node n, std::uint32_t i) { add_primitive(n, i, Shape::custom_draw); }
  void clip(pugi::xml_node n, std::uint32_t i) { node(i).clip = read_clip(n); }
  void relative_clip(pugi::xml_node n, std::uint32_t i) { node(i).relative_clip = read_clip(n); }
  void element(pugi::xml_node n, std::uint32_t i) {
    const std::uint32_t child = element_node(n);
    node(i).children.push_back(child);
  }

 private:
  // Changes ASCII letters alone, so the result does not depend on the locale and other bytes pass
  // through.
  static std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return u;
  }

  Position at(std::size_t offset) const {
    offset = std::min(offset, file_.size());
    const auto it = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(it - line_starts_.begin());
    return {.line = static_cast<int>(line),
            .column = static_cast<int>(offset - line_starts_[line - 1] + 1)};
  }
  // An element's position: its '<'.
  Position at(pugi::xml_node n) const {
    // The parser's offset points at the element's name, one past the '<'; when it has no offset it
    // reports a negative one, which becomes the start of the file.
    const std::ptrdiff_t o = n.offset_debug();
    return at(o > 0 ? static_cast<std::size_t>(o - 1) : 0);
  }

  void finding(Finding::Severity s, Position where, std::string message) {
    findings_.push_back({.severity = s, .at = where, .message = std::move(message)});
  }
  void warn_once(pugi::xml_node n, std::string message) {
    // Repeats are recognised by the text alone, so the finding carries the position of the first
    // case. Messages with a name in them are reported once per name.
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    finding(Finding::Severity::warning, at(n), std::move(message));
  }

  // Every macro of the file, wherever it is defined: uses may come before
  // definitions, and macros of <Mouse> are used again from <Keys>.
  void collect_macros(pugi::xml_node n, int depth = 0) {
    // Stops quietly at the limit; the readers report nesting that is too deep when they get there.
    if (depth > kNestingLimit) return;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (xml::is(c, "Macro")) {
        const pugi::xml_attribute name = xml::attribute(c, "Name");
        if (!name) continue;
        // The text comes from a MacroValue child if there is one, and otherwise from the macro
        // element itself.
        const pugi::xml_node value = xml::child(c, "MacroValue");
        macros_.push_back(
            {.name = xml::trim(name.value()).data() ? std::string(xml::trim(name.value())) : "",
             .text = xml::text_of(value ? value : c, file_).text});
        continue;
      }
      collect_macros(c, depth + 1);
    }
  }

  // A script or string from element text, or kNone when the text is blank.
  template <typename Compiled, typename Compile>
  std::uint32_t compile_text(const xml::Text& t, Position origin, Compile compile,
                             std::vector<Compiled>& out) {
    if (t.blank()) return kNone;
    // When there is one offset for each byte of text, positions in the script map back to the
    // exact place in the file, even where the text was altered by entities. Otherwise positions
    // are counted from `origin`.
    const script::SourceText source = t.offsets.size() == t.text.size() && !t.offsets.empty()
                                          ? script::SourceText{.text = t.text,
                                                               .origin = {},
                                                               .original = file_,
                                                               .offsets = t.offsets}
                                          : script::SourceText{.text = t.text, .origin = origin};
    const script::Expansion e = script::expand_macros(source, macros_);
    // The slot is made before compiling, so a script that fails still has a valid index, to an
    // empty program or string. Callers thus tell a failed script from an absent one, which is
    // kNone, and need no error path of their own.
    out.emplace_back();
    if (!e.ok()) {
      finding(Finding::Severity::error, e.error->at, e.error->message);
      return static_cast<std::uint32_t>(out.size() - 1);
    }
    const std::string_view original = source.original.empty() ? source.text : source.original;
    // Compiling calls back into bind() for each variable, which extends the gauge's bindings as a
    // side effect.
    auto compiled = compile(e.source(original, source.origin), *this, sink_);
    if (!compiled.ok()) {
      finding(Finding::Severity::error, compiled.error->at, compiled.error->message);
      return static_cast<std::uint32_t>(out.size() - 1);
    }
    out.back() = std::move(compiled_value(compiled));
    return static_cast<std::uint32_t>(out.size() - 1);
  }
  // The two overloads let compile_text() take the result from either compiler, whose results name
  // their member differently.
  static script::Program& compiled_value(script::CompiledScript& c) { return c.program; }
  static script::GaugeString& compiled_value(script::CompiledString& c) { return c.string; }

  std::uint32_t script_of(const xml::Text& t, Position origin) {
    return compile_text(t, origin, script::compile_script, gauge_->programs);
  }
  std::uint32_t string_of(const xml::Text& t, Position origin) {
    return compile_text(t, origin, script::compile_string, gauge_->strings);
  }
  // The script of an element: its <Script> child (X) or its own text.
  std::uint32_t script(pugi::xml_node n) {
    const pugi::xml_node s = xml::child(n, "Script");
    return script_of(xml::text_of(s ? s : n, file_), at(n));
  }
  std::uint32_t string(pugi::xml_node n) { return string_of(xml::text_of(n, file_), at(n)); }

  // A holder without a value element gives an expression with no script, which runs as 0. A bound
  // that is not a number stays unset.
  Expression expression(pugi::xml_node holder) {
    Expression e;
    const pugi::xml_node v = xml::child(holder, {"Value", "Expression"});
    if (!v) return e;
    if (auto m = xml::value(v, "Minimum")) e.minimum = xml::number(*m);
    if (auto m = xml::value(v, "Maximum")) e.maximum = xml::number(*m);
    e.script = script(v);
    return e;
  }

  // Reads the table in either schema's spelling. One item with degrees turns the whole table into
  // a degrees table, whatever the other items hold.
  Nonlinearity nonlinearity(pugi::xml_node holder) {
    Nonlinearity t;
    const pugi::xml_node table = xml::child(holder, {"Nonlinearity", "NonlinearityTable"});
    if (!table) return t;
    t.kind = Nonlinearity::Kind::points;
    for (pugi::xml_node item = table.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element ||
          !(xml::is(item, "Item") || xml::is(item, "NonlinearityEntry")))
        continue;
      NonlinearityItem i;
      auto v = xml::value(item, {"Value", "ExpressionResult"});
      i.value = xml::number_or(v, 0.0);
      if (auto d = xml::value(item, "Degrees")) {
        t.kind = Nonlinearity::Kind::degrees;
        i.degrees = xml::number(*d).value_or(0.0);
      }
      if (auto p = xml::value(item, "FloatPosition"))
        i.point = xml::pair(*p).value_or(Point{});
      else
        i.point = xy(item);
      t.items.push_back(i);
    }
    // Lookups work between neighbouring items, so the order must rise. The sort is stable: two
    // items with the same value keep their written order, which lets a table describe a sudden
    // step.
    std::stable_sort(
        t.items.begin(), t.items.end(),
        [](const NonlinearityItem& a, const NonlinearityItem& b) { return a.value < b.value; });
    // A table element without usable items counts as no table, so later code may rely on at least
    // one item being there.
    if (t.items.empty()) t.kind = Nonlinearity::Kind::none;
    return t;
  }

  double direction(std::string_view name, pugi::xml_node n) {
    for (const Direction& d : kDirections)
      if (xml::same(d.name, xml::trim(name))) return d.degrees;
    warn_once(n, "PointsTo '" + std::string(name) + "' is not a direction; East is used");
    return 0.0;
  }

  Align align(std::optional<std::string_view> name, pugi::xml_node n) {
    if (!name) return Align::start;
    for (const AlignName& a : kAligns)
      if (xml::same(a.name, xml::trim(*name))) return a.align;
    warn_once(n, "alignment '" + std::string(*name) + "' is not known; the start is used");
    return Align::start;
  }

  Image read_image(pugi::xml_node n) {
    Image img;
    img.at = at(n);
    if (auto name = xml::value(n, "Name")) img.name = std::string(xml::trim(*name));
    const pugi::xml_node axis = xml::child(n, {"Axis", "Pivot"});
    if (axis) {
      img.axis = point_of(axis);
    }
    // The image's own PointsTo wins over one written on its axis.
    auto points_to = xml::value(n, "PointsTo");
    if (!points_to && axis) points_to = xml::value(axis, "PointsTo");
    if (points_to) img.points_to_degrees = direction(*points_to, n);
    if (auto b = xml::value(n, "Bright")) img.bright = xml::yes(*b);
    if (auto a = xml::value(n, "Alpha")) img.alpha = xml::yes(*a);
    img.nonlinearity = nonlinearity(n);
    if (auto sizes = xml::value(n, "ImageSizes")) {
      double v[4] = {0, 0, 0, 0};
      std::string_view rest = *sizes;
      // Reads up to four numbers: normal width and height, then the large pair. "256,128" fills
      // the first two and leaves the large size at 0, because the loop ends when no comma is left.
      for (double& d : v) {
        const std::size_t comma = rest.find(',');
        d = xml::number(rest.substr(0, comma)).value_or(0.0);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      img.width = common::trunc_int32(v[0]);
      img.height = common::trunc_int32(v[1]);
      img.width_large = common::trunc_int32(v[2]);
      img.height_large = common::trunc_int32(v[3]);
    }
    // Checked when the caller supplied a file source. A missing image is a warning and the entry
    // stays. The real size is used just where none was declared, so a declared 100 by 50 holds
    // even if the bitmap is larger.
    if (files_ && !img.name.empty()) {
      const auto found = files_->image(img.name);
      if (!found)
        finding(Finding::Severity::warning, img.at, "missing image " + img.name);
      else if (img.width <= 0 || img.height <= 0) {
        img.width = found->width;
        img.height = found->height;
      }
    }
    return img;
  }

  Colour read_colour(pugi::xml_node n, std::initializer_list<std::string_view> names,
                     Colour fallback) {
    // The first name that is present decides, even if its text is no colour; later names are then
    // not tried.
    for (std::string_view name : names) {
      const auto v = xml::value(n, name);
      if (!v) continue;
      // Text with a "%(" code is compiled as a gauge string and worked out in each frame. The
      // fallback's rgb goes with it for frames where the result is no colour.
      if (v->find("%(") != std::string_view::npos) {
        xml::Text t;
        t.text.assign(*v);
        return {.rgb = fallback.rgb, .computed = string_of(t, at(n)), .given = true};
      }
      if (auto rgb = xml::colour(*v)) return {.rgb = *rgb, .computed = kNone, .given = true};
      warn_once(n, "'" + std::string(*v) + "' is not a colour");
      return fallback;
    }
    return fallback;
  }

  void add_text(pugi::xml_node n, std::uint32_t i, bool formatted) {
    Text t;
    t.at = at(n);
    t.formatted = formatted;
    // Needs a size that reads as a pair; otherwise the X and Y attributes give the size.
    if (auto size = xml::value(n, "Size"); size && xml::pair(*size))
      t.size = *xml::pair(*size);
    else
      t.size = xy(n);
    t.length = common::trunc_int32(xml::number_or(xml::value(n, "Length"), 0.0));
    if (auto f = xml::value(n, "Fixed")) t.fixed = xml::yes(*f);
    auto font = xml::value(n, {"Font", "FontFace"});
    if (font) t.font = std::string(xml::trim(*font));
    auto size = xml::value(n, {"FontSize", "FontHeight"});
    t.font_size = xml::number_or(size, 0.0);
    // Read before the formatted children, which use this colour as their fallback.
    t.colour = read_colour(n, {"Color", "FontColor"}, t.colour);
    t.background = read_colour(n, {"BackgroundColor"}, Colour{});
    // Transparent set to no, without a background colour, asks for an opaque black one. Set to
    // yes, it switches off even a background colour that was given.
    if (auto tr = xml::value(n, "Transparent"); tr && !xml::yes(*tr) && !t.background.given)
      t.background = {.rgb = 0, .computed = kNone, .given = true};
    if (auto tr = xml::value(n, "Transparent"); tr && xml::yes(*tr)) t.background.given = false;
    auto adjust = xml::value(n, {"Adjust", "HorizontalAlign"});
    t.adjust = align(adjust, n);
    auto vertical = xml::value(n, {"VerticalAdjust", "VerticalAlign"});
    t.vertical = align(vertical, n);
    if (auto m = xml::value(n, "Multiline")) t.multiline = xml::yes(*m);
    if (auto b = xml::value(n, "Bright")) t.bright = xml::yes(*b);
    t.line_spacing = xml::number_or(xml::value(n, "LineSpacing"), 0.0);
    if (auto tabs = xml::value(n, "Tabs")) t.tabs = std::string(*tabs);
    const pugi::xml_node s = xml::child(n, {"String", "GaugeString"});
    if (s) t.string = string(s);
    if (formatted) {
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (xml::is(c, "Font"))
          t.font_sizes.push_back(xml::number_or(xml::value(c, {"FontSize", "FontHeight"}), 0.0));
        else if (xml::is(c, "Color"))
          t.colours.push_back(read_colour(c, {"Value", "Color"}, t.colour));
        else if (xml::is(c, "Image"))
          t.images.push_back(read_image(c));
        else if (xml::is(c, "ScrollY"))
          t.scroll_y = script(c);
        else if (xml::is(c, "BlinkCode"))
          t.blink = script(c);
      }
    }
    // Taken here, after all reading for this text is done, and not held across calls that could
    // add nodes.
    Node& to = node(i);
    to.content.push_back({Drawable::Kind::text, static_cast<std::uint32_t>(to.texts.size())});
    to.texts.push_back(std::move(t));
  }

  void add_primitive(pugi::xml_node n, std::uint32_t i, Shape shape) {
    Primitive p;
    p.shape = shape;
    p.at = at(n);
    // A custom drawing without a Size gives its size as X and Y, other shapes as Width and Height.
    if (auto size = xml::value(n, "Size"); size && xml::pair(*size))
      p.size = *xml::pair(*size);
    else if (shape == Shape::custom_draw)
      p.size = xy(n);
    else
      p.size = {xml::number_or(xml::value(n, "Width"), 0.0),
                xml::number_or(xml::value(n, "Height"), 0.0)};
    p.length = xml::number_or(xml::value(n, "Length"), 0.0);
    p.line = read_colour(n, {"Color", "LineColor"}, Colour{});
    p.fill = read_colour(n, {"FillColor"}, Colour{});
    // A shape without any colour still shows: outlined in white.
    if (!p.line.given && !p.fill.given)
      p.line = {.rgb = 0xFFFFFF, .computed = kNone, .given = true};
    p.line_width = xml::number_or(xml::value(n, "LineWidth"), 1.0);
    if (auto b = xml::value(n, "Bright")) p.bright = xml::yes(*b);
    p.transparency = xml::number_or(xml::value(n, "Transparency"), 0.0);
    if (auto name = xml::value(n, "Name")) p.name = std::string(xml::trim(*name));
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (xml::is(c, "Point")) {
        p.points.push_back(point_of(c));
      } else if (xml::is(c, "Pivot")) {
        p.pivot = xy(c);
      } else if (xml::is(c, "WidthCode")) {
        // Compiled here and run by the drawing code, where it replaces the fixed width.
        p.width_code = script(c);
      } else if (xml::is(c, "HeightCode")) {
        p.height_code = script(c);
      }
    }
    Node& to = node(i);
    to.content.push_back(
        {Drawable::Kind::primitive, static_cast<std::uint32_t>(to.primitives.size())});
    to.primitives.push_back(std::move(p));
  }

  Rect read_clip(pugi::xml_node n) {
    Rect r;
    r.left = xml::number_or(xml::value(n, "Left"), 0.0);
    r.top = xml::number_or(xml::value(n, "Top"), 0.0);
    const auto width = xml::value(n, "Width");
    const auto height = xml::value(n, "Height");
    // An explicit Right wins over Width. Left 10 and Width 50 give 60; Left 10 and Right 40 give
    // 40; with neither the clip is open to the right. Bottom works the same way from Top and
    // Height.
    r.right = xml::number_or(xml::value(n, "Right"),
                             width ? r.left + xml::number_or(width, 0.0) : kUnbounded);
    r.bottom = xml::number_or(xml::value(n, "Bottom"),
                              height ? r.top + xml::number_or(height, 0.0) : kUnbounded);
    return r;
  }

  // X and Y attributes (2004), 0 where absent.
  static Point xy(pugi::xml_node n) {
    return {xml::number_or(xml::value(n, "X"), 0.0), xml::number_or(xml::value(n, "Y"), 0.0)};
  }
  // An "x,y" text (X), or else X and Y attributes.
  Point point_of(pugi::xml_node n) {
    // The attributes are read in any case and serve when the text is not a pair.
    return xml::pair(xml::text_of(n, file_).text).value_or(xy(n));
  }

  // The 2004 schema names elements and areas; the X one gives them ids.
  static std::string name_of(pugi::xml_node n) {
    if (auto name = xml::value(n, "Name")) return std::string(*name);
    return xml::attribute(n, "id").value();
  }

  // Adds a node holding just its name and position in the file, before its content is read. A
  // parent thus gets a lower index than the nodes inside it.
  std::uint32_t new_node(pugi::xml_node n) {
    Node fresh;
    fresh.at = at(n);
    fresh.name = name_of(n);
    gauge_->nodes.push_back(std::move(fresh));
    return static_cast<std::uint32_t>(gauge_->nodes.size() - 1);
  }

  // The reference is good until the next node is added, since the vector may move its elements;
  // keep the index, not the reference.
  Node& node(std::uint32_t index) { return gauge_->nodes[index]; }
  void read_content(pugi::xml_node n, std::uint32_t index);
  void read_content_children(pugi::xml_node n, std::uint32_t index);

  // Elements, cases and mouse areas share one depth counter, and the error is reported once per
  // file. Levels at depths 0 to 99 are read. Beyond that the node or area itself exists already,
  // but stays without content.
  bool too_deep(pugi::xml_node n) {
    if (depth_ < kNestingLimit) return false;
    if (!too_deep_reported_)
      finding(Finding::Severity::error, at(n),
              "elements nest deeper than " + std::to_string(kNestingLimit) +
                  " levels; the deeper ones are not read");
    too_deep_reported_ = true;
    return true;
  }

  std::uint32_t element_node(pugi::xml_node n) {
    const std::uint32_t index = new_node(n);
    read_content(n, index);
    return index;
  }

  // Mouse areas.
  std::uint32_t new_area(pugi::xml_node n, Edges edges) {
    Area a;
    a.at = at(n);
    a.name = name_of(n);
    gauge_->areas.push_back(std::move(a));
    // edges_ runs parallel to the gauge's areas, so both lists must grow together; resolve_area()
    // uses one index for both.
    edges_.push_back(edges);
    return static_cast<std::uint32_t>(gauge_->areas.size() - 1);
  }

  std::uint32_t mouse_root(pugi::xml_node n) {
    // The gauge-wide area is made on first need and shared by later Mouse and MouseArea elements,
    // whose contents add up. It has no edges of its own, so it takes the whole gauge.
    if (gauge_->mouse == kNone) gauge_->mouse = new_area(n, Edges{});
    return gauge_->mouse;
  }

  std::uint32_t click_kinds(std::string_view text, pugi::xml_node n) {
    std::uint32_t kinds = 0;
    // Splits at '+' and '|' and joins the bits. Empty words between separators are skipped, and
    // unknown ones are reported without spoiling the rest.
    while (!text.empty()) {
      const std::size_t cut = text.find_first_of("+|");
      const std::string_view word = xml::trim(text.substr(0, cut));
      if (!word.empty()) {
        if (auto e = find_mouse_event(word))
          kinds |= mouse_bit(*e);
        else
          warn_once(n, "mouse event '" + std::string(word) + "' is not known");
      }
      if (cut == std::string_view::npos) break;
      text.remove_prefix(cut + 1);
    }
    return kinds;
  }

  // "AlphaNumeric", also several joined by | or +. An unknown class traps
  // nothing rather than every key.
  std::uint32_t key_class_bits(std::string_view text, pugi::xml_node n) {
    static constexpr struct {
      std::string_view name;
      KeyClass k;
    } kClasses[] = {{"AlphaNumeric", KeyClass::alphanumeric},
                    {"Ascii", KeyClass::ascii},
                    {"Backspace", KeyClass::backspace}};
    std::uint32_t bits = 0;
    // Unlike the click kinds, this loop runs at least once, so an empty text is reported as an
    // unknown class too. A result of 0 matches no key in GaugeInstance::key().
    while (true) {
      const std::size_t cut = text.find_first_of("|+");
      const std::string_view word = xml::trim(text.substr(0, cut));
      bool known = false;
      for (const auto& c : kClasses)
        if (xml::same(c.name, word)) bits |= key_bit(c.k), known = true;
      if (!known) warn_once(n, "key class '" + std::string(word) + "' is not known");
      if (cut == std::string_view::npos) break;
      text.remove_prefix(cut + 1);
    }
    return bits;
  }

  void read_click(pugi::xml_node n, std::uint32_t index) {
    Click c;
    auto kind = xml::value(n, {"Kind", "ClickType"});
    c.kinds = kind ? click_kinds(*kind, n) : mouse_bit(MouseEvent::left_single);
    // A click whose kinds are all unknown behaves like one without a kind and answers to a single
    // left click.
    if (c.kinds == 0) c.kinds = mouse_bit(MouseEvent::left_single);
    if (auto r = xml::value(n, "Repeat")) c.repeat = xml::yes(*r);
    if (auto e = xml::value(n, "Event"); e && !xml::trim(*e).empty()) {
      c.event_name = std::string(xml::trim(*e));
      // Events use the same binding path as scripts, as a variable of kind K opened for writing.
      // The stored slot is therefore an index into the gauge's bindings, which the instance can
      // send to directly. If the host refuses, the error is recorded and the click's script is
      // still read.
      const script::BindResult b = bind({.kind = VarKind::K,
                                         .name = c.event_name,
                                         .index = 0,
                                         .has_index = false,
                                         .unit = {},
                                         .access = script::Access::write});
      if (b.ok)
        c.event = b.binding.slot;
      else
        finding(Finding::Severity::error, at(n), b.error);
    }
    c.script = script(n);
    // Replaces the whole record, so the last click element of an area counts.
    gauge_->areas[index].click = std::move(c);
  }

  void read_tooltip(pugi::xml_node n, std::uint32_t index) {
    Tooltip t;
    if (auto id = xml::value(n, "ID")) t.id = std::string(xml::trim(*id));
    if (auto id = xml::value(n, "MetricID")) t.metric_id = std::string(xml::trim(*id));
    if (auto id = xml::value(n, "EnglishID")) t.english_id = std::string(xml::trim(*id));
    if (!t.metric_id.empty() || !t.english_id.empty()) {
      // The choice follows the host's setting as a script reads it; a host
      // without it shows the English text.
      const script::BindResult b = bind({.kind = VarKind::E,
                                         .name = "UNITS OF MEASURE",
                                         .index = 0,
                                         .has_index = false,
                                         .unit = "enum",
                                         .access = script::Access::read});
      if (b.ok) t.units = b.binding.slot;
    }
    const pugi::xml_node d = xml::child(n, "DefaultScript");
    // The string comes from the DefaultScript child or from the tooltip's own text. When both are
    // blank the index is kNone and the ids decide what is shown.
    t.string = string(d ? d : n);
    gauge_->areas[index].tooltip = std::move(t);
  }

  // Children of <Mouse>, <Area> and <MouseArea>.
  void read_area(pugi::xml_node n, std::uint32_t index) {
    // The counter goes up and down around the recursion, and the early return happens before the
    // increment, so it stays balanced.
    if (too_deep(n)) return;
    ++depth_;
    read_area_children(n, index);
    --depth_;
  }
  void read_area_children(pugi::xml_node n, std::uint32_t index) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (xml::is(c, "Area")) {
        Edges e;
        e.left = opt_number(c, "Left");
        e.top = opt_number(c, "Top");
        e.right = opt_number(c, "Right");
        e.bottom = opt_number(c, "Bottom");
        e.width = opt_number(c, "Width");
        e.height = opt_number(c, "Height");
        // Reading a child adds areas and may move the list, which is why each branch reaches its
        // area through the index and holds no reference.
        add_child_area(c, index, e);
      } else if (xml::is(c, "MouseArea")) {
        add_child_area(c, index, x_edges(c));
      } else if (xml::is(c, "Click") || xml::is(c, "MouseClick")) {
        read_click(c, index);
      } else if (xml::is(c, "Cursor")) {
        if (auto t = xml::value(c, "Type"))
          gauge_->areas[index].cursor = std::string(xml::trim(*t));
      } else if (xml::is(c, "CursorType")) {
        gauge_->areas[index].cursor = std::string(xml::trim(xml::text_of(c, file_).text));
      } else if (xml::is(c, "Tooltip")) {
        read_tooltip(c, index);
      } else if (xml::is(c, "MouseWheelUp")) {
        gauge_->areas[index].wheel_up = script(c);
      } else if (xml::is(c, "MouseWheelDown")) {
        gauge_->areas[index].wheel_down = script(c);
      } else if (!(xml::is(c, "Help") || xml::is(c, "Macro") || xml::is(c, "FloatPosition") ||
                   xml::is(c, "Size") || xml::is(c, "Comment") || xml::is(c, "Visible"))) {
        warn_once(c, "<" + std::string(c.name()) + "> is not read");
      }
    }
  }

  // The X schema gives a corner and a size. A part that is absent or is not a pair leaves its
  // edges unset, so they follow the parent.
  Edges x_edges(pugi::xml_node c) {
    Edges e;
    if (auto p = xml::value(c, "FloatPosition"); p && xml::pair(*p)) {
      e.left = xml::pair(*p)->x;
      e.top = xml::pair(*p)->y;
    }
    if (auto s = xml::value(c, "Size"); s && xml::pair(*s)) {
      e.width = xml::pair(*s)->x;
      e.height = xml::pair(*s)->y;
    }
    return e;
  }

  // An attribute that is not a number is treated like an absent one.
  std::optional<double> opt_number(pugi::xml_node n, std::string_view name) {
    const pugi::xml_attribute a = xml::attribute(n, name);
    if (!a) return std::nullopt;
    return xml::number(a.value());
  }

  void add_child_area(pugi::xml_node c, std::uint32_t parent, Edges e) {
    const std::uint32_t child = new_area(c, e);
    // Children are listed in file order, which is also the order in which hit tests try them.
    gauge_->areas[parent].children.push_back(child);
    read_area(c, child);
  }

  // A missing edge is the parent's; given edges count from the parent's
  // top-left.
  void resolve_area(std::uint32_t index, const Rect& parent) {
    const Edges& e = edges_[index];
    Rect r;
    // With a parent from 100 to 300: Left 10 and Width 50 give 110 to 160; Right 80 and Width 30
    // give 150 to 180; Right 80 alone gives 100 to 180. If Left, Right and Width are all given,
    // Right decides. Left must be worked out first, as the right edge may build on it.
    r.left = e.left                 ? parent.left + *e.left
             : (e.right && e.width) ? parent.left + *e.right - *e.width
                                    : parent.left;
    r.right = e.right ? parent.left + *e.right : e.width ? r.left + *e.width : parent.right;
    r.top = e.top                    ? parent.top + *e.top
            : (e.bottom && e.height) ? parent.top + *e.bottom - *e.height
                                     : parent.top;
    r.bottom = e.bottom ? parent.top + *e.bottom : e.height ? r.top + *e.height : parent.bottom;
    gauge_->areas[index].rect = r;
    // A parent is settled before its children, whose edges count from it.
    for (std::uint32_t c : gauge_->areas[index].children) resolve_area(c, r);
  }

  void read_keys(pugi::xml_node n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || !xml::is(c, "On")) continue;
      // An entry with an Event becomes a handler, and Key is looked at when there is no Event. An
      // entry with neither is passed over.
      if (auto e = xml::value(c, "Event")) {
        gauge_->handlers.push_back({.event = std::string(xml::trim(*e)), .script = script(c)});
      } else if (auto k = xml::value(c, "Key")) {
        const pugi::xml_node v = xml::child(c, "Visible");
        gauge_->traps.push_back({.key = std::string(xml::trim(*k)),
                                 .classes = key_class_bits(*k, c),
                                 .visible = v ? script(v) : kNone,
                                 .script = script(c)});
      }
    }
  }

  void read_update(pugi::xml_node n) {
    // The first frequency above 0 is kept, even from an element without a script. Negative or
    // unreadable values become 0, which runs the gauge on each call.
    if (auto f = xml::value(n, "Frequency"); f && gauge_->frequency == 0.0)
      gauge_->frequency = std::max(0.0, xml::number(*f).value_or(0.0));
    // Compiled before the test for a second script, so errors in one that will not run are still
    // reported.
    const std::uint32_t s = script(n);
    if (s == kNone) return;
    if (gauge_->update == kNone)
      gauge_->update = s;
    else
      warn_once(n, "a second <Update> script is not run");
  }

  void gauge_image(pugi::xml_node n) {
    const std::uint32_t index = new_node(n);
    Image img = read_image(n);
    // The first image with a known size sets the gauge's size if nothing has done so yet. A Size
    // element assigns without that test, so it wins whether it comes before or after the image.
    if (!gauge_->size && img.width > 0 && img.height > 0)
      gauge_->size = Point{static_cast<double>(img.width), static_cast<double>(img.height)};
    Node& to = node(index);
    // The node is new, so its first image has index 0.
    to.content.push_back({Drawable::Kind::image, 0});
    to.images.push_back(std::move(img));
    gauge_->roots.push_back(index);
  }

  // Children of <Gauge> and of <SimGauge.Gauge>.
  void read_gauge(pugi::xml_node root) {
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (xml::is(c, "Image")) {
        gauge_image(c);
      } else if (xml::is(c, "Element")) {
        // Roots are listed in file order, and the instance draws them in that order.
        gauge_->roots.push_back(element_node(c));
      } else if (xml::is(c, "Mouse")) {
        read_area(c, mouse_root(c));
      } else if (xml::is(c, "MouseArea")) {
        // A MouseArea directly under the gauge is placed inside the gauge-wide area, which is
        // created here if there was no Mouse element before it.
        const std::uint32_t root_area = mouse_root(c);
        add_child_area(c, root_area, x_edges(c));
      } else if (xml::is(c, "Keys")) {
        read_keys(c);
      } else if (xml::is(c, "Update")) {
        read_update(c);
      } else if (xml::is(c, "Size")) {
        if (auto p = xml::pair(xml::text_of(c, file_).text)) gauge_->size = *p;
      } else if (!(xml::is(c, "Macro") || xml::is(c, "Comment") || xml::is(c, "FloatPosition"))) {
        read_unknown(c);
      }
    }
  }

  void read_unknown(pugi::xml_node c);

  // A view of the caller's bytes, which must stay alive while run() works; offsets and source
  // positions refer to it.
  std::string_view file_;
  script::ScriptHost& host_;
  GaugeFiles* files_;
  std::vector<Finding> findings_;
  // Holds a reference to findings_ and is therefore declared after it.
  CompileSink sink_;
  std::vector<std::size_t> line_starts_;
  std::vector<script::Macro> macros_;
  std::vector<std::string> reported_;
  std::vector<Edges> edges_;
  std::shared_ptr<Gauge> gauge_;
  int depth_ = 0;
  bool too_deep_reported_ = false;
};

// Defined after the class because pointers to its members need the complete type. Names of both
// schemas lead to the same reader where the meaning is the same, and a new element needs an entry
// here and a member function.
constexpr ContentEntry kContent[] = {
    {"Position", &Loader::position},
    {"FloatPosition", &Loader::float_position},
    {"Visible", &Loader::visible},
    {"Visibility", &Loader::visible},
    {"Image", &Loader::image},
    {"MaskImage", &Loader::mask},
    {"Select", &Loader::select},
    {"Shift", &Loader::shift},
    {"Rotate", &Loader::rotate},
    {"Rotation", &Loader::rotate},
    {"Text", &Loader::text},
    {"GaugeText", &Loader::text},
    {"FormattedText", &Loader::formatted_text},
    {"Rectangle", &Loader::rectangle},
    {"Polygon", &Loader::polygon},
    {"Polyline", &Loader::polyline},
    {"HorizontalLine", &Loader::horizontal_line},
    {"VerticalLine", &Loader::vertical_line},
    {"CustomDraw", &Loader::custom_draw},
    {"Clip", &Loader::clip},
    {"RelClip", &Loader::relative_clip},
    {"Element", &Loader::element},
};

// Reached from the gauge level and from inside elements. Names known to hold no drawing pass
// without a word, while known shapes that are not drawn and unknown names are each reported once.
void Loader::read_unknown(pugi::xml_node c) {
  for (std::string_view name : kNotDrawn)
    if (xml::is(c, name)) {
      warn_once(c, "<" + std::string(name) + "> is accepted and not drawn");
      return;
    }
  for (std::string_view name : kIgnored)
    if (xml::is(c, name)) return;
  warn_once(c, "<" + std::string(c.name()) + "> is not read");
}

// Each nested element, case or child, comes through here, so this is where recursion over elements
// is bounded.
void Loader::read_content(pugi::xml_node n, std::uint32_t index) {
  if (too_deep(n)) return;
  ++depth_;
  read_content_children(n, index);
  --depth_;
}

void Loader::read_content_children(pugi::xml_node n, std::uint32_t index) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const ContentEntry* entry = nullptr;
    // Names in the table are distinct, so letting the loop run on to the end does not change the
    // choice.
    for (const ContentEntry& e : kContent)
      if (xml::is(c, e.name)) entry = &e;
    if (entry)
      (this->*entry->read)(c, index);
    else
      read_unknown(c);
  }
}

LoadResult Loader::run() {
  LoadResult result;
  pugi::xml_document doc;
  // Offsets must stay those of the file: no line-end conversion, no
  // re-encoding (bytes that are not UTF-8 pass through as they are).
  const unsigned flags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata;
  // The parser works on its own copy of the buffer, so file_ stays as it was and its offsets can
  // be compared with the parser's. Text made up of white space alone is kept as well.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(file_.data(), file_.size(), flags, pugi::encoding_utf8);
  if (!parsed) {
    finding(Finding::Severity::error, at(static_cast<std::size_t>(parsed.offset)),
            std::string("the file is not well-formed XML: ") + parsed.description());
    // This and the other early returns leave the result's gauge unset, so a caller must test it
    // before use.
    result.findings = std::move(findings_);
    return result;
  }
  pugi::xml_node root = doc.document_element();
  gauge_ = std::make_shared<Gauge>();
  pugi::xml_node body;
  if (xml::is(root, "Gauge")) {
    gauge_->schema = Schema::v2004;
    body = root;
    if (auto name = xml::value(root, "Name")) gauge_->name = std::string(*name);
  } else if (xml::is(root, "SimBase.Document")) {
    gauge_->schema = Schema::x;
    body = xml::child(root, "SimGauge.Gauge");
    if (!body) {
      finding(Finding::Severity::error, at(root), "no <SimGauge.Gauge> in the document");
      result.findings = std::move(findings_);
      return result;
    }
    if (auto name = xml::attribute(body, "id")) gauge_->name = name.value();
  } else {
    finding(Finding::Severity::error, at(root),
            "<" + std::string(root.name()) +
                "> is not a gauge: <Gauge> or <SimBase.Document> expected");
    result.findings = std::move(findings_);
    return result;
  }
  // Must come before read_gauge(), which compiles scripts as it reads them and needs the macros at
  // that moment.
  collect_macros(root);
  read_gauge(body);
  if (gauge_->mouse != kNone) {
    // Without a size of its own the gauge reaches right and down without end.
    const Rect whole = gauge_->size ? Rect{0.0, 0.0, gauge_->size->x, gauge_->size->y}
                                    : Rect{0.0, 0.0, kUnbounded, kUnbounded};
    // Has to wait until the whole gauge is read, since a Size or an image after the mouse areas
    // can still set the size that the outermost edges come from.
    resolve_area(gauge_->mouse, whole);
  }
  // The gauge is handed over even when single scripts failed; the count from errors() tells the
  // caller.
  result.gauge = std::move(gauge_);
  result.findings = std::move(findings_);
  return result;
}

}  // namespace

// Host slots given out during loading are stored in the gauge, so an instance must later run with
// a host for which those numbers mean the same. `files` may be null, and images are then not
// looked up.
LoadResult load_gauge(std::string_view bytes, script::ScriptHost& host, GaugeFiles* files) {
  // A byte-order mark is not part of the first line's columns.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return Loader(bytes, host, files).run();
}

// Counts errors alone; a result with warnings gives 0.
int LoadResult::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity == Finding::Severity::error;
  }));
}

// Gives one line such as "12:5: warning: missing image dial.bmp", with line and column counted
// from 1.
std::string describe(const Finding& f) {
  return std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
         (f.severity == Finding::Severity::error ? ": error: " : ": warning: ") + f.message;
}

}  // namespace xmlgauge::gauge
