// The simulation-variable and key-event tables: every token a module reads
// is a variable, the rows are sound, and event numbers never collide.
#include "bench/sim_vars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bench/boxes.h"
#include "bench/clock_vars.h"
#include "bench/host.h"
#include "bench/host_window.h"
#include "bench/key_events.h"
#include "bench/scenario.h"
#include "xmlgauge/script/units.h"

namespace {

using bench::scripts::find_sim_var;
using bench::scripts::key_event_names;
using bench::scripts::KeyEventNumbers;
using bench::scripts::sim_var_for_token;
using bench::scripts::sim_vars;

// The token reads that go through the services table (the modules' own
// records); the host refreshes element records itself, read from the chains.
std::set<frame::uint32>* g_seen = nullptr;
// The host's own reader, saved before it is replaced so that recording_read can pass each call on
// and the module still gets its values.
void(HOSTCALL* g_host_read)(frame::TokenVar*) = nullptr;
void HOSTCALL recording_read(frame::TokenVar* var) {
  // A null record or one with id 0 names no token and is not recorded, but the call is still
  // passed on unchanged.
  if (var && var->id) g_seen->insert(var->id);
  g_host_read(var);
}

// Collects ids in two ways: a hook in the services table catches reads made through it, and a walk
// over the element chains finds the tokens the host refreshes by itself. Works through two
// globals, so calls must not overlap.
std::set<frame::uint32> tokens_read_by(const std::filesystem::path& file) {
  std::set<frame::uint32> seen;
  bench::Host host;
  g_seen = &seen;
  g_host_read = host.services()->read_token_var;
  // Has to be in place before run_text loads the module, so that reads made while it loads are
  // recorded as well.
  host.services()->read_token_var = recording_read;
  std::ostringstream trace;
  bench::ScenarioOptions options;
  options.echo_commands = false;
  bench::Scenario s(host, trace, options);
  const std::string name = file.stem().string();
  EXPECT_TRUE(s.run_text("module " + name + " \"" + file.generic_string() + "\"\nexercise " + name +
                         " 240\n"))
      << trace.str();
  // The walk needs living placements, so it comes before the unload. Each element is asked for
  // three tokens, and an empty slot gives null or id 0.
  for (bench::Placement* p : host.living_placements())
    for (frame::ElementHeader* e : bench::chain_of(bench::root_element(p->header)))
      for (int t = 0; t < 3; ++t)
        if (frame::TokenVar* v = bench::token_of(e, t); v && v->id) seen.insert(v->id);
  // Unloading comes before g_seen is cleared: a read made by the module on its way out would
  // otherwise insert through a null pointer.
  host.unload(name);
  g_seen = nullptr;
  return seen;
}

TEST(SimVarTable, EveryTokenAModuleReadsIsAVariable) {
  // The modules run as in the simulator: beside its window, and with the
  // boxes an empty parameter text brings up closed instead of waiting.
  bench::start_box_closer();
  // Declared outside the loop so that one window stays up while all the modules run.
  bench::HostWindow window;
  int modules = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MODULE_DIR)) {
    if (entry.path().extension() != bench::kModuleSuffix) continue;
    ++modules;
    for (frame::uint32 token : tokens_read_by(entry.path()))
      EXPECT_NE(sim_var_for_token(token), nullptr)
          << entry.path().filename() << " reads token 0x" << std::hex << token
          << ", which no simulation variable stands for";
  }
  // Without this count an empty folder would pass, as the loop would have nothing to check.
  EXPECT_GE(modules, 12) << "the module files were not found in " << MODULE_DIR;
}

