#pragma once
// The terrain-following radar module. One source makes three module files:
// the build defines exactly one of TERRAINRADAR_BUILD_STANDARD,
// TERRAINRADAR_BUILD_GUN (the current builds, six gauges, differing only in
// the virtual-cockpit gear icon) and TERRAINRADAR_BUILD_LEGACY (the older
// host's build: version-700 headers, 136-byte icons, four gauges and its own
// bitmap numbers).
#include <type_traits>

#include "frame/builders.h"

namespace terrainradar {

using frame::int32;
using frame::uint32;

enum class Build { Standard, Gun, Legacy };
#if defined(TERRAINRADAR_BUILD_LEGACY)
inline constexpr Build kBuild = Build::Legacy;
#elif defined(TERRAINRADAR_BUILD_GUN)
inline constexpr Build kBuild = Build::Gun;
#elif defined(TERRAINRADAR_BUILD_STANDARD)
inline constexpr Build kBuild = Build::Standard;
#else
#error "terrainradar: the build selects none of its three variants"
#endif
inline constexpr bool kLegacy = kBuild == Build::Legacy;

using IconRecord = std::conditional_t<kLegacy, frame::Icon136, frame::Icon>;
using HeaderRecord = std::conditional_t<kLegacy, frame::GaugeHeader, frame::GaugeHeader800>;
inline constexpr uint32 kHostVersion = kLegacy ? 0 : 0x900;
inline constexpr uint32 kHeaderVersion = kLegacy ? frame::kHeaderVersion700 : frame::kHeaderVersion800;
inline constexpr int kGaugeCount = kLegacy ? 4 : 6;

// Bitmap resource ids. Images of an icon and the companion bitmap of a
// sprite follow at the next ids.
struct Bitmaps {
  int32 threat_root, threat_overlay, threat_texture;
  int32 eyebrow_root, switch1, switch2, warning_lamp, caution_lamp;
  int32 gear_root, gear_lamp;
  int32 map_root, map_texture, map_overlay;
  int32 vc;
};
inline constexpr Bitmaps kBitmaps =
    kLegacy ? Bitmaps{200, 300, 400, 700, 800, 900, 500, 600, 1000, 1100, 1200, 2300, 2400, 100}
            : Bitmaps{200, 300, 400, 1200, 1300, 1400, 1000, 1100, 2000, 2100, 2200, 2300, 2400, 100};

// Host tokens.
inline constexpr uint32 kTokenScrollX = 0x22B;
inline constexpr uint32 kTokenScrollY = 0x22A;
inline constexpr uint32 kTokenRotation = 0x342;
inline constexpr uint32 kTokenOverlay = 0x1B;

// Where the map textures wrap, and the token units per offset unit.
inline constexpr double kScrollLimit = 150.0;
inline constexpr double kScrollDivisor = 16097.08;
inline constexpr double kScrollReciprocal = 6.212306828319174e-05;
inline constexpr double kDegreesPerRadian = 57.29577951;

// Sound files, relative to the host's working folder.
inline constexpr const char* kClickWave = "sound\\Korvo\\Korvo_Single_Click.wav";
inline constexpr const char* kGunWave = "sound\\Korvo\\KestrixGun.wav";

// Module-wide state; everything starts at 0 when the module loads and is
// never reset.
enum ScrollAxis { ThreatX, ThreatY, MapX, MapY };
struct State {
  double scroll[4];
  int32 switches[2];
  int32 gear[3];
  int32 vc_counter;  // 0 to 24
};
extern State state;

// One scroll step of a map offset: returns the offset before the step.
double scroll_step(double& offset, double token_value);
// The gun build's second key event of an update for tokens A, B, C.
uint32 gun_second_event(double a, double b, double c);

// Gauge headers, in Linkage order.
extern HeaderRecord threat_warning_header;
extern HeaderRecord eyebrow_header;
extern HeaderRecord gear_header;
extern HeaderRecord map_display_header;
#if !defined(TERRAINRADAR_BUILD_LEGACY)
extern HeaderRecord vcgear_header;
extern HeaderRecord vcll_header;
#endif

// Callbacks shared by the two map displays.
double HOSTCALL map_rotation(frame::ElementHeader* element);
double HOSTCALL map_overlay(frame::ElementHeader* element);

void trigger(uint32 event, uint32 value);
double read_token(frame::TokenVar& var);

}  // namespace terrainradar

FRAME_DECLARE_MODULE_RECORDS(terrainradar::kGaugeCount)

namespace terrainradar {
using Routines = frame::GenericRoutines<Linkage, ImportTable>;
inline constexpr frame::RoutineSlots kRoutines = frame::routines_of<Routines>();
}  // namespace terrainradar
