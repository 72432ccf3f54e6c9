/*
 * Paints a list of draw items into a Picture in software. draw_xml takes the items in list order,
 * so later ones land on earlier ones, and wraps each in a Canvas that turns design pixels into
 * picture pixels and applies the item's clip. Bitmaps come from XmlBitmaps, which caches decoded
 * files and failures alike and picks the size nearest to the drawn width. Text is first read into
 * lines of styled pieces by TextLayout, then measured, placed and painted by draw_text through
 * TextPainter. An image, mask or escape that can't be used adds a line to notes, and drawing goes
 * on.
 */
#include "bench/xml_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/render.h"
#include "common/angles.h"
#include "common/text.h"

namespace bench {

namespace {

using xmlgauge::gauge::Align;
using xmlgauge::gauge::DrawItem;
using xmlgauge::gauge::DrawKind;
using xmlgauge::gauge::DrawList;
using xmlgauge::gauge::Point;

constexpr double kPi = common::kPi;
// The stand-in font's cell: 7 rows of glyph and 2 between lines.
constexpr int kCellRows = 9;
constexpr Rgba kPlaceholder = opaque(0x808080);

int floor_int(double v) {
  // The negated test also catches NaN, which compares false with everything. Casting NaN or a huge
  // value to int would be undefined, so both ends are pinned. Rounding goes down, not toward zero:
  // -0.5 gives -1 and does not fall onto column 0.
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::floor(v));
}

// `over` laid on `under` with `weight` parts of 256. A clear pixel below is
// black below: what a blended item leaves is drawn, so the picture's pixels
// stay clear or opaque.
Rgba mix(Rgba under, Rgba over, int weight) {
  std::uint32_t rgb = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int u = static_cast<int>((under >> shift) & 0xFF),
              o = static_cast<int>((over >> shift) & 0xFF);
    // Weight must stay within 0 to 256, or a channel would spill into its neighbour. 0 keeps u and
    // 256 gives exactly o; u 100, o 200 and weight 128 give 100 + 50 = 150.
    rgb |= static_cast<std::uint32_t>(u + (((o - u) * weight) >> 8)) << shift;
  }
  return opaque(rgb);
}

// A glare laid on what is below: each channel brightens by the glare's and
// never darkens, so a black pixel of the glare changes nothing.
Rgba screen(Rgba under, Rgba over) {
  std::uint32_t rgb = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
    // With u 100 and o 50: 155 * 205 / 255 is 124, and 255 - 124 gives 131. With o 0 the formula
    // falls back to u.
    rgb |= (255 - (255 - u) * (255 - o) / 255) << shift;
  }
  return opaque(rgb);
}

// 256 parts of opacity for an item's Transparency (0 opaque, 1 unseen).
int opacity_of(double transparency) {
  // Written as a negated test so that NaN counts as opaque.
  if (!(transparency > 0.0)) return 256;
  if (transparency >= 1.0) return 0;
  // Rounded to the nearest part: a transparency of 0.25 gives 192.
  return floor_int((1.0 - transparency) * 256.0 + 0.5);
}

// Pixels of the picture, with the item's clip in design pixels.
struct Canvas {
  // The picture and the item are borrowed, so both must outlive the canvas.
  Picture& out;
  // Picture pixels per design pixel, across and down. They are divided by when going back to
  // design pixels, so they must be above zero.
  double sx, sy;
  const DrawItem& item;
  // Must stay below item: members are initialised in the order they are declared, and this one
  // reads item.
  int opacity = opacity_of(item.transparency);

  bool shows(int x, int y) const {
    // The picture's bounds come first, so callers may pass coordinates well outside it.
    if (!out.inside(x, y)) return false;
    if (!item.clipped) return true;
    // The clip is tested at the pixel's centre: at scale 2, column 3 is tested at design position
    // 1.75.
    const double dx = (x + 0.5) / sx, dy = (y + 0.5) / sy;
    return item.clip.contains(dx, dy);
  }
  void plot(int x, int y, Rgba c) {
    if (!shows(x, y)) return;
    Rgba& p = out.at(x, y);
    p = opacity == 256 ? c : mix(p, c, opacity);
  }
  void fill(double x0, double y0, double x1, double y1, Rgba c) {
    // Both edges are floored and the far one is left out, so boxes that share an edge neither
    // overlap nor leave a gap. At scale 1.5, a box from 10 to 20 covers columns 15 to 29.
    for (int y = floor_int(y0 * sy); y < floor_int(y1 * sy); ++y)
      for (int x = floor_int(x0 * sx); x < floor_int(x1 * sx); ++x) plot(x, y, c);
  }
  // A box's four edges, in design pixels.
  void outline(Point a, Point b, double width, Rgba c) {
    const Point corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    // The remainder joins the last corner back to the first.
    for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], width, c);
  }
  // A segment in design pixels, `width` design pixels wide.
  void line(Point a, Point b, double width, Rgba c) {
    const double ax = a.x * sx, ay = a.y * sy, bx = b.x * sx, by = b.y * sy;
    // One step more than the longer side in pixels, so that neighbouring stamps are less than a
    // pixel apart and the line has no holes. From (0, 0) to (10, 4) that is 11 steps. The count is
    // at least 1, since t divides by it, and the cap bounds the work for far-off points.
    const int steps = std::min(
        100000, std::max(floor_int(std::max(std::fabs(bx - ax), std::fabs(by - ay))), 0) + 1);
    // The thickness follows the horizontal scale alone and is at least one pixel, so a hairline
    // still shows on a small picture.
    const int w = std::max(1, floor_int(width * sx + 0.5));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      // Each step stamps a square of w by w pixels around the point; with w 3 it reaches one pixel
      // to either side.
      const int x = floor_int(ax + (bx - ax) * t) - w / 2;
      const int y = floor_int(ay + (by - ay) * t) - w / 2;
      for (int dy = 0; dy < w; ++dy)
        for (int dx = 0; dx < w; ++dx) plot(x + dx, y + dy, c);
    }
  }
};

