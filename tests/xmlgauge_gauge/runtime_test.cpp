/*
 * Loads small gauges written inline as XML, feeds them host variables, times, clicks and keys, and
 * checks the draw list and the L: variables that come out. The usual path is Running(xml),
 * host.set, gauge->update(t), then images() or draw_list(); one test instead builds two
 * GaugeInstance objects from a single loaded gauge. The times passed to update rise within a
 * gauge, and a changed host value shows in the drawing only after an update that ran. Key events
 * and keys act at once, with no update between the call and the check. Host names are given in
 * upper case, while the scripts mix cases.
 */
#include <gtest/gtest.h>

#include "gauge_host.h"

// Gauges run cycle by cycle: the Update script before the elements, one stack
// per cycle, the update rate on the host's clock, each panel line with its
// own G: variables, and key events reaching <On Event>.
namespace {

using namespace gauge_test;

// The Update script writes an L: variable from the airspeed; a Select reads
// it in the same cycle and shows one of three lamps.
const char* const kLampGauge2004 = R"(<Gauge Name="Lamp" Version="1.0">
  <Update>(A:Airspeed indicated, knots) 100 &gt; (A:Airspeed indicated, knots) 200 &gt; + (&gt;L:Speed band, number)</Update>
  <Element>
    <Select>
      <Value>(L:Speed band, number)</Value>
      <Case Value="0"><Image Name="slow.bmp"/></Case>
      <Case Value="1"><Image Name="cruise.bmp"/></Case>
      <Case Value="2"><Image Name="fast.bmp"/></Case>
    </Select>
  </Element>
</Gauge>)";

// The same gauge in the other schema. Its script and its three cases must match the 2004 text,
// because one table of steps is run over both. The &gt; is the XML escape for the script's >
// operator.
const char* const kLampGaugeX = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimBase.Document Type="AceXML" version="1,0" id="Lamp">
  <Descr>AceXML Document</Descr>
  <SimGauge.Gauge id="Lamp" ArtDirectory="C:\art">
    <Update><Script>(A:Airspeed indicated, knots) 100 &gt; (A:Airspeed indicated, knots) 200 &gt; + (&gt;L:Speed band, number)</Script></Update>
    <Element id="lamp">
      <Select id="band">
        <Expression id="e"><Script>(L:Speed band, number)</Script></Expression>
        <Case id="c0"><ExpressionResult>0</ExpressionResult><Image id="i0" Name="slow.bmp"/></Case>
        <Case id="c1"><ExpressionResult>1</ExpressionResult><Image id="i1" Name="cruise.bmp"/></Case>
        <Case id="c2"><ExpressionResult>2</ExpressionResult><Image id="i2" Name="fast.bmp"/></Case>
      </Select>
    </Element>
  </SimGauge.Gauge>
</SimBase.Document>)";

// The script adds two comparisons, so the band is how many of the limits 100 and 200 the airspeed
// exceeds: 150 knots gives 1 + 0 = 1, which is the case for cruise.bmp. The last step drops from
// 250 back to 90, so a lamp that stuck at its highest band would fail.
TEST(GaugeRuntime, UpdateWritesAnLVariableThatASelectReadsInTheSameCycle) {
  const struct {
    const char* schema;
    const char* xml;
  } gauges[] = {{"2004", kLampGauge2004}, {"X", kLampGaugeX}};
  const struct {
    double knots;
    double band;
    const char* lamp;
  } steps[] = {
      {80, 0, "slow.bmp"}, {150, 1, "cruise.bmp"}, {250, 2, "fast.bmp"}, {90, 0, "slow.bmp"}};
  for (const auto& g : gauges) {
    // A new host and gauge for the schema, so the second one cannot pass on an L:Speed band left
    // by the first.
    Running r(g.xml);
    ASSERT_TRUE(r.loaded.loaded()) << g.schema << "\n" << r.findings();
    EXPECT_EQ(r.loaded.errors(), 0) << g.schema << "\n" << r.findings();
    double t = 0.0;
    for (const auto& s : steps) {
      r.host.set("A:AIRSPEED INDICATED", s.knots);
      // Neither gauge sets a Frequency, so the scripts run at this call whatever the step in time
      // is.
      r.gauge->update(t += 0.055);
      EXPECT_EQ(r.host.get("L:SPEED BAND"), s.band) << g.schema << " at " << s.knots;
      // Comparing the whole list also proves that no second lamp is drawn beside the expected one.
      EXPECT_EQ(r.images(), std::vector<std::string>{s.lamp}) << g.schema << " at " << s.knots;
    }
  }
}

