#pragma once
// Two aircraft in the shapes real panels have, written by the tests' own
// writer: an airliner of many windows and a small trainer.
//
// The airliner's panel.cfg holds what real files do: CRLF with no line end
// after the last line, sections and keys in every case, a gap in the titles,
// a title and a module in the Western code page, one size_mm value,
// window_pos and window_size, symbolic idents, [Views], [Default View] and
// [Color], three virtual cockpits (with a gap, $ and $$ textures, pixel_size
// unlike size_mm and of one value), gauges in a subfolder of the gauges
// folder, a cabinet
// and XML folders in the panel folder (one with dots in its name), our DLL
// modules, modules that are not there, a gauge its module lacks, a repeated
// index and gauges outside their window. Its panel folder is "Panel".
//
// The trainer's aircraft.cfg chooses panel.1: one main window and a VC.
//
// DLL modules come from the gauges folder the test gives: dicebox,
// Sub\DiceBox and cockpit_main.
#include "aircraft.h"

namespace panel_run_test {

// The airliner's lines, numbered as the findings name them.
inline const std::string kAirlinerCfg =
    "// airliner-shaped panel: many windows, virtual cockpits, missing modules\r\n"  // 1
    "[WINDOW TITLES]\r\n"
    "Window00=Main Panel\r\n"
    "window01=Overhead\r\n"
    "WINDOW02=Radio Stack\r\n"  // 5
    "Window03=H\xF6henmesser\r\n"
    "Window05=Behind the gap\r\n"
    "\r\n"
    "[Window00]\r\n"
    "file=Panel Main.bmp\r\n"  // 10
    "size_mm=160\r\n"
    "window_size_ratio=1.000  \r\n"
    "position=7\r\n"
    "VISIBLE=1\r\n"
    "ident=MAIN_PANEL\r\n"  // 15
    "gauge00=Instruments!Lamp, 10,10,20,20\r\n"
    "gauge01=dicebox!random_number,\t0,\t0,1,1\t\r\n"
    "gauge02=Sub\\DiceBox!single_instance, 0,0,1,1,CP\r\n"
    "gauge03=fleet!Compass, 100,40,40,40\r\n"
    "gauge04=NoSuchModule!Gauge, 0,0\r\n"  // 20
    "gauge05=DICEBOX!No Such Gauge, 0,0\r\n"
    "gauge06=instruments!Missing Gauge, 0,0,10,10\r\n"
    "gauge06=Instruments!Lamp, 0,0\r\n"
    "gauge07=Instruments!LAMP, 200,10,20,20\r\n"
    "gauge08=cockpit_main!gpssel, 60,60,30,30 //the GPS selector\r\n"  // 25
    "\r\n"
    "[window01]\r\n"
    "size_mm=120,40\r\n"
    "Background_Color=0,64,0\r\n"
    "window_pos=0.000, 0.292\r\n"  // 30
    "window_size=0.45\r\n"
    "visible=0\r\n"
    "ident=OVERHEAD_PANEL\r\n"
    "sizeable=1\r\n"
    "gauge00=Instruments!Lamp,0,0,20,10\r\n"  // 35
    "gauge01=Instruments!Lamp,110,30,20,20\r\n"
    "\r\n"
    "[Window02]\r\n"
    "file=radio.bmp\r\n"
    "size_mm=100,30\r\n"  // 40
    "ident=RADIO_STACK_PANEL\r\n"
    "window_pos=0.5,0.7\r\n"
    "window_size=0.3,0.1\r\n"
    "gauge00=Instruments!Lamp,-10,-5,20,10\r\n"
    "gauge01=Radios.b001.Set!Nav-Comm 1,50,0,50\r\n"  // 45
    "\r\n"
    "[Window03]\r\n"
    "size_mm=80,60\r\n"
    "ident=225\r\n"
    "windowsize_ratio=1.6\r\n"  // 50
    "gauge00=H\xF6henmesser!Lamp,0,0,80,60\r\n"
    "\r\n"
    "[Window05]\r\n"
    "gauge00=Instruments!Lamp,0,0\r\n"
    "\r\n"  // 55
    "[Views]\r\n"
    "VIEW_FORWARD_WINDOWS=MAIN_PANEL,225, RADIO_STACK_PANEL,1\r\n"
    "VIEW_FORWARD_ZOOM=1.000\r\n"
    "VIEW_FORWARD_DIR=1.000, 0.000, 0.000\r\n"
    "\r\n"  // 60
    "[Default View]\r\n"
    "X=0\r\n"
    "Y=0\r\n"
    "SIZE_X=8191\r\n"
    "SIZE_Y=6143\r\n"  // 65
    "\r\n"
    "[Color]\r\n"
    "Day=255,255,255\r\n"
    "Night=40,40,80\r\n"
    "Luminous=240,128,0\r\n"  // 70
    "\r\n"
    "[VCockpit01]\r\n"
    "size_mm=64,64\r\n"
    "pixel_size=128,128\r\n"
    "texture=$Panel_Screen_1\r\n"  // 75
    "background_color=10,20,30\r\n"
    "gauge00=Instruments!Lamp,0,0,32,32\r\n"
    "gauge01=cockpit_main!gpssel,32,32,32,32\r\n"
    "\r\n"
    "[vcockpit02]\r\n"  // 80
    "size_mm=100,50\r\n"
    "pixel_size=200\r\n"
    "texture=$$Radio_VC\r\n"
    "background_color=0,0,64\r\n"
    "gauge00=Fleet!compass,0,0,50,50\r\n"  // 85
    "gauge01=Sub\\DiceBox!random_number,0,0,1,1\r\n"
    "gauge02=Gone\\Deep!Thing,0,0,10,10\r\n"
    "\r\n"
    "[VCockpit04]\r\n"
    "size_mm=32,32\r\n"  // 90
    "texture=$Clock_VC\r\n"
    "gauge00=Instruments!Lamp,40,0,8,8";  // 92, no line end

// A red 10 x 5 lamp: its own size is its image's.
inline constexpr const char* kShapeLamp = R"(<Gauge Name="Lamp Light" Version="1.0">
  <Image Name="lamp.bmp"/>
</Gauge>
)";

