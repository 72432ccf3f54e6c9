#include <gtest/gtest.h>

#include "gauge_host.h"

// Mouse areas: edges that default to the parent's, nesting relative to the
// parent, the first top-level match in document order, its deepest nested
// match, areas without a click that swallow it, and what a click does.
namespace {

using namespace gauge_test;

// A 100 x 60 gauge:
//   left    x 0..24,  every y        script: Hit 1
//   middle  x 24..64, every y        script for LeftSingle and Leave: Hit 2, M:X, M:Y
//     band    x 24..64, y 10..15     sends AP_MASTER
//     quiet   x 34..44, y 30..60     no click
//   right   x 64..100, y 0..20       script: Hit 3 and a K: event
//   late    x 20..30                 covered by left and middle, never reached
const char* const kPanel2004 = R"(<Gauge Name="Switches">
  <Image Name="panel.bmp" ImageSizes="100,60"/>
  <Mouse>
    <Cursor Type="Hand"/>
    <Area Right="24">
      <Tooltip>Left part</Tooltip><Cursor Type="DownArrow"/>
      <Click>1 (&gt;L:Hit, number)</Click>
    </Area>
    >Help ID="HELPID_GAUGE" />
    <Area Left="24" Width="40">
      <Cursor Type="UpArrow"/>
      <Click Kind="LeftSingle+Leave">2 (&gt;L:Hit, number) (M:X) (&gt;L:Mx, number) (M:Y) (&gt;L:My, number)</Click>
      <Area top="10" Height="5"><Click Event="AP_MASTER"/></Area>
      <Area Top="30" Left="10" Right="20"/>
    </Area>
    <Area Left="64" Top="0" Bottom="20"><Click>3 (&gt;L:Hit, number) 1 (&gt;K:TOGGLE_MASTER_BATTERY)</Click></Area>
    <Area Left="20" Right="30"><Click>99 (&gt;L:Hit, number)</Click></Area>
  </Mouse>
</Gauge>)";

TEST(GaugeMouse, ClicksFindTheFirstTopLevelAreaAndItsDeepestMatch) {
  Running r(kPanel2004);
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  EXPECT_EQ(r.loaded.errors(), 0) << r.findings();
  const struct {
    double x, y;
    MouseEvent event;
    ClickOutcome outcome;
    double hit;  // L:Hit afterwards, 0 before each click
    const char* sent;
  } clicks[] = {
      {5, 30, MouseEvent::left_single, ClickOutcome::script, 1, ""},
      {22, 5, MouseEvent::left_single, ClickOutcome::script, 1, ""},  // not the late area
      {30, 40, MouseEvent::left_single, ClickOutcome::script, 2, ""},
      {30, 40, MouseEvent::leave, ClickOutcome::script, 2, ""},
      {30, 40, MouseEvent::right_single, ClickOutcome::swallowed, 0, ""},
      {30, 12, MouseEvent::left_single, ClickOutcome::event, 0, "AP_MASTER"},
      {40, 35, MouseEvent::left_single, ClickOutcome::swallowed, 0, ""},
      {70, 10, MouseEvent::left_single, ClickOutcome::script, 3, "TOGGLE_MASTER_BATTERY"},
      {70, 30, MouseEvent::left_single, ClickOutcome::missed, 0, ""},
      {120, 10, MouseEvent::left_single, ClickOutcome::missed, 0, ""},
      {-1, 10, MouseEvent::left_single, ClickOutcome::missed, 0, ""},
  };
  for (const auto& c : clicks) {
    r.host.set("L:HIT", 0);
    r.host.sent.clear();
    EXPECT_EQ(r.gauge->click(c.x, c.y, c.event), c.outcome) << c.x << "," << c.y;
    EXPECT_EQ(r.host.get("L:HIT"), c.hit) << c.x << "," << c.y;
    if (*c.sent) {
      ASSERT_EQ(r.host.sent.size(), 1u) << c.x << "," << c.y;
      EXPECT_EQ(r.host.sent[0].name, c.sent);
    } else {
      EXPECT_TRUE(r.host.sent.empty()) << c.x << "," << c.y;
    }
  }
}

