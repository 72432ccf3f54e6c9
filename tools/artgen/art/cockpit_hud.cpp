// cockpit HUD family: both head-up displays (two complete sets of symbology
// each: bright and dim green in cockpit_main, green and amber in
// cockpit_aux), the tapes and drums numbered from the same tape scales the
// callbacks move them by, and the HUD's switches and control panel.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "artgen.h"
#include "cockpit/hud/scales.h"
#include "cockpit_art.h"

namespace {

using namespace artgen::cockpit_art;
namespace h = cockpit::hud;
using artgen::Bitmap;

constexpr double kPi = 3.14159265358979323846;

// Strokes one segment and sets its own colour and width, so a caller need not prepare either. Both
// settings stay on the context afterwards, and a caller that goes on to build its own path must
// set the colour again.
void line(cairo_t* cr, int colour, double x0, double y0, double x1, double y1, double width = 1.5) {
  rgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}
// The stroke is one pixel wide and centred 1.5 pixels outside the box, so it falls on whole pixels
// and leaves a one-pixel gap round the contents. For a box starting at x = 61 and 35 wide, the
// centres are at 59.5 and 97.5, and the ink fills columns 59 and 97.
void frame_box(cairo_t* cr, int colour, double x, double y, double w, double hh) {
  rgb(cr, colour);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, x - 1.5, y - 1.5, w + 3, hh + 3);
  cairo_stroke(cr);
}
void label(cairo_t* cr, const std::string& s, double cx, double cy, double size, int colour) {
  text(cr, s, cx, cy, size, colour, false);
}
std::string num(int v) { return std::to_string(v); }
// A window through which a strip or texture shows: opaque where it shows.
void window(cairo_t* cr, int, int) {
  // The two unused sizes give this function the signature of a draw callback, so the bitmap lists
  // can name it directly. The paint covers the whole surface whatever its size.
  rgb(cr, 0xFFFFFF);
  cairo_paint(cr);
}
// A combiner glass: clear (black draws nothing) inside a grey frame.
void glass(cairo_t* cr, int w, int hh, double rim) {
  rgb(cr, 0x000000);
  cairo_paint(cr);
  rgb(cr, 0x50565C);
  cairo_set_line_width(cr, rim);
  // The path is inset by half the rim, because a stroke spreads equally to both sides of its path;
  // on the very edge, half of the rim would be clipped away.
  cairo_rectangle(cr, rim / 2, rim / 2, w - rim, hh - rim);
  cairo_stroke(cr);
  rgb(cr, 0x2A2E32);
  // A darker bar as deep as the rim, over the middle 40 percent of the bottom edge. It is filled
  // after the rim is stroked so that it lies on top.
  cairo_rectangle(cr, w * 0.3, hh - rim, w * 0.4, rim);
  cairo_fill(cr);
}

// ---- vertical and horizontal tapes -------------------------------------------------------
// Marks every `step` of the displayed quantity q from q_low to q_high, the
// strip row of q being tape.row(to_value(q)); every `every`-th mark long and
// numbered.
template <typename ToValue, typename Label>
void vertical_tape(cairo_t* cr, int w, const h::Tape& tape, double q_low, double q_high,
                   double step, int every, bool ticks_left, ToValue to_value, Label text_of,
                   int colour, double size) {
  // The index counts skipped marks too, so the numbering is anchored at q_low and not at the first
  // mark that lands on the strip. q_low must therefore itself be a value worth numbering: from
  // -500 in steps of 100 with every = 5, the numerals fall on -500, 0, 500 and so on.
  int i = 0;
  // The small tolerance keeps the last mark if repeated addition of a fractional step overshoots
  // q_high by a rounding error.
  for (double q = q_low; q <= q_high + 1e-9; q += step, ++i) {
    const double y = tape.row(to_value(q));
    // Marks up to 10 pixels beyond either end are still drawn, so a numeral centred just off the
    // strip shows the part of it that reaches in.
    if (y < -10 || y > tape.strip + 10) continue;
    const bool major = i % every == 0;
    const double len = major ? 7 : 4;
    if (ticks_left)
      line(cr, colour, 0, y, len, y);
    else
      line(cr, colour, w - len, y, w, y);
    if (major)
      label(cr, text_of(q), ticks_left ? (w + len) / 2 + 1 : (w - len) / 2 - 1, y, size, colour);
  }
}