// The + finds only one operand, the 1 from Update, and a missing operand reads as 0, so the value
// is 0 + 1 = 1. With a stack of its own the Select would get 0 and match no case, so the test also
// proves the sharing within a cycle.
TEST(GaugeRuntime, OneStackServesTheCycleAndIsClearedBetweenCycles) {
  // Update leaves 1 on the stack; the select adds it to whatever is below.
  // Were the stack kept, the second cycle would show case 2.
  Running r(R"(<Gauge>
    <Update>1</Update>
    <Element><Select><Value>+</Value>
      <Case Value="1"><Image Name="one.bmp"/></Case>
      <Case Value="2"><Image Name="two.bmp"/></Case>
    </Select></Element>
  </Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  // The first cycle would pass even without clearing; the later two are what catch a 1 left over
  // from the cycle before.
  for (double t : {0.0, 0.1, 0.2}) {
    r.gauge->update(t);
    EXPECT_EQ(r.images(), std::vector<std::string>{"one.bmp"}) << t;
  }
}

TEST(GaugeRuntime, FrequencyRunsTheScriptsThatOftenOnTheHostClock) {
  // This is a printf format: %s takes the Update attribute, and %% becomes the script's single %
  // operator, so the loaded text reads 2 % 0 ==.
  const char* const counting = R"(<Gauge><Update%s>(L:Runs, number) ++ (&gt;L:Runs, number)</Update>
    <Element><Visible>(L:Runs, number) 2 %% 0 ==</Visible><Image Name="even.bmp"/></Element></Gauge>)";
  // Frame f is shown at f / frame_rate seconds. The 10 per second row separates a fixed schedule
  // from a wait counted from the last run: at 18 frames a second such a wait would need two
  // frames, 0.111 s, and give only 18 runs in 36 frames. The expected 20 needs due times that stay
  // on 0, 0.1, 0.2 and so on.
  const struct {
    const char* attribute;
    int frames;
    double frame_rate;
    double runs;
  } cases[] = {
      {" Frequency=\"6\"", 18, 18.0, 6},    // every third frame
      {" Frequency=\"10\"", 36, 18.0, 20},  // ten a second over two seconds of frames
      {" Frequency=\"36\"", 18, 18.0, 18},  // faster than the frames: every frame
      {" Frequency=\"1\"", 60, 18.0, 4},    // t = 0, 1, 2, 3 within 59/18 s
      {"", 18, 18.0, 18},                   // no frequency: every cycle
  };
  for (const auto& c : cases) {
    // snprintf cuts at the buffer size without failing, so a longer template needs a larger buffer
    // or the XML loses its end.
    char xml[512];
    std::snprintf(xml, sizeof xml, counting, c.attribute);
    Running r(xml);
    ASSERT_TRUE(r.loaded.loaded()) << r.findings();
    int ran = 0;
    // update returns true when the cycle ran. Frame 0 has time 0 and counts as a run, which is why
    // 1 per second gives four runs in a little over three seconds.
    for (int f = 0; f < c.frames; ++f) ran += r.gauge->update(f / c.frame_rate) ? 1 : 0;
    // Two independent counts must agree: the variable shows how often the script executed, and ran
    // shows how often update said so.
    EXPECT_EQ(r.host.get("L:RUNS"), c.runs) << c.attribute;
    EXPECT_EQ(ran, c.runs) << c.attribute;
  }
}

