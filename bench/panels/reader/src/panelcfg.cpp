/*
 * Turns the text of a panel.cfg into a Panel, and the text of an aircraft.cfg into the choice of a
 * panel folder, without opening a file itself. read_ini first cuts the text into sections and
 * entries that keep their line numbers; read_panel then hands each section to the reader for its
 * kind, and kWindowKeys says which Window member a key fills. A problem in the text does not stop
 * the reading: it is appended to the caller's findings with no file name. Where a section, key or
 * gauge number is repeated, the first one counts. Lookups return pointers into the IniText, so it
 * has to outlive them.
 */
#include "bench/panelcfg.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <variant>

#include "common/text.h"

namespace panels {
namespace {

using common::is_blank;
using common::lowered;
using common::trim;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A ` //note` after a value is the designer's, not the value's; a `//` with
// no blank before it belongs to the value.
std::string_view strip_tail(std::string_view raw) {
  // The scan starts at 1 because it looks at the character before the slashes. "a.bmp //day" gives
  // "a.bmp " with its blank still there, for the caller to trim, while "a//b" comes back whole.
  for (std::size_t i = 1; i + 1 < raw.size(); ++i)
    if (raw[i] == '/' && raw[i + 1] == '/' && is_blank(raw[i - 1])) return raw.substr(0, i);
  return raw;
}

// The result has at least one field: an empty string gives one empty field, "1,,2" gives three and
// "1," gives two. The fields are views into s and last only as long as its text does.
std::vector<std::string_view> split_commas(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = s.find(',', start);
    out.push_back(trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

// A decimal number filling the whole field: no hex, no "inf", no trailing
// letters, which a strtod alone would take.
bool read_number(std::string_view field, double& out) {
  // Digits on both sides of the point go into one count, so "5." and ".5" are numbers while "."
  // and "-" are not.
  std::size_t i = 0, digits = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  while (i < field.size() && is_digit(field[i])) ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && is_digit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    std::size_t j = i + 1, exp_digits = 0;
    if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
    while (j < field.size() && is_digit(field[j])) ++j, ++exp_digits;
    // An 'e' has to be followed by digits: "1e3" is read, "1e" and "1e+" are refused.
    if (exp_digits == 0) return false;
    i = j;
  }
  if (i != field.size()) return false;
  // strtod needs a terminated string, and the field may be a view into the middle of a longer
  // list, so it works on a copy.
  out = std::strtod(std::string(field).c_str(), nullptr);
  return true;
}

// A whole number filling the whole field, within a 32-bit int.
bool read_whole(std::string_view field, int& out) {
  std::string_view s = field;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // from_chars takes a '-' but no '+', so one '+' is dropped by hand above and a second one is
  // refused here.
  if (s.empty() || s.front() == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // An overflow shows in ec, trailing text such as the "px" of "12px" in end. In the second case
  // out has already been written, so callers must not use it after false.
  return ec == std::errc() && end == s.data() + s.size();
}

// The leading whole number of a value, as the profile functions read an
// integer key: "1.000" reads 1, "1 (on)" reads 1; nothing for no digits.
std::optional<int> leading_whole(std::string_view v) {
  std::size_t i = 0;
  bool negative = false;
  // Reads the sign and steps over it in one go; a sign with no digit behind it still counts as no
  // number.
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  if (i >= v.size() || !is_digit(v[i])) return std::nullopt;
  long long n = 0;
  // The cap is applied after each digit, so n never grows beyond what a long long holds however
  // long the number is: "99999999999" reads as 2147483647.
  for (; i < v.size() && is_digit(v[i]); ++i)
    n = std::min<long long>(n * 10 + (v[i] - '0'), INT_MAX);
  return static_cast<int>(negative ? -n : n);
}

// "windowNN" -> NN for exactly `width` digits after the prefix.
std::optional<int> numbered(std::string_view name, std::string_view prefix, std::size_t width) {
  // The length is tested first, so "window1" and "window001" are both refused for a width of 2,
  // and the substr calls below cannot run past the end.
  if (name.size() != prefix.size() + width || !same_name(name.substr(0, prefix.size()), prefix))
    return std::nullopt;
  // With the width of 2 that the callers pass, the result lies between 0 and 99.
  int n = 0;
  for (char c : name.substr(prefix.size())) {
    if (!is_digit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// gauge followed by digits, as a whole key: htmlgauge00 and gauge00a are not
// gauge lines. Nothing for other keys; -1 for a number past an int.
std::optional<int> gauge_key(std::string_view key) {
  // A bare "gauge" has no number, so it is left to be looked up like an ordinary key.
  if (key.size() <= 5 || !same_name(key.substr(0, 5), "gauge")) return std::nullopt;
  long long n = 0;
  for (char c : key.substr(5)) {
    if (!is_digit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
    // A twentieth of the maximum leaves room for the next n * 10 + 9 without overflow. The loop
    // goes on after the cap because a later letter must still make the key no gauge line at all.
    if (n > INT_MAX) n = LLONG_MAX / 20;  // stays past INT_MAX whatever digits follow
  }
  return n > INT_MAX ? -1 : static_cast<int>(n);
}

// The readers here get text without a path, so file stays empty; load_panel later puts the path of
// the panel.cfg there.
Finding finding(int line, Severity s, std::string text) {
  return Finding{.file = {}, .line = line, .severity = s, .text = std::move(text)};
}

// ---- window keys as data ------------------------------------------------------------
using Text = std::optional<std::string> Window::*;
using Numbers = std::vector<double> Window::*;
using Whole = std::optional<int> Window::*;
using Flag = std::optional<bool> Window::*;
using Colour = std::optional<Rgb> Window::*;
using Real = std::optional<double> Window::*;
using Field = std::variant<Text, Numbers, Whole, Flag, Colour, Real>;

// Bits, not a plain list: window_rule tests a rule with &, and InBoth is the two others together.
enum Where : unsigned { In2D = 1, InVC = 2, InBoth = 3 };

// One row per key. The type of the member pointer in field also picks the parser in apply, so a
// new key of an existing type needs just its Window member and a row.
struct KeyRule {
  const char* name;
  unsigned where;
  Field field;
};

// A key used in the wrong kind of section is treated as unknown: pixel_size is read in
// [VCockpit01] but gets a note in [Window00].
constexpr KeyRule kWindowKeys[] = {
    {"file", InBoth, &Window::file},
    {"file_1024", In2D, &Window::file_1024},
    {"file_1024_night", In2D, &Window::file_1024_night},
    {"size_mm", InBoth, &Window::size_mm},
    {"pixel_size", InVC, &Window::pixel_size},
    {"window_size_ratio", In2D, &Window::window_size_ratio},
    {"position", In2D, &Window::position},
    {"window_pos", In2D, &Window::window_pos},
    {"window_size", In2D, &Window::window_size},
    {"visible", InBoth, &Window::visible},
    {"ident", In2D, &Window::ident},
    {"zorder", In2D, &Window::zorder},
    {"background_color", InBoth, &Window::background_color},
    {"nomenu", In2D, &Window::nomenu},
    {"child_3d", In2D, &Window::child_3d},
    {"sizeable", In2D, &Window::sizeable},
    {"no_luminous", In2D, &Window::no_luminous},
    {"render_3d_window", In2D, &Window::render_3d_window},
    {"type", In2D, &Window::type},
    {"texture", InVC, &Window::texture},
};

// The leading numbers of a comma list ("1280", "0.333, 1.000"); a finding for
// fields past them that are not numbers.
std::vector<double> leading_numbers(const Entry& e, const std::string& where,
                                    std::vector<Finding>& findings) {
  // Reading stops at the first field that is no number, and later ones are not picked up: "10, x,
  // 30" gives just 10 and a warning that it does not parse past 1 numbers.
  std::vector<double> out;
  std::vector<std::string_view> fields = split_commas(e.value);
  for (std::string_view f : fields) {
    double d = 0;
    if (!read_number(f, d)) break;
    out.push_back(d);
  }
  // An empty value splits into one empty field and is not worth a warning; "10," is, because its
  // second field is empty.
  if (out.size() < fields.size() && !(fields.size() == 1 && fields[0].empty()))
    findings.push_back(finding(e.line, Severity::Warning,
                               e.key + " in " + where + " does not parse past " +
                                   std::to_string(out.size()) + " numbers: \"" + e.value + "\""));
  return out;
}

// Either all three parts are read or nothing is returned, so a half-filled colour never reaches
// the panel. The numbers are kept as written; only their count and form are tested.
std::optional<Rgb> colour(const Entry& e, const std::string& where,
                          std::vector<Finding>& findings) {
  std::vector<std::string_view> fields = split_commas(e.value);
  Rgb rgb{};
  bool ok = fields.size() == 3;
  for (std::size_t i = 0; ok && i < 3; ++i) ok = read_whole(fields[i], rgb[i]);
  if (ok) return rgb;
  findings.push_back(
      finding(e.line, Severity::Warning,
              e.key + " in " + where + " is not three whole numbers R,G,B: \"" + e.value + "\""));
  return std::nullopt;
}

// Text after the leading digits is accepted silently; the warning is only for a value that does
// not begin with a number.
std::optional<int> whole_value(const Entry& e, const std::string& where,
                               std::vector<Finding>& findings) {
  std::optional<int> v = leading_whole(e.value);
  if (!v)
    findings.push_back(finding(e.line, Severity::Warning,
                               e.key + " in " + where + " is not a number: \"" + e.value + "\""));
  return v;
}

// Stores one entry in the member that its rule names. Text is exempt from the empty test below, so
// "file=" is kept as an empty string, which differs from no file key at all.
void apply(Window& w, const Field& field, const Entry& e, std::vector<Finding>& findings) {
  // An empty value ("visible=") says nothing: the key stays unset.
  if (e.value.empty() && !std::holds_alternative<Text>(field)) return;
  const std::string where = "[" + w.section + "]";
  // One overload for each alternative of Field; a type added to the variant does not compile until
  // it has an overload here.
  struct Visitor {
    Window& w;
    const Entry& e;
    const std::string& where;
    std::vector<Finding>& findings;
    void operator()(Text m) const { w.*m = e.value; }
    void operator()(Numbers m) const { w.*m = leading_numbers(e, where, findings); }
    void operator()(Whole m) const { w.*m = whole_value(e, where, findings); }
    // Any whole number but 0 is true, so "1" and "-1" both set the flag and "0.5", which reads as
    // 0, clears it. A value without a number leaves the key unset.
    void operator()(Flag m) const {
      if (std::optional<int> v = whole_value(e, where, findings)) w.*m = *v != 0;
    }
    void operator()(Colour m) const { w.*m = colour(e, where, findings); }
    void operator()(Real m) const {
      // The first number of the list is taken, so "1.5, 2" gives 1.5 without a finding.
      std::vector<double> n = leading_numbers(e, where, findings);
      if (!n.empty()) w.*m = n[0];
    }
  };
  std::visit(Visitor{w, e, where, findings}, field);
}

// Null means that the key is unknown for this kind of section. A match points into the constant
// table and stays valid for the whole run.
const KeyRule* window_rule(std::string_view key, WindowKind kind) {
  const unsigned where = kind == WindowKind::Window ? In2D : InVC;
  for (const KeyRule& r : kWindowKeys)
    if ((r.where & where) && same_name(key, r.name)) return &r;
  return nullptr;
}

// Reads one section in file order: gauge lines are recognised first, other keys go through the
// table. The title is not known here; read_panel adds it for 2D windows.
Window read_window(const Section& s, WindowKind kind, int number, std::vector<Finding>& findings) {
  Window w;
  w.kind = kind;
  w.number = number;
  w.section = s.name;
  w.line = s.line;
  std::map<std::string, int> first_key;  // lower-case key -> line
  // Gauges are tracked by number and not by key text, so gauge1 and gauge01 clash: both are index
  // 1.
  std::map<int, int> first_index;        // gauge NN -> line
  for (const Entry& e : s.entries) {
    if (std::optional<int> index = gauge_key(e.key)) {
      if (*index < 0) {
        findings.push_back(
            finding(e.line, Severity::Error, e.key + " does not parse: its number is too large"));
        continue;
      }
      // emplace leaves an existing entry alone and returns it, which gives the message the first
      // line. The index is taken before the value is parsed, so a gauge line that fails still
      // blocks a later one with its number.
      if (auto [it, fresh] = first_index.emplace(*index, e.line); !fresh) {
        findings.push_back(finding(e.line, Severity::Warning,
                                   "duplicate gauge index " + std::to_string(*index) + " (" +
                                       e.key + ", first at line " + std::to_string(it->second) +
                                       "): this line is not read"));
        continue;
      }
      // A fresh object for each line: a failed parse can leave it partly filled, and it is then
      // dropped.
      GaugeLine g;
      std::string why;
      if (!parse_gauge_line(e.value, g, why)) {
        findings.push_back(finding(e.line, Severity::Error, e.key + " does not parse: " + why));
        continue;
      }
      g.line = e.line;
      g.index = *index;
      // Gauges stay in the order of their lines, not of their numbers.
      w.gauges.push_back(std::move(g));
      continue;
    }
    // Unknown keys are entered too, so the second copy of one is reported as a duplicate and not
    // as unknown again.
    if (auto [it, fresh] = first_key.emplace(lowered(e.key), e.line); !fresh) {
      findings.push_back(finding(e.line, Severity::Warning,
                                 "duplicate key " + e.key + " in [" + s.name + "] (first at line " +
                                     std::to_string(it->second) + "): the first is read"));
      continue;
    }
    if (const KeyRule* rule = window_rule(e.key, kind)) {
      apply(w, rule->field, e, findings);
    } else {
      findings.push_back(
          finding(e.line, Severity::Note, "unknown key " + e.key + " in [" + s.name + "]"));
      // Kept besides the note, so that the caller still has the key and its value.
      w.unknown.push_back(e);
    }
  }
  return w;
}

// Keys of the small sections: first of a name wins; unknown ones are notes.
template <typename OnKey>
void read_keys(const Section& s, std::vector<Finding>& findings, OnKey on_key) {
  // on_key sees each name once, at its first line, and returns false for a name that it does not
  // know, which becomes the note.
  std::map<std::string, int> first_key;
  for (const Entry& e : s.entries) {
    if (auto [it, fresh] = first_key.emplace(lowered(e.key), e.line); !fresh) {
      findings.push_back(finding(e.line, Severity::Warning,
                                 "duplicate key " + e.key + " in [" + s.name + "] (first at line " +
                                     std::to_string(it->second) + "): the first is read"));
      continue;
    }
    if (!on_key(e))
      findings.push_back(
          finding(e.line, Severity::Note, "unknown key " + e.key + " in [" + s.name + "]"));
  }
}

// A small section of named values of one type.
template <typename T>
void read_table(const Section& s,
                std::initializer_list<std::pair<const char*, std::optional<T> Panel::*>> keys,
                std::optional<T> (*read)(const Entry&, const std::string&, std::vector<Finding>&),
                Panel& panel, std::vector<Finding>& findings) {
  // T ties the members to the parser: whole_value serves the int tables and colour the Rgb ones.
  read_keys(s, findings, [&](const Entry& e) {
    for (const auto& [name, member] : keys)
      if (same_name(e.key, name)) {
        // A value that cannot be read leaves the member unset, and read has then reported it. The
        // key is still a known one, so the answer is true.
        panel.*member = read(e, "[" + s.name + "]", findings);
        return true;
      }
    return false;
  });
}

// The last number, not the count: Window00 to Window63 make 64 windows, so comparisons with it use
// <=.
constexpr int kLastWindow = 63;
constexpr int kFirstCockpit = 1, kLastCockpit = 99;

// The Western code page's characters for 0x80..0x9F; the five bytes it does
// not assign keep their own number, as the system's conversion does.
constexpr char16_t kWestern80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for code points up to 0xFFFF, and the table above ends well
// below that. 0x20AC becomes E2 82 AC.
void put_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when there is none
// (stray continuation bytes, overlong forms, surrogates, past U+10FFFF).
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so all of
  // these give 0.
  std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  // The length test comes before the reads of b(i + k), which would otherwise run past the end for
  // a sequence cut off by the end of the text.
  if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  // These four leads narrow the range of the second byte: E0 80 80 would be an overlong form, and
  // ED A0 80 would be the surrogate U+D800.
  if (c == 0xE0 && b(i + 1) < 0xA0) return 0;
  if (c == 0xED && b(i + 1) >= 0xA0) return 0;
  if (c == 0xF0 && b(i + 1) < 0x90) return 0;
  if (c == 0xF4 && b(i + 1) >= 0x90) return 0;
  return n;
}

}  // namespace

// The switch has no default, so a compiler can point out a severity added later; the return after
// it covers a value outside the enum.
const char* severity_name(Severity s) {
  switch (s) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "note";
}

std::string describe(const Finding& f) {
  std::string where = f.file.empty() ? "line " + std::to_string(f.line) : f.file;
  if (!f.file.empty() && f.line > 0) where += ":" + std::to_string(f.line);
  return where + ": " + severity_name(f.severity) + ": " + f.text;
}

bool same_name(std::string_view a, std::string_view b) { return common::same_name(a, b); }

// Keeps every section and entry in file order, repeats included, since the callers decide which of
// them count. Names and values are copied, so the result does not depend on the text passed in.
IniText read_ini(std::string_view text, std::vector<Finding>& findings) {
  IniText ini;
  std::size_t pos = 0;
  // A byte-order mark is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  int number = 0;
  bool outside_reported = false;
  while (pos < text.size()) {
    ++number;
    const std::size_t nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    const std::string_view raw = text.substr(pos, end - pos);
    // pos moves on before any of the continues below, so each of them goes to the next line. A
    // last line without a newline is read like the others.
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    const std::string_view content = trim(raw);
    if (content.empty() || content.front() == ';' || content.substr(0, 2) == "//") continue;
    if (content.front() == '[') {
      // What follows the ']' is ignored: "[Views] x" opens the section Views.
      const std::size_t close = content.find(']');
      if (close == std::string_view::npos) {
        findings.push_back(finding(
            number, Severity::Warning,
            "line does not parse: a section name without ']': \"" + std::string(content) + "\""));
        continue;
      }
      ini.sections.push_back(Section{
          .name = std::string(trim(content.substr(1, close - 1))), .line = number, .entries = {}});
      continue;
    }
    // The first '=' divides the line, so a value may hold more of them: "a=b=c" is key a with
    // value "b=c".
    const std::size_t eq = content.find('=');
    const std::string_view key = eq == std::string_view::npos ? "" : trim(content.substr(0, eq));
    if (key.empty()) {
      findings.push_back(
          finding(number, Severity::Warning,
                  "line does not parse: no key=value: \"" + std::string(content) + "\""));
      continue;
    }
    if (ini.sections.empty()) {
      // One warning stands for all the keys before the first section; the later ones are passed
      // over silently.
      if (!outside_reported)
        findings.push_back(finding(number, Severity::Warning,
                                   "key " + std::string(key) +
                                       " comes before any section: keys before the first "
                                       "section are not read"));
      outside_reported = true;
      continue;
    }
    // The note is cut before the trim, both to remove the blank left in front of it and because
    // strip_tail needs to see that blank: "file= //note" gives an empty value.
    ini.sections.back().entries.push_back(
        Entry{.key = std::string(key),
              .value = std::string(trim(strip_tail(content.substr(eq + 1)))),
              .line = number});
  }
  return ini;
}

// The first section of the name is returned, in line with the rule for repeats. The pointer goes
// into ini and is null when there is no such section.
const Section* find_section(const IniText& ini, std::string_view name) {
  for (const Section& s : ini.sections)
    if (same_name(s.name, name)) return &s;
  return nullptr;
}

const Entry* find_entry(const Section& s, std::string_view key) {
  for (const Entry& e : s.entries)
    if (same_name(e.key, key)) return &e;
  return nullptr;
}

// On false, why holds the reason and out may be partly filled. "m!G, 10,20,,50, a,b" gives module
// m, gauge G, X 10, Y 20, no width, height 50 and the parameter "a,b".
bool parse_gauge_line(std::string_view value, GaugeLine& out, std::string& why) {
  // The first '!' divides the line; a later one belongs to the gauge name or to the parameter.
  const std::size_t bang = value.find('!');
  if (bang == std::string_view::npos) {
    why = "no '!' between module and gauge";
    return false;
  }
  out.module = std::string(trim(value.substr(0, bang)));
  if (out.module.empty()) {
    why = "no module before '!'";
    return false;
  }
  // Fields after the name: the gauge name, X, Y, W, H; the parameter is all
  // that follows H's comma, commas included, since gauges read it whole.
  const std::string_view rest = value.substr(bang + 1);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  std::optional<std::string_view> parameter;
  for (;;) {
    const std::size_t comma = rest.find(',', start);
    fields.push_back(
        trim(rest.substr(start, comma == std::string_view::npos ? rest.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
    if (fields.size() == 5) {
      parameter = trim(rest.substr(start));
      break;
    }
  }
  out.gauge = std::string(fields[0]);
  if (out.gauge.empty()) {
    why = "no gauge name after '!'";
    return false;
  }
  if (fields.size() < 3 || fields[1].empty() || fields[2].empty()) {
    why = "no X and Y after the gauge name";
    return false;
  }
  // Names and numbers share the index of fields. Slot 0 is the gauge name, which is no number, so
  // the loop starts at 1.
  static constexpr const char* kNames[] = {"", "X", "Y", "width", "height"};
  int numbers[5] = {};
  for (std::size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;  // an empty width or height is not given
    if (!read_whole(fields[i], numbers[i])) {
      why = std::string(kNames[i]) + " is not a whole number: \"" + std::string(fields[i]) + "\"";
      return false;
    }
  }
  out.x = numbers[1];
  out.y = numbers[2];
  // numbers[3] is 0 both for a missing width and for one written as 0, so the text of the field
  // decides whether a width was given. The height works the same way.
  out.width =
      fields.size() > 3 && !fields[3].empty() ? std::optional<int>(numbers[3]) : std::nullopt;
  out.height =
      fields.size() > 4 && !fields[4].empty() ? std::optional<int>(numbers[4]) : std::nullopt;
  out.parameter =
      parameter && !parameter->empty() ? std::optional<std::string>(*parameter) : std::nullopt;
  return true;
}

// The titles are read before the other sections because they decide how many windows exist.
// Findings are therefore not in line order; load_panel sorts them.
Panel read_panel(std::string_view text, std::vector<Finding>& findings) {
  const IniText ini = read_ini(text, findings);
  Panel panel;

  // Only the first section of a name is read.
  std::map<std::string, int> first_section;
  // Pointers into ini, which is const and lives until the return; what the panel keeps is copied
  // out of it.
  std::vector<const Section*> sections;
  for (const Section& s : ini.sections) {
    if (auto [it, fresh] = first_section.emplace(lowered(s.name), s.line); !fresh) {
      findings.push_back(finding(s.line, Severity::Warning,
                                 "section [" + s.name + "] again (first at line " +
                                     std::to_string(it->second) + "): the first is read"));
      continue;
    }
    sections.push_back(&s);
  }

  // [Window Titles]: one window per title from Window00 up to the first
  // missing number; titles after a gap make no window.
  std::map<int, const Entry*> titles;
  // Without this section no window is made, and each [WindowNN] is then reported as not being one.
  if (const Section* t = find_section(ini, "Window Titles")) {
    read_keys(*t, findings, [&](const Entry& e) {
      std::optional<int> n = numbered(e.key, "window", 2);
      if (!n) return false;
      titles.emplace(*n, &e);
      return true;
    });
  }
  // Counts up from 0 while a title exists. Titles 00, 01 and 03 make two windows, stop names the
  // gap at Window02, and Window03 gets the warning.
  int windows_made = 0;
  while (windows_made <= kLastWindow && titles.count(windows_made)) ++windows_made;
  // Past Window63 there is no gap to name: the simulator makes no more.
  const std::string stop = windows_made > kLastWindow
                               ? "Window63, the last window there can be,"
                               : "the gap at Window" + std::string(windows_made < 10 ? "0" : "") +
                                     std::to_string(windows_made);
  for (const auto& [n, e] : titles)
    if (n >= windows_made)
      findings.push_back(
          finding(e->line, Severity::Warning,
                  e->key + " comes after " + stop + " in [Window Titles]: it makes no window"));

  std::vector<bool> window_has_section(static_cast<std::size_t>(windows_made), false);
  for (const Section* s : sections) {
    if (same_name(s->name, "Window Titles")) continue;
    if (std::optional<int> n = numbered(s->name, "window", 2)) {
      if (*n >= windows_made) {
        findings.push_back(
            finding(s->line, Severity::Warning,
                    "[" + s->name + "] is not a window: [Window Titles] does not make it"));
        continue;
      }
      // The test above keeps *n below windows_made, the size of this vector. It also means that
      // titles.at below finds its entry, since each number under windows_made has a title.
      window_has_section[static_cast<std::size_t>(*n)] = true;
      Window w = read_window(*s, WindowKind::Window, *n, findings);
      const Entry* title = titles.at(*n);
      w.title = title->value;
      w.title_line = title->line;
      // Windows are stored in the order of their sections, which need not be the order of their
      // numbers.
      panel.windows.push_back(std::move(w));
    } else if (std::optional<int> c = numbered(s->name, "vcockpit", 2)) {
      // Two digits cannot go past 99, so the section refused here is [VCockpit00].
      if (*c < kFirstCockpit || *c > kLastCockpit) {
        findings.push_back(finding(s->line, Severity::Warning,
                                   "[" + s->name +
                                       "] is not read: virtual cockpits are numbered "
                                       "from 01"));
        continue;
      }
      panel.windows.push_back(read_window(*s, WindowKind::VirtualCockpit, *c, findings));
    } else if (same_name(s->name, "Views")) {
      // All entries are kept as they stand, repeats included; read_keys is run afterwards for the
      // findings and the window lists.
      panel.views = s->entries;
      read_keys(*s, findings, [&](const Entry& e) {
        const std::string key = lowered(e.key);
        if (key.rfind("view_", 0) != 0) return false;
        // The length is tested first because size() - 8 would wrap round for a shorter key such as
        // "view_up". VIEW_FORWARD_WINDOWS=A,,B gives the idents A and B; other view_ keys are
        // known but add nothing here.
        if (key.size() > 8 && key.compare(key.size() - 8, 8, "_windows") == 0) {
          ViewWindows v{.key = e.key, .idents = {}, .line = e.line};
          for (std::string_view id : split_commas(e.value))
            if (!id.empty()) v.idents.emplace_back(id);
          panel.view_windows.push_back(std::move(v));
        }
        return true;
      });
    } else if (same_name(s->name, "Default View")) {
      read_table<int>(*s,
                      {{"X", &Panel::view_x},
                       {"Y", &Panel::view_y},
                       {"SIZE_X", &Panel::view_size_x},
                       {"SIZE_Y", &Panel::view_size_y}},
                      whole_value, panel, findings);
    } else if (same_name(s->name, "Color")) {
      read_table<Rgb>(
          *s, {{"Day", &Panel::day}, {"Night", &Panel::night}, {"Luminous", &Panel::luminous}},
          colour, panel, findings);
    } else if (same_name(s->name, "fltsim")) {
      // The entries are only recorded for the caller, and the other sections of this file are
      // still read.
      panel.has_fltsim = true;
      panel.fltsim = s->entries;
      findings.push_back(
          finding(s->line, Severity::Warning,
                  "[" + s->name + "] names another aircraft's panel: the alias is not followed"));
    } else {
      findings.push_back(finding(s->line, Severity::Note, "unknown section [" + s->name + "]"));
    }
  }
  // Runs after all the sections have been seen, since a window's section may stand anywhere in the
  // file.
  for (int n = 0; n < windows_made; ++n)
    if (!window_has_section[static_cast<std::size_t>(n)]) {
      const Entry* e = titles.at(n);
      findings.push_back(finding(e->line, Severity::Warning,
                                 e->key + " in [Window Titles] has no section [" + e->key + "]"));
    }
  return panel;
}

// Picks the [fltsim.N] with the lowest N, wherever it stands: of fltsim.2 and fltsim.0 the second
// is taken. Without any such section the choice keeps its defaults.
PanelChoice choose_panel(std::string_view aircraft_cfg) {
  std::vector<Finding> ignored;  // the rest of aircraft.cfg is not the panel's business
  const IniText ini = read_ini(aircraft_cfg, ignored);
  PanelChoice choice;
  const Section* first = nullptr;
  int first_n = 0;
  for (const Section& s : ini.sections) {
    if (s.name.size() <= 7 || !same_name(std::string_view(s.name).substr(0, 7), "fltsim."))
      continue;
    const std::string_view digits = std::string_view(s.name).substr(7);
    int n = 0;
    // "-0" reads as 0 and would pass n < 0, so the sign is tested as well. front() is only reached
    // when read_whole succeeded, which rules out an empty text.
    if (!read_whole(digits, n) || n < 0 || digits.front() == '-') continue;
    if (!first || n < first_n) {
      first = &s;
      first_n = n;
    }
  }
  if (!first) return choice;
  choice.variant = first->name;
  choice.line = first->line;
  if (const Entry* e = find_entry(*first, "panel")) {
    // The line moves from the section to its panel entry, even when that is empty. An empty value
    // keeps the default folder, while "panel=2d" gives "panel.2d".
    choice.line = e->line;
    if (!e->value.empty()) choice.folder = "panel." + e->value;
  }
  return choice;
}

// Decides piece by piece, so a text that mixes both encodings still comes out as UTF-8. The byte
// E9 before a blank starts no valid sequence and is converted to C3 A9, while an existing C3 A9 is
// copied as it is.
std::string to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = utf8_sequence(bytes, i)) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      // From A0 upwards the Western byte and the code point have the same number; only 80 to 9F
      // need the table.
      put_utf8(out, c < 0xA0 ? kWestern80[c - 0x80] : c);
      ++i;
    }
  }
  return out;
}

}  // namespace panels
