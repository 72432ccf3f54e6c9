// Pictures from a scenario:
//   render FILE.png [ALIAS] [scale K]   draws the placed gauge ALIAS, or every
//                                       living gauge on one sheet, as it stands
#include <cstdlib>

#include "bench/render.h"
#include "bench/scenario.h"

namespace bench {
namespace {

// Draws one named gauge or all living ones, joins several into a sheet, and writes the enlarged
// result as a PNG.
void render_word(Scenario& s, const Line& line) {
  const auto& w = line.words;
  if (w.size() < 2) Scenario::fail("usage: render FILE.png [ALIAS] [scale K]");
  std::string alias;
  int scale = 1;
  for (size_t i = 2; i < w.size(); ++i) {
    // A trailing "scale" with no word after it falls through and is taken as an alias. If several
    // aliases are given, the last one counts.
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
    // Only this branch filters out gauges that are no longer alive; a gauge asked for by name goes
    // to render as it is.
    for (const std::string& name : s.host().placement_aliases())
      if (Placement* p = s.host().placement(name); p && p->alive) gauges.push_back(p);
  }
  if (gauges.empty()) Scenario::fail("no gauge is placed to draw");
  std::vector<SheetItem> items;
  for (Placement* p : gauges) {
    BitmapStore bitmaps = BitmapStore::of(*p->module);
    Rendering r;
    const bool drawn = render(*p, bitmaps, r);
    // Notes go out before the failure check, so those of a gauge that cannot be drawn still reach
    // the trace.
    for (const std::string& n : r.notes) s.out() << "    " << p->alias << " " << n << "\n";
    if (!drawn) Scenario::fail("gauge " + p->alias + " cannot be drawn");
    items.push_back({p->alias, std::move(r.picture)});
  }
  // A single gauge keeps its own picture, without the sheet's layout.
  const Picture picture = items.size() == 1 ? std::move(items[0].picture) : contact_sheet(items);
  if (!write_png(w[1], enlarge(picture, scale))) Scenario::fail("cannot write " + w[1]);
}

const ScenarioExtension extension{{{"render", render_word}}};

}  // namespace
}  // namespace bench