// An Update element with no script still sets the rate; 2 per second makes cycles due at 0 and
// 0.5. The altitude divided by 1000 picks the case, so 2000 feet gives two.bmp.
TEST(GaugeRuntime, ACycleSkippedByTheFrequencyKeepsTheLastDrawing) {
  Running r(R"(<Gauge><Update Frequency="2"/>
    <Element><Select><Value>(A:Indicated altitude, feet) 1000 /</Value>
      <Case Value="1"><Image Name="one.bmp"/></Case>
      <Case Value="2"><Image Name="two.bmp"/></Case>
    </Select></Element></Gauge>)");
  r.host.set("A:INDICATED ALTITUDE", 1000);
  EXPECT_TRUE(r.gauge->update(0.0));
  r.host.set("A:INDICATED ALTITUDE", 2000);
  // The altitude is already 2000 here, but 0.25 s lies before the next due time, so the Select is
  // not evaluated and the old image stays.
  EXPECT_FALSE(r.gauge->update(0.25));
  EXPECT_EQ(r.images(), std::vector<std::string>{"one.bmp"});
  EXPECT_TRUE(r.gauge->update(0.5));
  EXPECT_EQ(r.images(), std::vector<std::string>{"two.bmp"});
}

TEST(GaugeRuntime, EachInstanceHasItsOwnGVariablesAndRegisters) {
  PanelHost host;
  xmlgauge::script::NullSink sink;
  // A click counts in G:Var1; the select's register 0 keeps the count it
  // saw in the cycle before.
  const LoadResult loaded = load_gauge(R"(<Gauge><Image Name="bg.bmp" ImageSizes="50,50"/>
    <Element><Select><Value>l0 10 * (G:Var1) s0 +</Value>
      <Case Value="0"><Image Name="zero.bmp"/></Case>
      <Case Value="1"><Image Name="one.bmp"/></Case>
      <Case Value="12"><Image Name="twelve.bmp"/></Case>
    </Select></Element>
    <Mouse><Click>(G:Var1) ++ (&gt;G:Var1)</Click></Mouse></Gauge>)",
                                       host, nullptr);
  ASSERT_TRUE(loaded.loaded());
  // Both instances are made from the same loaded.gauge; a G: variable or register kept there or in
  // the host would show up in the right one too.
  GaugeInstance left(loaded.gauge, host, sink);
  GaugeInstance right(loaded.gauge, host, sink);
  left.update(0.0);
  right.update(0.0);
  // The point lies within the 50 by 50 background image, and the outcome reports that a script
  // took the click. The click changes G:Var1 at once, but the picture waits for the next update.
  EXPECT_EQ(left.click(5, 5), ClickOutcome::script);
  left.update(0.1);  // G 1, register 0 from the cycle before: 0
  right.update(0.1);
  // Gives the first image that is not the background, or an empty string when no case matched. It
  // returns a copy, so the result does not depend on the draw list after a later update.
  auto shown = [](const GaugeInstance& g) {
    for (const DrawItem& d : g.draw_list().items)
      if (d.name != "bg.bmp") return std::string(d.name);
    return std::string();
  };
  EXPECT_EQ(shown(left), "one.bmp");
  EXPECT_EQ(shown(right), "zero.bmp");
  left.click(5, 5);
  // The value is 1 * 10 + 2 = 12. If the register were reset between cycles it would be 2, which
  // has no case, and shown would return an empty string.
  left.update(0.2);  // G 2, l0 1 -> 12
  EXPECT_EQ(shown(left), "twelve.bmp");
  EXPECT_EQ(shown(right), "zero.bmp");
}

