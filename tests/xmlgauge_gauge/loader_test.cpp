/*
 * Loads gauges written to be broken, untidy or only partly supported, and checks the findings and
 * what still runs. Findings carry a severity, a message and a line and column counted from 1 in
 * the file as written, before entities, comments or macros are resolved. A gauge can load and
 * still have errors, so the tests ask loaded() and errors() separately. Where behaviour matters
 * too, they run an instance and read its variables or draw list.
 */
#include <gtest/gtest.h>

#include "gauge_host.h"

// Reading gauge files: where a broken file or script is, what real files do
// (names in any case, comments inside scripts, stray text, macros of both
// schemas), and what is reported once.
namespace {

using namespace gauge_test;

// The place must match exactly and the message only in part, so the wording around that part may
// change.
bool has(const LoadResult& r, Finding::Severity s, int line, int column, const std::string& part) {
  for (const Finding& f : r.findings)
    if (f.severity == s && f.at.line == line && f.at.column == column &&
        f.message.find(part) != std::string::npos)
      return true;
  return false;
}

std::string all(const LoadResult& r) {
  std::string s;
  for (const Finding& f : r.findings) s += describe(f) + "\n";
  return s;
}

// In the mismatched tag, four blanks, <Visible>, the 1 and "</" fill columns 1 to 16, so the wrong
// name starts at 17. The byte-order mark takes no column: bad.bmp is at 29, counted from the first
// "<".
TEST(GaugeLoader, FilesThatAreNotGaugesAreRefusedWithTheirPlace) {
  const struct {
    const char* what;
    const char* xml;
    int line, column;
    const char* message;
  } cases[] = {
      {"mismatched end tag",
       "<Gauge>\n  <Element>\n    <Visible>1</Visibl>\n  </Element>\n</Gauge>", 3, 17,
       "not well-formed"},  // the name of the wrong end tag
      // The library stops at the last byte: the line end of the last line.
      {"cut short", "<Gauge>\r\n  <Element>\r\n", 2, 13, "not well-formed"},
      {"after a byte-order mark", "\xEF\xBB\xBF<Gauge><Element><Image Name=bad.bmp/>", 1, 29,
       "not well-formed"},
      {"another root", "<?xml version=\"1.0\"?>\n<Panel/>", 2, 1, "is not a gauge"},
      {"document without a gauge", "<SimBase.Document>\n  <Descr/>\n</SimBase.Document>", 1, 1,
       "no <SimGauge.Gauge>"},
  };
  for (const auto& c : cases) {
    PanelHost host;
    const LoadResult r = load_gauge(c.xml, host, nullptr);
    EXPECT_FALSE(r.loaded()) << c.what;
    EXPECT_TRUE(has(r, Finding::Severity::error, c.line, c.column, c.message)) << c.what << "\n"
                                                                               << all(r);
  }
}

TEST(GaugeLoader, ScriptErrorsAreAtTheirPlaceInTheFile) {
  // Columns count the file as written: an entity is four characters there,
  // a comment inside a script takes its room, CR LF ends a line.
  const std::string xml =
      "<Gauge>\r\n"
      "  <Element>\r\n"
      "    <Visible>(L:a, number) 1 &gt; 2 bogus</Visible>\r\n"
      "    <Select><Value>(L:b, number) <!-- the band --> 3 &lt; if{ 1\r\n"
      "      </Value></Select>\r\n"
      "  </Element>\r\n"
      "  <Update>(A:No such thing, feet)</Update>\r\n"
      "</Gauge>\r\n";
  PanelHost host;
  const LoadResult r = load_gauge(xml, host, nullptr);
  // A gauge whose scripts do not compile still loads; only a file that is no gauge at all is
  // refused.
  ASSERT_TRUE(r.loaded());
  EXPECT_EQ(r.errors(), 3) << all(r);
  // "bogus" is at 37 because &gt; counts as the four characters written; counted as the one it
  // stands for, it would be at 34.
  EXPECT_TRUE(has(r, Finding::Severity::error, 3, 37, "bogus")) << all(r);
  // The unclosed if{ is reported where the script ends, naming where it opened.
  EXPECT_TRUE(has(r, Finding::Severity::error, 5, 7, "if{ at 4:59")) << all(r);
  EXPECT_TRUE(has(r, Finding::Severity::error, 7, 12, "unknown variable")) << all(r);
  // The broken scripts give 0; the rest of the gauge runs.
  xmlgauge::script::NullSink sink;
  GaugeInstance g(r.gauge, host, sink);
  EXPECT_TRUE(g.update(0));
}

TEST(GaugeLoader, ReadsWhatRealFilesWrite) {
  // Names in any case, a comment in mid-script, stray text in a container,
  // numbers with blanks and signs, yes/no forms, a select without cases
  // that only runs its script.
  Running r(R"(<gauge name="Quirks">
  <element>
    <POSITION x=" 12.5" y="+3"/>
    <visible>(L:On, number) <!-- lamp test --> 1 +</visible>
    <image name="Lamp.bmp" bright="Y" Alpha="yes"><axis X="-2" y="4"/></image>
  </element>
  <Element><Select><Value>(L:Counter, number) ++ (&gt;L:Counter, number)</Value></Select>
    >Help ID="HELPID_GAUGE" />
  </Element>
</gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  // Not even a warning: stray text between elements is passed over in silence.
  EXPECT_EQ(r.loaded.findings.size(), 0u) << r.findings();
  r.gauge->update(0);
  r.gauge->update(0.1);
  const DrawItem* lamp = r.image("Lamp.bmp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_DOUBLE_EQ(lamp->pivot.x, 12.5);
  EXPECT_DOUBLE_EQ(lamp->pivot.y, 3);
  // The corner is the position less the axis, and the axis may lie outside the image: 12.5 - (-2)
  // = 14.5, and 3 - 4 = -1.
  EXPECT_DOUBLE_EQ(lamp->at.x, 14.5);
  EXPECT_DOUBLE_EQ(lamp->at.y, -1);
  EXPECT_TRUE(lamp->bright);
  EXPECT_TRUE(lamp->alpha);
  EXPECT_EQ(r.host.get("L:COUNTER"), 2);
}

// Limit expands to "0 max (L:Top, number) min", since the comma inside the parentheses does not
// split the argument; -3 becomes 0 and 25 becomes 10. A macro can also supply part of a variable's
// name: @g:Out turns into L:Out, and @2 in Set makes L:Seven.
TEST(GaugeLoader, MacrosOfBothFormsExpandWithTheirArguments) {
  // The 2004 macros are defined after their use, inside <Mouse>; an
  // argument holds a comma inside parentheses.
  const char* const v2004 = R"(<Gauge>
  <Update>(L:In, number) @Limit(0, (L:Top, number)) (&gt;@g:Out, number) @Set(7, Seven)</Update>
  <Mouse>
    <Macro Name="Limit">@1 max @2 min</Macro>
    <Macro Name="g">L</Macro>
    <Macro Name="Set">@1 (&gt;L:@2, number)</Macro>
  </Mouse>
</Gauge>)";
  const char* const vX = R"(<SimBase.Document><SimGauge.Gauge id="m">
  <Macro id="a" Name="Limit"><MacroValue>@1 max @2 min</MacroValue></Macro>
  <Macro id="b" Name="g"><MacroValue>L</MacroValue></Macro>
  <Macro id="c" Name="Set"><MacroValue>@1 (&gt;L:@2, number)</MacroValue></Macro>
  <Update><Script>(L:In, number) @Limit(0, (L:Top, number)) (&gt;@g:Out, number) @Set(7, Seven)</Script></Update>
</SimGauge.Gauge></SimBase.Document>)";
  const struct { double in, top, out; } cases[] = {{5, 10, 5}, {-3, 10, 0}, {25, 10, 10}};
  for (const char* xml : {v2004, vX}) {
    Running r(xml);
    ASSERT_TRUE(r.loaded.loaded()) << r.findings();
    EXPECT_EQ(r.loaded.errors(), 0) << r.findings();
    for (const auto& c : cases) {
      // The inputs exist only because loading bound them, so they are set after the load.
      r.host.set("L:IN", c.in);
      r.host.set("L:TOP", c.top);
      r.gauge->update(0);
      EXPECT_EQ(r.host.get("L:OUT"), c.out) << c.in;
      EXPECT_EQ(r.host.get("L:SEVEN"), 7);
    }
  }
}

TEST(GaugeLoader, AnErrorInAMacroPointsAtItsUse) {
  PanelHost host;
  const LoadResult r =
      load_gauge("<Gauge>\n<Macro Name=\"Bad\">1 +++</Macro>\n<Update>2 @Bad</Update>\n</Gauge>",
                 host, nullptr);
  EXPECT_TRUE(has(r, Finding::Severity::error, 3, 11, "+++")) << all(r);
}

// Two arcs give one warning, at the first of them. Failures is accepted without a word, whereas
// the unknown Sparkle is reported, which makes four findings with the missing image.
TEST(GaugeLoader, ReportsOnceWhatItDoesNotDraw) {
  Images images({{"face.bmp", {120, 80}}});
  PanelHost host;
  const LoadResult r = load_gauge(R"(<SimBase.Document><SimGauge.Gauge id="s">
  <Image id="bg" Name="FACE.BMP"/>
  <Element id="a"><Arc id="1"/><Arc id="2"/><Pie id="3"/>
    <Rectangle id="r"><Width>10</Width><Height>4</Height><FillColor>#FF0000</FillColor></Rectangle>
    <Image id="n" Name="needle.bmp"/></Element>
  <Element id="b"><Sparkle/><Failures><GAUGE_AIRSPEED Action="Freeze"/></Failures></Element>
</SimGauge.Gauge></SimBase.Document>)",
                                  host, &images);
  ASSERT_TRUE(r.loaded());
  EXPECT_EQ(r.errors(), 0) << all(r);
  EXPECT_TRUE(has(r, Finding::Severity::warning, 3, 19, "<Arc> is accepted and not drawn"))
      << all(r);
  EXPECT_TRUE(has(r, Finding::Severity::warning, 3, 45, "<Pie> is accepted and not drawn"))
      << all(r);
  EXPECT_TRUE(has(r, Finding::Severity::warning, 5, 5, "missing image needle.bmp")) << all(r);
  EXPECT_TRUE(has(r, Finding::Severity::warning, 6, 19, "<Sparkle> is not read")) << all(r);
  EXPECT_EQ(r.findings.size(), 4u) << all(r);
  // The size comes from the background's bitmap.
  ASSERT_TRUE(r.gauge->size.has_value());
  EXPECT_EQ(r.gauge->size->x, 120);
  EXPECT_EQ(r.gauge->size->y, 80);
  xmlgauge::script::NullSink sink;
  GaugeInstance g(r.gauge, host, sink);
  g.update(0);
  const auto& items = g.draw_list().items;
  // The missing needle.bmp is still drawn as an item, while the arcs and the pie leave none. Items
  // follow document order.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, "FACE.BMP");
  EXPECT_EQ(items[1].kind, DrawKind::rectangle);
  EXPECT_EQ(items[1].fill_colour, 0xFF0000u);
  EXPECT_EQ(items[1].size.x, 10);
  EXPECT_EQ(items[2].name, "needle.bmp");
}

