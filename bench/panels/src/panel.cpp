/*
 * Loads an aircraft's panel from disk and checks that what its panel.cfg names is there.
 * load_panel finds the folder, has read_panel parse the file, then measures each window's bitmap,
 * has a Resolver look up each gauge and compares the gauge's place with the window. It fails only
 * without an aircraft folder, a panel folder or a readable panel.cfg; other problems become
 * findings. The caller supplies the function that lists a DLL's gauges and the one that checks XML
 * gauges. Opened cabinets and DLL listings are cached for the length of one load.
 */
#include "bench/panel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "xmlgauge/cabinet.h"

namespace panels {

// Binary mode keeps the bytes as they are on disk. out is untouched when the file cannot be opened
// and is replaced otherwise.
bool read_bytes(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

namespace {

Finding at(int line, Severity s, std::string text) {
  return Finding{.file = {}, .line = line, .severity = s, .text = std::move(text)};
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// The folder the panel lives in: --panel names a folder of the aircraft;
// otherwise the first variant of aircraft.cfg does, and without one it is
// "panel".
std::optional<fs::path> panel_folder(const PanelOptions& o, std::vector<Finding>& findings,
                                     std::string& wanted) {
  // A folder given by option settles the matter, and aircraft.cfg is not opened. wanted is set on
  // both paths, because load_panel names it when nothing is found.
  if (o.panel) {
    wanted = *o.panel;
    return find_path_nocase(o.aircraft, *o.panel, fs::file_type::directory);
  }
  PanelChoice choice;
  if (std::optional<fs::path> cfg =
          find_nocase(o.aircraft, "aircraft.cfg", fs::file_type::regular)) {
    // A missing or unreadable aircraft.cfg is no error: choice then keeps its default folder.
    std::string text;
    if (read_bytes(*cfg, text)) {
      choice = choose_panel(text);
      // This finding carries its own file name because it is about aircraft.cfg; load_panel fills
      // in only the empty ones.
      if (!choice.variant.empty())
        findings.push_back(
            Finding{.file = shown_path(*cfg, o.aircraft),
                    .line = choice.line,
                    .severity = Severity::Note,
                    .text = "[" + choice.variant + "] chooses the folder " + choice.folder});
    }
  }
  wanted = choice.folder;
  return find_nocase(o.aircraft, choice.folder, fs::file_type::directory);
}

// Holds references to what it is built with, so all of that must outlive it; load_panel makes one
// for each load.
class Resolver {
 public:
  Resolver(const PanelOptions& o, const fs::path& folder, const GaugeLister& lister,
           const XmlChecker& xml, std::vector<Finding>& findings)
      : options_(o), folder_(folder), lister_(lister), xml_(xml), findings_(findings) {}

  // Looks in the panel folder first and then in the gauges folder. An empty result means that the
  // module or the gauge was not found, and a finding has then been added.
  ResolvedGauge resolve(const GaugeLine& g) {
    std::vector<ModuleFile> in_panel = find_module(folder_, g.module);
    std::vector<ModuleFile> in_gauges;
    if (options_.gauges) in_gauges = find_module(*options_.gauges, g.module);
    // Has to come before the messages and gauge_in, which print shown: modules in the panel folder
    // are named relative to the aircraft.
    for (ModuleFile& m : in_panel) m.shown = shown_path(m.path, options_.aircraft);
    const std::vector<ModuleFile>& chosen = in_panel.empty() ? in_gauges : in_panel;
    if (chosen.empty()) {
      findings_.push_back(
          at(g.line, Severity::Error,
             "module " + g.module + " not found in " + shown_path(folder_, options_.aircraft) +
                 (options_.gauges ? " or the gauges folder" : " (no gauges folder given)")));
      return {};
    }
    if (!in_panel.empty() && !in_gauges.empty())
      findings_.push_back(at(g.line, Severity::Warning,
                             "module " + g.module + " is found both in the panel folder (" +
                                 in_panel.front().shown + ") and in the gauges folder (" +
                                 in_gauges.front().shown + "): the panel folder's is used"));
    if (chosen.size() > 1)
      findings_.push_back(at(g.line, Severity::Warning,
                             "module " + g.module + " is both " + chosen[0].shown + " and " +
                                 chosen[1].shown + ": " + chosen[0].shown + " is used"));
    // When one folder holds several candidates, the order in which find_module returns them
    // decides, and the first is used.
    return gauge_in(chosen.front(), g);
  }

 private:
  ResolvedGauge gauge_in(const ModuleFile& m, const GaugeLine& g) {
    switch (m.kind) {
      case ModuleKind::Dll: {
        const Listing& list = listing(m.path);
        // No list at all means that the load failed; an empty list is a module without gauges and
        // ends in "not found" below.
        if (!list.names) {
          findings_.push_back(
              at(g.line, Severity::Error, "module " + m.shown + " cannot be loaded: " + list.why));
          return {};
        }
        // Only remembered for the message: an exact match may still follow, so the loop goes on.
        std::string other_case;
        for (const std::string& n : *list.names) {
          if (n == g.gauge) return {.found = m.shown, .kind = ModuleKind::Dll, .module = m.path};
          if (same_name(n, g.gauge)) other_case = n;
        }
        // The host names a DLL's gauges with their case.
        findings_.push_back(
            at(g.line, Severity::Error,
               "gauge " + in_quotes(g.gauge) + " not found in " + m.shown +
                   (other_case.empty()
                        ? ""
                        : " (it has " + in_quotes(other_case) +
                              ": gauge names of a module file match with their case)")));
        return {};
      }
      case ModuleKind::XmlFolder: {
        // Here the case of the name does not matter, unlike for the gauges of a DLL.
        std::optional<fs::path> file =
            find_nocase(m.path, g.gauge + ".xml", fs::file_type::regular);
        if (!file) {
          findings_.push_back(at(g.line, Severity::Error,
                                 "gauge " + in_quotes(g.gauge) + " not found in " + m.shown +
                                     " (no " + g.gauge + ".xml)"));
          return {};
        }
        // Holds either the bytes or a reason why there are none; check_xml_gauge turns the reason
        // into a finding. The gauge counts as found either way, since its file exists.
        XmlGaugeText text{
            .shown = m.shown + "/" + file->filename().string(), .bytes = {}, .why = {}};
        if (std::string bytes; read_bytes(*file, bytes))
          text.bytes = std::move(bytes);
        else
          text.why = "the file cannot be read";
        check_xml_gauge(text, m, g, xml_, findings_);
        return {.found = text.shown, .kind = ModuleKind::XmlFolder, .module = m.path};
      }
      case ModuleKind::Cabinet:
        return gauge_in_cabinet(m, g);
    }
    return {};
  }

  // Gauges sit at the cabinet's root as GAUGE.xml.
  ResolvedGauge gauge_in_cabinet(const ModuleFile& m, const GaugeLine& g) {
    OpenCabinet& cab = cabinet(m.path);
    if (!cab.ok) {
      findings_.push_back(
          at(g.line, Severity::Error, "cabinet " + m.shown + " cannot be opened: " + cab.why));
      return {};
    }
    const xmlgauge::CabinetMember* member = cab.cabinet.find(g.gauge + ".xml");
    if (!member) {
      findings_.push_back(at(g.line, Severity::Error,
                             "gauge " + in_quotes(g.gauge) + " not found in " + m.shown + " (no " +
                                 g.gauge + ".xml)"));
      return {};
    }
    XmlGaugeText text{.shown = m.shown + "/" + member->name, .bytes = {}, .why = {}};
    if (std::string bytes, why; cab.cabinet.read(*member, bytes, why))
      text.bytes = std::move(bytes);
    else
      text.why = why;
    check_xml_gauge(text, m, g, xml_, findings_);
    // found names the cabinet, whereas the folder case above names the XML file itself.
    return {.found = m.shown, .kind = ModuleKind::Cabinet, .module = m.path};
  }

  // A failed opening is kept as well, with its reason, so each later line gets its error without
  // another try.
  struct OpenCabinet {
    xmlgauge::Cabinet cabinet;
    bool ok = false;
    std::string why;
  };
  // One opening per cabinet, however many lines name it.
  OpenCabinet& cabinet(const fs::path& p) {
    // operator[] adds a null pointer the first time a path is asked for, which is the sign to open
    // the cabinet. The object behind the pointer stays in place, so the returned reference remains
    // valid as the map grows.
    std::unique_ptr<OpenCabinet>& c = cabinets_[p];
    if (!c) {
      c = std::make_unique<OpenCabinet>();
      c->ok = c->cabinet.open(p.string(), c->why);
    }
    return *c;
  }
  std::map<fs::path, std::unique_ptr<OpenCabinet>> cabinets_;

  struct Listing {
    std::optional<std::vector<std::string>> names;
    std::string why;
  };
  // One load per module file, however many lines name it.
  const Listing& listing(const fs::path& p) {
    // A failed load is stored too, with names unset. References into a std::map survive later
    // insertions, so the caller may keep the one returned here.
    auto it = listings_.find(p);
    if (it == listings_.end()) {
      Listing l;
      l.names = lister_(p, l.why);
      it = listings_.emplace(p, std::move(l)).first;
    }
    return it->second;
  }

  const PanelOptions& options_;
  const fs::path& folder_;
  const GaugeLister& lister_;
  const XmlChecker& xml_;
  std::vector<Finding>& findings_;
  std::map<fs::path, Listing> listings_;
};

// Where gauge lines are placed: a 2D window's background bitmap pixels, else
// its size_mm box; a virtual cockpit's size_mm box whatever its bitmap, since
// the texture is drawn at pixel_size from it.
std::optional<std::pair<int, int>> coordinate_space(
    const Window& w, const std::optional<std::pair<int, int>>& bmp,
    const std::optional<std::pair<double, double>>& mm) {
  if (w.kind == WindowKind::Window && w.file && !w.file->empty())
    return bmp;  // nothing for a bitmap that cannot be measured
  // Fractions are dropped: 300.7 becomes 300.
  if (mm) return std::pair<int, int>{static_cast<int>(mm->first), static_cast<int>(mm->second)};
  return std::nullopt;
}

// A gauge lies outside when no part of its box can overlap the window; a
// part outside is usual (negative positions are common). An unknown width or
// height is taken as reaching as far as it must.
bool wholly_outside(const GaugeLine& g, std::pair<int, int> space) {
  // In a window of 1024x768, X 1024 is outside. X -50 with width 50 ends at 0 and is outside too,
  // while width 51 leaves one column in view.
  const auto [w, h] = space;
  if (g.x >= w || g.y >= h) return true;
  // The sum is made in long long because X and the width may each be near the limits of an int.
  if (g.width && static_cast<long long>(g.x) + *g.width <= 0) return true;
  if (g.height && static_cast<long long>(g.y) + *g.height <= 0) return true;
  return false;
}

}  // namespace

int LoadedPanel::errors() const {
  int n = 0;
  for (const Finding& f : findings) n += f.severity == Severity::Error;
  return n;
}

// Needs just the first 26 bytes: the "BM" mark, the width at offset 18 and the height at 22. A
// shorter file gives nothing.
std::optional<std::pair<int, int>> bitmap_size(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[26] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[0] != 'B' || h[1] != 'M')
    return std::nullopt;
  // Builds the number from single bytes, lowest first, so the host's byte order does not matter:
  // 00 04 00 00 is 1024. The top byte is made unsigned before the shift, as 0x80 or more would not
  // fit an int there.
  auto le32 = [&](int at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h[at]) | (h[at + 1] << 8) |
                                     (h[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(h[at + 3]) << 24));
  };
  const std::int32_t w = le32(18), hh = le32(22);
  // A negative height is a top-down bitmap of that many rows.
  if (w <= 0 || hh == 0 || hh == INT32_MIN) return std::nullopt;
  // The smallest 32-bit value was refused above because its negation does not fit.
  return std::pair<int, int>{w, hh < 0 ? -hh : hh};
}

// Used for both folders and cabinets, so an unreadable gauge gets the same error from either. The
// checker runs only when there are bytes, and an empty one is skipped.
void check_xml_gauge(const XmlGaugeText& text, const ModuleFile& module, const GaugeLine& line,
                     const XmlChecker& xml, std::vector<Finding>& findings) {
  if (!text.bytes) {
    findings.push_back(at(line.line, Severity::Error,
                          "gauge file " + text.shown + " cannot be read: " + text.why));
    return;
  }
  if (xml) xml(text, module, line, findings);
}

// On false, error holds the reason. Results are appended, so out should come in empty for its
// lists to match the windows by index.
bool load_panel(const PanelOptions& options, const GaugeLister& lister, LoadedPanel& out,
                std::string& error, const XmlChecker& xml) {
  std::error_code ec;
  // The overload with an error code does not throw, so a path that cannot be examined also ends in
  // the message below.
  if (!fs::is_directory(options.aircraft, ec)) {
    error = "no aircraft folder " + options.aircraft.string();
    return false;
  }
  std::string wanted;
  std::optional<fs::path> folder = panel_folder(options, out.findings, wanted);
  if (!folder) {
    error = "the aircraft has no panel folder " + wanted;
    return false;
  }
  out.folder = *folder;
  std::optional<fs::path> cfg = find_nocase(*folder, "panel.cfg", fs::file_type::regular);
  std::string text;
  if (!cfg || !read_bytes(*cfg, text)) {
    error = "no panel.cfg in " + shown_path(*folder, options.aircraft);
    return false;
  }
  out.cfg = shown_path(*cfg, options.aircraft);

  // Kept apart from out.findings, which may already hold the note about aircraft.cfg: only the
  // findings for panel.cfg are sorted and given its name.
  std::vector<Finding> findings;
  out.panel = read_panel(text, findings);
  Resolver resolver(options, *folder, lister, xml, findings);
  for (const Window& w : out.panel.windows) {
    std::optional<std::pair<int, int>> bmp;
    if (w.file && !w.file->empty()) {
      if (std::optional<fs::path> f = find_path_nocase(*folder, *w.file, fs::file_type::regular))
        bmp = bitmap_size(*f);
      else
        findings.push_back(at(w.line, Severity::Warning,
                              "bitmap " + *w.file + " of [" + w.section + "] not found in " +
                                  shown_path(*folder, options.aircraft)));
    }
    // One size_mm value is the width: the height follows the bitmap's aspect,
    // or equals the width without one.
    std::optional<std::pair<double, double>> mm;
    // With "size_mm=400" and a bitmap of 1024x768 the height is 400 * 768 / 1024 = 300. The
    // division is sound because bitmap_size returns no width below 1. Values after the second are
    // ignored.
    if (w.size_mm.size() >= 2)
      mm = {w.size_mm[0], w.size_mm[1]};
    else if (w.size_mm.size() == 1)
      mm = {w.size_mm[0], bmp ? w.size_mm[0] * bmp->second / bmp->first : w.size_mm[0]};
    const std::optional<std::pair<int, int>> space = coordinate_space(w, bmp, mm);

    std::vector<ResolvedGauge> gauges;
    for (const GaugeLine& g : w.gauges) {
      // Added even when it is empty, so that gauges[i] belongs to w.gauges[i].
      gauges.push_back(resolver.resolve(g));
      // Without a known space there is nothing to compare with, and the placement goes unchecked.
      if (space && wholly_outside(g, *space))
        findings.push_back(at(g.line, Severity::Warning,
                              "gauge " + g.module + "!" + g.gauge + " at " + std::to_string(g.x) +
                                  "," + std::to_string(g.y) + " lies outside its window [" +
                                  w.section + "] of " + std::to_string(space->first) + "x" +
                                  std::to_string(space->second)));
    }
    // These three lists grow together, once per window, so one index fits them and
    // out.panel.windows.
    out.gauges.push_back(std::move(gauges));
    out.space.push_back(space);
    out.size_mm.push_back(mm);
  }
  // In line order, as a designer walks the file.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  for (Finding& f : findings) {
    if (f.file.empty()) f.file = out.cfg;
    out.findings.push_back(std::move(f));
  }
  return true;
}

}  // namespace panels
