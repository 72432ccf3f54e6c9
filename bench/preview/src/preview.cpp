/*
 * Draws gauges into pictures and gathers them into a contact sheet per module. draw_previews lists
 * the module files, turns each states file into GaugeState values through parse_state_word, gets
 * the gauge names from gauge_names and calls draw_gauge for each one. Both of those build a fresh
 * Host per call, so nothing one gauge sets or clicks reaches the next picture. A module or gauge
 * that fails is counted and the run goes on; a bad states file or an unwritable picture ends it
 * with -1.
 */
#include "bench/preview.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "bench/scenario.h"
#include "platform/files.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Turns the exception of Scenario::number into a false return with its message in `why`; `v` is
// then left as it was.
bool number_of(const std::string& text, double& v, std::string& why) {
  try {
    v = Scenario::number(text);
    return true;
  } catch (const ScenarioError& e) {
    why = e.message;
    return false;
  }
}

// The picture file of a gauge. Windows keeps names such as COM1 or AUX for
// its devices in every folder, whatever the extension (the cockpit has gauges
// named Com1 and Com2): those get a trailing underscore, in both builds, so
// that the two builds write the same files.
std::string picture_stem(const std::string& gauge) {
  std::string upper;
  for (char c : gauge) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // The length must be exactly four: Com1 becomes Com1_, while COM10 and COM0 stay as they are.
  const bool numbered = upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
                        upper[3] >= '1' && upper[3] <= '9';
  const bool reserved = upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL";
  return numbered || reserved ? gauge + "_" : gauge;
}

std::string preview_id(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& part : relative.parent_path()) parts.push_back(part.string());
  const std::string stem = relative.stem().string();
  // The stem is compared with the first folder, not the nearest one: a/a gives a, but a/b/b stays
  // a/b/b. A file directly in the root has no folders and gives just its stem.
  if (parts.empty() || parts.front() != stem) parts.push_back(stem);
  std::string id;
  for (const std::string& s : parts) id += (id.empty() ? "" : "/") + s;
  return id;
}

}  // namespace

bool parse_state_word(const std::string& word, GaugeState& state, std::string& why) {
  // The first equals sign splits the word, so params=a=b keeps a=b as its text.
  const size_t eq = word.find('=');
  if (eq == std::string::npos) {
    why = "a state word is NAME=VALUE, not " + word;
    return false;
  }
  const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
  if (key == "params") {
    state.parameters = value;
    return true;
  }
  double v = 0;
  if (key == "click") {
    // With a gauge named, the comma is looked for from the @ on, so a comma inside the gauge's
    // name does no harm: A,B@3,4 clicks gauge A,B at 3,4.
    const size_t at = value.find('@'), comma = value.find(',', at == std::string::npos ? 0 : at);
    double x = 0, y = 0;
    if (comma == std::string::npos) {
      why = "click=X,Y or click=GAUGE@X,Y, not " + word;
      return false;
    }
    const size_t from = at == std::string::npos ? 0 : at + 1;
    if (!number_of(value.substr(from, comma - from), x, why) || !number_of(value.substr(comma + 1), y, why))
      return false;
    state.clicks.push_back({at == std::string::npos ? "" : value.substr(0, at), static_cast<int32>(x),
                            static_cast<int32>(y)});
    return true;
  }
  if (key == "frames") {
    if (!number_of(value, v, why)) return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast to int. Zero is accepted and runs no frame, and so no clicks either; a fraction is cut
    // off.
    if (!(v >= 0 && v <= 100000)) {
      why = "frames=" + value + " is not a frame count";
      return false;
    }
    state.frames = static_cast<int>(v);
    return true;
  }
  const std::string name = key.size() > 2 ? key.substr(2) : "";
  // The empty name is tested first: it covers keys of up to two characters, so key[1] is read only
  // when it exists.
  if (name.empty() || key[1] != ':') {
    why = "unknown state word " + word + " (T:, L:, R:, frames=, params=, click=)";
    return false;
  }
  // T:5=int:7 stores the value 7 with the integer flag set, which makes draw_gauge use
  // set_token_int instead of set_token.
  const bool integer = value.rfind("int:", 0) == 0;
  if (!number_of(integer ? value.substr(4) : value, v, why)) return false;
  switch (key[0]) {
    case 'T': {
      double id = 0;
      if (!number_of(name, id, why)) return false;
      state.tokens.push_back({static_cast<uint32>(id), v, integer});
      return true;
    }
    case 'L': state.named.emplace_back(name, v); return true;
    case 'R': state.registered.emplace_back(name, static_cast<int32>(v)); return true;
    default:
      why = "unknown state word " + word + " (T:, L:, R:, frames=, params=, click=)";
      return false;
  }
}

bool gauge_names(const std::string& module_path, std::vector<std::string>& names,
                 std::string& error) {
  Host host;
  Module* m = host.load("module", module_path);
  if (!m) {
    error = host.error();
    return false;
  }
  // Cleared only after a successful load, so a failure leaves the caller's list alone. The names
  // are copied as strings because the host goes away on return.
  names.clear();
  for (frame::GaugeHeader* g : m->shipped)
    if (g->name) names.emplace_back(g->name);
  return true;
}

