/*
 * Runs small gauges and compares the draw items with positions and angles worked out by hand. Each
 * test loads a gauge, sets an L: or A: variable, calls update and reads the item by its image
 * name. In these items the pivot is the point on the gauge where the image's axis lies, and the
 * image's corner is the pivot less the axis. Screen y grows downwards, so positive angles turn
 * clockwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gauge_host.h"

// Where images land and how far they turn: nonlinearity tables of points
// and of degrees, the short way round, scales, masks, strips that carry
// their own table, clips, and the tolerant match of cases.
namespace {

using namespace gauge_test;

constexpr double kPi = std::numbers::pi;

// An angle in degrees within [0, 360).
double degrees(double radians) {
  // fmod keeps the sign, so -90 becomes 270 after the addition. Values just short of 360 become 0,
  // or a tiny negative rounding error would compare as almost a full turn away from 0.
  double d = std::fmod(radians * 180.0 / kPi, 360.0);
  if (d < 0) d += 360.0;
  if (d > 359.9999) d = 0.0;
  return d;
}

// Table points are places on the gauge and replace the element's position: value 0 gives y 50, not
// the 40 of Position. For 0.5 the pivot is halfway between (50,50) and (80,45), which is
// (65,47.5). Values beyond the table, such as 7 and -3, stay at its end items.
TEST(GaugeGeometry, ShiftTablesPlaceTheAxisBetweenItemsAndHoldTheEnds) {
  // A turn-coordinator ball: items in descending order, no clamp.
  Running r(R"(<Gauge><Element><Position X="50" Y="40"/>
    <Image Name="ball.bmp" ImageSizes="10,10"><Axis X="5" Y="5"/></Image>
    <Shift><Value>(L:Ball, number)</Value>
      <Nonlinearity><Item Value="1" X="80" Y="45"/><Item Value="0" X="50" Y="50"/><Item Value="-1" X="20" Y="45"/></Nonlinearity>
    </Shift></Element></Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  const struct {
    double value, x, y;
  } cases[] = {{0, 50, 50}, {0.5, 65, 47.5}, {-0.25, 42.5, 48.75},
               {1, 80, 45}, {7, 80, 45},     {-3, 20, 45}};
  double t = 0;
  for (const auto& c : cases) {
    r.host.set("L:BALL", c.value);
    r.gauge->update(t += 0.05);
    const DrawItem* ball = r.image("ball.bmp");
    ASSERT_NE(ball, nullptr);
    EXPECT_DOUBLE_EQ(ball->pivot.x, c.x) << c.value;
    EXPECT_DOUBLE_EQ(ball->pivot.y, c.y) << c.value;
    EXPECT_DOUBLE_EQ(ball->at.x, c.x - 5) << c.value;
    EXPECT_DOUBLE_EQ(ball->at.y, c.y - 5) << c.value;
  }
}

// The value is clamped first and scaled afterwards: 30 becomes 20, times 1.25 is 25, so the pivot
// lies at 125. The shift field holds the movement alone, without the element's own 100.
TEST(GaugeGeometry, ShiftScalesAndClampsTheValue) {
  Running r(R"(<Gauge><Element><Position X="0" Y="100"/><Image Name="ladder.bmp"/>
    <Shift><Value Minimum="-20" Maximum="20">(L:Pitch, number)</Value><Scale X="0" Y="1.25"/></Shift>
  </Element></Gauge>)");
  const struct { double pitch, y; } cases[] = {{8, 110}, {-4, 95}, {30, 125}, {-50, 75}};
  for (const auto& c : cases) {
    r.host.set("L:PITCH", c.pitch);
    r.gauge->update(0);
    EXPECT_DOUBLE_EQ(r.image("ladder.bmp")->pivot.y, c.y) << c.pitch;
    EXPECT_DOUBLE_EQ(r.image("ladder.bmp")->shift.y, c.y - 100) << c.pitch;
  }
}

// The script negates the heading, so 0.5 gives -0.5, and the angle is left negative instead of
// being wrapped into one turn. The corner is the pivot 60 less the axis 50.
TEST(GaugeGeometry, RotationWithoutATableTurnsByTheValueInRadians) {
  Running r(R"(<Gauge><Element><Position X="60" Y="60"/>
    <Image Name="card.bmp" ImageSizes="100,100"><Axis X="50" Y="50"/></Image>
    <Rotate><Value>(L:Heading, number) /-/</Value></Rotate></Element></Gauge>)");
  r.host.set("L:HEADING", 0.5);
  r.gauge->update(0);
  const DrawItem* card = r.image("card.bmp");
  EXPECT_DOUBLE_EQ(card->angle, -0.5);
  EXPECT_DOUBLE_EQ(card->pivot.x, 60);
  EXPECT_DOUBLE_EQ(card->pivot.y, 60);
  EXPECT_DOUBLE_EQ(card->at.x, 10);
  EXPECT_DOUBLE_EQ(card->axis.x, 50);
}

// A needle at (50,50) whose table points from the centre; value 0.5 lies
// halfway between the two items.
double needle_at_half(const char* first, const char* second, const char* points_to) {
  // snprintf cuts off at the buffer's size, and a cut document would not parse, so keep room here
  // if the template or the cases grow.
  char xml[1024];
  std::snprintf(xml, sizeof xml, R"(<Gauge><Element><Position X="50" Y="50"/>
    <Image Name="needle.bmp" %s/>
    <Rotate><Value>(L:V, number)</Value>
      <Nonlinearity><Item Value="0" %s/><Item Value="1" %s/></Nonlinearity></Rotate></Element></Gauge>)",
                points_to, first, second);
  Running r(xml);
  r.host.set("L:V", 0.5);
  r.gauge->update(0);
  return degrees(r.image("needle.bmp")->angle);
}

// Each item's direction is the angle from the needle's position (50,50) to its point. Items at 350
// and 10 degrees meet at 0, not at 180. When the points lie exactly opposite there is no shorter
// way, and the turn goes clockwise: from 0 to 180 through 90, from 180 on to 360 through 270. An
// image drawn pointing north needs another 90 degrees, so halfway from east to south is 45 + 90 =
// 135.
TEST(GaugeGeometry, PointTablesTurnTheShortWayAndClockwiseWhenOpposite) {
  const struct {
    const char* what;
    const char* first;
    const char* second;
    const char* points_to;
    double half;
  } cases[] = {
      // 170 and 190 degrees: through west, not through east.
      {"across west", R"(X="-48.4808" Y="67.3648")", R"(X="-48.4808" Y="32.6352")", "", 180},
      {"across east", R"(X="148.4808" Y="32.6352")", R"(X="148.4808" Y="67.3648")", "", 0},
      {"east to west", R"(X="150" Y="50")", R"(X="-50" Y="50")", "", 90},
      {"west to east", R"(X="-50" Y="50")", R"(X="150" Y="50")", "", 270},
      {"drawn pointing north", R"(X="150" Y="50")", R"(X="50" Y="150")", R"(PointsTo="North")",
       135},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(needle_at_half(c.first, c.second, c.points_to), c.half, 1e-3) << c.what;
}

// The table gives the direction on the screen, with 0 to the right. A hand drawn pointing north
// must turn 90 degrees more than that: at 1.5 hours the table gives -45 and the turn is 45. At 14
// hours the last item holds, 270 + 90, which is a full turn and so 0.
TEST(GaugeGeometry, DegreeTablesGiveTheScreenDirectionInBothSchemas) {
  // A clock hand drawn pointing north: 0 h points up, 3 h right, 6 h down.
  const char* const hand2004 = R"(<Gauge><Element>
    <Image Name="hand.bmp" PointsTo="North"/>
    <Rotate><Value>(L:Hours, number)</Value><Nonlinearity>
      <Item Value="0" Degrees="-90"/><Item Value="3" Degrees="0"/><Item Value="6" Degrees="90"/><Item Value="12" Degrees="270"/>
    </Nonlinearity></Rotate></Element></Gauge>)";
  // The same clock in the other schema, where PointsTo belongs to the rotation instead of the
  // image and is written in capitals.
  const char* const handX = R"(<SimBase.Document><SimGauge.Gauge id="clock"><Element id="e">
    <Image id="i" Name="hand.bmp"/>
    <Rotation id="r"><PointsTo>NORTH</PointsTo>
      <Expression id="x"><Script>(L:Hours, number)</Script></Expression>
      <NonlinearityTable id="t">
        <NonlinearityEntry id="a"><ExpressionResult>0</ExpressionResult><Degrees>-90</Degrees></NonlinearityEntry>
        <NonlinearityEntry id="b"><ExpressionResult>3</ExpressionResult><Degrees>0</Degrees></NonlinearityEntry>
        <NonlinearityEntry id="c"><ExpressionResult>6</ExpressionResult><Degrees>90</Degrees></NonlinearityEntry>
        <NonlinearityEntry id="d"><ExpressionResult>12</ExpressionResult><Degrees>270</Degrees></NonlinearityEntry>
      </NonlinearityTable></Rotation></Element></SimGauge.Gauge></SimBase.Document>)";
  const struct {
    double hours, turn;  // clockwise from the drawn north
  } cases[] = {{0, 0}, {1.5, 45}, {3, 90}, {9, 270}, {12, 0}, {14, 0}};
  for (const char* xml : {hand2004, handX}) {
    Running r(xml);
    ASSERT_TRUE(r.loaded.loaded()) << r.findings();
    for (const auto& c : cases) {
      r.host.set("L:HOURS", c.hours);
      r.gauge->update(0);
      EXPECT_NEAR(degrees(r.image("hand.bmp")->angle), c.turn, 1e-9) << c.hours;
    }
  }
}

// Degrees are interpolated as plain numbers, without the short way round that points take: 1.5 of
// 2 is three quarters of 720, or 540 degrees. The raw angle is compared because degrees() would
// reduce it to 180 and hide a lost turn.
TEST(GaugeGeometry, DegreeTablesWindOnPastOneTurn) {
  Running r(R"(<Gauge><Element><Image Name="knob.bmp"/>
    <Rotate><Value>(L:Knob, number)</Value><Nonlinearity><Item Value="0" Degrees="0"/><Item Value="2" Degrees="720"/></Nonlinearity></Rotate>
  </Element></Gauge>)");
  r.host.set("L:KNOB", 1.5);
  r.gauge->update(0);
  EXPECT_NEAR(r.image("knob.bmp")->angle, 3 * kPi, 1e-12);
}

TEST(GaugeGeometry, AStripWithItsOwnTableMovesUnderItsMask) {
  // An altitude tape: 0 ft at y 7078 of the strip, 60000 ft at y 1078,
  // brought to the mask's axis 49 pixels below the element's anchor.
  Running r(R"(<Gauge><Element><Position X="10" Y="20"/>
    <MaskImage Name="window.bmp" ImageSizes="31,98"><Axis X="0" Y="49"/></MaskImage>
    <Image Name="tape.bmp" ImageSizes="31,7290">
      <Nonlinearity><Item Value="0" X="0" Y="7078"/><Item Value="60000" X="0" Y="1078"/></Nonlinearity></Image>
    <Shift><Value Minimum="0" Maximum="60000">(A:Indicated altitude, feet)</Value></Shift>
  </Element></Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  // The table moves the image's axis along the strip while the pivot stays at 20 + 49 = 69. At
  // 45000 feet the axis is 7078 - 0.75 * 6000 = 2578, which puts the strip's top at 69 - 2578 =
  // -2509. 70000 is clamped to 60000.
  const struct {
    double feet, strip_y;
  } cases[] = {{0, 7078}, {30000, 4078}, {45000, 2578}, {70000, 1078}};
  for (const auto& c : cases) {
    r.host.set("A:INDICATED ALTITUDE", c.feet);
    r.gauge->update(0);
    const DrawItem* tape = r.image("tape.bmp");
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->mask, "window.bmp");
    // The mask stays at the element's position for every altitude; only the strip beneath it
    // moves.
    EXPECT_DOUBLE_EQ(tape->mask_at.x, 10);
    EXPECT_DOUBLE_EQ(tape->mask_at.y, 20);
    EXPECT_DOUBLE_EQ(tape->axis.y, c.strip_y) << c.feet;
    EXPECT_DOUBLE_EQ(tape->pivot.y, 69) << c.feet;
    EXPECT_DOUBLE_EQ(tape->at.y, 69 - c.strip_y) << c.feet;
    EXPECT_DOUBLE_EQ(tape->size.y, 7290);
  }
}

// A near match is tried before the fraction is dropped: 2.9996 shows 3, although its whole part is
// 2, while 2.9 is too far off and shows 2. Dropping the fraction goes towards zero, so -0.5 shows
// 0 and -1.5 shows -1. A value with no case of its own draws nothing.
TEST(GaugeGeometry, CasesMatchWithinAToleranceOrByTheWholePart) {
  Running r(R"(<Gauge><Element><Select><Value>(L:Digit, number)</Value>
    <Case Value="0"><Image Name="d0.bmp"/></Case>
    <Case Value="2"><Image Name="d2.bmp"/></Case>
    <Case Value="3"><Image Name="d3.bmp"/></Case>
    <Case Value="-1"><Image Name="dm1.bmp"/></Case>
  </Select></Element></Gauge>)");
  const struct {
    double value;
    const char* shown;  // empty: nothing
  } cases[] = {
      {3, "d3.bmp"},    {2.9996, "d3.bmp"},   {3.0004, "d3.bmp"}, {2.9, "d2.bmp"}, {3.7, "d3.bmp"},
      {-0.5, "d0.bmp"}, {-1.0002, "dm1.bmp"}, {-1.5, "dm1.bmp"},  {1, ""},         {7, ""}};
  for (const auto& c : cases) {
    r.host.set("L:DIGIT", c.value);
    r.gauge->update(0);
    const std::vector<std::string> expected =
        *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{};
    EXPECT_EQ(r.images(), expected) << c.value;
  }
}

// Clip counts from the parent, so a's starts at 0 despite the element's position of 10. RelClip
// counts from the element itself: b's element lies at 10 + 5 = 15, and 2 more gives 17.
TEST(GaugeGeometry, ClipsCountFromTheParentOrFromTheElement) {
  Running r(R"(<Gauge><Element><Position X="10" Y="10"/>
      <Clip Left="0" Top="0" Width="20" Height="15"/><Image Name="a.bmp"/>
      <Element><Position X="5" Y="5"/><RelClip Left="2" Top="2" Width="40" Height="4"/><Image Name="b.bmp"/></Element>
    </Element></Gauge>)");
  r.gauge->update(0);
  const DrawItem* a = r.image("a.bmp");
  const DrawItem* b = r.image("b.bmp");
  ASSERT_TRUE(a->clipped);
  EXPECT_EQ(a->clip.left, 0);
  EXPECT_EQ(a->clip.right, 20);
  EXPECT_EQ(a->clip.bottom, 15);
  // b's own clip is 17..57 x 17..21, cut by a's.
  ASSERT_TRUE(b->clipped);
  EXPECT_EQ(b->clip.left, 17);
  EXPECT_EQ(b->clip.top, 17);
  EXPECT_EQ(b->clip.right, 20);
  // The cut leaves a bottom of 15 above the top of 17: nothing of b is visible, and the clip is
  // reported as it comes out, not reset to zero.
  EXPECT_EQ(b->clip.bottom, 15);
}

TEST(GaugeGeometry, ARotationFollowsItsValueAtMostAsFastAsItsDelay) {
  Running r(R"(<Gauge><Element><Image Name="n.bmp"/>
    <Rotate><Value>(L:V, number)</Value><Delay DegreesPerSecond="90"/>
      <Nonlinearity><Item Value="0" Degrees="0"/><Item Value="1" Degrees="180"/></Nonlinearity></Rotate>
  </Element></Gauge>)");
  // This first cycle settles the needle at 0 degrees at time 0, the start from which the later
  // steps are measured.
  r.gauge->update(0);
  r.host.set("L:V", 1);
  // The target jumps to 180 at once. At 90 degrees a second the needle reaches 45 after half a
  // second and 90 after one; by 2.5 seconds it could have gone 225, but it stops at the target.
  const struct { double t, shown; } steps[] = {{0.5, 45}, {1.0, 90}, {2.5, 180}, {3.0, 180}};
  for (const auto& s : steps) {
    r.gauge->update(s.t);
    EXPECT_NEAR(r.image("n.bmp")->angle * 180 / kPi, s.shown, 1e-9) << s.t;
  }
}

}  // namespace
