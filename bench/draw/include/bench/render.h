#pragma once
// The stand-in host's renderer: draws a placed gauge's element chain as the
// simulator would at this moment, from the values the host last used for each
// element and the bitmaps the module carries. The drawing rules are listed in
// docs/scenario.md ("Drawing gauges"); every rule is in this one file pair.
//
// One rasteriser for both builds: nearest-pixel sampling through fixed-point
// steps, and angles from our own series, so the native and the Windows build
// draw the same pixels.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/host.h"
#include "bench/picture.h"

namespace bench {

// The decoded bitmaps of one module by resource id, each decoded once.
class BitmapStore {
 public:
  // Fills `dib` with resource `id`'s bytes; false when the module lacks it.
  using Loader = std::function<bool(int id, std::string& dib)>;
  explicit BitmapStore(Loader loader) : loader_(std::move(loader)) {}
  // The module's own bitmaps: its resources on Windows, the artwork beside the
  // module file natively.
  static BitmapStore of(const Module& m);
  // Null with the reason when the bitmap is missing or cannot be decoded.
  const Bitmap* get(int id, std::string& why);

 private:
  struct Entry {
    std::unique_ptr<Bitmap> bitmap;
    std::string why;
  };
  Loader loader_;
  std::map<int, Entry> cache_;
};

struct Rendering {
  Picture picture;  // the root bitmap's size; transparent where nothing is drawn
  // What could not be drawn as the records say, one line each, naming the
  // element ("element 3 (Needle, bitmap 8192): ...").
  std::vector<std::string> notes;
};

// False (with the reason in notes) only when there is no picture at all: no
// root element, or no root bitmap to give the picture its size.
bool render(const Placement& p, BitmapStore& bitmaps, Rendering& out);

// The needle's screen angle for a value, in degrees clockwise from the +x
// direction (y grows downwards): what render() turns a needle's bitmap by.
// `note` tells when the table is unusual (one entry, out of order).
double needle_angle(const frame::Needle& n, double value, std::string* note = nullptr);

// One picture of several: each gauge over a neutral backdrop with its name
// under it, in rows.
struct SheetItem {
  std::string name;
  Picture picture;
};
Picture contact_sheet(const std::vector<SheetItem>& items);

// Text in the stand-in font (our own 5 by 7 pixel glyphs, 9 rows a line, each
// pixel drawn `scale` times over with one pixel between glyphs), for labels.
void draw_label(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale = 1);
int label_width(const std::string& text, int scale = 1);

// The stand-in font, for the XML gauges' drawing: text `scale` pixels a font
// pixel, 7 rows high, its top-left at (x, y); the width of a line of that
// many characters.
void draw_stand_in_text(Picture& p, const std::string& text, int x, int y, Rgba colour, int scale,
                        bool bold);
int stand_in_text_width(std::size_t characters, int scale);

}  // namespace bench
