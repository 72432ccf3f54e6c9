// Panels in the shapes of real aircraft (tests/panel_run/shapes.h): the
// airliner of many windows, VC sections and missing modules, and the small
// trainer, listed, checked and drawn as panelbench does, against the built
// module files copied into a gauges folder of the test's own.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/boxes.h"
#include "bench/host_window.h"
#include "bench/panel_commands.h"
#include "bench/panel_host.h"
#include "shapes.h"

namespace {

namespace fs = std::filesystem;
using bench::Host;
using bench::Picture;
using bench::Rgba;
using bench::panelrun::PanelHost;

// The gauges folder the simulator would have: our modules under the names
// designers place them by, one of them in a subfolder. Natively a module's
// artwork lies beside it.
class GaugesFolder {
 public:
  // Builds the folder afresh under the system's temp path, named after the running test, so tests
  // with different names don't share files. current_test_info() is null outside a running test, so
  // construct this inside a test body. Two objects in one test would use the same path, and the
  // second would delete what the first had copied.
  GaugesFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("panel-shapes-" + std::string(info->name()));
    std::error_code ec;
    // A run that was cut short leaves its folder behind, and copy_file without options refuses to
    // overwrite, so old files must go first. A folder that doesn't exist is no error here.
    fs::remove_all(root_, ec);
    copy("dicebox", "dicebox");
    // The same module file a second time, in a subfolder and in another case. The airliner's lines
    // for Sub\DiceBox must find this copy, while dicebox and DICEBOX go to the one at the top.
    copy("dicebox", "Sub/DiceBox");
    copy("cockpit_main", "cockpit_main");
  }
  // The error_code form keeps a failed removal from throwing, which in a destructor would end the
  // whole test program. Whatever stays behind is removed by the next run of the same test.
  ~GaugesFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  // Copies one built module to the name in `as`, which may hold a subfolder: "Sub/DiceBox" becomes
  // Sub/DiceBox.gau under root_. These calls throw on failure, so a module that wasn't built stops
  // the test in the constructor. The destructor doesn't run then, and the partly filled folder
  // stays until the next run.
  void copy(const std::string& module, const std::string& as) {
    const fs::path from = fs::path(MODULE_DIR) / module;
    const fs::path to = root_ / as;
    // The first call also creates root_ itself, which the constructor has just removed.
    fs::create_directories(to.parent_path());
    // concat appends the suffix to the name without a separator, but changes the path it is called
    // on. Each call therefore works on a temporary copy, leaving `from` and `to` bare for the
    // artwork below.
    fs::copy_file(fs::path(from).concat(MODULE_SUFFIX), fs::path(to).concat(".gau"));
    // Not every build puts artwork beside the module, so the folder is optional. It takes the
    // module's new name, since it has to lie beside the .gau under the same stem.
    if (fs::is_directory(fs::path(from).concat(".bitmaps")))
      fs::copy(fs::path(from).concat(".bitmaps"), fs::path(to).concat(".bitmaps"),
               fs::copy_options::recursive);
  }
  fs::path root_;
};

// Leaves `panel` empty, so the panel folder comes from aircraft.cfg: an empty panel= leads to
// Panel for the airliner, panel=1 to panel.1 for the trainer.
panels::PanelOptions options(const char* aircraft, const GaugesFolder& gauges) {
  return {.aircraft = fs::path(SHAPES_DIR) / aircraft, .panel = {}, .gauges = gauges.root()};
}

// What one command left behind. The tests compare status and out; err is only printed to explain a
// wrong status.
struct Output {
  int status = -1;
  std::string out, err;
};

enum class Command { List, Check };