TEST(GaugeMouse, ClickScriptsSeeTheEventAndThePositionInTheirArea) {
  Running r(kPanel2004);
  r.gauge->click(30, 40);
  EXPECT_EQ(r.host.get("L:MX"), 6);
  EXPECT_EQ(r.host.get("L:MY"), 40);
  // The K: event takes the value the script pushed.
  r.gauge->click(70, 10);
  ASSERT_EQ(r.host.sent.size(), 1u);
  EXPECT_EQ(r.host.sent[0].value, 1);
}

TEST(GaugeMouse, CursorsAndTooltipsComeFromTheDeepestAreaThatHasOne) {
  Running r(kPanel2004);
  EXPECT_EQ(r.gauge->cursor(5, 30), "DownArrow");
  EXPECT_EQ(r.gauge->cursor(40, 35), "UpArrow");  // the quiet area has none of its own
  EXPECT_EQ(r.gauge->cursor(70, 30), "Hand");     // the gauge's
  EXPECT_EQ(r.gauge->cursor(120, 30), "");
  EXPECT_EQ(r.gauge->tooltip(5, 30), "Left part");
  EXPECT_EQ(r.gauge->tooltip(30, 40), "");
}

TEST(GaugeMouse, XSchemaAreasNestWithPositionAndSize) {
  Running r(R"(<SimBase.Document Type="AceXML" version="1,0">
  <SimGauge.Gauge id="knob"><Size>80,80</Size>
    <MouseArea id="outer">
      <FloatPosition>10,10</FloatPosition><Size>20,20</Size>
      <CursorType>Hand</CursorType>
      <Tooltip id="t"><DefaultScript>%((L:Setting, number))%!d! ft</DefaultScript></Tooltip>
      <MouseArea id="inner">
        <FloatPosition>5,5</FloatPosition><Size>5,5</Size>
        <MouseClick id="c"><ClickType>LeftSingle</ClickType>
          <Script>(L:Setting, number) 100 + (&gt;L:Setting, number) (&gt;K:KOHLSMAN_INC)</Script></MouseClick>
      </MouseArea>
    </MouseArea>
  </SimGauge.Gauge></SimBase.Document>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  EXPECT_EQ(r.loaded.errors(), 0) << r.findings();
  EXPECT_EQ(r.gauge->click(16, 16), ClickOutcome::script);
  EXPECT_EQ(r.host.get("L:SETTING"), 100);
  ASSERT_EQ(r.host.sent.size(), 1u);
  EXPECT_EQ(r.host.sent[0].name, "KOHLSMAN_INC");
  EXPECT_EQ(r.gauge->click(12, 12), ClickOutcome::swallowed);
  EXPECT_EQ(r.gauge->click(31, 12), ClickOutcome::missed);
  EXPECT_EQ(r.gauge->tooltip(16, 16), "100 ft");
  EXPECT_EQ(r.gauge->cursor(16, 16), "Hand");
}

TEST(GaugeMouse, AreasOfAGaugeWithoutOwnSizeReachAsFarAsTheirEdges) {
  // No background: the gauge reaches right and down without end, and so
  // does an area with only a left edge.
  Running r(
      R"(<Gauge><Mouse><Area Left="10"><Click>1 (&gt;L:Hit, number)</Click></Area></Mouse></Gauge>)");
  EXPECT_EQ(r.gauge->click(5000, 20), ClickOutcome::script);
  EXPECT_EQ(r.gauge->click(9, 0), ClickOutcome::missed);
}

TEST(GaugeMouse, WheelScriptsRunForTheirArea) {
  Running r(R"(<Gauge><Image Name="k.bmp" ImageSizes="40,40"/><Mouse><Area>
    <MouseWheelUp>(L:Course, number) ++ (&gt;L:Course, number)</MouseWheelUp>
    <MouseWheelDown>(L:Course, number) -- (&gt;L:Course, number)</MouseWheelDown></Area></Mouse></Gauge>)");
  EXPECT_EQ(r.gauge->click(20, 20, MouseEvent::wheel_up), ClickOutcome::script);
  r.gauge->click(20, 20, MouseEvent::wheel_up);
  r.gauge->click(20, 20, MouseEvent::wheel_down);
  EXPECT_EQ(r.host.get("L:COURSE"), 1);
  EXPECT_EQ(r.gauge->click(20, 20, MouseEvent::left_single), ClickOutcome::swallowed);
}

}  // namespace