void heading_tape(cairo_t* cr, int, int hh, const h::Tape& tape, int colour, double size) {
  // The marks run 40 degrees past north on both sides, so a window centred near 0 or 360 still
  // finds marks on either side instead of a blank end. Both loop limits are multiples of 10, and
  // the step of 5 makes every second mark a numbered one.
  for (int d = -40; d <= 400; d += 5) {
    const double x = tape.row(d);
    if (x < -20 || x > tape.strip + 20) continue;
    const bool major = d % 10 == 0;
    line(cr, colour, x, 0, x, major ? hh * 0.35 : hh * 0.2);
    if (!major) continue;
    // Adding 360 before the second remainder is needed because % keeps the sign of a negative
    // operand in C++. So -40 becomes 320 and shows as 32, 360 wraps to 00, and 400 shows as 04.
    const int shown = ((d % 360) + 360) % 360 / 10;
    // The shown value lies between 0 and 35, so two digits and the terminator fit.
    char s[4];
    std::snprintf(s, sizeof s, "%02d", shown);
    label(cr, s, x, hh * 0.7, size, colour);
  }
}

// A bar that grows with its value: the strip's second half is filled, so
// the window shows more of it as the value goes from min to max. `from_top`
// fills the first half instead (a bar that shrinks as the value rises).
void bar_strip(cairo_t* cr, int w, int hh, bool first_half, int colour) {
  rgb(cr, colour);
  cairo_rectangle(cr, 0, first_half ? 0 : hh / 2.0, w, hh / 2.0);
  cairo_fill(cr);
}

// Drum digits in HUD ink: 9 at the top down to 0, then the blank cell.
void hud_drum(cairo_t* cr, int w, int, int colour) {
  // The loop stops one cell short of kDrumCells, which leaves the last cell undrawn. Digit 9 - i
  // is centred at i + 0.5 cells, so 7, at i = 2, sits 2.5 cell heights from the top.
  for (int i = 0; i < h::kDrumCells - 1; ++i)
    text(cr, num(9 - i), w / 2.0, h::kDrumCellHeight * (i + 0.5), h::kDrumCellHeight * 0.75, colour,
         true);
}

// ---- cockpit_main HUD ---------------------------------------------------------------------
// The speed and altitude boxes, whose readings have no background of their
// own: they lie over their tapes.
struct Box {
  int x, y, w, h;
};
// Positions are in pixels of the whole HUD bitmap. The same constants place the frames in
// main_symbology and the holes in the tape windows, so both follow when a box is moved here.
constexpr Box kSpeedBox{61, 134, 35, 14}, kAltitudeBox{303, 134, 47, 14};

// A tape's window with the box it runs under cut out, frame and all: a
// numeral sliding past the box would otherwise print over its reading.
std::function<void(cairo_t*, int, int)> window_clear_of(int tape_x, int tape_y, Box box) {
  // Everything is captured by value, since the returned callback is stored in a bitmap list and
  // outlives this call's arguments.
  return [=](cairo_t* cr, int w, int hh) {
    window(cr, w, hh);
    rgb(cr, 0x000000);
    // Subtracting the tape's position turns HUD coordinates into coordinates of the window. The
    // margin of 2 reaches exactly to the outer edge of what frame_box draws: for the speed box it
    // clears columns 59 to 97, and the frame's two sides are columns 59 and 97. A wider frame
    // needs a wider margin here.
    cairo_rectangle(cr, box.x - 2 - tape_x, box.y - 2 - tape_y, box.w + 4, box.h + 4);
    cairo_fill(cr);
  };
}

void main_symbology(cairo_t* cr, int, int, int colour, int image) {
  // The added half moves the reference from a pixel's corner to its centre, so the symbol is
  // symmetrical about the boresight pixel.
  const double bx = h::kBoresightX + 0.5, by = h::kBoresightY + 0.5;
  // The waterline: the aircraft's nose reference.
  rgb(cr, colour);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, bx - 18, by);
  cairo_line_to(cr, bx - 8, by);
  cairo_line_to(cr, bx - 4, by + 5);
  cairo_line_to(cr, bx, by);
  cairo_line_to(cr, bx + 4, by + 5);
  cairo_line_to(cr, bx + 8, by);
  cairo_line_to(cr, bx + 18, by);
  cairo_stroke(cr);
  // Boxes round the readings the tapes index.
  for (const Box& b : {kSpeedBox, kAltitudeBox}) frame_box(cr, colour, b.x, b.y, b.w, b.h);
  frame_box(cr, colour, 183, 217, 31, 13);
  // The heading index under the tape centre.
  line(cr, colour, h::kHeadingTapeX + h::kHeadingTape.window / 2.0, 200 + h::kHeadingTapeHeight,
       h::kHeadingTapeX + h::kHeadingTape.window / 2.0, 200 + h::kHeadingTapeHeight + 3);
  label(cr, "M", 54, 217, 8, colour);
  label(cr, "G", 108, 232, 8, colour);
  label(cr, "R", 357, 232, 8, colour);
  // The image number picks the mode legend: 0 draws none, 1 draws NAV and 2 draws APP. main_set
  // passes exactly these three; a further image needs a further entry.
  const char* modes[] = {"", "NAV", "APP"};
  if (image > 0) label(cr, modes[image], 30, 20, 9, colour);
}

