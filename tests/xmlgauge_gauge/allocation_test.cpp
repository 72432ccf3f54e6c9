/*
 * Loads one gauge that uses text, a polygon, a needle table, mouse scripts and a key handler. It
 * makes each kind of call before counting, then repeats them 200 times and expects the heap count
 * to stand still. The macro comes ahead of the includes so that alloc_count.h sees it.
 */
#define ALLOC_COUNT_DEFINE
#include <gtest/gtest.h>

#include "alloc_count.h"
#include "gauge_host.h"

// Once a gauge has run its first cycle, its cycles, clicks, tooltips and key
// events take nothing from the heap: strings live in buffers kept from run
// to run.
namespace {

using namespace gauge_test;

TEST(GaugeAllocations, NonePerCycleOnceLoaded) {
  Running r(R"(<Gauge><Image Name="bg.bmp" ImageSizes="100,100"/>
  <Update>(A:Indicated altitude, feet) 100 / (&gt;L:Hundreds, number)</Update>
  <Element><Position X="50" Y="50"/><Image Name="needle.bmp"><Axis X="2" Y="40"/></Image>
    <Rotate><Value>(L:Hundreds, number)</Value><Nonlinearity><Item Value="0" X="50" Y="0"/><Item Value="10" X="100" Y="50"/></Nonlinearity></Rotate></Element>
  <Element><Select><Value>(L:Hundreds, number) 10 %</Value>
    <Case Value="0"><Text X="40" Y="10"><String>%((A:Indicated altitude, feet))%!05d! %('FT')%!s!</String></Text></Case>
    <Case Value="5"><Polygon Color="#FFFFFF"><Point X="0" Y="0"/><Point X="10" Y="0"/><Point X="5" Y="8"/></Polygon></Case></Select></Element>
  <Mouse><Area Right="50"><Tooltip>%((L:Hundreds, number))%!d! hundred</Tooltip>
    <Click>(L:Clicks, number) ++ (&gt;L:Clicks, number) 1 (&gt;K:AP_ALT_VAR_INC)</Click></Area></Mouse>
  <Keys><On Event="AP_MASTER">'on' (L:Clicks, number) 0 ?</On></Keys>
</Gauge>)");
  ASSERT_TRUE(r.loaded.loaded()) << r.findings();
  // Logging copies the event's name into a growing vector, which would count as heap use of the
  // host.
  r.host.log_events = false;
  // The two warm-up cycles enter both cases: 500 feet gives 5 hundreds and the polygon, 1000 feet
  // gives 10, whose remainder 0 selects the text.
  r.host.set("A:INDICATED ALTITUDE", 500);
  r.gauge->update(0);
  r.host.set("A:INDICATED ALTITUDE", 1000);
  r.gauge->update(0.05);
  r.gauge->click(10, 10);
  (void)r.gauge->tooltip(10, 10);
  r.gauge->key_event("AP_MASTER");
  const std::string altitude = "A:INDICATED ALTITUDE";  // made before counting
  const long before = allocation_count();
  for (int i = 0; i < 200; ++i) {
    r.host.set(altitude, (i % 2) ? 500.0 : 1000.0 + i * 1000.0);
    r.gauge->update(0.1 + i * 0.05);
    r.gauge->click(10, 10);
    (void)r.gauge->tooltip(10, 10);
    r.gauge->key_event("AP_MASTER");
  }
  EXPECT_EQ(allocation_count() - before, 0);
  // One warm-up click and 200 counted ones.
  EXPECT_EQ(r.host.get("L:CLICKS"), 201);
}

}  // namespace