// Walks the picture pixels that the turned image may cover and turns each one back into the
// bitmap. Going this way round, a turned or enlarged image gets no holes. Without its bitmap, or
// without a mask it names, the item is noted and not drawn at all.
void draw_image(Canvas& cv, XmlBitmaps& bitmaps, std::vector<std::string>& notes) {
  const DrawItem& it = cv.item;
  double w = it.size.x, h = it.size.y;
  // A size missing in either direction is replaced in both by the bitmap's own size.
  if (w <= 0 || h <= 0) {
    const auto own = bitmaps.image(it.name);
    if (!own) {
      notes.push_back("image " + std::string(it.name) + ": not found");
      return;
    }
    w = own->width;
    h = own->height;
  }
  std::string why;
  // The variant is chosen by the width in picture pixels, while w and h stay the design size
  // whichever file is picked.
  const XmlBitmaps::Entry* file = bitmaps.variant(it.name, w * cv.sx, why);
  if (!file) {
    notes.push_back("image " + std::string(it.name) + ": " + why);
    return;
  }
  // This points into the bitmap cache, and the mask lookup below may add entries to it. The cache
  // must therefore be a container whose elements stay put on insertion.
  const Bitmap* bmp = &file->bitmap;
  // An Alpha image with an alpha of its own is laid on by it, black pixels
  // too (a glare may darken); without one it brightens what is below.
  const std::uint8_t* own_alpha = it.alpha && !file->alpha.empty() ? file->alpha.data() : nullptr;
  const Bitmap* mask = nullptr;
  double mask_w = 0, mask_h = 0;
  if (!it.mask.empty()) {
    mask_w = it.mask_size.x;
    mask_h = it.mask_size.y;
    if (mask_w <= 0 || mask_h <= 0) {
      const auto own = bitmaps.image(it.mask);
      // A mask that can't be loaded leaves a width of 0, which skips the variant lookup below.
      // Past that check mask_w is above zero, and the sampling divides by it.
      mask_w = own ? own->width : 0;
      mask_h = own ? own->height : 0;
    }
    const XmlBitmaps::Entry* mask_file =
        mask_w > 0 ? bitmaps.variant(it.mask, mask_w * cv.sx, why) : nullptr;
    mask = mask_file ? &mask_file->bitmap : nullptr;
    if (!mask) {
      // The reason is still empty when the variant lookup was skipped, hence the fallback wording.
      notes.push_back("mask " + std::string(it.mask) + ": " + (why.empty() ? "not found" : why));
      return;
    }
  }
  // The item's angle is in radians, the helpers take degrees.
  const double degrees = it.angle * 180.0 / kPi;
  const double c = common::cos_deg(degrees), s = common::sin_deg(degrees);
  // The picture area the turned image covers.
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (double cx : {0.0, w})
    for (double cy : {0.0, h}) {
      // The axis is the point of the image that lands on the pivot. With axis (5, 5), pivot (100,
      // 50) and a quarter turn (c 0, s 1), corner (0, 0) goes to (105, 45) before scaling. A
      // positive angle turns the x axis toward growing y.
      const double vx = cx - it.axis.x, vy = cy - it.axis.y;
      const double px = (it.pivot.x + c * vx - s * vy) * cv.sx;
      const double py = (it.pivot.y + s * vx + c * vy) * cv.sy;
      x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
  // The area is widened by a pixel on each side against rounding and cut to the picture. Pixels
  // taken in needlessly are dropped by the bitmap bounds test in the loop.
  const int ax0 = std::max(0, floor_int(x0) - 1), ay0 = std::max(0, floor_int(y0) - 1);
  const int ax1 = std::min(cv.out.width, floor_int(x1) + 2);
  const int ay1 = std::min(cv.out.height, floor_int(y1) + 2);
  // Bitmap pixels per design pixel: a bitmap 640 wide drawn 320 wide gives 2.
  const double kx = bmp->width / w, ky = bmp->height / h;
  for (int y = ay0; y < ay1; ++y)
    for (int x = ax0; x < ax1; ++x) {
      if (!cv.shows(x, y)) continue;
      const double dx = (x + 0.5) / cv.sx - it.pivot.x, dy = (y + 0.5) / cv.sy - it.pivot.y;
      // Back through the turn to the image's own design pixels.
      const double qx = c * dx + s * dy + it.axis.x, qy = -s * dx + c * dy + it.axis.y;
      const int ix = floor_int(qx * kx), iy = floor_int(qy * ky);
      if (ix < 0 || iy < 0 || ix >= bmp->width || iy >= bmp->height) continue;
      const Rgba colour = bmp->at(ix, iy);
      const int weight =
          own_alpha ? own_alpha[static_cast<std::size_t>(iy) * bmp->width + ix] : 256;
      // With an alpha of its own, a pixel is left out by weight. Otherwise black marks the clear
      // parts, in plain images as well as in glares.
      if (own_alpha ? weight == 0 : colour == kBlack) continue;
      if (mask) {
        // The mask does not turn with the image: it is looked up straight from the picture pixel.
        // With mask_at.x 10, a width of 50 and a mask bitmap 100 wide, design position 35 reads
        // column 50.
        const int mx = floor_int(((x + 0.5) / cv.sx - it.mask_at.x) * mask->width / mask_w);
        const int my = floor_int(((y + 0.5) / cv.sy - it.mask_at.y) * mask->height / mask_h);
        if (mx < 0 || my < 0 || mx >= mask->width || my >= mask->height) continue;
        // Black in the mask hides the image, and so does anything outside the mask.
        if (mask->at(mx, my) == kBlack) continue;
      }
      Rgba& under = cv.out.at(x, y);
      // Alpha runs to 255 but mix counts in 256 parts. Adding the top bit turns 255 into 256, so a
      // fully opaque pixel lands exactly, while 127 stays 127.
      if (own_alpha)
        under = mix(under, colour, weight + (weight >> 7));
      else if (it.alpha)
        under = screen(under, colour);
      else
        under = colour;
    }
}

// ---- text ------------------------------------------------------------------------------
// Plain text prints what its string gives: line breaks and tabs act, brace
// escapes are characters like any other. Formatted text also acts on the
// \{...} escapes. Everything is clipped to the text's box.

// What the escapes set for the characters after them. Colours are numbered
// as the escapes number them: 0 or 1 the text's own, N the (N-1)th <Color>.
struct TextStyle {
  // The numbers are kept as the string gives them, even past the end of the tables. scale_of and
  // colour_of in draw_text fall back to the text's own for those.
  int font = 0;  // 0: the text's own size; N: the Nth <Font>
  int colour = 0;
  int background = 0;       // behind the characters; own: BackgroundColor's box only
  int line_colour = 0;      // underline, strike and rules; own: the text colour
  int line_background = 0;  // across the whole line; own: none
  int raise = 0;            // 1 superscript, -1 subscript: half-height glyphs
  bool bold = false, underline = false, italic = false, strike = false;
  bool blink = false, reverse = false;
};

// Stops are kept sorted by position, since draw_text takes the first one past the pen.
struct TabStop {
  double at = 0;  // design pixels from the box's left
  Align align = Align::start;
};

// A stretch of a line that is measured and painted as one. TextLayout fills in what it is and its
// style; draw_text adds the place.
struct Piece {
  enum class Kind : std::uint8_t { chars, tab, rule, image, degree, stack };
  Kind kind = Kind::chars;
  std::string text;  // chars; degree: the character under the sign; stack: the two
  TextStyle style;
  double length = 0;  // rule: design pixels
  int image = 0;      // index into the text's images
  // Picture pixels, with x counted from the left of the text's box. Both stay 0 for a tab, which
  // only moves the pieces after it.
  int x = 0, width = 0;

  static Piece of(Kind kind, std::string text = {}) {
    Piece p;
    p.kind = kind;
    p.text = std::move(text);
    return p;
  }
};

struct TextLine {
  std::vector<Piece> pieces;
  Align align = Align::start;
  std::optional<double> spacing;  // \{lsp=N}, design pixels
  // Design pixels, in from the box's left and right edges.
  double left_margin = 0, right_margin = 0;
  std::vector<TabStop> stops;
  int background = 0;  // the first line background colour set in the line
};

// Reads a comma-separated list of positions, each with an optional L, C or R behind it in either
// case. Empty entries are skipped. "100R, 40,60c" gives 40 start, 60 centre, 100 end.
std::vector<TabStop> tab_stops(std::string_view text) {
  std::vector<TabStop> stops;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    TabStop stop;
    if (!item.empty()) {
      // Clearing this bit turns a small ASCII letter into its capital. Digits change too, but into
      // control codes that match none of the three letters.
      const char last = static_cast<char>(item.back() & ~0x20);
      if (last == 'L' || last == 'C' || last == 'R') {
        stop.align = last == 'L' ? Align::start : last == 'C' ? Align::centre : Align::end;
        item.remove_suffix(1);
      }
      // Text that doesn't begin with a number reads as 0.
      stop.at = std::atof(std::string(item).c_str());
      stops.push_back(stop);
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  std::sort(stops.begin(), stops.end(),
            [](const TabStop& a, const TabStop& b) { return a.at < b.at; });
  return stops;
}

// The number that ends an escape's name ("clr2" -> 2), 0 when none.
int escape_number(std::string_view name, std::string_view stem) {
  // The name must already be known to begin with the stem. Anything but digits after it gives -1,
  // so that "clrx" isn't taken for "clr".
  if (name.size() == stem.size()) return 0;
  int n = 0;
  for (char c : name.substr(stem.size())) {
    if (c < '0' || c > '9') return -1;
    // Capping at each digit keeps a long number from overflowing: the largest value before the cap
    // is 10009.
    n = std::min(1000, n * 10 + (c - '0'));
  }
  return n;
}

// Turns an item's string into lines of pieces. The state is the current style and the last line:
// characters go onto that line in that style, and escapes change one or the other. read() moves
// the lines out, so an object serves for one call.
class TextLayout {
 public:
  TextLayout(const DrawItem& it, std::vector<std::string>& notes) : it_(it), notes_(notes) {
    // There is a line from the start, so line() has one to return and an empty string still yields
    // one, which draw_text needs when it takes the last line's height.
    lines_.emplace_back();
    if (it.text_record) lines_.back().stops = tab_stops(it.text_record->tabs);
    lines_.back().align = it.adjust;
  }

  std::vector<TextLine> read() {
    const std::string_view t = it_.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // A \{ without a closing brace is not an escape, and its characters are printed as they
      // stand.
      if (it_.formatted && t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '{') {
        const std::size_t close = t.find('}', i);
        if (close != std::string_view::npos) {
          // The part between the braces, without them: "\{clr2}" passes "clr2". Setting i to the
          // closing brace lets the loop step past it.
          escape(t.substr(i + 2, close - i - 2));
          i = close;
          continue;
        }
      }
      // In single-line text a line break becomes a blank further down.
      if (t[i] == '\n' && it_.multiline)
        new_line();
      else if (t[i] == '\t')
        add(Piece::of(Piece::Kind::tab));
      else
        add_char(t[i] == '\n' ? ' ' : t[i]);
    }
    return std::move(lines_);
  }

 private:
  TextLine& line() { return lines_.back(); }
  // The new line takes over the layout of the one before, so an escape such as ladj holds until it
  // is changed. The background comes from the current style instead, since the old line keeps the
  // first colour it was given.
  void new_line() {
    TextLine next;
    next.align = line().align;
    next.spacing = line().spacing;
    next.left_margin = line().left_margin;
    next.right_margin = line().right_margin;
    next.stops = line().stops;
    next.background = style_.line_background;
    lines_.push_back(std::move(next));
  }
  void add(Piece p) {
    p.style = style_;
    // Only the first background colour set in a line counts; later ones wait for the next line.
    if (line().background == 0) line().background = style_.line_background;
    line().pieces.push_back(std::move(p));
  }
  // Characters of one style are gathered into a single piece. A new piece begins when the style
  // changes or something other than characters came between.
  void add_char(char c) {
    std::vector<Piece>& ps = line().pieces;
    if (!ps.empty() && ps.back().kind == Piece::Kind::chars && same_style(ps.back().style)) {
      ps.back().text += c;
      return;
    }
    add(Piece::of(Piece::Kind::chars, std::string(1, c)));
  }
  // line_background is left out of the comparison: it colours the line as a whole, so a change of
  // it need not split the run.
  bool same_style(const TextStyle& s) const {
    return s.font == style_.font && s.colour == style_.colour &&
           s.background == style_.background && s.line_colour == style_.line_colour &&
           s.raise == style_.raise && s.bold == style_.bold && s.underline == style_.underline &&
           s.italic == style_.italic && s.strike == style_.strike && s.blink == style_.blink &&
           s.reverse == style_.reverse;
  }

  void escape(std::string_view e) {
    // The name ends at the first equals sign: "tabs=40,80R" gives "tabs" and "40,80R". Without
    // one, the whole text is the name.
    const std::size_t eq = e.find('=');
    const std::string_view name = e.substr(0, eq);
    const std::string_view arg =
        eq == std::string_view::npos ? std::string_view() : e.substr(eq + 1);
    struct Flag {
      std::string_view name;
      bool TextStyle::*flag;
    };
    static constexpr Flag kFlags[] = {{"bo", &TextStyle::bold},    {"ul", &TextStyle::underline},
                                      {"itl", &TextStyle::italic}, {"strk", &TextStyle::strike},
                                      {"blnk", &TextStyle::blink}, {"rev", &TextStyle::reverse}};
    // These escapes only switch a flag on; nr is what switches them off again.
    for (const Flag& f : kFlags)
      if (name == f.name) {
        style_.*f.flag = true;
        return;
      }
    struct Numbered {
      std::string_view stem;
      int TextStyle::*field;
    };
    static constexpr Numbered kNumbered[] = {{"fnt", &TextStyle::font},
                                             {"clr", &TextStyle::colour},
                                             {"bck", &TextStyle::background},
                                             {"lcl", &TextStyle::line_colour},
                                             {"blc", &TextStyle::line_background}};
    for (const Numbered& n : kNumbered)
      if (eq == std::string_view::npos && name.substr(0, n.stem.size()) == n.stem) {
        const int k = escape_number(name, n.stem);
        // Leaves the loop but not the method: the name is tried against the rest below and,
        // failing that, noted as unknown.
        if (k < 0) break;
        style_.*n.field = k;
        // Set here as well as in add(), so that the colour also reaches a line that gets no
        // further pieces.
        if (n.field == &TextStyle::line_background && line().background == 0) line().background = k;
        return;
      }
    if (name == "up" || name == "dn" || name == "md") {
      style_.raise = name == "up" ? 1 : name == "dn" ? -1 : 0;
    } else if (name == "nr") {
      // Only the character style goes back to its start; the line's alignment, margins, stops and
      // spacing stay.
      style_ = TextStyle{};
    } else if (name == "tabs") {
      // Lines are laid out after the whole string is read, so this also governs tabs earlier in
      // the same line. The same goes for the alignment, spacing and margins below: the last value
      // in a line holds for all of it.
      line().stops = tab_stops(arg);
    } else if (name == "lsp") {
      // Without a number the line goes back to the text record's own spacing.
      line().spacing = arg.empty() ? std::nullopt : std::optional<double>(number(arg));
    } else if (name == "ladj" && !arg.empty()) {
      // Folds the letter to a capital as tab_stops does; any letter but C or R means start.
      const char a = static_cast<char>(arg.front() & ~0x20);
      line().align = a == 'C' ? Align::centre : a == 'R' ? Align::end : Align::start;
    } else if (name == "line") {
      Piece rule = Piece::of(Piece::Kind::rule);
      rule.length = number(arg);
      add(std::move(rule));
    } else if (name == "lmrg") {
      line().left_margin = number(arg);
    } else if (name == "rmrg") {
      line().right_margin = number(arg);
    } else if (name == "dplo" && eq != std::string_view::npos) {
      // An empty argument gives an empty string, and then only the degree ring is drawn.
      add(Piece::of(Piece::Kind::degree, std::string(arg.substr(0, 1))));
    } else if (name == "dpl" && eq != std::string_view::npos) {
      add(Piece::of(Piece::Kind::stack, std::string(arg.substr(0, 2))));
    } else if (name.substr(0, 3) == "img" && escape_number(name, "img") > 0) {
      const int k = escape_number(name, "img");
      // This check is what lets draw_text use the text record and index its images without testing
      // again.
      if (!it_.text_record || k > static_cast<int>(it_.text_record->images.size()))
        notes_.push_back("text escape \\{" + std::string(e) + "}: the text has no image " +
                         std::to_string(k));
      else {
        Piece image = Piece::of(Piece::Kind::image);
        // Escapes count images from 1, the list from 0.
        image.image = k - 1;
        add(std::move(image));
      }
    } else {
      notes_.push_back("text escape \\{" + std::string(e) + "} is not known; left out");
    }
  }
  // Copied into a string because atof needs a terminating zero, which a string_view doesn't
  // promise.
  static double number(std::string_view s) { return std::atof(std::string(s).c_str()); }

  const DrawItem& it_;
  std::vector<std::string>& notes_;
  std::vector<TextLine> lines_;
  TextStyle style_;
};

// Draws glyphs and bars clipped to the text's box and the item's clip.
struct TextPainter {
  Canvas& cv;
  // The right and bottom limits are themselves outside the box.
  int x0, y0, x1, y1;  // the box, picture pixels

  void plot(int x, int y, Rgba c) {
    if (x >= x0 && x < x1 && y >= y0 && y < y1 && cv.shows(x, y)) cv.out.at(x, y) = c;
  }
  void bar(int x, int y, int w, int h, Rgba c) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) plot(x + dx, y + dy, c);
  }
  // One glyph, `scale` pixels a font pixel; squeezed glyphs take half the
  // height, for the stacked units and the character under a degree sign.
  void glyph(unsigned char ch, int x, int y, int scale, Rgba c, const TextStyle& s,
             bool squeezed = false) {
    // Five bits a row, the top row in the lowest bits and the leftmost column in the highest bit
    // of its five. Row 2, column 0 is bit 14.
    const std::uint64_t g = stand_in_glyph(ch);
    for (int row = 0; row < 7; ++row) {
      // Italic leans the top two font pixels to the right.
      const int lean = s.italic ? ((6 - row) * scale) / 3 : 0;
      const int top = squeezed ? y + row * scale / 2 : y + row * scale;
      // Each squeezed row reaches to where the next begins, so uneven halves leave no gap: at
      // scale 3 the tops are 0, 1, 3, 4, 6, 7, 9. At scale 1 some rows would get no height, and
      // the minimum of one keeps them visible.
      const int rows = squeezed ? std::max(1, (row + 1) * scale / 2 - row * scale / 2) : scale;
      for (int col = 0; col < 5; ++col) {
        if (!((g >> (5 * row + 4 - col)) & 1)) continue;
        // Bold is a second strike one pixel to the right.
        bar(x + col * scale + lean, top, scale + (s.bold ? 1 : 0), rows, c);
      }
    }
  }
};