// Runs one command as a whole, with a window and host of its own, so a test can list and then
// check without the first run's host carrying over. The host is declared after the window and is
// therefore destroyed before it. Both are gone by the time the caller's GaugesFolder deletes the
// modules.
Output run(Command c, const panels::PanelOptions& o) {
  bench::start_box_closer();
  bench::HostWindow window;
  Host host;
  std::ostringstream out, err;
  Output r;
  r.status = c == Command::List ? panels::panel_list(o, true, panels::host_lister(host), out, err)
                                : panels::panel_check(o, panels::host_lister(host), out, err,
                                                      bench::panelrun::xml_checker(host));
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Compares the whole JSON text, so order, spacing and every null count. Sections carry the
// spelling of their own header, not of the title line: WINDOW02= in the titles is listed as
// Window02. Modules and gauges likewise keep the spelling of their gauge line, while "found" gives
// the file's. "visible" is null where the section has no such key.
TEST(PanelShapes, TheAirlinerIsListedAsRead) {
  const GaugesFolder gauges;
  const Output r = run(Command::List, options("airliner", gauges));
  // Four gauges are listed with "found" null, yet the status is 0: a missing gauge fails the
  // check, not the listing.
  EXPECT_EQ(r.status, 0) << r.err;
  // gauge06's repeat is not read; the title of Window05 comes after the gap;
  // size_mm=160 takes its height from the 160x120 bitmap; pixel_size is not
  // listed; the title and the module in the Western code page are shown in
  // UTF-8.
  EXPECT_EQ(
      r.out,
      "[\n"
      "  {\"section\": \"Window00\", \"title\": \"Main Panel\", \"ident\": \"MAIN_PANEL\", "
      "\"size_mm\": [160, 120], \"visible\": true, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 10, \"y\": 10, "
      "\"width\": 20, \"height\": 20, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"dicebox\", \"gauge\": \"random_number\", \"x\": 0, \"y\": "
      "0, "
      "\"width\": 1, \"height\": 1, \"parameter\": null, \"found\": \"dicebox.gau\", \"kind\": "
      "\"dll\"},\n"
      "    {\"index\": 2, \"module\": \"Sub\\\\DiceBox\", \"gauge\": \"single_instance\", \"x\": "
      "0, "
      "\"y\": 0, \"width\": 1, \"height\": 1, \"parameter\": \"CP\", \"found\": "
      "\"Sub/DiceBox.gau\", \"kind\": \"dll\"},\n"
      "    {\"index\": 3, \"module\": \"fleet\", \"gauge\": \"Compass\", \"x\": 100, \"y\": 40, "
      "\"width\": 40, \"height\": 40, \"parameter\": null, \"found\": \"Panel/Fleet.CAB\", "
      "\"kind\": \"xml\"},\n"
      "    {\"index\": 4, \"module\": \"NoSuchModule\", \"gauge\": \"Gauge\", \"x\": 0, \"y\": 0, "
      "\"width\": null, \"height\": null, \"parameter\": null, \"found\": null, \"kind\": null},\n"
      "    {\"index\": 5, \"module\": \"DICEBOX\", \"gauge\": \"No Such Gauge\", \"x\": 0, \"y\": "
      "0, "
      "\"width\": null, \"height\": null, \"parameter\": null, \"found\": null, \"kind\": null},\n"
      "    {\"index\": 6, \"module\": \"instruments\", \"gauge\": \"Missing Gauge\", \"x\": 0, "
      "\"y\": 0, \"width\": 10, \"height\": 10, \"parameter\": null, \"found\": null, \"kind\": "
      "null},\n"
      "    {\"index\": 7, \"module\": \"Instruments\", \"gauge\": \"LAMP\", \"x\": 200, \"y\": 10, "
      "\"width\": 20, \"height\": 20, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 8, \"module\": \"cockpit_main\", \"gauge\": \"gpssel\", \"x\": 60, \"y\": "
      "60, "
      "\"width\": 30, \"height\": 30, \"parameter\": null, \"found\": \"cockpit_main.gau\", "
      "\"kind\": \"dll\"}\n"
      "  ]},\n"
      "  {\"section\": \"window01\", \"title\": \"Overhead\", \"ident\": \"OVERHEAD_PANEL\", "
      "\"size_mm\": [120, 40], \"visible\": false, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 0, \"y\": 0, "
      "\"width\": 20, \"height\": 10, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 110, \"y\": 30, "
      "\"width\": 20, \"height\": 20, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"}\n"
      "  ]},\n"
      "  {\"section\": \"Window02\", \"title\": \"Radio Stack\", \"ident\": \"RADIO_STACK_PANEL\", "
      "\"size_mm\": [100, 30], \"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": -10, \"y\": -5, "
      "\"width\": 20, \"height\": 10, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"Radios.b001.Set\", \"gauge\": \"Nav-Comm 1\", \"x\": 50, "
      "\"y\": 0, \"width\": 50, \"height\": null, \"parameter\": null, \"found\": "
      "\"Panel/Radios.b001.Set/Nav-Comm 1.xml\", \"kind\": \"xml\"}\n"
      "  ]},\n"
      "  {\"section\": \"Window03\", \"title\": \"H\xC3\xB6henmesser\", \"ident\": \"225\", "
      "\"size_mm\": [80, 60], \"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"H\xC3\xB6henmesser\", \"gauge\": \"Lamp\", \"x\": 0, "
      "\"y\": 0, \"width\": 80, \"height\": 60, \"parameter\": null, \"found\": "
      "\"Panel/H\xC3\xB6henmesser/Lamp.xml\", \"kind\": \"xml\"}\n"
      "  ]},\n"
      "  {\"section\": \"VCockpit01\", \"title\": null, \"ident\": null, \"size_mm\": [64, 64], "
      "\"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 0, \"y\": 0, "
      "\"width\": 32, \"height\": 32, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"cockpit_main\", \"gauge\": \"gpssel\", \"x\": 32, \"y\": "
      "32, "
      "\"width\": 32, \"height\": 32, \"parameter\": null, \"found\": \"cockpit_main.gau\", "
      "\"kind\": \"dll\"}\n"
      "  ]},\n"
      "  {\"section\": \"vcockpit02\", \"title\": null, \"ident\": null, \"size_mm\": [100, 50], "
      "\"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Fleet\", \"gauge\": \"compass\", \"x\": 0, \"y\": 0, "
      "\"width\": 50, \"height\": 50, \"parameter\": null, \"found\": \"Panel/Fleet.CAB\", "
      "\"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"Sub\\\\DiceBox\", \"gauge\": \"random_number\", \"x\": 0, "
      "\"y\": 0, \"width\": 1, \"height\": 1, \"parameter\": null, \"found\": "
      "\"Sub/DiceBox.gau\", \"kind\": \"dll\"},\n"
      "    {\"index\": 2, \"module\": \"Gone\\\\Deep\", \"gauge\": \"Thing\", \"x\": 0, \"y\": 0, "
      "\"width\": 10, \"height\": 10, \"parameter\": null, \"found\": null, \"kind\": null}\n"
      "  ]},\n"
      "  {\"section\": \"VCockpit04\", \"title\": null, \"ident\": null, \"size_mm\": [32, 32], "
      "\"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 40, \"y\": 0, "
      "\"width\": 8, \"height\": 8, \"parameter\": null, \"found\": "
      "\"Panel/Instruments/Lamp.xml\", \"kind\": \"xml\"}\n"
      "  ]}\n"
      "]\n");
}