inline constexpr const char* kShapeCompass = R"(<Gauge Name="Compass" Version="1.0">
  <Image Name="Dial.bmp"/>
</Gauge>
)";

inline constexpr const char* kTrainerCfg =
    "[Window Titles]\n"  // 1
    "Window00=Main Panel\n"
    "\n"
    "[Window00]\n"
    "file=main.bmp\n"  // 5
    "size_mm=100,50\n"
    "ident=MAIN_PANEL\n"
    "visible=1\n"
    "gauge00=Instruments!Lamp, 10,10,20,20\n"
    "gauge01=dicebox!random_number, 0,0,1,1\n"  // 10
    "\n"
    "[VCockpit01]\n"
    "size_mm=32,32\n"
    "pixel_size=64,64\n"
    "texture=$GA_Panel\n"  // 15
    "background_color=0,0,128\n"
    "gauge00=Instruments!Lamp, 8,8,16,16\n";

// Both below `root`: root/airliner and root/trainer; the members of the
// airliner's Panel/Fleet.CAB in root/fleet-members for gcab to pack.
inline void write_shapes(const fs::path& root) {
  const fs::path airliner = root / "airliner";
  const fs::path panel = airliner / "Panel";
  write_file(airliner / "aircraft.cfg", "[fltsim.0]\r\ntitle=Airliner\r\npanel=\r\n");
  write_file(panel / "panel.cfg", kAirlinerCfg);
  write_file(panel / "Panel Main.bmp", solid_bmp(160, 120, 0x204060));
  write_file(panel / "radio.bmp", solid_bmp(100, 30, 0x303030));
  write_file(panel / "Instruments" / "Lamp.xml", kShapeLamp);
  write_file(panel / "Instruments" / "lamp.bmp", solid_bmp(10, 5, 0xFF0000));
  write_file(panel / "Radios.b001.Set" / "Nav-Comm 1.xml", kShapeLamp);
  write_file(panel / "Radios.b001.Set" / "lamp.bmp", solid_bmp(10, 5, 0xFF0000));
  // Named on its panel line in the Western code page.
  write_file(panel / fs::path(u8"H\u00f6henmesser") / "Lamp.xml", kShapeLamp);
  write_file(panel / fs::path(u8"H\u00f6henmesser") / "lamp.bmp", solid_bmp(10, 5, 0xFF0000));
  write_file(root / "fleet-members" / "Compass.xml", kShapeCompass);
  write_file(root / "fleet-members" / "Dial.bmp", solid_bmp(20, 20, 0x00FF00));

  const fs::path trainer = root / "trainer";
  write_file(trainer / "aircraft.cfg", "[fltsim.0]\ntitle=Trainer\npanel=1\n");
  write_file(trainer / "panel.1" / "panel.cfg", kTrainerCfg);
  write_file(trainer / "panel.1" / "main.bmp", solid_bmp(100, 50, 0x808080));
  write_file(trainer / "panel.1" / "Instruments" / "Lamp.xml", kShapeLamp);
  write_file(trainer / "panel.1" / "Instruments" / "lamp.bmp", solid_bmp(10, 5, 0xFF0000));
}

}  // namespace panel_run_test