bool draw_gauge(const std::string& module_path, const std::string& gauge, const GaugeState& state,
                Rendering& out, std::string& error) {
  Host host;
  // Tokens and named variables are set before the module is loaded, so its loading and placing
  // code can already read them.
  for (const GaugeState::Token& t : state.tokens) {
    int32 bits;
    if (t.integer && !Host::integer_cell(t.value, bits)) {
      error = "token " + std::to_string(t.id) + ": not a 32-bit integer";
      return false;
    }
    if (t.integer)
      host.set_token_int(t.id, bits);
    else
      host.set_token(t.id, t.value);
  }
  for (const auto& [name, value] : state.named) host.set_named(name, value);
  const std::string module = fs::path(module_path).stem().string();
  Module* m = host.load(module, module_path);
  if (!m) {
    error = host.error();
    return false;
  }
  Placement* p = host.place(module, gauge, "", state.parameters);
  if (!p) {
    error = host.error();
    return false;
  }
  // Registered cells can be set only after the gauge is placed and has registered them. The gauges
  // to be clicked are placed further down, so a name that only their placing registers is not
  // found here.
  for (const auto& [name, value] : state.registered) {
    auto it = host.registered_vars().find(name);
    if (it == host.registered_vars().end()) {
      error = "the gauge registers no variable " + name;
      return false;
    }
    *static_cast<int32*>(it->second.cell) = value;
  }
  // The gauges clicked beside the one drawn, placed with it.
  for (const GaugeState::Click& c : state.clicks)
    if (!c.gauge.empty() && !host.placement(c.gauge) && !host.place(module, c.gauge)) {
      error = host.error();
      return false;
    }
  for (int i = 0; i < state.frames; ++i) {
    host.frame();
    // Clicks happen once, between the first and second frame. With frames=3 the order is frame,
    // clicks, frame, frame; with frames=1 no frame follows the clicks.
    if (i > 0) continue;
    for (const GaugeState::Click& c : state.clicks) {
      Placement* target = c.gauge.empty() ? p : host.placement(c.gauge);
      if (!host.click(target, c.x, c.y)) {
        error = "the click at " + std::to_string(c.x) + "," + std::to_string(c.y) + " hits no area of " +
                target->alias;
        return false;
      }
    }
  }
  // The bitmaps come from the loaded module, so this must run while the host still holds it.
  BitmapStore bitmaps = BitmapStore::of(*m);
  if (!render(*p, bitmaps, out)) {
    error = out.notes.empty() ? "nothing to draw" : out.notes.front();
    return false;
  }
  return true;
}

int draw_previews(const std::string& modules, const std::string& states, const std::string& out) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(modules, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == kModuleSuffix) files.push_back(it->path());
  if (ec) {
    std::printf("cannot read the module folder %s\n", modules.c_str());
    return -1;
  }
  // Directory order is unspecified; sorting keeps the printed lines in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, modules);
    const std::string id = preview_id(relative), stem = relative.stem().string();
    // The states of this module's gauges, one line each.
    std::map<std::string, GaugeState> chosen;
    std::string text;
    // Only the file name picks the states file, so modules of the same name in different folders
    // share one, and each must have every gauge it lists.
    const std::string state_file = states + "/" + stem + ".txt";
    // A states file that cannot be read is no error: `chosen` stays empty and every gauge gets the
    // default state.
    if (platform::read_file(state_file, text)) {
      try {
        for (const Line& line : split_lines(text, state_file)) {
          // A second line would add its clicks to the first's, and a second
          // click on a switch turns it off again.
          if (chosen.count(line.words[0]) != 0) {
            std::printf("%s:%d: %s has a state already\n", state_file.c_str(), line.number,
                        line.words[0].c_str());
            return -1;
          }
          GaugeState& s = chosen[line.words[0]];
          for (size_t w = 1; w < line.words.size(); ++w) {
            std::string why;
            if (!parse_state_word(line.words[w], s, why)) {
              std::printf("%s:%d: %s\n", state_file.c_str(), line.number, why.c_str());
              return -1;
            }
          }
        }
      } catch (const ScenarioError& e) {
        std::printf("%s\n", e.message.c_str());
        return -1;
      }
    }
    std::vector<std::string> names;
    std::string error;
    if (!gauge_names(file.string(), names, error)) {
      std::printf("%s: %s\n", id.c_str(), error.c_str());
      // A module that does not load counts as one failure, however many gauges it holds.
      ++failed;
      continue;
    }
    // A misspelt gauge name would otherwise go unnoticed, with the real gauge drawn in its default
    // state. The check comes before any picture of this module is written.
    for (const auto& [name, s] : chosen)
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::printf("%s: the module has no gauge %s\n", state_file.c_str(), name.c_str());
        return -1;
      }
    // This also creates the parent folders that the sheet needs, as it lies beside the folder:
    // out/a/b holds the gauges and out/a/b.png is the sheet.
    fs::create_directories(fs::path(out) / id, ec);
    std::vector<SheetItem> sheet;
    for (const std::string& gauge : names) {
      Rendering r;
      const auto it = chosen.find(gauge);
      const GaugeState s = it == chosen.end() ? GaugeState{} : it->second;
      if (!draw_gauge(file.string(), gauge, s, r, error)) {
        std::printf("%s!%s: not drawn: %s\n", id.c_str(), gauge.c_str(), error.c_str());
        ++failed;
        continue;
      }
      for (const std::string& n : r.notes) std::printf("%s!%s: %s\n", id.c_str(), gauge.c_str(), n.c_str());
      const std::string png = out + "/" + id + "/" + picture_stem(gauge) + ".png";
      if (!write_png(png, r.picture)) {
        std::printf("cannot write %s\n", png.c_str());
        return -1;
      }
      // The picture is moved out of `r`, so it has to be written to its own file first. Gauges
      // that failed never get here and are absent from the sheet.
      sheet.push_back({gauge, std::move(r.picture)});
    }
    const std::string sheet_png = out + "/" + id + ".png";
    if (!write_png(sheet_png, contact_sheet(sheet))) {
      std::printf("cannot write %s\n", sheet_png.c_str());
      return -1;
    }
    std::printf("%s: %zu of %zu gauges drawn, sheet %s\n", id.c_str(), sheet.size(), names.size(),
                sheet_png.c_str());
  }
  return failed;
}

}  // namespace bench
