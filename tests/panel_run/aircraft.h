#pragma once
// The test aircraft: a panel of our DLL gauges and XML gauges side by side.
//   [Window00] "Main", 200 x 100 bitmap of grey, ident MAIN_PANEL:
//     00 Lamp!Request      0,0 40x20   writes -1 into nbx_random_00 once
//     01 Lamp!Answer       40,0 (own)  copies nbx_random_00 into L:answer
//     02 dicebox!random_number         serves nbx_random_00 every cycle
//     03 Lamp!Button       0,40 80x40  left half SOUND_TOGGLE, right half
//                                      225 PANEL_ID_TOGGLE
//     04 panelaudio!Sound              its key handler follows SOUND_TOGGLE
//     05 cockpit_main!gpssel 100,40 48x48  toggles window 225
//     06 Things!Compass    150,0 40x40 from a cabinet: a 20x20 green dial
//     07 Missing!Gauge                 no such module
//     08 Lamp!Broken                   XML that does not parse
//   [Window01] "GPS", 100 x 50 of blue, ident 225, closed at load:
//     00 Lamp!Counter      counts its runs in L:counter, and SOUND_TOGGLE
//                          events in L:heard
//     01 dicebox!single_instance       creates nbx_single_random_00 when it runs
//   [Window02] "Shapes", 80 x 80 of dark blue:
//     00 Lamp!Shapes       0,0 80x80   a 40 x 40 design drawn twice its size
//     01 Lamp!Echo         answers ECHO_EVENT with ECHO_EVENT, counting in
//                          L:echoes; draws nothing
//   [VCockpit01] 64 x 64 drawn at 128 x 128, background 10,20,30:
//     00 Lamp!Request      0,0 64x32
// Lamp!Faults is placed by no window: panel check reads it only where a test
// adds a line for it. The cabinet's members are written beside the aircraft
// for gcab to pack into panel/Things.cab.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace panel_run_test {

namespace fs = std::filesystem;

inline void write_file(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A 24-bit BMP of one colour (0xRRGGBB), rows padded to four bytes.
inline std::string solid_bmp(int width, int height, std::uint32_t rgb) {
  const int stride = (width * 3 + 3) / 4 * 4;
  const int size = 54 + stride * height;
  std::string b(static_cast<size_t>(size), '\0');
  auto put = [&](int at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      b[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<std::uint32_t>(size), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(54 + y * stride + x * 3);
      b[at] = static_cast<char>(rgb & 0xFF);
      b[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      b[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  return b;
}

inline constexpr const char* kPanelCfg =
    "// the test aircraft's panel\r\n"
    "[Window Titles]\r\n"
    "Window00=Main\r\n"
    "Window01=GPS\r\n"
    "Window02=Shapes\r\n"
    "\r\n"
    "[Window00]\r\n"
    "file=main.bmp\r\n"
    "size_mm=200\r\n"
    "ident=MAIN_PANEL\r\n"
    "gauge00=Lamp!Request, 0,0,40,20\r\n"
    "gauge01=Lamp!Answer, 40,0\r\n"
    "gauge02=dicebox!random_number, 0,0,1,1,1\r\n"
    "gauge03=Lamp!Button, 0,40,80,40\r\n"
    "gauge04=panelaudio!Sound, 0,0,1,1\r\n"
    "gauge05=cockpit_main!gpssel, 100,40,48,48\r\n"
    "gauge06=Things!Compass, 150,0,40,40\r\n"
    "gauge07=Missing!Gauge, 0,0\r\n"
    "gauge08=Lamp!Broken, 0,0\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=100,50\r\n"
    "ident=225\r\n"
    "visible=0\r\n"
    "background_color=0,0,255\r\n"
    "gauge00=Lamp!Counter, 0,0,10,10\r\n"
    "gauge01=dicebox!single_instance, 0,0,1,1,1\r\n"
    "\r\n"
    "[Window02]\r\n"
    "size_mm=80,80\r\n"
    "background_color=0,0,64\r\n"
    "gauge00=Lamp!Shapes, 0,0,80,80\r\n"
    "gauge01=Lamp!Echo, 0,0,1,1\r\n"
    "\r\n"
    "[VCockpit01]\r\n"
    "size_mm=64,64\r\n"
    "pixel_size=128,128\r\n"
    "texture=$VC\r\n"
    "background_color=10,20,30\r\n"
    "gauge00=Lamp!Request, 0,0,64,32\r\n";

// Request: a 10 x 5 red lamp; its request is written once, through a G:
// variable of its own instance.
inline constexpr const char* kRequest = R"(<Gauge Name="Request" Version="1.0">
  <Image Name="Lamp.bmp"/>
  <Update>(G:Var1) 0 == if{ -1 (&gt;L:nbx_random_00, number) 1 (&gt;G:Var1) }</Update>
</Gauge>
)";

// Answer: what the DLL put into the variable, as the gauge's cycle sees it;
// its own size is its 20 x 10 white image.
inline constexpr const char* kAnswer = R"(<Gauge Name="Answer" Version="1.0">
  <Image Name="white.bmp"/>
  <Update>(L:nbx_random_00, number) (&gt;L:answer, number)</Update>
</Gauge>
)";

// Button: an 80 x 40 design, two areas side by side.
inline constexpr const char* kButton = R"(<Gauge Name="Button" Version="1.0">
  <Image Name="white.bmp" ImageSizes="80,40"/>
  <Mouse>
    <Area Left="0" Top="0" Right="40" Bottom="40">
      <Cursor Type="Hand"/>
      <Click>(&gt;K:SOUND_TOGGLE)</Click>
    </Area>
    <Area Left="40" Top="0" Right="80" Bottom="40">
      <Click>225 (&gt;K:PANEL_ID_TOGGLE)</Click>
    </Area>
  </Mouse>
</Gauge>
)";

inline constexpr const char* kCounter = R"(<Gauge Name="Counter" Version="1.0">
  <Image Name="Lamp.bmp"/>
  <Update>(L:counter, number) 1 + (&gt;L:counter, number)</Update>
  <Keys>
    <On Event="SOUND_TOGGLE">(L:heard, number) 1 + (&gt;L:heard, number)</On>
  </Keys>
</Gauge>
)";

inline constexpr const char* kEcho = R"(<Gauge Name="Echo" Version="1.0">
  <Keys>
    <On Event="ECHO_EVENT">(L:echoes, number) 1 + (&gt;L:echoes, number) (&gt;K:ECHO_EVENT)</On>
  </Keys>
</Gauge>
)";