TEST(SimVarTable, RowsAreSound) {
  std::set<std::pair<std::string, int>> names;
  std::set<frame::uint32> tokens;
  for (const auto& v : sim_vars()) {
    const std::string name(v.name);
    // Name and index together are the key: TURB ENG N1 appears once with index 1 and once with
    // index 2.
    EXPECT_TRUE(names.insert({name, v.index}).second) << name << ":" << v.index << " twice";
    for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name << " is not upper case";
    // Token 0 means that the variable has no module token, so such rows are left out of the
    // uniqueness check.
    if (v.token) {
      EXPECT_TRUE(tokens.insert(v.token).second) << "token 0x" << std::hex << v.token << " twice";
      // A fresh host's tokens read 0, and the scenarios rely on it.
      EXPECT_EQ(v.initial, 0.0) << name;
      // The scale carries a value into the token's cell and back, which a scale of zero could not
      // do.
      EXPECT_GT(v.token_scale, 0.0) << name;
    } else {
      // An integer cell describes how a token is stored, so the flag has no meaning on a row
      // without one.
      EXPECT_FALSE(v.integer_cell) << name << " has no token cell";
    }
  }
}

// A unit the engine does not know would refuse every script that reads the
// variable; an unscaled one would convert nothing.
TEST(SimVarTable, EveryKeptUnitIsAUnitOfTheEngine) {
  for (const auto& v : sim_vars()) {
    const xmlgauge::script::Unit* u = xmlgauge::script::find_unit(v.unit);
    // An ASSERT, because the next line dereferences u.
    ASSERT_NE(u, nullptr) << v.name << " is kept in " << v.unit;
    EXPECT_FALSE(u->unscaled) << v.name << " is kept in " << v.unit;
  }
  // Clock values need only a known unit. Unlike simulation variables they may be given in an
  // unscaled one.
  for (const auto& c : bench::scripts::clock_vars())
    EXPECT_NE(xmlgauge::script::find_unit(c.unit), nullptr) << c.name << " is given in " << c.unit;
}

TEST(SimVarTable, LookupIgnoresCaseButNotTheIndex) {
  ASSERT_NE(find_sim_var("airspeed indicated", 0), nullptr);
  EXPECT_EQ(find_sim_var("Airspeed Indicated", 0)->token, 0x3Du);
  // The index must match exactly. A variable without an index is not found under 1, and one with
  // indices is not found under 0, so a lookup never falls back to a neighbouring row.
  EXPECT_EQ(find_sim_var("AIRSPEED INDICATED", 1), nullptr);
  ASSERT_NE(find_sim_var("TURB ENG N1", 2), nullptr);
  EXPECT_EQ(find_sim_var("turb eng n1", 2)->token, 0x283u);
  EXPECT_EQ(find_sim_var("TURB ENG N1", 0), nullptr);
  EXPECT_EQ(find_sim_var("NO SUCH VARIABLE", 0), nullptr);
}

TEST(KeyEventTable, NamesAndNumbersAreUniqueAndBelowTheHostRange) {
  std::set<std::string> names;
  std::set<frame::uint32> numbers;
  for (const auto& e : key_event_names()) {
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name << " twice";
    EXPECT_TRUE(numbers.insert(e.number).second) << e.name << " shares its number";
    // Names outside the table are numbered from kHostEventBase upwards, so a table number at or
    // above it could be given out twice.
    EXPECT_LT(e.number, bench::scripts::kHostEventBase) << e.name;
  }
}

TEST(KeyEventTable, OtherNamesGetNumbersOfTheirOwn) {
  KeyEventNumbers n;
  EXPECT_EQ(n.number("SOUND_SET"), 0x1009Cu);
  EXPECT_EQ(n.number("sound_set"), 0x1009Cu);
  // New names take the next free number in the order they are first asked for. Asking again in
  // another case returns the number already given.
  const frame::uint32 a = n.number("PANEL_ID_TOGGLE");
  const frame::uint32 b = n.number("MIXTURE1_SET");
  EXPECT_EQ(a, bench::scripts::kHostEventBase);
  EXPECT_EQ(b, bench::scripts::kHostEventBase + 1);
  EXPECT_EQ(n.number("panel_id_toggle"), a);
  // The reverse lookup covers both the numbers given out here and those of the table. A number
  // that belongs to neither gives an empty name.
  EXPECT_EQ(n.name(b), "MIXTURE1_SET");
  EXPECT_EQ(n.name(0x1020F), "SOUND_OFF");
  EXPECT_EQ(n.name(0x1FFFF), "");
}