// The findings quote line numbers of kAirlinerCfg, so a line added or removed there shifts every
// later number here. The totals leave out what is not read: 9+2+2+1+2+3+1 gives 20 gauges, without
// the repeated gauge06 and without the one in Window05.
TEST(PanelShapes, TheAirlinersFindingsNameTheirLinesAndItsMissingGaugesFailIt) {
  const GaugesFolder gauges;
  const Output r = run(Command::Check, options("airliner", gauges));
  EXPECT_EQ(r.status, 1) << r.err;
  // Only a gauge wholly outside its window is warned about: x 200 in a width of 160, or 40 in 32.
  // The lamp at 110,30 of 20x20 in window01's 120x40, and the one at -10,-5 in Window02, stick out
  // but still show in part, so they bring no finding.
  EXPECT_EQ(r.out,
            "aircraft.cfg:3: note: [fltsim.0] chooses the folder panel\n"
            "Panel/panel.cfg:7: warning: Window05 comes after the gap at Window04 in [Window "
            "Titles]: it makes no window\n"
            "Panel/panel.cfg:20: error: module NoSuchModule not found in Panel or the gauges "
            "folder\n"
            "Panel/panel.cfg:21: error: gauge \"No Such Gauge\" not found in dicebox.gau\n"
            "Panel/panel.cfg:22: error: gauge \"Missing Gauge\" not found in Panel/Instruments "
            "(no Missing Gauge.xml)\n"
            "Panel/panel.cfg:23: warning: duplicate gauge index 6 (gauge06, first at line 22): "
            "this line is not read\n"
            "Panel/panel.cfg:24: warning: gauge Instruments!LAMP at 200,10 lies outside its "
            "window [Window00] of 160x120\n"
            "Panel/panel.cfg:50: note: unknown key windowsize_ratio in [Window03]\n"
            "Panel/panel.cfg:53: warning: [Window05] is not a window: [Window Titles] does not "
            "make it\n"
            "Panel/panel.cfg:87: error: module Gone\\Deep not found in Panel or the gauges "
            "folder\n"
            "Panel/panel.cfg:92: warning: gauge Instruments!Lamp at 40,0 lies outside its window "
            "[VCockpit04] of 32x32\n"
            "Panel/panel.cfg: 7 windows, 20 gauges, 4 errors, 5 warnings, 2 notes\n");
}