inline constexpr const char* kBroken = "<Gauge Name=\"Broken\" Version=\"1.0\">\n  <Element>\n";

// Faults: loads, but one script does not compile and one image is missing.
inline constexpr const char* kFaults = R"(<Gauge Name="Faults" Version="1.0">
  <Image Name="Lamp.bmp"/>
  <Element>
    <Image Name="nowhere.bmp"/>
  </Element>
  <Update>(L:x, number) if{ 1 (&gt;L:y, number)</Update>
</Gauge>
)";

// Shapes: each thing the runtime draws, at places a test can work out by
// hand. The design is 40 x 40 (its ImageSizes; the bitmap is pure black, so
// it shows nothing).
//   a red rectangle at 2,2 of 10 x 6
//   a white needle 10 x 2 drawn pointing east, its axis 0,1 at 20,30, turned
//     by -pi/2: it points north
//   the text "AB" in green in a box at 22,2 of 18 x 9
//   a blue triangle 2,38 12,38 2,28
//   the red lamp at 30,20 under a 4 x 8 mask: only its left 4 columns show
inline constexpr const char* kShapes = R"(<Gauge Name="Shapes" Version="1.0">
  <Image Name="black.bmp" ImageSizes="40,40"/>
  <Element>
    <Position X="2" Y="2"/>
    <Rectangle Width="10" Height="6" FillColor="#FF0000"/>
  </Element>
  <Element>
    <Position X="20" Y="30"/>
    <Image Name="needle.bmp"><Axis X="0" Y="1"/></Image>
    <Rotate><Value>3.14159265358979 -2 /</Value></Rotate>
  </Element>
  <Element>
    <Position X="22" Y="2"/>
    <Text X="18" Y="9" Length="2" Font="Arial" Color="#00FF00" Adjust="Left">
      <String>AB</String>
    </Text>
  </Element>
  <Element>
    <Polygon FillColor="#0000FF"><Point X="2" Y="38"/><Point X="12" Y="38"/><Point X="2" Y="28"/></Polygon>
  </Element>
  <Element>
    <Position X="30" Y="20"/>
    <MaskImage Name="mask.bmp"/>
    <Image Name="lamp.bmp"/>
  </Element>
</Gauge>
)";

inline constexpr const char* kCompass = R"(<Gauge Name="Compass" Version="1.0">
  <Image Name="dial.bmp"/>
</Gauge>
)";

// The aircraft below `root`, and the cabinet's members in root/members.
inline void write_aircraft(const fs::path& root) {
  const fs::path panel = root / "aircraft" / "panel";
  write_file(root / "aircraft" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Test\r\npanel=\r\n");
  write_file(panel / "panel.cfg", kPanelCfg);
  write_file(panel / "main.bmp", solid_bmp(200, 100, 0x808080));
  // The gauges name lamp.bmp in another case than the file has.
  write_file(panel / "Lamp" / "lamp.BMP", solid_bmp(10, 5, 0xFF0000));
  write_file(panel / "Lamp" / "white.bmp", solid_bmp(20, 10, 0xFFFFFF));
  write_file(panel / "Lamp" / "Request.xml", kRequest);
  write_file(panel / "Lamp" / "Answer.xml", kAnswer);
  write_file(panel / "Lamp" / "Button.xml", kButton);
  write_file(panel / "Lamp" / "Counter.xml", kCounter);
  write_file(panel / "Lamp" / "Broken.xml", kBroken);
  write_file(panel / "Lamp" / "Faults.xml", kFaults);
  write_file(panel / "Lamp" / "Shapes.xml", kShapes);
  write_file(panel / "Lamp" / "Echo.xml", kEcho);
  write_file(panel / "Lamp" / "black.bmp", solid_bmp(40, 40, 0x000000));
  write_file(panel / "Lamp" / "needle.bmp", solid_bmp(10, 2, 0xFFFFFF));
  write_file(panel / "Lamp" / "mask.bmp", solid_bmp(4, 8, 0x010101));
  write_file(root / "members" / "Compass.xml", kCompass);
  write_file(root / "members" / "dial.bmp", solid_bmp(20, 20, 0x00FF00));
}

}  // namespace panel_run_test
