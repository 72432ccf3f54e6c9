// The host's side of scripts: scripts compiled by the engine against a real
// stand-in host, reading and writing what DLL modules read and write.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/host.h"
#include "bench/script_host.h"

namespace {

using namespace bench::scripts;

// Keeps the text of the diagnostics raised while compiling and while running, since both are
// handed the same sink. Each message is stored as a string of its own, so it outlives the
// Diagnostic passed in.
class RecordingSink final : public xs::DiagnosticSink {
 public:
  void report(const xs::Diagnostic& d) override { messages.emplace_back(d.message); }
  std::vector<std::string> messages;
};

// A fresh host, one gauge instance, and the script's actions as calc prints
// them.
struct Fixture {
  // The order of the first three members matters: sim is built on host and env on sim, and members
  // are initialised in the order they are declared.
  bench::Host host;
  SimValues sim{host};
  ScriptEnvironment env{sim};
  RecordingSink sink;
  std::vector<std::string> actions;

  Fixture() {
    // The callback captures this, so a Fixture has to stay where it was built; a copy would go on
    // reporting into the first one's actions.
    env.on_action([this](const ScriptAction& a) { actions.push_back(describe(a)); });
  }
  // The script's result; compile errors fail the test.
  xs::Value run(const std::string& script) {
    // Compiles against env, runs with fresh registers, then takes the value on top of the stack as
    // the result. Scripts that only write are run for their effect, and their callers ignore what
    // comes back.
    xs::CompiledScript c = xs::compile_script({.text = script}, env, sink);
    EXPECT_TRUE(c.ok()) << script << ": " << (c.ok() ? "" : xs::describe(*c.error));
    xs::Registers registers;
    result_text = std::string(xs::run(c.program, env, stack, registers, sink).text);
    xs::Value v = stack.top();
    // A string result takes its text from the copy in result_text, which the next run overwrites,
    // so callers compare it at once.
    if (v.is_string()) v.text = result_text;
    return v;
  }
  double number(const std::string& script) { return run(script).number; }
  // Compiles without running. An empty string means that the script was accepted.
  std::string error(const std::string& script) {
    xs::CompiledScript c = xs::compile_script({.text = script}, env, sink);
    return c.ok() ? "" : xs::describe(*c.error);
  }
  // The cell as a module's HostReadTokenVar fills it.
  frame::TokenVar token(frame::uint32 id) {
    // The record starts zeroed with only its id set, so whatever value a test sees in it was put
    // there by fill_token.
    frame::TokenVar t{};
    t.id = id;
    host.fill_token(&t);
    return t;
  }
  xs::Stack stack;
  std::string result_text;
};

TEST(ScriptHost, LVariablesAreTheHostsNamedVariables) {
  Fixture f;
  f.run("1 (>L:nbx_xml_id_03, number)");
  ASSERT_TRUE(f.host.named("nbx_xml_id_03"));
  // Written in lower case and looked up in upper case: the names ignore case. The ASSERT above
  // keeps an absent variable from being dereferenced.
  EXPECT_EQ(*f.host.named("NBX_XML_ID_03"), 1.0);
  // What a module writes through HostSetNamedVar, a script reads.
  f.host.set_named(f.host.find_named("nbx_xml_id_03"), 0.25);
  EXPECT_EQ(f.number("(L:Nbx_Xml_Id_03, number)"), 0.25);
  // Reading a name nobody has written gives 0 and is not a compile error.
  EXPECT_EQ(f.number("(L:never written, number)"), 0.0);
  // A name ending in ":N" is still the whole name.
  f.run("1 (>L:tank:1, number) 2 (>L:tank:2, number)");
  EXPECT_EQ(*f.host.named("tank:1"), 1.0);
  EXPECT_EQ(*f.host.named("tank:2"), 2.0);
  // Had the index been split off, both writes would have landed in one variable called tank.
  EXPECT_FALSE(f.host.named("tank"));
}

TEST(ScriptHost, LUnitsKeepTheRawValueForNumbersAndModules) {
  Fixture f;
  f.run("10 (>L:speed, knots)");
  // Stored in metres per second, the base of the family written.
  EXPECT_DOUBLE_EQ(*f.host.named("speed"), 10 * 1852.0 / 3600.0);
  // The stored value is about 5.1444, and reading it in knots converts it back to 10. The
  // tolerance covers the rounding of the two conversions.
  EXPECT_NEAR(f.number("(L:speed, knots)"), 10.0, 1e-12);
  f.run("3 (>L:mode, enum) 0.5 (>L:flag, bool) -7.25 (>L:plain, number)");
  EXPECT_EQ(*f.host.named("mode"), 3.0);
  // 0.5 written as a bool stays 0.5: these units neither round nor normalise what they store.
  EXPECT_EQ(*f.host.named("flag"), 0.5);
  EXPECT_EQ(*f.host.named("plain"), -7.25);
  // A module's value comes back as the module wrote it.
  f.host.set_named(f.host.register_named("from_dll"), 12345.678);
  EXPECT_EQ(f.number("(L:from_dll, number)"), 12345.678);
  EXPECT_EQ(f.number("(L:from_dll, enum)"), 12345.678);
}

TEST(ScriptHost, AStringWrittenToAnLVariableStoresZeroAndSaysSo) {
  Fixture f;
  // Writing 5 first makes the check meaningful: a 0 afterwards can only come from the string
  // write, not from a variable that was never set.
  f.run("5 (>L:s, number) 'text' (>L:s, number)");
  EXPECT_EQ(*f.host.named("s"), 0.0);
  ASSERT_FALSE(f.sink.messages.empty());
  // The reported action shows the value that was stored, not the text the script tried to write.
  EXPECT_EQ(f.actions.back(), "L:s = 0");
}

// One value, either way round: the token cell is the variable.
struct TokenCase {
  const char* reference;  // as --var names it
  // Text, as it would be typed, in the unit that the reference names.
  const char* value;
  frame::uint32 token;
  double cell;            // what a module then reads
  const char* read_back;  // a script that reads it again
  // In the unit of read_back, which may differ from the one written: flaps set to 50 percent read
  // back as 0.5 percent over 100.
  double want;
};

// The cells hold the module's own scaling, not the script's unit. Mach 0.855 is stored as 0.855 *
// 20400 = 17442, 2 g as 2 * 624 = 1248, half flaps as 0.5 * 16384 = 8192 and 10 metres of ground
// altitude as 10 * 256 = 2560.
const TokenCase kTokenCases[] = {
    {"A:AIRSPEED INDICATED, knots", "250", 0x3D, 250, "(A:AIRSPEED INDICATED, knots)", 250},
    {"A:RADIO HEIGHT, feet", "1000", 0x266, 304.8, "(A:RADIO HEIGHT, meters)", 304.8},
    {"A:AIRSPEED MACH, mach", "0.855", 0x40, 17442, "(A:AIRSPEED MACH, mach)", 0.855},
    {"A:VERTICAL SPEED, feet per minute", "1000", 0x41, 1304.8,
     "(A:VERTICAL SPEED, feet per minute)", 1000},
    {"A:G FORCE, gforce", "2", 0x15F, 1248, "(A:G FORCE, gforce)", 2},
    {"A:TRAILING EDGE FLAPS LEFT PERCENT, percent", "50", 0x149, 8192,
     "(A:TRAILING EDGE FLAPS LEFT PERCENT, percent over 100)", 0.5},
    {"A:FUEL TANK LEFT MAIN LEVEL, percent", "100", 0x129, 8388608,
     "(A:FUEL TANK LEFT MAIN LEVEL, percent)", 100},
    {"A:GROUND ALTITUDE, meters", "10", 0x2, 2560, "(A:GROUND ALTITUDE, feet)", 10 / 0.3048},
    {"A:TURB ENG N1:2, percent", "87.5", 0x283, 87.5, "(A:TURB ENG N1:2, percent)", 87.5},
};

TEST(ScriptHost, ASimulationVariableAndItsTokenAreOneValue) {
  for (const TokenCase& c : kTokenCases) {
    // Each row gets a new host, so the doubled cell left by one row cannot reach the next.
    Fixture f;
    std::string why;
    ASSERT_TRUE(f.env.set_from_outside(c.reference, c.value, why)) << c.reference << ": " << why;
    // The tolerance is relative for large cells and never tighter than 1e-9: for the Mach cell of
    // 17442 it is about 1.7e-5.
    EXPECT_NEAR(f.token(c.token).value.d, c.cell, 1e-9 * std::max(1.0, c.cell)) << c.reference;
    EXPECT_NEAR(f.number(c.read_back), c.want, 1e-9 * std::max(1.0, std::fabs(c.want)))
        << c.read_back;
    // And from the token side: a scenario's set T: is what the script reads.
    f.host.set_token(c.token, 2 * c.cell);
    // Doubling the cell must double the reading, as the conversions are pure factors without an
    // offset: a Mach cell of 34884 reads as 1.71.
    EXPECT_NEAR(f.number(c.read_back), 2 * c.want, 2e-9 * std::max(1.0, std::fabs(c.want)))
        << c.read_back << " after set T:";
  }
}

TEST(ScriptHost, IntegerTokensKeepTheirIntegerNature) {
  Fixture f;
  std::string why;
  ASSERT_TRUE(f.env.set_from_outside("A:COM ACTIVE FREQUENCY:1, MHz", "123.45", why)) << why;
  // The frequency is held as four decimal digits, one per hex digit, with the leading 1 dropped:
  // 123.45 becomes 0x2345.
  EXPECT_EQ(f.token(0x17).value.i[0], 0x2345);
  f.host.set_token_int(0x26, 0x7700);
  // The code reaches the script as the integer itself, 0x7700 or 30464, not as the decimal number
  // 7700.
  EXPECT_EQ(f.number("(A:TRANSPONDER CODE:1, bco16)"), static_cast<double>(0x7700));
  f.host.set_token_int(0x2B, 2);
  EXPECT_EQ(f.number("(A:NAV TOFROM:1, enum)"), 2.0);
  // An integer cell cannot hold 1.5, so the write is refused with a reason instead of being
  // rounded.
  EXPECT_FALSE(f.env.set_from_outside("A:NAV TOFROM:1, enum", "1.5", why));
  EXPECT_NE(why.find("whole number"), std::string::npos) << why;
}

// Handlers are plain functions without a pointer to the test's own state, so the calls are
// collected in a global that the test clears before it registers.
std::vector<std::pair<frame::uint32, frame::uint32>> g_handled;
frame::uint32 HOSTCALL record_key(frame::uint32 event, frame::uint32 value, frame::uint32) {
  g_handled.push_back({event, value});
  return 0;
}

TEST(ScriptHost, KEventsReachTheLogAndTheModulesHandlers) {
  Fixture f;
  g_handled.clear();
  f.host.register_handler(record_key, 0);
  // An event written with nothing on the stack is sent with value 0. Values become 32-bit
  // integers: -5 arrives as 0xFFFFFFFB and 2.9 loses its fraction and arrives as 2.
  f.run("1 (>K:SOUND_SET) (>K:sound_toggle) -5 (>K:FLAPS_SET) 2.9 (>K:FLAPS_SET)");
  f.run("7 (>K:PANEL_ID_TOGGLE) (>K:MIXTURE1_SET) (>K:PANEL_ID_TOGGLE)");
  // Names outside the event table are numbered from kHostEventBase in order of first use, so the
  // second PANEL_ID_TOGGLE gets the same number as the first.
  const std::vector<std::pair<frame::uint32, frame::uint32>> want = {
      {0x1009C, 1},       {0x10010, 0},        {0x100A2, 0xFFFFFFFBu},
      {0x100A2, 2},       {kHostEventBase, 7}, {kHostEventBase + 1, 0},
      {kHostEventBase, 0}};
  EXPECT_EQ(g_handled, want);
  // An ASSERT, because the loop below indexes the log by the size of want.
  ASSERT_EQ(f.host.key_events().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(f.host.key_events()[i].event, want[i].first);
    EXPECT_EQ(f.host.key_events()[i].value, want[i].second);
  }
  // Actions keep the name as the script spelled it, and an event sent without a value is printed
  // without one, although the handler receives 0.
  EXPECT_EQ(f.actions, (std::vector<std::string>{
                           "K:SOUND_SET 1", "K:sound_toggle", "K:FLAPS_SET -5", "K:FLAPS_SET 2",
                           "K:PANEL_ID_TOGGLE 7", "K:MIXTURE1_SET", "K:PANEL_ID_TOGGLE"}));
  f.host.unregister_handler(record_key, 0);
}

TEST(ScriptHost, GVariablesBelongToOneGaugeInstance) {
  Fixture f;
  f.run("3 (>G:Var1)");
  EXPECT_EQ(f.number("(G:var1) 1 +"), 4.0);
  // Both environments share one SimValues, so the 0 read below shows that G: variables are held by
  // the environment and not by the simulation.
  ScriptEnvironment other(f.sim);
  xs::CompiledScript c = xs::compile_script({.text = "(G:Var1)"}, other, f.sink);
  ASSERT_TRUE(c.ok());
  xs::Stack stack;
  xs::Registers registers;
  EXPECT_EQ(xs::run(c.program, other, stack, registers, f.sink).number, 0.0);
}

TEST(ScriptHost, ProgramValuesFollowTheVirtualClock) {
  Fixture f;
  // The clock starts at noon. Ninety minutes later it is 13:30, which is 720 + 90 = 810 minutes,
  // and the time of day still counts as day, 1.
  EXPECT_EQ(f.number("(P:LOCAL TIME, hours)"), 12.0);
  f.host.advance_ms(90 * 60 * 1000.0);
  EXPECT_EQ(f.number("(E:local time, minutes)"), 12 * 60.0 + 90);
  EXPECT_EQ(f.number("(P:TIME OF DAY, enum)"), 1.0);
}

TEST(ScriptHost, OtherKinds) {
  Fixture f;
  // The result is the last read on top of the stack: a C: variable still reads 0 after 5 was
  // written to it.
  EXPECT_EQ(f.number("(C:fs9gps:WaypointAirportICAO, number) 5 (>C:fs9gps:Index) (C:fs9gps:Index)"),
            0.0);
  EXPECT_EQ(f.run("(R:TOOLTIPTEXT_ALTIMETER)").text, "TOOLTIPTEXT_ALTIMETER");
  // The arguments after the event name are x, y and key, which the sum below adds up to 111.
  f.env.set_mouse("LeftSingle", 12, 34, 65);
  EXPECT_EQ(f.run("(M:Event)").text, "LeftSingle");
  EXPECT_EQ(f.number("(M:X) (M:Y) + (M:Key) +"), 12.0 + 34 + 65);
}

// What the host refuses, at the kind letter of the reference.
struct BindErrorCase {
  const char* script;
  const char* want;  // the start of the message
};

const BindErrorCase kBindErrors[] = {
    {"(A:NO SUCH THING, knots)", "1:2: unknown simulation variable NO SUCH THING"},
    {"1 2 +\n  (A:TURB ENG N1:3, percent)",
     "2:4: unknown simulation variable TURB ENG N1:3 (there is TURB ENG N1:1, TURB ENG N1:2)"},
    {"1 (>A:AIRSPEED INDICATED, knots)", "1:5: A: variables are read-only"},
    {"1 (> P:LOCAL TIME, seconds)", "1:6: P: values are read-only"},
    {"(E:LUNAR PHASE, number)", "1:2: unknown environment value LUNAR PHASE"},
    {"(M:Wheel)", "1:2: unknown mouse value M:Wheel"},
    {"1 (>R:ID)", "1:5: R: values are read-only"},
};

TEST(ScriptHost, RefusedReferencesAreCompileErrorsAtTheirPosition) {
  for (const BindErrorCase& c : kBindErrors) {
    Fixture f;
    const std::string got = f.error(c.script);
    // Only the start is compared, so a message may say more. A script that compiles gives an empty
    // string and fails here.
    EXPECT_EQ(got.substr(0, std::string(c.want).size()), c.want) << c.script;
  }
}

TEST(ScriptHost, ReferencesFromOutside) {
  xs::VarRef ref;
  std::string why;
  // Blanks around the whole text, the index and the unit are dropped, and for an A: name the
  // number after the colon becomes the index.
  ASSERT_TRUE(parse_reference(" A:GENERAL ENG RPM:1 , rpm ", ref, why));
  EXPECT_EQ(ref.kind, xs::VarKind::A);
  EXPECT_EQ(ref.name, "GENERAL ENG RPM");
  EXPECT_TRUE(ref.has_index);
  EXPECT_EQ(ref.index, 1);
  EXPECT_EQ(ref.unit, "rpm");
  ASSERT_TRUE(parse_reference("C:fs9gps:Index", ref, why));
  EXPECT_EQ(ref.name, "fs9gps:Index");
  // The same ref is reused, so this also shows that parsing clears the index left by the call
  // before.
  EXPECT_FALSE(ref.has_index);
  ASSERT_TRUE(parse_reference("L:My name with spaces,number", ref, why));
  EXPECT_EQ(ref.name, "My name with spaces");
  EXPECT_EQ(ref.unit, "number");
  // O: is a known kind that gets a message of its own. The three refusals at the end are an
  // unknown letter, a text without a kind, and a kind without a name.
  EXPECT_FALSE(parse_reference("O:x", ref, why));
  EXPECT_NE(why.find("later generation"), std::string::npos) << why;
  EXPECT_FALSE(parse_reference("Q:x", ref, why));
  EXPECT_FALSE(parse_reference("nonsense", ref, why));
  EXPECT_FALSE(parse_reference("L:", ref, why));
}

}  // namespace
