/*
 * Binds the variables a gauge script names to the places where their values live, then reads,
 * writes or fires them through numbered slots. parse_reference() cuts outside text into kind,
 * name, index and unit; bind_reference() turns such a reference into an Entry, and accept() hands
 * back its position as the slot. Reads and writes switch on the entry's target, so binding has to
 * come first. SimValues keeps the simulation variables, either in a host token or in its own
 * arrays. Writes and events are told to the on_action_ listener, which set_from_outside() silences
 * while it sets a starting value.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/clock_vars.h"
#include "bench/script_host.h"
#include "common/convert.h"
#include "text.h"
#include "xmlgauge/script/units.h"

namespace bench::scripts {

// ---- SimValues ---------------------------------------------------------------
SimValues::SimValues(Host& host) : host_(host) {
  for (const SimVar& v : sim_vars()) {
    // Each row gets an entry in both arrays, so that row() can index either. For a row with a
    // token the number stays unread, as number() and set_number() go to the host instead.
    numbers_.push_back(v.initial);
    texts_.emplace_back(v.text);
  }
}

// Finds the position by pointer arithmetic, so v has to be a row of the sim_vars() table itself; a
// copied SimVar would give a meaningless position.
size_t SimValues::row(const SimVar& v) const { return static_cast<size_t>(&v - sim_vars().data()); }

double SimValues::number(const SimVar& v) const {
  if (!v.token) return numbers_[row(v)];
  // The very route a module's HostReadTokenVar takes, so the variable reads
  // what the module reads, integer cells included.
  frame::TokenVar cell{};
  cell.id = v.token;
  host_.fill_token(&cell);
  // An integer cell has its value in i[0]; reading d there would misread the bits. For TRAILING
  // EDGE FLAPS LEFT PERCENT a raw 8192 becomes 8192 / 163.84 = 50.
  const double raw = v.integer_cell ? static_cast<double>(cell.value.i[0]) : cell.value.d;
  return raw / v.token_scale;
}

std::string_view SimValues::text(const SimVar& v) const { return texts_[row(v)]; }

// Inverse of number(): scales the value into the raw cell, or keeps it here when the row has no
// token. Only an integer cell can refuse; then why is filled and the cell is not touched.
bool SimValues::set_number(const SimVar& v, double value, std::string& why) {
  if (!v.token) {
    numbers_[row(v)] = value;
    return true;
  }
  const double raw = value * v.token_scale;
  if (!v.integer_cell) {
    host_.set_token(v.token, raw);
    return true;
  }
  int32_t bits;
  if (!Host::integer_cell(raw, bits)) {
    // The message shows raw, the scaled value, since that is what has to fit the cell.
    why = std::string(v.name) + " is kept as a whole number, which " +
          describe(xs::Value{.type = xs::ValueType::number, .number = raw, .text = {}}) + " is not";
    return false;
  }
  host_.set_token_int(v.token, bits);
  return true;
}

void SimValues::set_text(const SimVar& v, std::string_view value) { texts_[row(v)] = value; }

// ---- printing ------------------------------------------------------------------
std::string describe(const xs::Value& v) {
  if (v.is_string()) return "\"" + std::string(v.text) + "\"";
  // Spelled out: the two builds' C libraries spell them differently.
  if (std::isnan(v.number)) return "nan";
  if (std::isinf(v.number)) return v.number < 0 ? "-inf" : "inf";
  // Seventeen significant digits are enough to tell any two doubles apart: 0.1 prints as
  // 0.10000000000000001, 28 as plain 28. The longest result has 24 characters, well inside buf.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v.number);
  return buf;
}

std::string describe(const ScriptAction& a) {
  const xs::Value value{.type = a.type, .number = a.number, .text = a.text};
  // An event sent without a popped value prints its label alone, though number still holds the
  // parameter that was passed.
  if (a.kind == ScriptAction::event) return a.popped ? a.target + " " + describe(value) : a.target;
  return a.target + " = " + describe(value);
}

// ---- references ----------------------------------------------------------------
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The later generations' letters: named so that the message says why.
constexpr std::string_view kLaterKinds = "OXBIZHW";

// M: names and their cells.
struct MouseName {
  std::string_view name;
  int cell;  // -1: the event text
};
// The cells are positions in mouse_, so they must agree with the order set_mouse() fills: x, y,
// key.
constexpr MouseName kMouseNames[] = {{"EVENT", -1}, {"X", 0}, {"Y", 1}, {"KEY", 2}};

std::string kind_text(xs::VarKind k) { return std::string(1, static_cast<char>(k)) + ":"; }

}  // namespace

// Cuts from the outside in: kind letter, then unit, then index, and what is left is the name.
// "a:NAV OBS:1, degrees" gives kind A, unit degrees, index 1 and name NAV OBS. Name and unit are
// slices of text, so text must stay alive while ref is used. On false, why holds the reason and
// ref is not to be used.
bool parse_reference(std::string_view text, xs::VarRef& ref, std::string& why) {
  text = trim(text);
  if (text.size() < 2 || text[1] != ':') {
    why = "expected a variable such as L:name or A:NAME, unit, got \"" + std::string(text) + "\"";
    return false;
  }
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  constexpr std::string_view kKinds = "ALKGPECMR";
  if (kKinds.find(letter) == std::string_view::npos) {
    why = kLaterKinds.find(letter) != std::string_view::npos
              ? std::string(1, letter) + ": variables belong to a later generation of the host"
              : "unknown variable kind " + std::string(1, text[0]) + ":";
    return false;
  }
  // Clears what an earlier use left, access included, which is why set_from_outside() sets access
  // only after parsing.
  ref = {};
  ref.kind = static_cast<xs::VarKind>(letter);
  std::string_view rest = text.substr(2);
  // The unit follows the last comma; C: names carry a colon of their own.
  if (size_t comma = rest.rfind(','); comma != std::string_view::npos) {
    ref.unit = trim(rest.substr(comma + 1));
    rest = rest.substr(0, comma);
  }
  rest = trim(rest);
  if (size_t colon = rest.rfind(':');
      colon != std::string_view::npos && ref.kind != xs::VarKind::C) {
    std::string_view digits = rest.substr(colon + 1);
    // An empty tail does not count as an index, so L:tank: keeps its last colon in the name.
    bool all_digits = !digits.empty();
    for (char c : digits) all_digits &= c >= '0' && c <= '9';
    if (all_digits) {
      ref.index = std::atoi(std::string(digits).c_str());
      ref.has_index = true;
      rest = trim(rest.substr(0, colon));
    }
  }
  ref.name = rest;
  // Also catches A::1 and "A:, feet", where nothing is left once index and unit are cut off.
  if (ref.name.empty()) {
    why = "expected a name after " + kind_text(ref.kind);
    return false;
  }
  return true;
}

// ---- ScriptEnvironment --------------------------------------------------------------
ScriptEnvironment::ScriptEnvironment(SimValues& sim) : sim_(sim), host_(sim.host()) {}

// A slot is a position in entries_, so removing or reordering entries would break programs already
// compiled. Binding one variable twice gives two slots onto the same stored value.
xs::BindResult ScriptEnvironment::accept(Entry e, xs::ValueType type, std::string_view own_unit) {
  entries_.push_back(std::move(e));
  return xs::BindResult::accept(
      {.slot = static_cast<xs::Slot>(entries_.size() - 1), .type = type, .own_unit = own_unit});
}

// Finds or creates a G: variable, which starts at 0. Names are compared after upper(). The result
// is an index, not a pointer, because gauge_ may move its elements when it grows.
uint32_t ScriptEnvironment::gauge_cell(std::string_view name) {
  const std::string key = upper(name);
  for (size_t i = 0; i < gauge_.size(); ++i)
    if (gauge_[i].first == key) return static_cast<uint32_t>(i);
  gauge_.push_back({key, 0.0});
  return static_cast<uint32_t>(gauge_.size() - 1);
}

xs::BindResult ScriptEnvironment::bind_sim(const xs::VarRef& ref, bool from_outside) {
  const SimVar* v = find_sim_var(ref.name, ref.index);
  std::string full = std::string(ref.name) + (ref.has_index ? ":" + std::to_string(ref.index) : "");
  if (!v) {
    // The index is the common slip: say which ones exist.
    std::string indexes;
    // Asked for TURB ENG N1:3, the refusal lists TURB ENG N1:1, TURB ENG N1:2.
    for (const SimVar& row : sim_vars())
      if (same_name(row.name, ref.name))
        indexes += (indexes.empty() ? "" : ", ") + std::string(row.name) +
                   (row.index ? ":" + std::to_string(row.index) : "");
    return xs::BindResult::refuse("unknown simulation variable " + full +
                                  (indexes.empty() ? "" : " (there is " + indexes + ")"));
  }
  if (ref.access == xs::Access::write && !from_outside)
    return xs::BindResult::refuse("A: variables are read-only: " + full);
  // The token test comes first, so a string row must not have a token: read_string() has no case
  // for Target::token and would return an empty text.
  Entry e{.target = v->token            ? Target::token
                    : is_string_var(*v) ? Target::sim_text
                                        : Target::sim,
          .label = "A:" + full,
          .sim = v};
  if (is_string_var(*v)) return accept(std::move(e), xs::ValueType::string, {});
  return accept(std::move(e), xs::ValueType::number, v->unit);
}

xs::BindResult ScriptEnvironment::bind(const xs::VarRef& ref) { return bind_reference(ref, false); }

// Shared by bind() and set_from_outside(). The from_outside flag matters only for A: variables,
// which a script may not write. A refusal adds no entry.
xs::BindResult ScriptEnvironment::bind_reference(const xs::VarRef& ref, bool from_outside) {
  const bool write = ref.access == xs::Access::write;
  // L: and G: names are free text: a ":N" the lexer read as an index is part
  // of the name, so "(L:tank:1)" and "(L:tank:2)" are two variables.
  const std::string name =
      std::string(ref.name) + (ref.has_index ? ":" + std::to_string(ref.index) : "");
  const std::string label = kind_text(ref.kind) + name;
  auto read_only = [&]() {
    return xs::BindResult::refuse(kind_text(ref.kind) +
                                  " values are read-only: " + std::string(ref.name));
  };
  switch (ref.kind) {
    case xs::VarKind::L: {
      const frame::NamedVarId id = host_.register_named(name);
      return accept({.target = Target::named, .label = label, .named = id}, xs::ValueType::number,
                    {});
    }
    case xs::VarKind::A:
      return bind_sim(ref, from_outside);
    case xs::VarKind::K:
      // The engine sends K: events only; it refuses reads and numbered
      // events of later hosts itself.
      return accept(
          {.target = Target::event, .label = label, .number = sim_.events().number(ref.name)},
          xs::ValueType::number, {});
    case xs::VarKind::G:
      return accept({.target = Target::gauge, .label = label, .number = gauge_cell(name)},
                    xs::ValueType::number, {});
    case xs::VarKind::P:
    case xs::VarKind::E: {
      // P: and E: share one lookup by name; the kind changes only the label and the wording of the
      // refusal.
      const ClockVar* c = find_clock_var(ref.name);
      if (!c)
        return xs::BindResult::refuse(
            "unknown " + std::string(ref.kind == xs::VarKind::P ? "program" : "environment") +
            " value " + std::string(ref.name));
      if (write) return read_only();
      return accept({.target = Target::clock, .label = label, .clock = c->value},
                    xs::ValueType::number, c->unit);
    }
    // The entry falls to the default branches of read_number() and write_number(), so nothing is
    // stored, yet a write is still reported with its value.
    case xs::VarKind::C:
      // No module of ours publishes C: values: a read gives 0 and a write is
      // dropped, as the host does for a module that is not there.
      return accept({.target = Target::zero, .label = label}, xs::ValueType::number, {});
    case xs::VarKind::M: {
      if (write) return read_only();
      for (const MouseName& m : kMouseNames)
        if (same_name(m.name, ref.name))
          return m.cell < 0 ? accept({.target = Target::mouse_event, .label = label},
                                     xs::ValueType::string, {})
                            : accept({.target = Target::mouse_number,
                                      .label = label,
                                      .number = static_cast<uint32_t>(m.cell)},
                                     xs::ValueType::number, {});
      return xs::BindResult::refuse("unknown mouse value M:" + std::string(ref.name) +
                                    " (there is Event, X, Y, Key)");
    }
    case xs::VarKind::R:
      if (write) return read_only();
      // The stand-in host has no resources of localised texts: the id is
      // its own text.
      return accept({.target = Target::resource, .label = label, .text = std::string(ref.name)},
                    xs::ValueType::string, {});
  }
  return xs::BindResult::refuse("unknown variable kind");
}

double ScriptEnvironment::read_number(xs::Slot slot) {
  const Entry& e = entries_[slot];
  switch (e.target) {
    case Target::named:
      return host_.get_named(e.named);
    case Target::token:
    case Target::sim:
      return sim_.number(*e.sim);
    case Target::gauge:
      return gauge_[e.number].second;
    case Target::clock:
      // Computed at each read from the host's time, not fixed at binding.
      return e.clock(host_.now_ms());
    case Target::mouse_number:
      return mouse_[e.number];
    default:
      return 0.0;
  }
}

std::string_view ScriptEnvironment::read_string(xs::Slot slot) {
  const Entry& e = entries_[slot];
  switch (e.target) {
    case Target::sim_text:
      return sim_.text(*e.sim);
    case Target::mouse_event:
      return mouse_event_;
    case Target::resource:
      return e.text;
    default:
      return {};
  }
}

void ScriptEnvironment::report(const Entry& e, xs::ValueType type, double number,
                               std::string_view text) {
  if (on_action_)
    on_action_({.kind = ScriptAction::write,
                .target = e.label,
                .type = type,
                .number = number,
                .text = std::string(text),
                .popped = true});
}

void ScriptEnvironment::write_number(xs::Slot slot, double value) {
  const Entry& e = entries_[slot];
  switch (e.target) {
    case Target::named:
      host_.set_named(e.named, value);
      // Read back so that the report shows what the host kept, not what was asked for.
      value = host_.get_named(e.named);
      break;
    case Target::gauge:
      gauge_[e.number].second = value;
      break;
    case Target::token:
    case Target::sim: {
      // Only set_from_outside binds A: variables for writing.
      std::string why;
      sim_.set_number(*e.sim, value, why);
      value = sim_.number(*e.sim);
      break;
    }
    default:
      break;
  }
  report(e, xs::ValueType::number, value, {});
}

void ScriptEnvironment::write_string(xs::Slot slot, std::string_view value) {
  // The engine hands strings only to string slots (a string for a numeric
  // variable becomes 0 there, with a remark): string simulation variables set
  // from outside, and C: values, which are dropped.
  const Entry& e = entries_[slot];
  if (e.target == Target::sim_text) sim_.set_text(*e.sim, value);
  report(e, xs::ValueType::string, 0, value);
}

void ScriptEnvironment::send_event(xs::Slot slot, double value, bool popped) {
  const Entry& e = entries_[slot];
  // The host passes a 32-bit parameter; negative values travel in two's
  // complement, as the modules send them.
  const int32_t parameter = common::trunc_int32(value);
  // A parameter of -500 goes out as 4294966796 (0xFFFFFE0C), while the listener is told -500.
  host_.module_key_event(e.number, static_cast<uint32_t>(parameter));
  if (on_action_)
    on_action_({.kind = ScriptAction::event,
                .target = e.label,
                .type = xs::ValueType::number,
                .number = static_cast<double>(parameter),
                .text = {},
                .popped = popped});
}

void ScriptEnvironment::set_mouse(std::string_view event, double x, double y, double key) {
  mouse_event_ = event;
  mouse_[0] = x;
  mouse_[1] = y;
  mouse_[2] = key;
}

// Parses, checks kind and unit, binds, then stores. A bad unit is caught before binding, so it
// leaves no new variable behind. False means that nothing was stored and why says the reason.
bool ScriptEnvironment::set_from_outside(std::string_view reference, std::string_view value,
                                         std::string& why) {
  xs::VarRef ref;
  if (!parse_reference(reference, ref, why)) return false;
  ref.access = xs::Access::write;
  if (ref.kind != xs::VarKind::L && ref.kind != xs::VarKind::A && ref.kind != xs::VarKind::G) {
    why = "only L:, A: and G: variables can be set, not " + std::string(reference);
    return false;
  }
  const xs::Unit* unit = nullptr;
  if (!ref.unit.empty() && !(unit = xs::find_unit(ref.unit))) {
    why = "unknown unit " + std::string(ref.unit);
    return false;
  }
  xs::BindResult b = bind_reference(ref, true);
  if (!b.ok) {
    why = b.error;
    return false;
  }
  // Nothing is reported: a value set from outside is where the script starts.
  auto listener = std::move(on_action_);
  // A moved-from function object may still hold its target, and report() tests for one, so it is
  // emptied by hand. No return may come between here and the line that restores the listener.
  on_action_ = nullptr;
  bool ok = true;
  if (b.binding.type == xs::ValueType::string) {
    write_string(b.binding.slot, value);
  } else {
    char* end = nullptr;
    const std::string text(trim(value));
    // strtod stops at the first character it cannot use, so *end is nonzero for 12abc. An empty
    // text leaves *end zero and would pass as 0, hence the separate test. The copy in text has to
    // outlive end, which points into it.
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) {
      why = std::string(reference) + " takes a number, not \"" + std::string(value) + "\"";
      ok = false;
    } else {
      // The conversion a script's write makes: into the variable's own unit,
      // or, for L: and G:, into the base unit of the family written.
      const xs::Unit* own = b.binding.own_unit.empty()
                                ? (unit ? xs::base_unit(unit->family) : nullptr)
                                : xs::find_unit(b.binding.own_unit);
      // Setting "A:INDICATED ALTITUDE, meters" to 100 stores about 328.08, as that row is kept in
      // feet.
      const double stored = xs::make_conversion(unit, own, kSpeedOfSound).apply(number);
      const Entry& e = entries_[b.binding.slot];
      // Only bind_sim() sets sim. Calling set_number() directly lets its reason reach the caller;
      // write_number() would drop it.
      if (e.sim) {
        ok = sim_.set_number(*e.sim, stored, why);
      } else {
        write_number(b.binding.slot, stored);
      }
    }
  }
  on_action_ = std::move(listener);
  return ok;
}

}  // namespace bench::scripts