// Rungs every 5 degrees to 90 either way, 15 texture pixels a degree apart
// (the distance the ladder moves per degree), climbing rungs solid above the
// horizon, diving rungs dashed below it.
void main_ladder(cairo_t* cr, int w, int hh, int colour) {
  const double cx = w / 2.0, cy = hh / 2.0;
  const double per_degree = h::kLadderPixelsPerDegree;
  // The horizon line is longer than any rung and is broken for 8 pixels either side of the centre.
  line(cr, colour, cx - 58, cy, cx - 8, cy);
  line(cr, colour, cx + 8, cy, cx + 58, cy);
  for (int deg = 5; deg <= 90; deg += 5) {
    for (int sign : {1, -1}) {
      // Rows count downwards, so a climbing rung (sign 1) is subtracted from the centre row. At 15
      // pixels a degree, +5 lies 75 pixels above the horizon and -90 lies 1350 below it.
      const double y = cy - sign * deg * per_degree;
      if (sign > 0) {
        line(cr, colour, cx - 42, y, cx - 12, y);
        line(cr, colour, cx + 12, y, cx + 42, y);
      } else {
        // Dashes are 5 pixels long with 3-pixel gaps, starting 12, 20, 28 and 36 pixels from the
        // centre. The last ends at 41, just short of the tip drawn at 42.
        for (double x = 12; x < 42; x += 8) {
          line(cr, colour, cx - x - 5, y, cx - x, y);
          line(cr, colour, cx + x, y, cx + x + 5, y);
        }
      }
      // The tips point towards the horizon on both sides of it: sign 1 turns them down from a
      // climbing rung, sign -1 turns them up from a diving one.
      line(cr, colour, cx - 42, y, cx - 42, y + sign * 4);
      line(cr, colour, cx + 42, y, cx + 42, y + sign * 4);
      label(cr, num(sign * deg), cx - 52, y, 7, colour);
      label(cr, num(sign * deg), cx + 52, y, 7, colour);
    }
  }
}

// A thin pointer from the pivot with a small head, so that it does not hide
// the heading box it crosses.
void slip_pointer(cairo_t* cr, int w, int hh, int colour) {
  // The shaft lies on the bitmap's middle row, level with the pivot, and points right when
  // unrotated. It ends at w - 4, one pixel inside the head that begins at w - 5, so no gap opens
  // between the two.
  line(cr, colour, h::kSlipPivotX, hh / 2.0, w - 4, hh / 2.0, 1);
  rgb(cr, colour);
  cairo_move_to(cr, w - 5, hh / 2.0 - 2.5);
  cairo_line_to(cr, w, hh / 2.0);
  cairo_line_to(cr, w - 5, hh / 2.0 + 2.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}
void climb_caret(cairo_t* cr, int w, int hh, int colour) {
  rgb(cr, colour);
  cairo_move_to(cr, 2, 2);
  cairo_line_to(cr, w - 1, hh / 2.0);
  cairo_line_to(cr, 2, hh - 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}
void ball_marker(cairo_t* cr, int w, int hh, int colour) {
  rgb(cr, colour);
  // cairo_arc joins its start to the current point if there is one, so clearing the path first
  // keeps a stray line out of the dot.
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, hh / 2.0, 4, 0, 2 * kPi);
  cairo_fill(cr);
}
// The director cue: a ring with wings and a fin.
void director_cue(cairo_t* cr, int w, int hh, int colour) {
  rgb(cr, colour);
  cairo_set_line_width(cr, 1.2);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, hh / 2.0, 3.5, 0, 2 * kPi);
  cairo_stroke(cr);
  // Wings and fin start at the ring's radius of 3.5, which leaves the inside of the ring open so
  // that what lies behind it can be seen.
  line(cr, colour, 0, hh / 2.0, w / 2.0 - 3.5, hh / 2.0, 1.2);
  line(cr, colour, w / 2.0 + 3.5, hh / 2.0, w, hh / 2.0, 1.2);
  line(cr, colour, w / 2.0, hh / 2.0 - 3.5, w / 2.0, 1, 1.2);
}