// Works in passes: the string is read into lines, each line is measured and placed across, the
// heights are added up, and then everything is painted. Painting has to wait, because the top of a
// centred or bottom-aligned block depends on the height of all its lines.
void draw_text(Canvas& cv, const DrawList& list, XmlBitmaps& bitmaps,
               std::vector<std::string>& notes) {
  const DrawItem& it = cv.item;
  const int bx = floor_int(it.at.x * cv.sx), by = floor_int(it.at.y * cv.sy);
  const int bw = floor_int(it.size.x * cv.sx), bh = floor_int(it.size.y * cv.sy);
  // Without a full box the limits are set so far out that only the picture and the item's clip cut
  // the text.
  const bool boxed = bw > 0 && bh > 0;
  TextPainter paint{cv, boxed ? bx : -10000000, boxed ? by : -10000000, boxed ? bx + bw : 10000000,
                    boxed ? by + bh : 10000000};
  if (it.has_background) paint.bar(bx, by, bw, bh, opaque(it.background));

  const auto colour_of = [&](int n, Rgba own) {
    // Number 2 is the first of the item's own colours: with first_colour 10, number 3 reads
    // list.colours[11]. Anything outside the item's range gives the fallback.
    if (n >= 2 && static_cast<std::uint32_t>(n - 2) < it.colour_count)
      return opaque(list.colours[it.first_colour + static_cast<std::uint32_t>(n - 2)]);
    return own;
  };
  // Text without a font size takes its height from the box.
  const double own_height = it.font_size > 0 ? it.font_size : it.size.y;
  const auto scale_of = [&](int font) {
    double h = own_height;
    if (font >= 1 && it.text_record && static_cast<std::size_t>(font) <= it.text_record->font_sizes.size() &&
        it.text_record->font_sizes[static_cast<std::size_t>(font - 1)] > 0)
      h = it.text_record->font_sizes[static_cast<std::size_t>(font - 1)];
    // Glyphs grow in whole steps: a height of 18 at a vertical scale of 1.5 is 27 pixels, over 9
    // rows a scale of 3. The minimum of 1 keeps tiny text from vanishing.
    return std::max(1, floor_int(h * cv.sy / kCellRows + 0.5));
  };
  // One pixel of space follows each glyph. Where a run's visible width matters, that last pixel is
  // taken off again.
  const auto advance = [](int scale) { return stand_in_text_width(1, scale) + 1; };
  // In design pixels. Either dimension missing means the bitmap's own size is used for both.
  const auto image_size = [&](int k) -> Point {
    const xmlgauge::gauge::Image& img = it.text_record->images[static_cast<std::size_t>(k)];
    if (img.width > 0 && img.height > 0) return {double(img.width), double(img.height)};
    const auto own = bitmaps.image(img.name);
    return own ? Point{double(own->width), double(own->height)} : Point{};
  };

  std::vector<TextLine> lines = TextLayout(it, notes).read();
  const double spacing = it.text_record ? it.text_record->line_spacing : 0.0;
  // Across: each piece measured, tabs placing what follows them.
  std::vector<int> pitch(lines.size()), tallest(lines.size());
  for (std::size_t li = 0; li < lines.size(); ++li) {
    TextLine& l = lines[li];
    // Starting from the text's own size gives an empty line its height.
    int scale = scale_of(0);
    for (Piece& p : l.pieces) {
      const int s = scale_of(p.style.font);
      if (p.kind != Piece::Kind::tab && p.kind != Piece::Kind::rule) scale = std::max(scale, s);
      switch (p.kind) {
        case Piece::Kind::chars:
          p.width = static_cast<int>(p.text.size()) * advance(s);
          break;
        case Piece::Kind::degree:
        case Piece::Kind::stack:
          p.width = advance(s);
          break;
        case Piece::Kind::rule:
          p.width = floor_int(p.length * cv.sx + 0.5);
          break;
        case Piece::Kind::image:
          p.width = floor_int(image_size(p.image).x * cv.sx + 0.5);
          break;
        case Piece::Kind::tab:
          break;
      }
    }
    tallest[li] = scale;
    const double lsp = l.spacing ? *l.spacing : spacing;
    // The line's spacing goes before the record's. One of 0 or less means automatic: nine rows of
    // the largest scale, so \{lsp=0} brings that back even where the record sets a spacing.
    pitch[li] = lsp > 0 ? floor_int(lsp * cv.sy + 0.5) : kCellRows * scale;
    const int left = floor_int(l.left_margin * cv.sx);
    const int right = bw - floor_int(l.right_margin * cv.sx);
    bool tabbed = false;
    int x = left;
    for (std::size_t k = 0; k < l.pieces.size(); ++k) {
      Piece& p = l.pieces[k];
      if (p.kind != Piece::Kind::tab) {
        p.x = x;
        x += p.width;
        continue;
      }
      tabbed = true;
      // The run up to the next tab is what the stop aligns.
      int run = 0;
      for (std::size_t j = k + 1; j < l.pieces.size() && l.pieces[j].kind != Piece::Kind::tab; ++j)
        run += l.pieces[j].width;
      if (run > 0 && l.pieces.back().kind == Piece::Kind::chars) run -= 1;
      const TabStop* stop = nullptr;
      // The stop must lie strictly past the pen, so a tab reached exactly at a stop goes on to the
      // next one.
      for (const TabStop& s : l.stops)
        if (floor_int(s.at * cv.sx) > x) {
          stop = &s;
          break;
        }
      if (!stop) {
        x += advance(scale_of(0));  // past the last stop a tab is a blank
        continue;
      }
      const int at = floor_int(stop->at * cv.sx);
      // For an end stop at 200 and a run of 50, the run starts at 150. If the pen is already at
      // 170 it stays there, so aligned text doesn't slide back over what precedes it.
      x = stop->align == Align::start    ? at
          : stop->align == Align::centre ? std::max(x, at - run / 2)
                                         : std::max(x, at - run);
    }
    // Stops are measured from the box's left, so a line with tabs keeps its places and its
    // alignment is not applied.
    if (!tabbed) {
      const int width =
          x - left - (!l.pieces.empty() && l.pieces.back().kind == Piece::Kind::chars);
      // With a box width of 0 and no margins this centres the line on the item's position, or ends
      // it there.
      const int shift = l.align == Align::start    ? 0
                        : l.align == Align::centre ? (right - left - width) / 2
                                                   : right - left - width;
      for (Piece& p : l.pieces) p.x += shift;
    }
  }
  // Down: the block of lines placed in the box, then scrolled.
  int block = 0;
  for (std::size_t li = 0; li + 1 < lines.size(); ++li) block += pitch[li];
  // The last line counts only its seven glyph rows, so that text set to the bottom rests on the
  // box's edge. Two lines at scale 2 make 18 + 14 = 32 pixels.
  block += 7 * tallest.back();
  int top = it.vertical == Align::start    ? by
            : it.vertical == Align::centre ? by + (bh - block) / 2
                                           : by + bh - block;
  // A growing scroll value moves the text up.
  top -= floor_int(it.scroll_y * cv.sy + 0.5);

  const Rgba own_colour = opaque(it.colour);
  const Rgba own_background = it.has_background ? opaque(it.background) : kBlack;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const TextLine& l = lines[li];
    // Painted before the line's own pieces but after the previous line, so with tight spacing it
    // covers what hangs down from above.
    if (l.background >= 2) paint.bar(bx, top, bw, pitch[li], colour_of(l.background, kBlack));
    for (const Piece& p : l.pieces) {
      if (p.kind == Piece::Kind::tab) continue;
      // A blinked-out piece keeps its place, since the layout is already done.
      if (p.style.blink && !it.blink_on) continue;
      const TextStyle& st = p.style;
      const int s = scale_of(st.font);
      const int x = bx + p.x;
      const int y = top;
      // Superscript and subscript: the glyph at half height in the top or
      // the bottom half of its cell, so that it stays inside the line.
      const bool small = st.raise != 0;
      // A squeezed glyph is about 3.5 rows high; starting at row 4 it ends inside the nine-row
      // cell.
      const int glyph_y = st.raise < 0 ? y + 4 * s : y;
      Rgba ink = colour_of(st.colour, own_colour);
      Rgba behind = st.background >= 2 ? colour_of(st.background, own_background) : own_background;
      const bool box_behind = st.background >= 2 || st.reverse;
      // Swapped before the box and the underline colour are worked out, so both follow. Reversed
      // text with no background of its own comes out black on a box of the text's colour.
      if (st.reverse) std::swap(ink, behind);
      if (box_behind) paint.bar(x, y, p.width, kCellRows * s, behind);
      const Rgba line_ink = st.line_colour >= 2 ? colour_of(st.line_colour, ink) : ink;
      switch (p.kind) {
        case Piece::Kind::chars:
          for (std::size_t c = 0; c < p.text.size(); ++c)
            paint.glyph(static_cast<unsigned char>(p.text[c]), x + static_cast<int>(c) * advance(s),
                        glyph_y, s, ink, st, small);
          break;
        case Piece::Kind::degree: {
          // A ring of three by three font pixels over the character.
          for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
              if (r != 1 || c != 1) paint.bar(x + (1 + c) * s, y + r * s, s, s, ink);
          if (!p.text.empty() && p.text[0] != ' ')
            paint.glyph(static_cast<unsigned char>(p.text[0]), x, y + 3 * s, s, ink, st, true);
          break;
        }
        // The second character starts half a glyph down, rounded up so that it clears the first: 4
        // pixels at scale 1, 11 at scale 3.
        case Piece::Kind::stack:
          if (!p.text.empty())
            paint.glyph(static_cast<unsigned char>(p.text[0]), x, y, s, ink, st, true);
          if (p.text.size() > 1)
            paint.glyph(static_cast<unsigned char>(p.text[1]), x, y + (7 * s + 1) / 2, s, ink, st,
                        true);
          break;
        case Piece::Kind::rule:
          // Row 3 is the middle of the seven glyph rows, the same height as a strike.
          paint.bar(x, y + 3 * s, p.width, s, line_ink);
          break;
        case Piece::Kind::image: {
          const xmlgauge::gauge::Image& img =
              it.text_record->images[static_cast<std::size_t>(p.image)];
          // An image within text goes through draw_image as an item of its own, so it gets the
          // same choice of variant and the same alpha handling. Positions are divided by the scale
          // because items are given in design pixels.
          DrawItem inline_image{};
          inline_image.kind = DrawKind::image;
          inline_image.name = img.name;
          inline_image.size = image_size(p.image);
          inline_image.at = inline_image.pivot = {x / cv.sx, y / cv.sy};
          inline_image.alpha = img.alpha;
          inline_image.clipped = true;
          // draw_image doesn't pass through TextPainter, so the text's box has to travel as the
          // item's clip, narrowed by the text item's own clip where it has one.
          inline_image.clip = {paint.x0 / cv.sx, paint.y0 / cv.sy, paint.x1 / cv.sx,
                               paint.y1 / cv.sy};
          if (it.clipped)
            inline_image.clip = {std::max(inline_image.clip.left, it.clip.left),
                                 std::max(inline_image.clip.top, it.clip.top),
                                 std::min(inline_image.clip.right, it.clip.right),
                                 std::min(inline_image.clip.bottom, it.clip.bottom)};
          Canvas image_canvas{cv.out, cv.sx, cv.sy, inline_image};
          draw_image(image_canvas, bitmaps, notes);
          break;
        }
        case Piece::Kind::tab:
          break;
      }
      // The bars stop at the last glyph, without the blank pixel behind it.
      const int bar_width = p.width - (p.kind == Piece::Kind::chars ? 1 : 0);
      // Row 7 is the first of the two rows between lines, so an underline doesn't touch the glyphs
      // at normal height.
      if (st.underline) paint.bar(x, y + 7 * s, bar_width, std::max(1, s / 2), line_ink);
      if (st.strike) paint.bar(x, y + 3 * s, bar_width, std::max(1, s / 2), line_ink);
    }
    top += pitch[li];
  }
}