// Handlers are matched by event name without regard to case, and every match runs, not just the
// first. The return value is the number of handlers that ran.
TEST(GaugeRuntime, KeyEventsReachTheirOnEventHandlersOnly) {
  Running r(R"(<Gauge>
    <Keys>
      <On Event="GPS_MENU_BUTTON">(L:Menu, number) ++ (&gt;L:Menu, number)</On>
      <On Event="gps_menu_button">(L:Menu, number) 10 + (&gt;L:Menu, number)</On>
      <On Event="GPS_ENTER_BUTTON">1 (&gt;L:Enter, number)</On>
      <On Key="AlphaNumeric"><Visible>(L:Typing, number)</Visible>(M:Key) (&gt;L:Typed, number)</On>
    </Keys></Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  EXPECT_EQ(r.gauge->key_event("GPS_MENU_BUTTON"), 2);
  // One handler adds 1 and the other adds 10 to a variable that starts at 0. Had either been
  // skipped, the result would be 10 or 1.
  EXPECT_EQ(r.host.get("L:MENU"), 11);
  EXPECT_EQ(r.host.get("L:ENTER"), 0);
  // An event that no handler names is not an error; it yields a count of 0.
  EXPECT_EQ(r.gauge->key_event("GPS_NEAREST_BUTTON"), 0);
  EXPECT_FALSE(r.gauge->key(65));  // the trap is off while L:Typing is 0
  EXPECT_EQ(r.host.get("L:TYPED"), 0);
  r.host.set("L:TYPING", 1);
  // No update comes between setting L:Typing and this call, so the trap's Visible condition is
  // evaluated when the key arrives. The handler reads the key code through M:Key.
  EXPECT_TRUE(r.gauge->key(65));
  EXPECT_EQ(r.host.get("L:TYPED"), 65);
}

// Traps with different classes overlap on purpose: a q belongs to AlphaNumeric and to Ascii, and
// also to the trap that joins two classes with a bar. Matching traps all run, so one key may write
// three variables.
TEST(GaugeRuntime, KeyTrapsTakeOnlyKeysOfTheirClass) {
  Running r(R"(<Gauge><Keys>
      <On Key="AlphaNumeric">(M:Key) (&gt;L:Alnum, number)</On>
      <On Key="Ascii"><Visible>(L:Typing, number)</Visible>(M:Key) (&gt;L:Ascii, number)</On>
      <On Key="Backspace">(M:Key) (&gt;L:Back, number)</On>
      <On Key="Backspace|AlphaNumeric">(M:Key) (&gt;L:Either, number)</On>
    </Keys></Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  EXPECT_EQ(r.loaded.errors(), 0) << r.findings();
  r.host.set("L:TYPING", 1);
  const struct {
    int code;
    // True when at least one trap ran, whichever it was.
    bool trapped;
    double alnum, ascii, back, either;  // what each trap wrote, 0 when it did not run
  } keys[] = {
      {'q', true, 'q', 'q', 0, 'q'}, {'7', true, '7', '7', 0, '7'},
      {'-', true, 0, '-', 0, 0},     {' ', true, 0, ' ', 0, 0},
      {8, true, 0, 0, 8, 8},         {13, false, 0, 0, 0, 0},  // Enter belongs to no class
      {127, false, 0, 0, 0, 0},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.code);
    // A trap that does not run leaves its variable alone, so without this reset the value of the
    // previous key would be read as a result of this one.
    for (const char* v : {"L:ALNUM", "L:ASCII", "L:BACK", "L:EITHER"}) r.host.set(v, 0);
    EXPECT_EQ(r.gauge->key(k.code), k.trapped);
    EXPECT_EQ(r.host.get("L:ALNUM"), k.alnum);
    EXPECT_EQ(r.host.get("L:ASCII"), k.ascii);
    EXPECT_EQ(r.host.get("L:BACK"), k.back);
    EXPECT_EQ(r.host.get("L:EITHER"), k.either);
  }
  // The Ascii trap is off while its condition fails: a dash is then untrapped.
  r.host.set("L:TYPING", 0);
  EXPECT_FALSE(r.gauge->key('-'));
}

// The same text element is written in both schemas and must end in the same draw item, so one set
// of expectations serves both. Keep the two XML forms in step when a value changes.
TEST(GaugeRuntime, TextsCarryTheirStringAndLook) {
  const struct {
    const char* schema;
    const char* xml;
  } gauges[] = {
      {"2004", R"(<Gauge><Element><Position X="10" Y="20"/>
        <Text X="60" Y="14" Length="5" Font="Quartz" FontSize="12" Color="#2A76E8" BackgroundColor="0x101010" Adjust="Right" VerticalAdjust="Center" Bright="Yes">
          <String>ALT %((A:Indicated altitude, feet) 100 /)%!03d!</String></Text></Element></Gauge>)"},
      {"X",
       R"(<SimBase.Document><SimGauge.Gauge id="t"><Element><FloatPosition>10,20</FloatPosition>
        <GaugeText id="g"><Size>60,14</Size><Length>5</Length><FontFace>Quartz</FontFace><FontHeight>12</FontHeight>
          <FontColor>#2A76E8</FontColor><BackgroundColor>#101010</BackgroundColor><Transparent>False</Transparent>
          <HorizontalAlign>RIGHT</HorizontalAlign><VerticalAlign>CENTER</VerticalAlign><Bright>True</Bright>
          <GaugeString>ALT %((A:Indicated altitude, feet) 100 /)%!03d!</GaugeString></GaugeText></Element></SimGauge.Gauge></SimBase.Document>)"},
  };
  for (const auto& g : gauges) {
    Running r(g.xml);
    ASSERT_TRUE(r.loaded.loaded()) << g.schema;
    // Stricter than errors() == 0: a mere remark about an attribute or element would also fail, so
    // what the XML holds must be known to the loader.
    EXPECT_EQ(r.loaded.findings.size(), 0u) << g.schema << "\n" << r.findings();
    r.host.set("A:INDICATED ALTITUDE", 4470);
    r.gauge->update(0);
    ASSERT_EQ(r.gauge->draw_list().items.size(), 1u) << g.schema;
    const DrawItem& t = r.gauge->draw_list().items[0];
    EXPECT_EQ(t.kind, DrawKind::text);
    // 4470 / 100 is 44.7; the format !03d! rounds it to 45 and pads it with a zero to three
    // digits.
    EXPECT_EQ(t.text, "ALT 045") << g.schema;
    EXPECT_EQ(t.at.x, 10);
    EXPECT_EQ(t.at.y, 20);
    EXPECT_EQ(t.size.x, 60);
    EXPECT_EQ(t.size.y, 14);
    EXPECT_EQ(t.font, "Quartz");
    EXPECT_EQ(t.font_size, 12);
    EXPECT_EQ(t.colour, 0x2A76E8u);
    EXPECT_TRUE(t.has_background);
    // The 2004 form writes this colour with 0x and the X form with #, and both prefixes must give
    // the same number.
    EXPECT_EQ(t.background, 0x101010u);
    EXPECT_EQ(t.adjust, Align::end);
    EXPECT_EQ(t.vertical, Align::centre);
    EXPECT_TRUE(t.bright);
    // Length is carried along as a field and does not cut the string here: the text has seven
    // characters and the length is 5.
    EXPECT_EQ(t.length, 5);
  }
}

// FillColor holds a gauge string rather than a constant, so it must be evaluated first and its
// result then parsed as a colour. The two branches use different prefixes, 0x and #, so both are
// parsed at run time.
TEST(GaugeRuntime, AComputedColourIsReadFromItsStringEachCycle) {
  Running r(R"(<Gauge><Element>
    <Rectangle Width="20" Height="10" FillColor="%((A:Indicated altitude, feet) 100 &lt;)%{if}0x801010%{else}#101080%{end}"/>
  </Element></Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  r.host.set("A:INDICATED ALTITUDE", 50);
  r.gauge->update(0);
  ASSERT_EQ(r.gauge->draw_list().items.size(), 1u);
  EXPECT_TRUE(r.gauge->draw_list().items[0].filled);
  EXPECT_EQ(r.gauge->draw_list().items[0].fill_colour, 0x801010u);
  r.host.set("A:INDICATED ALTITUDE", 500);
  r.gauge->update(0.1);
  // 500 is not below 100, so the else branch supplies the colour. A colour parsed only once would
  // still be 0x801010.
  EXPECT_EQ(r.gauge->draw_list().items[0].fill_colour, 0x101080u);
}

TEST(GaugeRuntime, HiddenElementsSkipTheirChildrenAndTheirScripts) {
  // The hidden element's select would write L:Touched; it must not run.
  Running r(R"(<Gauge>
    <Element><Visible>(L:Show, number)</Visible><Image Name="outer.bmp"/>
      <Element><Select><Value>1 (&gt;L:Touched, number) 0</Value><Case Value="0"><Image Name="inner.bmp"/></Case></Select></Element>
    </Element>
    <Element><Image Name="always.bmp"/></Element></Gauge>)");
  // L:Show has not been written yet and reads 0, so the outer element starts hidden.
  r.gauge->update(0);
  EXPECT_EQ(r.images(), std::vector<std::string>{"always.bmp"});
  EXPECT_EQ(r.host.get("L:TOUCHED"), 0);
  r.host.set("L:SHOW", 1);
  r.gauge->update(0.1);
  // The parent's image comes before its child's, and the next sibling follows, as in the XML. The
  // extra parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ(r.images(), (std::vector<std::string>{"outer.bmp", "inner.bmp", "always.bmp"}));
  EXPECT_EQ(r.host.get("L:TOUCHED"), 1);
}

}  // namespace