// Appends one complete set of main HUD symbology in a single colour. Every id is the set's base
// plus a fixed offset, so a second call with another base gives the same pictures in another ink.
// A moving part takes two neighbouring ids: the texture at its offset and the window it shows
// through at the offset plus one. The callbacks capture the colour by value because they stay in
// the list after this function returns.
void main_set(std::vector<Bitmap>& b, int base, int colour) {
  for (int i = 0; i < 3; ++i)
    b.push_back(
        {base + h::kSymbologyArt + i, h::kMainHudWidth, h::kMainHudHeight, 8,
         [colour, i](cairo_t* cr, int w, int hh) { main_symbology(cr, w, hh, colour, i); }});
  b.push_back({base + h::kLadderArt, h::kLadderTextureWidth, h::kLadderTextureHeight, 8,
               [colour](cairo_t* cr, int w, int hh) { main_ladder(cr, w, hh, colour); }});
  b.push_back({base + h::kLadderArt + 1, h::kLadderWindowWidth, h::kLadderWindowHeight, 8, window});
  b.push_back({base + h::kAltitudeTapeArt, h::kAltitudeTapeWidth, h::kAltitudeTape.strip, 8,
               [colour](cairo_t* cr, int w, int) {
                 // Marks every 100 feet, numbered every 500, with ticks on the left edge. The tape
                 // takes its value negated, so the conversion returns -feet while the numerals use
                 // the plain quantity; changing only one of them would put the numbers on the
                 // wrong rows.
                 vertical_tape(
                     cr, w, h::kAltitudeTape, -500, 59500, 100, 5, true,
                     [](double feet) { return -feet; },
                     [](double feet) { return num(static_cast<int>(feet)); }, colour, 8);
               }});
  b.push_back({base + h::kAltitudeTapeArt + 1, h::kAltitudeTapeWidth, h::kAltitudeTape.window, 8,
               window_clear_of(h::kAltitudeTapeX, h::kAltitudeTapeY, kAltitudeBox)});
  b.push_back({base + h::kSpeedTapeArt, h::kSpeedTapeWidth, h::kSpeedTape.strip, 8,
               [colour](cairo_t* cr, int w, int) {
                 // Marks every 10 knots, numbered every 20. The ticks are on the right edge, the
                 // mirror image of the altitude tape, and the value is negated in the same way.
                 vertical_tape(
                     cr, w, h::kSpeedTape, 0, 900, 10, 2, false,
                     [](double knots) { return -knots; },
                     [](double knots) { return num(static_cast<int>(knots)); }, colour, 8);
               }});
  b.push_back({base + h::kSpeedTapeArt + 1, h::kSpeedTapeWidth, h::kSpeedTape.window, 8,
               window_clear_of(h::kSpeedTapeX, h::kSpeedTapeY, kSpeedBox)});
  // This strip runs sideways, so its length is the bitmap's width and the tape's height is the
  // bitmap's height.
  b.push_back({base + h::kHeadingTapeArt, h::kHeadingTape.strip, h::kHeadingTapeHeight, 8,
               [colour](cairo_t* cr, int w, int hh) {
                 heading_tape(cr, w, hh, h::kHeadingTape, colour, 7);
               }});
  b.push_back(
      {base + h::kHeadingTapeArt + 1, h::kHeadingTape.window, h::kHeadingTapeHeight, 8, window});
  b.push_back({base + h::kSlipPointerArt, h::kSlipPointerWidth, h::kSlipPointerHeight, 8,
               [colour](cairo_t* cr, int w, int hh) { slip_pointer(cr, w, hh, colour); }});
  b.push_back({base + h::kClimbCaretArt, h::kMarkerSize, h::kMarkerSize, 8,
               [colour](cairo_t* cr, int w, int hh) { climb_caret(cr, w, hh, colour); }});
  b.push_back({base + h::kBallMarkerArt, h::kMarkerSize, h::kMarkerSize, 8,
               [colour](cairo_t* cr, int w, int hh) { ball_marker(cr, w, hh, colour); }});
  b.push_back({base + h::kDirectorCueArt, h::kMarkerSize, h::kMarkerSize, 8,
               [colour](cairo_t* cr, int w, int hh) { director_cue(cr, w, hh, colour); }});
}

// ---- cockpit_main controls ---------------------------------------------------------------
void knob_pair(cairo_t* cr, double x, double y, double half, const std::string& legend) {
  // The plate is 2 * half wide and 14 high, with the knob in its middle. Each sign sits a third of
  // a half in from its outer edge: with half = 18, the minus is 6 pixels from the left end and the
  // plus 6 from the right.
  const double cx = x + half, cy = y + 7;
  rgb(cr, 0x1A1C1E);
  cairo_rectangle(cr, x, y, 2 * half, 14);
  cairo_fill(cr);
  rgb(cr, 0x585C60);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
  cairo_fill(cr);
  line(cr, 0xE0E0E0, cx, cy, cx, cy - 6, 1.2);
  text(cr, "-", x + half / 3, cy, 10, 0xE0E0E0);
  text(cr, "+", x + 2 * half - half / 3, cy, 10, 0xE0E0E0);
  text(cr, legend, cx, y - 7, 7, 0xE0E0E0);
}

