#pragma once
// The panel reader: the text of a panel.cfg (and of an aircraft.cfg) read as
// the simulator reads it, with every line number kept for findings. Pure
// parsing: no files, no modules, no host.
//
// Real files are hand-edited over years: CRLF and LF, comment lines of `//`
// and `;`, ` //tail` notes after values, mixed case, tabs around commas,
// empty fields, bytes of old code pages. The reader takes all of them and
// reports, never throws away silently, what it does not read.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

enum class Severity { Error, Warning, Note };

// Errors are gauges that cannot be loaded; warnings are what the simulator
// reads differently from what the line seems to say; notes are what it
// ignores.
struct Finding {
  std::string file;  // relative to the aircraft folder; empty until the loader names it
  int line = 0;      // 0: the file as a whole
  Severity severity = Severity::Warning;
  std::string text;
};

const char* severity_name(Severity s);
// "panel/panel.cfg:12: error: text"
std::string describe(const Finding& f);

// ---- the profile layer ---------------------------------------------------------
struct Entry {
  std::string key;    // trimmed, as written
  std::string value;  // trimmed, a ` //tail` removed
  int line = 0;
};

struct Section {
  std::string name;  // trimmed, as written
  int line = 0;
  std::vector<Entry> entries;  // every key line in file order, repeats included
};

struct IniText {
  std::vector<Section> sections;  // every section in file order, repeats included
};

// Splits the text into sections and key lines. Lines that are neither a
// section, a key nor a comment are findings.
IniText read_ini(std::string_view text, std::vector<Finding>& findings);

bool same_name(std::string_view a, std::string_view b);
// The first section of the name: later ones of the same name are not read,
// as the profile functions read only the first.
const Section* find_section(const IniText& ini, std::string_view name);
const Entry* find_entry(const Section& s, std::string_view key);

// ---- panel.cfg ------------------------------------------------------------------
using Rgb = std::array<int, 3>;

// gaugeNN=MODULE!GAUGE, X, Y[, W[, H]][, PARAM]
struct GaugeLine {
  int line = 0;
  int index = 0;  // the NN
  std::string module;
  std::string gauge;
  int x = 0, y = 0;
  std::optional<int> width, height;
  std::optional<std::string> parameter;
};

enum class WindowKind { Window, VirtualCockpit };

// A window the simulator creates: a 2D window listed in [Window Titles] or a
// virtual-cockpit texture. Values are kept as written where their meaning is
// not known (ident, position, zorder, texture).
struct Window {
  WindowKind kind = WindowKind::Window;
  int number = 0;       // the NN of [WindowNN] / [VCockpitNN]
  std::string section;  // as written
  int line = 0;
  std::optional<std::string> title;  // 2D windows only
  int title_line = 0;

  std::optional<std::string> file, file_1024, file_1024_night;
  std::vector<double> size_mm;  // the leading numbers as written: none, one or two
  std::vector<double> pixel_size;
  std::optional<double> window_size_ratio;
  std::optional<int> position;
  std::vector<double> window_pos, window_size;
  std::optional<bool> visible;
  std::optional<std::string> ident;
  std::optional<int> zorder;
  std::optional<Rgb> background_color;
  std::optional<int> nomenu, child_3d, sizeable, no_luminous;
  std::optional<std::string> render_3d_window, type, texture;

  std::vector<GaugeLine> gauges;  // in line order, one line per index
  std::vector<Entry> unknown;     // kept for diagnostics
};

struct ViewWindows {
  std::string key;                  // VIEW_FORWARD_WINDOWS, ...
  std::vector<std::string> idents;  // numbers and names mixed, as written
  int line = 0;
};

struct Panel {
  std::vector<Window> windows;  // in file order of their sections
  std::vector<Entry> views;     // every key of [Views], as written
  std::vector<ViewWindows> view_windows;
  std::optional<int> view_x, view_y, view_size_x, view_size_y;  // [Default View]
  std::optional<Rgb> day, night, luminous;                      // [Color]
  // The alias form: another aircraft's panel stands for this one. Its key is
  // not known, so every key is kept and the alias is not followed.
  std::vector<Entry> fltsim;
  bool has_fltsim = false;
};

Panel read_panel(std::string_view text, std::vector<Finding>& findings);

// Splits the value of a gauge line; false, with the reason, when it does not
// parse.
bool parse_gauge_line(std::string_view value, GaugeLine& out, std::string& why);

// ---- aircraft.cfg -----------------------------------------------------------------
// The panel folder that the aircraft's first variant ([fltsim.N] with the
// lowest N) names: "panel" for an empty or absent panel=, "panel.S" for S.
struct PanelChoice {
  std::string folder = "panel";
  std::string variant;  // the section that chose it, empty when none did
  int line = 0;         // of its panel= key
};

PanelChoice choose_panel(std::string_view aircraft_cfg);

// ---- text for tools ----------------------------------------------------------------
// The bytes as UTF-8: valid UTF-8 is kept, every other byte is read in the
// Windows Western code page that old panel files were written in.
std::string to_utf8(std::string_view bytes);

}  // namespace panels