// Both commands run against one gauges folder, each with a new host. The panel's single note must
// leave the check's status at 0, since errors are what turn it to 1 for the airliner.
TEST(PanelShapes, TheTrainerIsListedAndCheckedClean) {
  const GaugesFolder gauges;
  const Output list = run(Command::List, options("trainer", gauges));
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(
      list.out,
      "[\n"
      "  {\"section\": \"Window00\", \"title\": \"Main Panel\", \"ident\": \"MAIN_PANEL\", "
      "\"size_mm\": [100, 50], \"visible\": true, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 10, \"y\": 10, "
      "\"width\": 20, \"height\": 20, \"parameter\": null, \"found\": "
      "\"panel.1/Instruments/Lamp.xml\", \"kind\": \"xml\"},\n"
      "    {\"index\": 1, \"module\": \"dicebox\", \"gauge\": \"random_number\", \"x\": 0, \"y\": "
      "0, "
      "\"width\": 1, \"height\": 1, \"parameter\": null, \"found\": \"dicebox.gau\", \"kind\": "
      "\"dll\"}\n"
      "  ]},\n"
      "  {\"section\": \"VCockpit01\", \"title\": null, \"ident\": null, \"size_mm\": [32, 32], "
      "\"visible\": null, \"gauges\": [\n"
      "    {\"index\": 0, \"module\": \"Instruments\", \"gauge\": \"Lamp\", \"x\": 8, \"y\": 8, "
      "\"width\": 16, \"height\": 16, \"parameter\": null, \"found\": "
      "\"panel.1/Instruments/Lamp.xml\", \"kind\": \"xml\"}\n"
      "  ]}\n"
      "]\n");
  const Output check = run(Command::Check, options("trainer", gauges));
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out,
            "aircraft.cfg:3: note: [fltsim.0] chooses the folder panel.1\n"
            "panel.1/panel.cfg: 2 windows, 3 gauges, 0 errors, 0 warnings, 1 notes\n");
}

// Alpha in the top byte, then red, green and blue. These are the solid colours of lamp.bmp and
// Dial.bmp, so a matching pixel shows which image was drawn there.
constexpr Rgba kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// The expected picture size of one window. Rows stand in the panel's own window order, because
// draws() matches them by index, and the section must be spelled as its header is.
struct Size {
  const char* section;
  int width, height;
};

// One expected pixel, counted from 0 at the top left, with `what` printed when it differs. The
// section must match a Size row in case too, as it is the key by which draws() finds the picture.
struct Pixel {
  const char* section;
  int x, y;
  Rgba colour;
  const char* what;
};

// Every window of the panel drawn after three frames: each at its size, and
// the pixels the table names.
void draws(const char* aircraft, const std::vector<Size>& sizes, const std::vector<Pixel>& pixels) {
  // Declared first so that it is destroyed last: the panel and the host go before their module
  // files are deleted.
  const GaugesFolder gauges;
  bench::start_box_closer();
  bench::HostWindow window;
  Host host;
  PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  // ASSERT macros return from the enclosing function, so draws() must return void. A failure
  // leaves draws() only, not the test that called it.
  ASSERT_TRUE(panel.load(options(aircraft, gauges), report, error)) << error;
  // Gauges run in these frames, before any picture is taken. Those of a window with visible=0
  // don't, so window01 must show bare background even inside its lamp's box.
  for (int i = 0; i < 3; ++i) host.frame();
  // Must stop here on a mismatch, because the loop below indexes windows() by the rows of `sizes`.
  ASSERT_EQ(panel.windows().size(), sizes.size());
  std::map<std::string, Picture> drawn;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const bench::panelrun::PanelWindow& w = panel.windows()[i];
    ASSERT_EQ(w.cfg->section, sizes[i].section);
    std::vector<std::string> notes;
    // render() needs somewhere to put its notes; they are not compared.
    const Picture pic = panel.render(w, notes);
    EXPECT_EQ(pic.width, sizes[i].width) << sizes[i].section;
    EXPECT_EQ(pic.height, sizes[i].height) << sizes[i].section;
    drawn[sizes[i].section] = pic;
  }
  for (const Pixel& p : pixels) {
    // operator[] would add an empty Picture for a section that has no Size row, instead of
    // reporting it.
    const Picture& pic = drawn[p.section];
    // Checked before at() reads the pixel, so that a picture of the wrong size gives a message
    // naming the row.
    ASSERT_TRUE(p.x < pic.width && p.y < pic.height) << p.section << " " << p.what;
    EXPECT_EQ(pic.at(p.x, p.y), p.colour)
        << p.section << " " << p.x << "," << p.y << ": " << p.what;
  }
}

