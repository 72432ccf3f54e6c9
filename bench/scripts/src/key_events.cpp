/*
 * Turns key event names into the numbers sent to the host, and back. Names in a fixed table have
 * fixed numbers; any other name gets the next number from kHostEventBase upward when it is first
 * asked for, and keeps it within that KeyEventNumbers object. These numbers follow the order of
 * first requests, so two objects can number the same name differently. name() searches the table
 * and the assigned names alike, so it can put a number from number() back into words.
 */
#include "bench/key_events.h"

#include "text.h"

namespace bench::scripts {
namespace {

// Names must be in upper case here, because number() compares them exactly with upper(name). Both
// searches stop at the first match, so a repeated name or number would hide the later row.
constexpr KeyEventName kTable[] = {
    // ---- the sound engine's key handler ----------------------------------------
    {"SOUND_TOGGLE", 0x10010},
    {"SOUND_SET", 0x1009C},
    {"SOUND_ON", 0x1020E},
    {"SOUND_OFF", 0x1020F},

    // ---- flaps, gear, brakes --------------------------------------------------
    {"FLAPS_SET", 0x100A2},
    {"PARKING_BRAKES", 0x100D8},

    // ---- autopilot -------------------------------------------------------------
    {"AP_MASTER", 0x1002C},
    {"HEADING_BUG_SET", 0x101FA},
    {"AP_ALT_VAR_SET_ENGLISH", 0x1024C},
    {"AP_VS_VAR_SET_ENGLISH", 0x101F4},
    {"AP_SPD_VAR_SET", 0x101F5},
    {"AP_MACH_VAR_SET", 0x101F6},
    {"AP_MACH_VAR_INC", 0x1017C},
    {"AP_MACH_VAR_DEC", 0x1017D},
    {"AP_VS_VAR_INC", 0x10166},
    {"AP_VS_VAR_DEC", 0x10167},
    {"AP_ALT_HOLD_ON", 0x10237},
    {"AP_ALT_HOLD_OFF", 0x10238},

    // ---- electrical and engines -----------------------------------------------
    {"TOGGLE_MASTER_BATTERY", 0x102C1},
    {"TOGGLE_ALTERNATOR1", 0x1033B},
    {"TOGGLE_ALTERNATOR2", 0x1033C},
    {"TOGGLE_STARTER1", 0x102B0},
    {"AVIONICS_MASTER_TOGGLE", 0x102F5},
    {"TOGGLE_ELECT_FUEL_PUMP", 0x1034A},
    {"TOGGLE_STARTER_SWITCH", 0x10348},

    // ---- lights and heat ---------------------------------------------------------
    {"STROBES_TOGGLE", 0x10018},
    {"PANEL_LIGHTS_TOGGLE", 0x100D6},
    {"LANDING_LIGHTS_TOGGLE", 0x100D7},
    {"TOGGLE_TAXI_LIGHTS", 0x102C0},
    {"TOGGLE_NAV_LIGHTS", 0x1034B},
    {"TOGGLE_BEACON_LIGHTS", 0x102BF},
    {"TOGGLE_STROBE_SWITCH", 0x10349},
    {"PITOT_HEAT_TOGGLE", 0x10142},
    {"PITOT_HEAT_SWITCH_TOGGLE", 0x10413},
    {"ANTI_ICE_TOGGLE", 0x10023},

    // ---- altimeter and HUD ---------------------------------------------------------
    {"KOHLSMAN_INC", 0x1015B},
    {"KOHLSMAN_DEC", 0x1015C},
    {"DECISION_HEIGHT_SET", 0x100AA},

    // ---- radios: the knobs of the radio head ------------------------------------
    {"COM_RADIO_WHOLE_DEC", 0x10064},
    {"COM_RADIO_WHOLE_INC", 0x10065},
    {"COM_RADIO_FRACT_DEC", 0x10066},
    {"COM_RADIO_FRACT_INC", 0x10067},
    {"COM2_RADIO_WHOLE_DEC", 0x10384},
    {"COM2_RADIO_WHOLE_INC", 0x10385},
    {"COM2_RADIO_FRACT_DEC", 0x10386},
    {"COM2_RADIO_FRACT_INC", 0x10388},
    {"NAV1_RADIO_WHOLE_DEC", 0x10068},
    {"NAV1_RADIO_WHOLE_INC", 0x10069},
    {"NAV1_RADIO_FRACT_DEC", 0x1006A},
    {"NAV1_RADIO_FRACT_INC", 0x1006B},
    {"NAV2_RADIO_WHOLE_DEC", 0x1006C},
    {"NAV2_RADIO_WHOLE_INC", 0x1006D},
    {"NAV2_RADIO_FRACT_DEC", 0x1006E},
    {"NAV2_RADIO_FRACT_INC", 0x1006F},
    {"ADF_100_INC", 0x10070},
    {"ADF_10_INC", 0x10071},
    {"ADF_1_INC", 0x10072},
    {"ADF_FRACT_INC", 0x1039E},
    {"ADF_100_DEC", 0x10082},
    {"ADF_10_DEC", 0x10083},
    {"ADF_1_DEC", 0x10084},
    {"ADF_FRACT_DEC", 0x1039D},
    {"XPNDR_1000_INC", 0x10073},
    {"XPNDR_100_INC", 0x10074},
    {"XPNDR_10_INC", 0x10075},
    {"XPNDR_1_INC", 0x10076},
    {"XPNDR_1000_DEC", 0x10397},
    {"XPNDR_100_DEC", 0x10398},
    {"XPNDR_10_DEC", 0x10399},
    {"XPNDR_1_DEC", 0x1039A},
    {"VOR1_SET", 0x100B4},
    {"VOR2_SET", 0x100B5},
    {"VOR1_OBI_DEC", 0x1007E},
    {"VOR1_OBI_INC", 0x1007F},
    {"VOR2_OBI_DEC", 0x10080},
    {"VOR2_OBI_INC", 0x10081},

    // ---- the audio selector -------------------------------------------------------
    {"COM1_RECEIVE_SELECT", 0x1039F},
    {"COM2_RECEIVE_SELECT", 0x103A0},
    {"RADIO_VOR1_IDENT_TOGGLE", 0x10132},
    {"RADIO_VOR2_IDENT_TOGGLE", 0x10133},
    {"MARKER_SOUND_TOGGLE", 0x103AD},
    {"RADIO_ADF_IDENT_TOGGLE", 0x10136},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const KeyEventName> key_event_names() { return kTable; }

// Never fails: a misspelt name is not refused but gets a number of its own.
uint32_t KeyEventNumbers::number(std::string_view name) {
  const std::string key = upper(name);
  for (const KeyEventName& e : kTable)
    if (e.name == key) return e.number;
  auto it = assigned_.find(key);
  if (it != assigned_.end()) return it->second;
  // The count of names so far is the next offset: the first new name gets the base itself, the
  // second the base plus 1. Erasing an entry would make a number come up twice. The range must
  // also stay clear of the table, whose highest number is 0x10413, since name() looks there first.
  const uint32_t n = kHostEventBase + static_cast<uint32_t>(assigned_.size());
  assigned_.emplace(key, n);
  return n;
}

// Gives an assigned name in the upper-case form it was stored under, and an empty string for a
// number that is neither in the table nor assigned. It adds nothing.
std::string KeyEventNumbers::name(uint32_t number) const {
  for (const KeyEventName& e : kTable)
    if (e.number == number) return std::string(e.name);
  for (const auto& [n, v] : assigned_)
    if (v == number) return n;
  return {};
}

}  // namespace bench::scripts