void control_panel(cairo_t* cr, int w, int hh) {
  panel(cr, w, hh);
  rgb(cr, 0x000000);
  cairo_rectangle(cr, 5, 5, 26, 12);
  cairo_fill(cr);
  text(cr, "HUD CONTROL", 110, 11, 9, 0xE0E0E0);
  // Knob halves: down on the left, up on the right; the first knob pushes.
  knob_pair(cr, 1, 40, 18, "MODE");
  // Centred under the MODE knob, whose middle is at 1 + 18 = 19; it must move if that knob does.
  text(cr, "PUSH", 19, 60, 6, 0xB0B0B0);
  knob_pair(cr, 11, 78, 18, "BUG");
  knob_pair(cr, 85, 78, 18, "ADJ 1");
  knob_pair(cr, 159, 78, 18, "ADJ 2");
}

void avionic_main(cairo_t* cr, int w, int hh) {
  panel(cr, w, hh);
  text(cr, "AVIONICS / HUD SOURCES", w / 2.0, 8, 7, 0xE0E0E0);
}

void main_controls(std::vector<Bitmap>& b) {
  b.push_back(
      {h::kControlPanelBitmap, h::kControlPanelWidth, h::kControlPanelHeight, 8, control_panel});
  b.push_back({h::kHudselMainBitmap, h::kHudselMainSize, h::kHudselMainSize, 8,
               [](cairo_t* cr, int w, int hh) {
                 // The button is drawn with an empty legend and first, so that the two lines of
                 // text below land on its face.
                 button(cr, w, hh, "");
                 text(cr, "BRT", w / 2.0, 8, 7, 0xE8E8E8);
                 text(cr, "DIM", w / 2.0, 17, 7, 0x909090);
               }});
  // The order of the names fixes the ids: entry i becomes kVcBitmap + i, so entries cannot be
  // reordered without changing which bitmap carries which legend.
  const char* vc[] = {"AVIONICS", "HUD ALT", "HUD HDG", "HUD ON", "HUD SPD", "HUD BRT"};
  for (int i = 0; i < 6; ++i)
    b.push_back({h::kVcBitmap + i, h::kVcWidth, h::kVcHeight, 8,
                 [legend = std::string(vc[i])](cairo_t* cr, int w, int hh) {
                   button(cr, w, hh, legend, 14);
                 }});
  b.push_back(
      {h::kAvionicMainBitmap, h::kAvionicMainWidth, h::kAvionicMainHeight, 8, avionic_main});
  const char* lamps[] = {"AVN", "HUD", "IAS", "RAD", "HDG"};
  // Each lamp takes two neighbouring ids, unlit then lit. HUD, at i = 1, has its unlit picture at
  // kAvionicLampBitmap + 2 and its lit one at + 3.
  for (int i = 0; i < 5; ++i)
    for (int lit = 0; lit < 2; ++lit)
      b.push_back({h::kAvionicLampBitmap + 2 * i + lit, h::kAvionicLampWidth, h::kAvionicLampHeight,
                   8, [legend = std::string(lamps[i]), lit](cairo_t* cr, int w, int hh) {
                     lamp(cr, w, hh, lit, legend, 0x40E040, 8);
                   }});
}

// Builds the whole cockpit_main list: the glass, the two colour sets and then the controls. Both
// sets use the same offsets, so the two bases must lie far enough apart that no id of one set runs
// into the other.
std::vector<Bitmap> main_bitmaps() {
  std::vector<Bitmap> b;
  b.push_back({h::kMainHudBitmap, h::kMainHudWidth, h::kMainHudHeight, 8,
               [](cairo_t* cr, int w, int hh) { glass(cr, w, hh, 4); }});
  main_set(b, h::kBrightBase, 0x00FF00);
  main_set(b, h::kDimBase, 0x216201);
  main_controls(b);
  return b;
}