// Even-odd fill of a polygon, by pixel centres.
void fill_polygon(Canvas& cv, const Point* p, std::uint32_t n, Rgba colour) {
  // Fewer than three points enclose no area.
  if (n < 3) return;
  double y0 = 1e18, y1 = -1e18;
  for (std::uint32_t i = 0; i < n; ++i) y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  std::vector<double> crossings;
  for (int y = std::max(0, floor_int(y0 * cv.sy));
       y < std::min(cv.out.height, floor_int(y1 * cv.sy) + 1); ++y) {
    const double dy = (y + 0.5) / cv.sy;
    crossings.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      const Point a = p[i], b = p[(i + 1) % n];
      // An edge counts when exactly one end is at or above the row's centre. A corner on the
      // centre line is thus not counted twice, crossings come in pairs, and level edges drop out,
      // so the division below can't be by zero.
      if ((a.y <= dy) == (b.y <= dy)) continue;
      // From (0, 0) to (10, 20), a row centre at 5 crosses at 2.5.
      crossings.push_back(a.x + (dy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings alternate between entering and leaving, so each pair bounds a filled
    // stretch. A pixel belongs to it when its centre does: a left crossing at 2.3 starts at column
    // 2, one at 2.6 at column 3.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = std::max(0, floor_int(crossings[k] * cv.sx + 0.5));
           x < std::min(cv.out.width, floor_int(crossings[k + 1] * cv.sx + 0.5)); ++x)
        cv.plot(x, y, colour);
  }
}

void draw_shape(Canvas& cv, const DrawList& list, std::vector<std::string>& notes) {
  const DrawItem& it = cv.item;
  // The item's points are a stretch of the list's shared array; first_point and point_count must
  // lie within it.
  const Point* pts = list.points.data() + it.first_point;
  const Rgba line = opaque(it.line_colour), fill = opaque(it.fill_colour);
  switch (it.kind) {
    case DrawKind::rectangle: {
      const Point a = it.at, b{it.at.x + it.size.x, it.at.y + it.size.y};
      // The fill goes first, so that the outline stays whole on top of it.
      if (it.filled) cv.fill(a.x, a.y, b.x, b.y, fill);
      if (it.outlined) cv.outline(a, b, it.line_width, line);
      break;
    }
    case DrawKind::polygon:
      if (it.filled) fill_polygon(cv, pts, it.point_count, fill);
      if (it.outlined)
        for (std::uint32_t i = 0; i < it.point_count; ++i)
          cv.line(pts[i], pts[(i + 1) % it.point_count], it.line_width, line);
      break;
    case DrawKind::polyline:
    case DrawKind::line:
      // Unlike the polygon, the line isn't closed. Comparing i + 1 instead of subtracting from the
      // unsigned count keeps an item without points from wrapping round.
      for (std::uint32_t i = 0; i + 1 < it.point_count; ++i)
        cv.line(pts[i], pts[i + 1], it.line_width, line);
      break;
    case DrawKind::placeholder: {
      cv.outline(it.at, {it.at.x + it.size.x, it.at.y + it.size.y}, 1.0, kPlaceholder);
      notes.push_back("custom draw " + std::string(it.name) + ": drawn as a box of its size");
      break;
    }
    // draw_xml sends these two kinds to their own routines, so they don't arrive here.
    case DrawKind::image:
    case DrawKind::text:
      break;
  }
}

}  // namespace