TEST(PanelShapes, TheAirlinersWindowsAreDrawnAtTheirSizes) {
  // The backgrounds come from the bitmaps or from decimal colour keys: 0,64,0 is 0x004000 and
  // 10,20,30 is 0x0A141E.
  const Rgba main = bench::opaque(0x204060), radio = bench::opaque(0x303030),
             overhead = bench::opaque(0x004000), vc1 = bench::opaque(0x0A141E),
             vc2 = bench::opaque(0x000040), black = bench::opaque(0);
  // Main windows are drawn at one pixel per size_mm unit, virtual cockpits at pixel_size, scaled
  // separately each way. For vcockpit02, 100x50 becomes 200x200, so x doubles and y grows
  // fourfold: the 50x50 dial covers 100x200 and ends at 99,199. Without pixel_size, VCockpit04
  // keeps its 32x32.
  draws("airliner",
        {{"Window00", 160, 120},
         {"window01", 120, 40},
         {"Window02", 100, 30},
         {"Window03", 80, 60},
         {"VCockpit01", 128, 128},
         {"vcockpit02", 200, 200},
         {"VCockpit04", 32, 32}},
        {
            {"Window00", 5, 5, main, "the bitmap with a space in its name"},
            {"Window00", 10, 10, kRed, "the lamp's box from its corner"},
            {"Window00", 29, 29, kRed, "to its last pixel"},
            {"Window00", 30, 30, main, "and no further"},
            {"Window00", 100, 40, kGreen, "the cabinet's dial, named in another case"},
            {"Window00", 139, 79, kGreen, "the dial's last pixel"},
            {"Window00", 140, 80, main, "past the dial"},
            {"Window00", 159, 10, main, "the gauge outside the window is not drawn in it"},
            {"window01", 0, 0, overhead, "a closed window's gauges have not run"},
            {"window01", 119, 39, overhead, "Background_Color"},
            {"Window02", 9, 4, kRed, "a lamp partly above and left of the window"},
            {"Window02", 10, 5, radio, "past its box"},
            {"Window02", 50, 0, kRed, "a width alone: the height from the 10x5 design"},
            {"Window02", 99, 24, kRed, "50 wide is 25 high"},
            {"Window02", 99, 25, radio, "and no higher"},
            {"Window03", 79, 59, kRed, "no bitmap: the size_mm box; a module in the code page"},
            {"VCockpit01", 63, 63, kRed, "a 32x32 box drawn at twice size_mm"},
            {"VCockpit01", 64, 0, vc1, "the texture's background_color"},
            {"vcockpit02", 99, 199, kGreen, "one pixel_size value: a square of 200"},
            {"vcockpit02", 100, 0, vc2, "past the dial's 50 of 100 size_mm"},
            {"VCockpit04", 31, 0, black, "no colour, no bitmap: black; the lamp is outside"},
        });
}

TEST(PanelShapes, TheTrainersWindowAndVirtualCockpitAreDrawn) {
  const Rgba grey = bench::opaque(0x808080), vc = bench::opaque(0x000080);
  // The cockpit's 32 units become 64 pixels, a factor of 2. The lamp's 8,8,16,16 thus starts at 16
  // and is 32 long, ending at 16+32-1 = 47, with background again at 48.
  draws("trainer", {{"Window00", 100, 50}, {"VCockpit01", 64, 64}},
        {
            {"Window00", 5, 5, grey, "the bitmap"},
            {"Window00", 10, 10, kRed, "the lamp's box"},
            {"Window00", 29, 29, kRed, "its last pixel"},
            {"Window00", 30, 30, grey, "past it"},
            {"VCockpit01", 0, 0, vc, "background_color"},
            {"VCockpit01", 16, 16, kRed, "8,8 in size_mm is 16,16 in the texture"},
            {"VCockpit01", 47, 47, kRed, "16 wide is 32 pixels"},
            {"VCockpit01", 48, 48, vc, "past the lamp"},
        });
}

}  // namespace
