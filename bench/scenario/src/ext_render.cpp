// Pictures from a scenario:
//   render FILE.png [ALIAS] [scale K]   draws the placed gauge ALIAS, or every
//                                       living gauge on one sheet, as it stands
// conditions:
//   picture FILE.png size W H           the picture's width and height
//   pixel FILE.png X Y OP 0xAARRGGBB    one pixel (alpha 0: nothing drawn there)
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

#include "bench/render.h"
#include "bench/scenario.h"

namespace bench {
namespace {

// The picture is written once the whole command line has been read and each gauge drawn, so a bad
// option or a gauge that cannot be drawn ends the command before the file is touched.
void render_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() < 2) Scenario::fail("usage: render FILE.png [ALIAS] [scale K]");
  std::string alias;
  int scale = 1;
  for (size_t i = 2; i < w.size(); ++i) {
    // The word scale counts as an option only when another word follows, and ++i consumes that
    // word so that it is not taken for an alias. Any other word names the gauge, and a later one
    // replaces an earlier one.
    if (w[i] == "scale" && i + 1 < w.size()) {
      scale = static_cast<int>(Scenario::number(w[++i]));
      if (scale < 1 || scale > 16) Scenario::fail("scale takes a whole number from 1 to 16");
    } else {
      alias = w[i];
    }
  }
  std::vector<Placement*> gauges;
  if (!alias.empty()) {
    gauges.push_back(s.placement(alias));
  } else {
    gauges = s.host().living_placements();
  }
  if (gauges.empty()) Scenario::fail("no gauge is placed to draw");
  std::vector<SheetItem> items;
  for (Placement* p : gauges) {
    BitmapStore bitmaps = BitmapStore::of(*p->module);
    Rendering r;
    const bool drawn = render(*p, bitmaps, r);
    // Notes go to the trace before the result is tested, so they can still be read when the
    // drawing fails.
    for (const std::string& n : r.notes) s.out() << "    " << p->alias << " " << n << "\n";
    if (!drawn) Scenario::fail("gauge " + p->alias + " cannot be drawn");
    items.push_back({p->alias, std::move(r.picture)});
  }
  // A single gauge is written as its bare picture, without a sheet around it. With size W H, scale
  // 2 is applied to whichever picture results.
  const Picture picture = items.size() == 1 ? std::move(items[0].picture) : contact_sheet(items);
  if (!write_png(w[1], enlarge(picture, scale))) Scenario::fail("cannot write " + w[1]);
}

// A file that is absent or does not decode raises an error, so neither picture condition can
// quietly come out false because of it.
Picture read_picture(const std::string& path) {
  std::string bytes, why;
  if (!platform::read_file(path, bytes)) Scenario::fail("cannot read " + path);
  Picture p;
  if (!decode_png(bytes, p, why)) Scenario::fail(path + ": " + why);
  return p;
}

bool picture_condition(Scenario&, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() < 5 || w[2] != "size") Scenario::fail("usage: expect picture FILE.png size W H");
  const Picture p = read_picture(w[1]);
  seen = std::to_string(p.width) + " by " + std::to_string(p.height);
  return p.width == Scenario::number(w[3]) && p.height == Scenario::number(w[4]);
}

bool pixel_condition(Scenario&, const std::vector<std::string>& w, std::string& seen) {
  if (w.size() < 6) Scenario::fail("usage: expect pixel FILE.png X Y OP 0xAARRGGBB");
  const Picture p = read_picture(w[1]);
  const int x = static_cast<int>(Scenario::number(w[2])), y = static_cast<int>(Scenario::number(w[3]));
  // Checked before at() is called. With a width of 100, x may run from 0 to 99.
  if (!p.inside(x, y)) Scenario::fail(w[2] + "," + w[3] + " lies outside " + w[1]);
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", p.at(x, y));
  seen = text;
  // The comparison is made on the whole 32-bit value as one number, alpha in the top byte. With <
  // or >, alpha therefore outweighs the colours.
  return Scenario::compare(p.at(x, y), w[4], Scenario::unsigned_number(w[5]));
}

const ScenarioExtension extension{{{"render", render_word}},
                                  {{"picture", picture_condition}, {"pixel", pixel_condition}}};

}  // namespace
}  // namespace bench