bool decode_bmp(const std::string& file, Bitmap& out, std::string& why,
                std::vector<std::uint8_t>* alpha) {
  // The file header is 14 bytes; the length is checked before any of them is read.
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') {
    why = "not a BMP file";
    return false;
  }
  // The file header says where the pixels start, counted from the file's
  // first byte; the bitmap after it is read with that offset, not with the
  // pixels assumed right after the palette.
  const auto* p = reinterpret_cast<const unsigned char*>(file.data());
  // The offset is stored lowest byte first and put together by hand, which gives the same value on
  // any host: bytes 54, 0, 0, 0 make 54.
  const std::uint32_t offset = p[10] | (std::uint32_t(p[11]) << 8) | (std::uint32_t(p[12]) << 16) |
                               (std::uint32_t(p[13]) << 24);
  // Below 14 the subtraction in the call to decode_dib would wrap round to a huge unsigned number.
  if (offset < 14) {
    why = "the file header puts the pixels at byte " + std::to_string(offset) + ", inside itself";
    return false;
  }
  // The file header is cut off, so the offset shrinks with it: 54 becomes 40.
  return decode_dib(file.substr(14), out, why, std::size_t(offset) - 14, alpha);
}

// Reads and decodes a file the first time it is asked for. A failure is stored too, with its
// reason, so a missing file is not looked for again with every item.
const XmlBitmaps::Entry& XmlBitmaps::load(const std::string& relative) {
  // Names that differ only in case share one entry, read under the spelling that came first.
  const std::string key = common::lowered(relative);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Entry e;
  std::string bytes;
  if (!folder_.read(relative, bytes))
    e.why = "not found";
  else
    e.ok = decode_bmp(bytes, e.bitmap, e.why, &e.alpha);
  // The caller gets a reference into the cache, not a copy.
  return cache_.emplace(key, std::move(e)).first->second;
}