// ---- cockpit_aux HUD ---------------------------------------------------------------------
void aux_symbology(cairo_t* cr, int, int, int colour, bool test) {
  // One constant serves both axes, so the reference symbol's column and row are equal on this HUD.
  const double c = h::kAuxBoresight + 0.5;
  line(cr, colour, c - 24, c, c - 8, c, 2);
  line(cr, colour, c + 8, c, c + 24, c, 2);
  line(cr, colour, c, c - 8, c, c - 16, 2);
  // Boxes round the drum readings, indexes beside the tapes' centres.
  frame_box(cr, colour, 78, 126, 4 * h::kDrumCellWidth, h::kDrumCellHeight);
  frame_box(cr, colour, 397, 126, 98, h::kDrumCellHeight);
  // 126 and 120 are the top rows used for the two tapes, and half a window further down is where
  // each index points. As literals, they have to be kept in step with the tapes' positions.
  const double aoa_mid = 126 + h::kAoaTape.window / 2.0, vs_mid = 120 + h::kVsTape.window / 2.0;
  line(cr, colour, 78, aoa_mid, 86, aoa_mid, 2);
  line(cr, colour, 556, vs_mid, 564, vs_mid, 2);
  // 138 plays the same part sideways, as the left edge of the heading tape's window.
  const double hdg_mid = 138 + h::kAuxHeadingTape.window / 2.0;
  line(cr, colour, hdg_mid, 552 - 8, hdg_mid, 552, 2);
  label(cr, "AOA", 67, 440, 11, colour);
  label(cr, "VS", 582, 552, 11, colour);
  label(cr, "TAS", 114, 166, 11, colour);
  label(cr, "ALT", 446, 166, 11, colour);
  if (test) label(cr, "TEST", 301, 80, 16, colour);
}

// Rungs every 10 degrees, 1.5 texture pixels a degree apart; numbered every 30.
void aux_ladder(cairo_t* cr, int w, int hh, int colour) {
  const double cx = w / 2.0, cy = hh / 2.0, per_degree = h::kAuxLadderPixelsPerDegree;
  line(cr, colour, cx - 150, cy, cx - 20, cy, 2);
  line(cr, colour, cx + 20, cy, cx + 150, cy, 2);
  for (int deg = 10; deg <= 90; deg += 10)
    for (int sign : {1, -1}) {
      // At 1.5 pixels a degree, the +30 rung is 45 pixels above the centre and the -10 rung 15
      // below it.
      const double y = cy - sign * deg * per_degree;
      // Numbered rungs reach 80 pixels from the centre, the others 50. The numerals below are
      // placed from this same length, 14 pixels beyond the tip.
      const double half = deg % 30 == 0 ? 80 : 50;
      if (sign > 0) {
        line(cr, colour, cx - half, y, cx - 20, y, 1.5);
        line(cr, colour, cx + 20, y, cx + half, y, 1.5);
      } else {
        // Dashes of 7 pixels with 5-pixel gaps. A short rung gets three, at 20, 32 and 44, the
        // last ending at 51; a long one gets five, ending at 75.
        for (double x = 20; x < half; x += 12) {
          line(cr, colour, cx - x - 7, y, cx - x, y, 1.5);
          line(cr, colour, cx + x, y, cx + x + 7, y, 1.5);
        }
      }
      if (deg % 30 == 0) {
        label(cr, num(sign * deg), cx - half - 14, y, 10, colour);
        label(cr, num(sign * deg), cx + half + 14, y, 10, colour);
      }
    }
}

// The altitude pointer turns about a pixel among the altitude digits: it is
// drawn only beyond them, as a short bar right of the counter.
void pointer_line(cairo_t* cr, int w, int hh, int colour) {
  rgb(cr, colour);
  // Only the last kAltitudePointerMark columns are filled; everything left of them stays undrawn,
  // so the digits near the pivot are not covered.
  cairo_rectangle(cr, w - h::kAltitudePointerMark, 0, h::kAltitudePointerMark, hh);
  cairo_fill(cr);
}

// Adds a tape's strip and the window it shows through, under id and id + 1, so the offset after a
// tape's own must be left free. The width argument is the size across the tape: the bitmap's width
// when vertical, its height when horizontal.
void strip_pair(std::vector<Bitmap>& b, int id, int width, const h::Tape& tape, bool vertical,
                std::function<void(cairo_t*, int, int)> draw) {
  if (vertical) {
    // The callback is moved, which is sound because just one of the two branches runs and uses it
    // once.
    b.push_back({id, width, tape.strip, 8, std::move(draw)});
    b.push_back({id + 1, width, tape.window, 8, window});
  } else {
    b.push_back({id, tape.strip, width, 8, std::move(draw)});
    b.push_back({id + 1, tape.window, width, 8, window});
  }
}

