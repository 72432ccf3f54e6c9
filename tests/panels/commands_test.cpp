// panel list and panel check on a small aircraft whose DLL gauges come from a
// real module file (natively the shared object, under Wine the .gau), loaded
// in the stand-in host: the JSON is the tools' contract and must read the
// same in both builds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bench/host.h"
#include "bench/panel_commands.h"
#include "fixture.h"

#if defined(DICEBOX_MODULE)

namespace {

using panels_test::Folder;
namespace fs = std::filesystem;

// What one command leaves behind. The status starts at -1, a value no test here expects, while 0,
// 1 and 2 are the ones they compare with.
struct Output {
  int status = -1;
  std::string out, err;
};

void aircraft(const Folder& f, const std::string& panel_cfg) {
  f.write("aircraft/aircraft.cfg", "[fltsim.0]\r\ntitle=Test\r\npanel=\r\n");
  f.write("aircraft/panel/panel.cfg", panel_cfg);
  f.write("aircraft/panel/main.bmp", panels_test::bmp_header(640, 480));
  f.write("aircraft/panel/Instruments/clock.xml", "<Gauge Name=\"Clock\"/>");
  // Has to come before the copies: copy_file does not create missing folders, unlike
  // Folder::write. This one call makes both gauges and gauges/Sub.
  f.folder("gauges/Sub");
  fs::copy_file(DICEBOX_MODULE, f / "gauges/DiceBox.gau");
  // The same module under a second path and another case, so that Sub\DiceBox must resolve to this
  // file and not to the one above it.
  fs::copy_file(DICEBOX_MODULE, f / "gauges/Sub/dicebox.gau");
}

// Only the two roots are given. With no panel named, the choice of panel folder is left to
// aircraft.cfg.
panels::PanelOptions options(const Folder& f) {
  return {.aircraft = f / "aircraft", .panel = std::nullopt, .gauges = f / "gauges"};
}

// Json and Text both go to panel_list and differ only in its flag; Check goes to panel_check.
enum class Command { Json, Text, Check };

// One command in a host of its own, as panelbench runs it.
Output run(Command c, const panels::PanelOptions& o) {
  // Declared before the lister made from it, so it is destroyed after it. A new host for each run
  // also keeps modules loaded by one command from affecting the next.
  bench::Host host;
  const panels::GaugeLister lister = panels::host_lister(host);
  std::ostringstream out, err;
  Output r;
  r.status = c == Command::Check ? panels::panel_check(o, lister, out, err)
                                 : panels::panel_list(o, c == Command::Json, lister, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}
Output list(const panels::PanelOptions& o) { return run(Command::Json, o); }
Output check(const panels::PanelOptions& o) { return run(Command::Check, o); }

const std::string kPanel =
    "// test panel\r\n"
    "[Window Titles]\r\n"
    "Window00=Main Panel\r\n"
    "Window01=Dice \"6\" \xB0\r\n"
    "\r\n"
    "[Window00]\r\n"
    "file=MAIN.BMP\r\n"
    "size_mm=640\r\n"
    "visible=1\r\n"
    "ident=MAIN_PANEL\r\n"
    "gauge00=DiceBox!random_number, 10, 20\r\n"
    "gauge01=dicebox!single_instance,30,40,50,,CP\r\n"
    "gauge02=Instruments!Clock,100,0,64,64\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=200,100\r\n"
    "visible=0\r\n"
    "ident=1100\r\n"
    "gauge00=Missing!Thing,0,0\r\n"
    "gauge01=Sub\\DiceBox!single_instance,0,0\r\n"
    "\r\n"
    "[VCockpit01]\r\n"
    "size_mm=512,512\r\n"
    "pixel_size=1024\r\n"
    "texture=$Panel_Screen_1\r\n"
    "gauge00=DICEBOX!random_number,0,0,512,512";

// Module and gauge keep the spelling of the panel line, while found carries the name on disk, with
// panel/ in front for files of the panel folder. Values not given become null, as does the empty
// height in "50,,CP", which still leaves CP as the parameter. The single size 640 becomes [640,
// 480] through the 640x480 bitmap, and the title byte B0 comes out as UTF-8 C2 B0. A missing
// module is listed with nulls and does not change the status.
TEST(PanelList, PrintsThePanelAsReadAsJson) {
  Folder f;
  aircraft(f, kPanel);
  const Output r = list(options(f));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "[\n"
      "  {\"section\": \"Window00\", \"title\": \"Main Panel\", \"ident\": \"MAIN_PANEL\", "
      "\"size_mm\": [640, 480], \"visible\": true, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"DiceBox\", \"gauge\": \"random_number\", \"x\": 10, "
      "\"y\": 20, \"width\": null, \"height\": null, \"parameter\": null, \"found\": "
      "\"DiceBox.gau\", \"kind\": \"dll\"},\n"
      "    {\"index\": 1, \"module\": \"dicebox\", \"gauge\": \"single_instance\", \"x\": 30, "
      "\"y\": 40, \"width\": 50, \"height\": null, \"parameter\": \"CP\", \"found\": "
      "\"DiceBox.gau\", \"kind\": \"dll\"},\n"
      "    {\"index\": 2, \"module\": \"Instruments\", \"gauge\": \"Clock\", \"x\": 100, "
      "\"y\": 0, \"width\": 64, \"height\": 64, \"parameter\": null, \"found\": "
      "\"panel/Instruments/clock.xml\", \"kind\": \"xml\"}\n"
      "  ]},\n"
      "  {\"section\": \"Window01\", \"title\": \"Dice \\\"6\\\" \xC2\xB0\", \"ident\": "
      "\"1100\", \"size_mm\": [200, 100], \"visible\": false, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Missing\", \"gauge\": \"Thing\", \"x\": 0, \"y\": 0, "
      "\"width\": null, \"height\": null, \"parameter\": null, \"found\": null, \"kind\": "
      "null},\n"
      "    {\"index\": 1, \"module\": \"Sub\\\\DiceBox\", \"gauge\": \"single_instance\", "
      "\"x\": 0, \"y\": 0, \"width\": null, \"height\": null, \"parameter\": null, \"found\": "
      "\"Sub/dicebox.gau\", \"kind\": \"dll\"}\n"
      "  ]},\n"
      "  {\"section\": \"VCockpit01\", \"title\": null, \"ident\": null, \"size_mm\": [512, "
      "512], \"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"DICEBOX\", \"gauge\": \"random_number\", \"x\": 0, "
      "\"y\": 0, \"width\": 512, \"height\": 512, \"parameter\": null, \"found\": "
      "\"DiceBox.gau\", \"kind\": \"dll\"}\n"
      "  ]}\n"
      "]\n");
}

// Title, ident, width and height are printed only where given, so [VCockpit02] has a bare heading
// and the first gauge shows a width alone. The number before a gauge is its index from the file, 7
// for gauge07, not its position. The title byte F6 is printed as UTF-8 C3 B6.
TEST(PanelList, WithoutJsonOneLinePerWindowAndGauge) {
  Folder f;
  aircraft(f,
           "[Window Titles]\nWindow00=H\xF6he\n[Window00]\nident=5\n"
           "gauge00=DiceBox!random_number,1,2,30\ngauge01=Gone!G,-4,0,10,20\n"
           "[VCockpit02]\ngauge07=Instruments!Clock,0,0\n");
  const Output r = run(Command::Text, options(f));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "[Window00] \"H\xC3\xB6he\" ident 5: 2 gauges\n"
            "  0 DiceBox!random_number at 1,2 width 30: DiceBox.gau (dll)\n"
            "  1 Gone!G at -4,0 width 10 height 20: not found\n"
            "[VCockpit02]: 1 gauges\n"
            "  7 Instruments!Clock at 0,0: panel/Instruments/clock.xml (xml)\n");
}