// The first file that decodes gives the size, the root before the resolution folders. draw_image
// uses it as the design size of an item that sets none.
std::optional<XmlBitmaps::ImageSize> XmlBitmaps::image(std::string_view name) {
  for (const char* folder : {"", "640/", "1024/"}) {
    const Entry& e = load(folder + std::string(name));
    if (e.ok) return ImageSize{e.bitmap.width, e.bitmap.height};
  }
  return std::nullopt;
}

// Returns the decoded bitmap whose width is nearest to drawn_width, or null when none decodes.
// With bitmaps 100 and 160 wide and 120 asked for, the distances are 20 and 40, so the first is
// taken.
const XmlBitmaps::Entry* XmlBitmaps::variant(std::string_view name, double drawn_width,
                                             std::string& why) {
  const Entry* best = nullptr;
  double distance = 0;
  // The root last: a resolution variant of the same nearness wins.
  for (const char* folder : {"640/", "1024/", ""}) {
    const Entry& e = load(folder + std::string(name));
    if (!e.ok) {
      // The reason comes from the root file, and only when no folder had a usable one; on success
      // why is left untouched.
      if (*folder == '\0' && !best) why = e.why;
      continue;
    }
    const double d = std::fabs(e.bitmap.width - drawn_width);
    // Strictly less, so that on a tie the folder tried first stays.
    if (!best || d < distance) best = &e, distance = d;
  }
  return best;
}

void draw_xml(const DrawList& list, XmlBitmaps& bitmaps, double scale_x, double scale_y,
              Picture& out, std::vector<std::string>& notes) {
  for (const DrawItem& item : list.items) {
    // A fresh canvas for each item, since it carries that item's clip and opacity.
    Canvas cv{out, scale_x, scale_y, item};
    if (item.kind == DrawKind::image)
      draw_image(cv, bitmaps, notes);
    else if (item.kind == DrawKind::text)
      draw_text(cv, list, bitmaps, notes);
    else
      draw_shape(cv, list, notes);
  }
}

}  // namespace bench