// The cockpit_aux counterpart of main_set: it adds one full set in one colour, with ids counted
// from the base. Most moving parts go through strip_pair; the drums and the ladder add their
// texture and window themselves.
void aux_set(std::vector<Bitmap>& b, int base, int colour) {
  const char* sources[] = {"BARO", "RADAR"};
  for (int i = 0; i < 2; ++i)
    b.push_back({base + h::kSourceLegendArt + i, h::kSourceLegendWidth, h::kSourceLegendHeight, 8,
                 [colour, s = std::string(sources[i])](cairo_t* cr, int w, int hh) {
                   label(cr, s, w / 2.0, hh / 2.0, 11, colour);
                 }});
  // Two versions of the fixed symbology, which differ only in the TEST legend that the second one
  // carries.
  for (int i = 0; i < 2; ++i)
    b.push_back(
        {base + h::kGlassArt + i, h::kAuxHudWidth, h::kAuxHudHeight, 8,
         [colour, i](cairo_t* cr, int w, int hh) { aux_symbology(cr, w, hh, colour, i == 1); }});
  // Angle of attack in degrees: ticks every degree, numbered every 5.
  strip_pair(b, base + h::kAoaTapeArt, h::kAoaTapeWidth, h::kAoaTape, true,
             [colour](cairo_t* cr, int w, int) {
               // The marks are counted in degrees but this tape is scaled in radians, so the
               // conversion turns 5 degrees into about 0.087 before the row is looked up. The
               // numerals stay in degrees.
               vertical_tape(
                   cr, w, h::kAoaTape, -5, 35, 1, 5, false,
                   [](double deg) { return deg * kPi / 180.0; },
                   [](double deg) { return num(static_cast<int>(deg)); }, colour, 8);
             });
  strip_pair(b, base + h::kAoaBarArt, h::kAoaBarWidth, h::kAoaBar, true,
             [colour](cairo_t* cr, int w, int hh) { bar_strip(cr, w, hh, false, colour); });
  // Vertical speed: ticks every 500 feet a minute, numbered in thousands.
  strip_pair(b, base + h::kVsTapeArt, h::kVsTapeWidth, h::kVsTape, true,
             [colour](cairo_t* cr, int w, int) {
               // The tape takes feet a minute directly, with no change of sign. Only every second
               // mark is numbered, so dividing by 1000 leaves whole numbers and the cast drops
               // nothing: -3000 shows as -3.
               vertical_tape(
                   cr, w, h::kVsTape, -4000, 4000, 500, 2, true, [](double fpm) { return fpm; },
                   [](double fpm) { return num(static_cast<int>(fpm / 1000)); }, colour, 9);
             });
  strip_pair(b, base + h::kVsBarUpArt, h::kVsBarWidth, h::kVsBarUp, true,
             [colour](cairo_t* cr, int w, int hh) { bar_strip(cr, w, hh, false, colour); });
  // The down bar is the only one filled in its first half, so it is longest at the lowest value
  // and shrinks as the value rises.
  strip_pair(b, base + h::kVsBarDownArt, h::kVsBarWidth, h::kVsBarDown, true,
             [colour](cairo_t* cr, int w, int hh) { bar_strip(cr, w, hh, true, colour); });
  b.push_back({base + h::kAltitudePointerArt, h::kAltitudePointerWidth, h::kAltitudePointerHeight,
               8, [colour](cairo_t* cr, int w, int hh) { pointer_line(cr, w, hh, colour); }});
  // The altitude and speed drums have identical artwork under separate ids. Each is a column of
  // kDrumCells cells, with a window one cell high at the next id.
  for (int drum : {h::kAltitudeDrumArt, h::kSpeedDrumArt}) {
    b.push_back({base + drum, h::kDrumCellWidth, h::kDrumCellHeight * h::kDrumCells, 8,
                 [colour](cairo_t* cr, int w, int hh) { hud_drum(cr, w, hh, colour); }});
    b.push_back({base + drum + 1, h::kDrumCellWidth, h::kDrumCellHeight, 8, window});
  }
  // With vertical false, the tape's height goes in as the size across it, and the strip's length
  // becomes the bitmap's width.
  strip_pair(b, base + h::kAuxHeadingTapeArt, h::kAuxHeadingTapeHeight, h::kAuxHeadingTape, false,
             [colour](cairo_t* cr, int w, int hh) {
               heading_tape(cr, w, hh, h::kAuxHeadingTape, colour, 12);
             });
  b.push_back({base + h::kAuxLadderArt, h::kAuxLadderTextureWidth, h::kAuxLadderTextureHeight, 8,
               [colour](cairo_t* cr, int w, int hh) { aux_ladder(cr, w, hh, colour); }});
  b.push_back({base + h::kAuxLadderArt + 1, h::kAuxLadderWindowWidth, h::kAuxLadderWindowHeight, 8,
               window});
}