// Window00 has a section but no entry under [Window Titles], and that entry is what makes it a
// window. The result is still valid JSON with status 0.
TEST(PanelList, APanelWithoutWindowsIsAnEmptyList) {
  Folder f;
  aircraft(f, "[Window00]\ngauge00=DiceBox!random_number,0,0\n");
  const Output r = list(options(f));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[]\n");
}

// Status 1 comes from the single error. The summary counts all 6 gauges, including the one whose
// module is missing.
TEST(PanelCheck, NamesFileAndLineOfEveryFindingAndFailsOnAGaugeThatCannotLoad) {
  Folder f;
  aircraft(f, kPanel);
  const Output r = check(options(f));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "aircraft.cfg:3: note: [fltsim.0] chooses the folder panel\n"
            "panel/panel.cfg:19: error: module Missing not found in panel or the gauges folder\n"
            "panel/panel.cfg: 3 windows, 6 gauges, 1 errors, 0 warnings, 1 notes\n");
}

TEST(PanelCheck, AModuleFileThatDoesNotLoadAndAGaugeItDoesNotHave) {
  Folder f;
  aircraft(
      f,
      "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\n"
      "gauge00=DiceBox!random_number,0,0\ngauge01=Broken!G,0,0\ngauge02=DiceBox!Random_Number,0,0\n"
      "gauge03=DiceBox!single_instance,200,0\ngauge3=DiceBox!random_number,0,0\n");
  f.write("gauges/Broken.gau", "this is not a module");
  const Output r = check(options(f));
  EXPECT_EQ(r.status, 1);
  std::istringstream lines(r.out);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  // An assertion that stops the test, because the checks below index got directly.
  ASSERT_EQ(got.size(), 6u) << r.out;
  EXPECT_EQ(got[0], "aircraft.cfg:3: note: [fltsim.0] chooses the folder panel");
  // Only the start of the message is compared; the reason after the colon is left open.
  EXPECT_EQ(got[1].rfind("panel/panel.cfg:6: error: module Broken.gau cannot be loaded: ", 0), 0u)
      << got[1];
  EXPECT_EQ(got[2],
            "panel/panel.cfg:7: error: gauge \"Random_Number\" not found in DiceBox.gau (it has "
            "\"random_number\": gauge names of a module file match with their case)");
  EXPECT_EQ(got[3],
            "panel/panel.cfg:8: warning: gauge DiceBox!single_instance at 200,0 lies outside its "
            "window [Window00] of 100x100");
  EXPECT_EQ(got[4],
            "panel/panel.cfg:9: warning: duplicate gauge index 3 (gauge3, first at line 8): this "
            "line is not read");
  EXPECT_EQ(got[5], "panel/panel.cfg: 1 windows, 4 gauges, 2 errors, 2 warnings, 1 notes");
}

// The unknown key sizable is only a note, and the gauge at x 500 in a window 100 wide is a
// warning. Neither raises the error count, so the status stays 0.
TEST(PanelCheck, WarningsAloneDoNotFailThePanel) {
  Folder f;
  aircraft(f,
           "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\nsizable=1\n"
           "gauge00=DiceBox!random_number,0,0\ngauge01=DiceBox!random_number,500,0\n");
  const Output r = check(options(f));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "aircraft.cfg:3: note: [fltsim.0] chooses the folder panel\n"
            "panel/panel.cfg:5: note: unknown key sizable in [Window00]\n"
            "panel/panel.cfg:7: warning: gauge DiceBox!random_number at 500,0 lies outside its "
            "window [Window00] of 100x100\n"
            "panel/panel.cfg: 1 windows, 2 gauges, 0 errors, 1 warnings, 2 notes\n");
}

// Status 2 keeps "could not check" apart from status 1, "checked and found errors". The message
// goes to err and out stays empty, without even a summary line.
TEST(PanelCheck, NoPanelToReadIsNotAFinding) {
  Folder f;
  f.folder("aircraft");
  const Output r = check(options(f));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "panelbench: the aircraft has no panel folder panel\n");
}

}  // namespace

#endif
