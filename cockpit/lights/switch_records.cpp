// The eight light switches, in both modules. They differ only in their sizes
// (cockpit_aux draws them larger) and in the landing-light switch: in
// cockpit_main it shows and switches the taxi lights' token and event, lit
// whenever that token is not 0, and carries no failure record.
#include "cockpit/lights/scales.h"
#include "cockpit/shared/switch_gauge.h"

namespace cockpit {
namespace {

using namespace lights;

constexpr SwitchFields light(SwitchIndex i, uint32 token, uint32 event) {
  const Size area = kMain ? kSwitches[i].main : kSwitches[i].aux;
  return {.background = kSwitches[i].background,
          .token = token,
          .failure = {20, 3},
          .event = event,
          .area_width = area.w,
          .area_height = area.h};
}

double HOSTCALL landing_light_image(ElementHeader* e) { return own<frame::Icon>(e) != 0 ? 1 : 0; }
constexpr SwitchFields landing_light() {
  if constexpr (kAux) return light(kLL, 0xE, 0x100D7);
  SwitchFields s = light(kLL, 0x171, 0x102C0);
  s.image = landing_light_image;
  s.failure = {0, 0};
  return s;
}

constinit SwitchGauge ll = switch_gauge(ll, LL_gauge, landing_light());
constinit SwitchGauge taxi = switch_gauge(taxi, Taxi_gauge, light(kTaxi, 0x171, 0x102C0));
constinit SwitchGauge strobe = switch_gauge(strobe, Strobe_gauge, light(kStrobe, 0xB, 0x10018));
constinit SwitchGauge panel = switch_gauge(panel, Panel_gauge, light(kPanel, 0xA, 0x100D6));
constinit SwitchGauge nav = switch_gauge(nav, Nav_gauge, light(kNav, 0x26B, 0x1034B));
constinit SwitchGauge pitot = switch_gauge(pitot, Pitot_gauge, light(kPitot, 0xD, 0x10142));
constinit SwitchGauge deice = switch_gauge(deice, Deice_gauge, light(kDeice, 0x2E6, 0x10023));
constinit SwitchGauge beacon = switch_gauge(beacon, Beacon_gauge, light(kBeacon, 0x170, 0x102BF));

}  // namespace

constinit GaugeHeader800 LL_gauge = switch_header("LL", ll);
constinit GaugeHeader800 Taxi_gauge = switch_header("Taxi", taxi);
constinit GaugeHeader800 Strobe_gauge = switch_header("Strobe", strobe);
constinit GaugeHeader800 Panel_gauge = switch_header("Panel", panel);
constinit GaugeHeader800 Nav_gauge = switch_header("Nav", nav);
constinit GaugeHeader800 Pitot_gauge = switch_header("Pitot", pitot);
constinit GaugeHeader800 Deice_gauge = switch_header("Deice", deice);
constinit GaugeHeader800 Beacon_gauge = switch_header("Beacon", beacon);

}  // namespace cockpit