// ---- cockpit_aux controls ------------------------------------------------------------------
void aux_controls(std::vector<Bitmap>& b) {
  // 24 bits: the plate's antialiased legends need more than a palette's colours.
  b.push_back({h::kAvionicAuxBitmap, h::kAvionicAuxWidth, h::kAvionicAuxHeight, 24,
               [](cairo_t* cr, int w, int hh) {
                 panel(cr, w, hh);
                 text(cr, "HUD", 359, 30, 14, 0xE0E0E0);
                 text(cr, "POWER", 359, 46, 10, 0xB0B0B0);
                 text(cr, "COLOUR", 454, 56, 8, 0xB0B0B0);
                 // The plate's name over the blank left part, and its screws.
                 text(cr, "AVIONICS", 150, 58, 22, 0xD8D8D8);
                 text(cr, "HEAD-UP DISPLAY", 150, 86, 12, 0xA0A0A0);
                 rgb(cr, 0x1C1E20);
                 // Writing 10.0 in the subtraction keeps both elements of the list double. With an
                 // int element the braced list would have no single type, and the loop would not
                 // compile.
                 for (double x : {10.0, w - 10.0})
                   for (double y : {10.0, hh - 10.0}) {
                     // Showing text can leave a current point behind, from which the first arc
                     // would otherwise draw a line.
                     cairo_new_path(cr);
                     cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
                     cairo_fill(cr);
                   }
               }});
  // Two lamps, each with two neighbouring ids. The power lamp changes between unlit OFF and lit
  // ON, while the colour lamp is lit in both states and changes its digit and colour instead.
  for (int on = 0; on < 2; ++on) {
    b.push_back({h::kPowerLampBitmap + on, h::kPowerLampSize, h::kPowerLampSize, 8,
                 [on](cairo_t* cr, int w, int hh) {
                   lamp(cr, w, hh, on, on ? "ON" : "OFF", 0x40E040, 16);
                 }});
    b.push_back({h::kColourLampBitmap + on, h::kColourLampWidth, h::kColourLampHeight, 8,
                 [on](cairo_t* cr, int w, int hh) {
                   // The amber of state 2 is the colour aux_bitmaps gives to the second symbology
                   // set, so the two should be changed together.
                   lamp(cr, w, hh, true, on ? "2" : "1", on ? 0xFFB030 : 0x40E040, 16);
                 }});
  }
  b.push_back({h::kHudSwitchBitmap, h::kHudSwitchWidth, h::kHudSwitchHeight, 8,
               [](cairo_t* cr, int w, int hh) {
                 panel(cr, w, hh);
                 line(cr, 0x1C1E20, w / 2.0, 2, w / 2.0, hh - 2, 2);
                 // The line splits the plate in two, and each legend is centred in its own half,
                 // at a quarter and three quarters of the width.
                 text(cr, "-", w / 4.0, hh / 2.0, 12, 0x909090);
                 text(cr, "HUD PWR", 3 * w / 4.0, hh / 2.0, 8, 0xE8E8E8);
               }});
  b.push_back({h::kHudselAuxBitmap, h::kHudselAuxWidth, h::kHudselAuxHeight, 8,
               [](cairo_t* cr, int w, int hh) {
                 // As on the main HUD's selector, the empty button comes first and the letters go
                 // over it, 15 pixels apart.
                 button(cr, w, hh, "");
                 text(cr, "C", w / 2.0, 16, 9, 0xE8E8E8);
                 text(cr, "L", w / 2.0, 31, 9, 0xE8E8E8);
                 text(cr, "R", w / 2.0, 46, 9, 0xE8E8E8);
               }});
}

// Builds the cockpit_aux list in the same way as main_bitmaps, with a thicker rim and its own pair
// of bases, which must likewise keep the two sets' ids apart.
std::vector<Bitmap> aux_bitmaps() {
  std::vector<Bitmap> b;
  b.push_back({h::kAuxHudBitmap, h::kAuxHudWidth, h::kAuxHudHeight, 8,
               [](cairo_t* cr, int w, int hh) { glass(cr, w, hh, 6); }});
  aux_set(b, h::kFirstBase, 0x40FF40);
  aux_set(b, h::kSecondBase, 0xFFB030);
  aux_controls(b);
  return b;
}

// These objects are built during static initialisation, which is when both lists are assembled.
// Code reached from the two list builders must therefore not rely on globals of other source files
// that are themselves set up at run time, since the order between source files is not fixed.
const artgen::Registrar main_part{"cockpit_main", main_bitmaps()};
const artgen::Registrar aux_part{"cockpit_aux", aux_bitmaps()};

}  // namespace