#if defined(DOCS_DIR)
// The designers' guide shows the tables as they are: each between markers,
// written out from the tables themselves.
std::string number_text(double v) {
  char buf[32];
  // Twelve significant digits without trailing zeros: 1.0 prints as 1, and the clock's starting
  // ABSOLUTE TIME, 731752 * 86400 + 43200, prints whole as 63223416000.
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// The result is compared with the guide character by character, so a change of spacing or wording
// here means pasting the table into the guide again.
std::string sim_var_rows() {
  std::string out =
      "| Variable | Kept in | Family | Default | Module token |\n|---|---|---|---|---|\n";
  for (const auto& v : sim_vars()) {
    const auto* u = xmlgauge::script::find_unit(v.unit);
    std::string token = "";
    if (v.token) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%X", v.token);
      token = buf;
      // The scale is shown only where the cell differs from the kept value, so a token without a
      // factor holds the value as it is.
      if (v.token_scale != 1.0) token += " (× " + number_text(v.token_scale) + ")";
      if (v.integer_cell) token += " (integer)";
    }
    // Guards against an unknown unit, so the table can still be built and the unit test is left to
    // report it. Units without a family get an empty column.
    const std::string family = u && u->family != xmlgauge::script::UnitFamily::none
                                   ? std::string(xmlgauge::script::family_name(u->family))
                                   : "";
    // Index 0 means no index and is left off, while others follow the name, as in TURB ENG N1:2. A
    // string variable shows its text in quotes as the default.
    out += "| `" + std::string(v.name) + (v.index ? ":" + std::to_string(v.index) : "") + "` | " +
           std::string(v.unit) + " | " + family + " | " +
           (bench::scripts::is_string_var(v) ? "'" + std::string(v.text) + "'"
                                             : number_text(v.initial)) +
           " | " + token + " |\n";
  }
  return out;
}

std::string event_rows() {
  std::string out = "| Event | Number |\n|---|---|\n";
  // Lists only the fixed table. Numbers handed out from kHostEventBase depend on the order of use
  // and cannot be documented.
  for (const auto& e : key_event_names()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", e.number);
    out += "| `" + std::string(e.name) + "` | " + buf + " |\n";
  }
  return out;
}

// The last column is each value at 0 ms elapsed, the clock's start at noon, so ZULU TIME shows
// 43200.
std::string clock_rows() {
  std::string out = "| Value | Unit | At the start |\n|---|---|---|\n";
  for (const auto& c : bench::scripts::clock_vars())
    out += "| `" + std::string(c.name) + "` | " + std::string(c.unit) + " | " +
           number_text(c.value(0)) + " |\n";
  return out;
}

std::string between(const std::string& text, const std::string& name) {
  // The begin marker includes its line break and the end marker does not, so the text between them
  // ends with the last row's line break, just as the generated tables do.
  const std::string begin = "<!-- " + name + " begin -->\n", end = "<!-- " + name + " end -->";
  const size_t a = text.find(begin), b = text.find(end);
  // The placeholder can never equal a table, as those start with a bar, so missing or swapped
  // markers fail like an outdated table.
  if (a == std::string::npos || b == std::string::npos || b < a) return "(no markers " + name + ")";
  return text.substr(a + begin.size(), b - a - begin.size());
}

TEST(Guide, ShowsTheTablesAsTheyAre) {
  std::ifstream in(std::string(DOCS_DIR) + "/xmlscripts.md");
  ASSERT_TRUE(in) << "no " << DOCS_DIR << "/xmlscripts.md";
  // Braces are needed: with parentheses this line would declare a function instead of reading the
  // file.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::pair<const char*, std::string> tables[] = {
      {"simvars", sim_var_rows()}, {"events", event_rows()}, {"clock", clock_rows()}};
  for (const auto& [name, want] : tables) {
    // Goes on to the next table, and ADD_FAILURE does not end the test, so one run reports every
    // table that differs.
    if (between(text, name) == want) continue;
    const std::string path = std::string("expected-") + name + ".md";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // failure message points to it.
    std::ofstream(path) << want;
    ADD_FAILURE() << "docs/xmlscripts.md does not show the " << name
                  << " table as it is; the table to paste between its markers is in "
                  << std::filesystem::absolute(path);
  }
}
#endif

}  // namespace