// Of four ImageSizes numbers the first two are the size. The gauge with only a select has no size
// until something is drawn: the image at (4,6) of 20 by 30 reaches to (24,36).
TEST(GaugeLoader, OwnSizeFromSizeOrImageSizesOrWhatTheFirstCycleDraws) {
  const struct {
    const char* what;
    const char* xml;
    double w, h;
  } cases[] = {
      {"ImageSizes", R"(<Gauge><Image Name="bg.bmp" ImageSizes="137,142,219,227"/></Gauge>)", 137,
       142},
      {"X Size",
       R"(<SimBase.Document><SimGauge.Gauge><Size>300,200</Size><Image Name="bg.bmp"/></SimGauge.Gauge></SimBase.Document>)",
       300, 200},
      {"selects only", R"(<Gauge><Element><Position X="4" Y="6"/><Select><Value>1</Value>
         <Case Value="1"><Image Name="on.bmp" ImageSizes="20,30"/></Case></Select></Element></Gauge>)",
       24, 36},
  };
  for (const auto& c : cases) {
    Running r(c.xml);
    ASSERT_TRUE(r.loaded.loaded()) << c.what;
    // Must come before size() is asked, because the last case gets its size from this cycle.
    r.gauge->update(0);
    ASSERT_TRUE(r.gauge->size().has_value()) << c.what;
    EXPECT_EQ(r.gauge->size()->x, c.w) << c.what;
    EXPECT_EQ(r.gauge->size()->y, c.h) << c.what;
  }
}

}  // namespace

namespace {

// Every level holds one image, so the number drawn tells how many levels were read: 100 of the
// 150. The cut is reported as a single error, not once for each of the levels below it.
TEST(GaugeLoader, ElementsNestedTooDeepAreCutOffNotFollowed) {
  std::string xml = "<Gauge>";
  for (int i = 0; i < 150; ++i) xml += "<Element><Image Name=\"n.bmp\"/>";
  for (int i = 0; i < 150; ++i) xml += "</Element>";
  xml += "</Gauge>";
  gauge_test::Running r(xml);
  ASSERT_TRUE(r.loaded.loaded());
  EXPECT_EQ(r.loaded.errors(), 1) << r.findings();
  EXPECT_NE(r.findings().find("deeper than 100 levels"), std::string::npos) << r.findings();
  r.gauge->update(0);
  EXPECT_EQ(r.images().size(), 100u);
}

}  // namespace
