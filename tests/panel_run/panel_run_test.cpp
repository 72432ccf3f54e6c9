// A whole panel in the stand-in host: the test aircraft's DLL and XML gauges
// placed, run in one frame loop in panel order, clicked, switched between
// windows and drawn.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

#include "aircraft.h"
#include "bench/boxes.h"
#include "bench/host_window.h"
#include "bench/panel_commands.h"
#include "bench/panel_host.h"

namespace {

namespace fs = std::filesystem;
using bench::Host;
using bench::Picture;
using bench::panelrun::PanelHost;
using bench::panelrun::PanelWindow;

panels::PanelOptions options() {
  return {.aircraft = fs::path(AIRCRAFT_DIR) / "aircraft", .panel = {}, .gauges = MODULE_DIR};
}

// An aircraft of one test's own in a fresh temporary folder, removed after:
// its panel folder's files by name.
class OwnAircraft {
 public:
  OwnAircraft(const char* name, const std::vector<std::pair<std::string, std::string>>& files)
      : root_(fs::temp_directory_path() / name) {
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_ / "panel");
    for (const auto& [file, bytes] : files)
      panel_run_test::write_file(root_ / "panel" / file, bytes);
  }
  ~OwnAircraft() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  panels::PanelOptions options() const { return {.aircraft = root_, .panel = {}, .gauges = {}}; }

 private:
  fs::path root_;
};

class PanelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // panelaudio tells of its missing configuration in a message box, which
    // waits for a click under Wine.
    bench::start_box_closer();
    std::string error;
    ASSERT_TRUE(panel.load(options(), report, error)) << error;
  }
  PanelWindow& window(const char* section) {
    PanelWindow* w = panel.window(section);
    EXPECT_NE(w, nullptr) << section;
    return *w;
  }
  double named(const char* name) { return host.named(name).value_or(-1000.0); }

  bench::HostWindow host_window;
  Host host;
  PanelHost panel{host};
  std::ostringstream report;
};

TEST_F(PanelRun, PlacesEveryGaugeOfEveryWindowAndSkipsTheOnesThatDoNotLoad) {
  ASSERT_EQ(panel.windows().size(), 4u);
  struct Expect {
    const char* section;
    size_t gauges;
    bool open;
  };
  const Expect table[] = {{"Window00", 7, true},
                          {"window01", 2, false},
                          {"Window02", 2, true},
                          {"VCockpit01", 1, true}};
  for (const Expect& e : table) {
    EXPECT_EQ(window(e.section).gauges.size(), e.gauges) << e.section;
    EXPECT_EQ(window(e.section).open, e.open) << e.section;
  }
  const std::string r = report.str();
  EXPECT_NE(r.find("panel/panel.cfg:18: [Window00] gauge07 Missing!Gauge is not loaded"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("panel/panel.cfg:19: [Window00] gauge08 Lamp!Broken is not loaded"),
            std::string::npos)
      << r;
  // Each gauge line is an instance of its own: two lines of Lamp!Request.
  size_t requests = 0, dlls = 0;
  for (const auto& g : panel.gauges()) {
    requests += g.name.find("Lamp!Request") != std::string::npos && g.xml != nullptr;
    dlls += g.dll != nullptr;
  }
  EXPECT_EQ(requests, 2u);
  EXPECT_EQ(dlls, 4u);
}

// Request writes -1 into the variable in frame 1; Answer, after it in the
// panel, sees that; dicebox, after both, serves the variable; Answer sees the
// DLL's number in frame 2.
TEST_F(PanelRun, AnXmlRequestReachesTheDllAndItsAnswerComesBackTheNextFrame) {
  host.frame();
  EXPECT_EQ(named("answer"), -1.0);
  const double served = named("nbx_random_00");
  EXPECT_GE(served, 0.0);
  EXPECT_LE(served, 1.0);
  host.frame();
  EXPECT_EQ(named("answer"), served);
}

TEST_F(PanelRun, AClickOnAnXmlAreaSendsAKeyEventThatTheDllsHandlerFollows) {
  host.frame();
  // Window (10, 50) is Button's (10, 10): its left area. panelaudio's handler
  // publishes its sound switch at each toggle, so two toggles show both ways.
  const std::optional<std::string> took = panel.click(window("Window00"), 10, 50);
  ASSERT_TRUE(took);
  EXPECT_EQ(*took, "[Window00] gauge03 Lamp!Button");
  ASSERT_FALSE(host.key_events().empty());
  EXPECT_EQ(host.key_events().back().event, 0x10010u);  // SOUND_TOGGLE
  const double first = named("FSSoundIsOn");
  ASSERT_TRUE(first == 0.0 || first == 1.0) << first;
  ASSERT_TRUE(panel.click(window("Window00"), 39, 79));
  EXPECT_EQ(named("FSSoundIsOn"), 1.0 - first);
  // A point no area covers goes to no gauge.
  EXPECT_FALSE(panel.click(window("Window00"), 195, 95));
}

// Key events from XML scripts and from the host reach the <On Event> handlers
// of the XML gauges of open windows.
TEST_F(PanelRun, KeyEventsReachTheXmlHandlersOfOpenWindowsOnly) {
  host.frame();
  ASSERT_TRUE(panel.click(window("Window00"), 10, 50));  // SOUND_TOGGLE from Button
  EXPECT_EQ(named("heard"), 0.0) << "Counter's window is closed";
  panel.set_open(window("Window01"), true);
  ASSERT_TRUE(panel.click(window("Window00"), 10, 50));
  EXPECT_EQ(named("heard"), 1.0);
  host.host_key_event(0x10010, 0);
  EXPECT_EQ(named("heard"), 2.0);
}

// A handler that answers its own event would recurse without end: the
// answers reach the XML handlers eight deep and then only the modules.
TEST_F(PanelRun, XmlHandlersThatAnswerTheirOwnEventStopEightDeep) {
  const uint32_t echo = panel.sim().events().number("ECHO_EVENT");
  host.host_key_event(echo, 0);
  EXPECT_EQ(named("echoes"), 8.0);
  EXPECT_EQ(host.key_events().size(), 9u);  // the host's event and eight answers
}

// Window 225 opens and closes by each of the ways a panel has, and only while
// it is open do its gauges run: the XML counter and dicebox's single_instance,
// which creates its variable when it first runs.
TEST_F(PanelRun, OnlyTheGaugesOfOpenWindowsRunAndWindowsSwitchAsInTheSimulator) {
  struct Way {
    const char* name;
    std::function<void()> toggle;
  };
  const Way ways[] = {
      {"the gpssel module's button", [&] { panel.click(window("Window00"), 124, 64); }},
      {"PANEL_ID_TOGGLE from an XML area", [&] { panel.click(window("Window00"), 60, 50); }},
      {"a window word", [&] { panel.set_open(window("Window01"), !window("Window01").open); }},
  };
  host.frame();
  host.frame();
  EXPECT_EQ(named("counter"), 0.0) << "the closed window's gauge ran";
  EXPECT_FALSE(host.named("nbx_single_random_00"));
  double counter = 0;
  for (const Way& way : ways) {
    way.toggle();
    ASSERT_TRUE(window("Window01").open) << way.name;
    host.frame();
    host.frame();
    counter += 2;
    EXPECT_EQ(named("counter"), counter) << way.name;
    EXPECT_TRUE(host.named("nbx_single_random_00")) << way.name;
    way.toggle();
    ASSERT_FALSE(window("Window01").open) << way.name;
    host.frame();
    EXPECT_EQ(named("counter"), counter) << way.name << ": ran while closed";
  }
}

// One gauge runs alone while the others stay placed: only its update runs,
// only it hears key events and takes clicks, opening its window does not wake
// its neighbours, and with no choice the whole panel runs again.
TEST_F(PanelRun, AGaugeRunAloneIsTheOnlyOneThatRunsHearsAndTakesClicks) {
  auto index = [&](const std::string& name) {
    for (size_t gi = 0; gi < panel.gauges().size(); ++gi)
      if (panel.gauges()[gi].name == name) return gi;
    ADD_FAILURE() << name << " is not placed";
    return size_t{0};
  };
  const size_t counter = index("[Window01] gauge00 Lamp!Counter");
  const size_t single = index("[Window01] gauge01 dicebox!single_instance");

  // A value Answer would copy and Request would overwrite, had either run.
  host.set_named("nbx_random_00", 7.0);
  panel.run_alone(counter);
  host.frame();
  EXPECT_EQ(named("counter"), 0.0) << "ran alone in a closed window";
  panel.set_open(window("Window01"), true);
  host.frame();
  host.frame();
  EXPECT_EQ(named("counter"), 2.0);
  EXPECT_FALSE(host.named("nbx_single_random_00")) << "its DLL neighbour ran";
  EXPECT_EQ(named("answer"), 0.0) << "Answer ran";
  EXPECT_EQ(named("nbx_random_00"), 7.0) << "Request or dicebox ran";

  host.host_key_event(0x10010, 0);  // SOUND_TOGGLE
  EXPECT_EQ(named("heard"), 1.0);
  host.host_key_event(panel.sim().events().number("ECHO_EVENT"), 0);
  EXPECT_EQ(named("echoes"), 0.0) << "a paused handler heard the event";
  const size_t events = host.key_events().size();
  EXPECT_FALSE(panel.click(window("Window00"), 10, 50)) << "a paused button took the click";
  EXPECT_EQ(host.key_events().size(), events);

  panel.run_alone(single);
  host.frame();
  EXPECT_TRUE(host.named("nbx_single_random_00"));
  EXPECT_EQ(named("counter"), 2.0);

  panel.run_alone(std::nullopt);
  host.frame();
  EXPECT_EQ(named("counter"), 3.0);
  EXPECT_EQ(named("answer"), -1.0) << "Request and Answer run again in panel order";
}

TEST_F(PanelRun, DrawsEachWindowWithItsGaugesScaledIntoTheirBoxes) {
  host.frame();
  struct Pixel {
    const char* section;
    int x, y;
    bench::Rgba colour;
    const char* what;
  };
  constexpr bench::Rgba red = 0xFFFF0000, white = 0xFFFFFFFF, grey = 0xFF808080, green = 0xFF00FF00,
                        blue = 0xFF0000FF, vc = 0xFF0A141E;
  const Pixel table[] = {
      {"Window00", 0, 0, red, "Request's 10x5 lamp stretched to 40x20"},
      {"Window00", 39, 19, red, "Request's last pixel"},
      {"Window00", 39, 20, grey, "below Request: the background bitmap"},
      {"Window00", 40, 0, white, "Answer at its own size, 20x10"},
      {"Window00", 59, 9, white, "Answer's last pixel"},
      {"Window00", 60, 10, grey, "past Answer"},
      {"Window00", 150, 0, green, "the cabinet's 20x20 dial stretched to 40x40"},
      {"Window00", 189, 39, green, "the dial's last pixel"},
      {"Window00", 190, 40, grey, "past the dial"},
      {"Window01", 9, 9, blue, "Counter has drawn nothing: its window is closed"},
      {"Window01", 50, 40, blue, "background_color"},
      {"VCockpit01", 127, 63, red, "a 64x32 box drawn at pixel_size twice size_mm"},
      {"VCockpit01", 0, 64, vc, "the texture's background_color"},
  };
  std::map<std::string, Picture> pictures;
  for (const char* s : {"Window00", "Window01", "VCockpit01"}) {
    std::vector<std::string> notes;
    pictures[s] = panel.render(window(s), notes);
  }
  EXPECT_EQ(pictures["Window00"].width, 200);
  EXPECT_EQ(pictures["Window00"].height, 100);
  EXPECT_EQ(pictures["Window01"].width, 100);
  EXPECT_EQ(pictures["Window01"].height, 50);
  EXPECT_EQ(pictures["VCockpit01"].width, 128);
  EXPECT_EQ(pictures["VCockpit01"].height, 128);
  for (const Pixel& p : table)
    EXPECT_EQ(pictures[p.section].at(p.x, p.y), p.colour)
        << p.section << " " << p.x << "," << p.y << ": " << p.what;
  // The DLL gauge gpssel draws its button over the grey at 100,40 48x48.
  int drawn = 0;
  for (int y = 40; y < 88; ++y)
    for (int x = 100; x < 148; ++x) drawn += pictures["Window00"].at(x, y) != grey;
  EXPECT_GT(drawn, 48 * 48 / 4);
}

TEST(PanelUnload, APanelThatEndsKillsItsDllGaugesAndLeavesTheHostsFrameToItsPlacements) {
  bench::start_box_closer();
  bench::HostWindow w;
  Host host;
  {
    PanelHost panel(host);
    std::ostringstream report;
    std::string error;
    ASSERT_TRUE(panel.load(options(), report, error)) << error;
    host.frame();
    EXPECT_EQ(host.living_placements().size(), 4u);
    EXPECT_EQ(host.runner(), &panel);
  }
  EXPECT_TRUE(host.living_placements().empty());
  EXPECT_EQ(host.runner(), nullptr);
  const double answer = host.named("answer").value_or(-1000.0);
  host.frame();  // no XML gauge of the ended panel runs
  EXPECT_EQ(host.named("answer").value_or(-1000.0), answer);
}

// Each kind of thing an XML gauge draws, scaled twice: design point (x, y)
// covers pixels 2x..2x+1, 2y..2y+1.
TEST_F(PanelRun, DrawsTheXmlGaugesImagesShapesTextAndMasksScaled) {
  host.frame();
  std::vector<std::string> notes;
  const Picture pic = panel.render(window("Window02"), notes);
  EXPECT_TRUE(notes.empty()) << notes.front();
  ASSERT_EQ(pic.width, 80);
  constexpr bench::Rgba red = 0xFFFF0000, white = 0xFFFFFFFF, green = 0xFF00FF00, blue = 0xFF0000FF,
                        back = 0xFF000040;
  struct Pixel {
    int x, y;
    bench::Rgba colour;
    const char* what;
  };
  const Pixel table[] = {
      {4, 4, red, "the rectangle's first pixel"},
      {23, 15, red, "the rectangle's last pixel"},
      {24, 15, back, "right of the rectangle"},
      {2, 2, back, "the black background image is transparent"},
      {40, 45, white, "the needle turned north, half way up"},
      {40, 41, white, "the needle's tip, 10 up from the pivot at 60"},
      {50, 59, back, "east of the pivot, where the needle was drawn"},
      {46, 4, green, "A's top row: columns 1 to 3 of 5, two pixels each"},
      {44, 4, back, "A's top row: column 0 is off"},
      {44, 6, green, "A's second row: column 0 is on"},
      {6, 74, blue, "inside the triangle"},
      {22, 58, back, "outside the triangle's slope"},
      {62, 42, red, "the lamp inside its mask"},
      {72, 42, back, "the lamp outside the mask's 4 columns"},
      {62, 52, back, "below the lamp, inside the mask"},
  };
  for (const Pixel& p : table)
    EXPECT_EQ(pic.at(p.x, p.y), p.colour) << p.x << "," << p.y << ": " << p.what;
}

// Windows whose size comes from somewhere other than a bitmap that is there.
TEST(PanelWindows, AWindowIsDrawnAtItsSizeMmWhenItsBitmapIsMissing) {
  const OwnAircraft aircraft("panel_run-sizes",
                             {{"panel.cfg",
                               "[Window Titles]\nWindow00=A\nWindow01=B\nWindow02=C\n"
                               "[Window00]\nfile=gone.bmp\nsize_mm=30,20\nbackground_color=1,2,3\n"
                               "[Window01]\nsize_mm=12\n"
                               "[Window02]\nident=225\n"}});
  bench::HostWindow w;
  Host host;
  PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  ASSERT_TRUE(panel.load(aircraft.options(), report, error)) << error;
  struct Want {
    const char* section;
    int width, height;
    bench::Rgba corner;
    const char* note;  // a part of the first note; empty: none
  };
  const Want wants[] = {
      {"Window00", 30, 20, 0xFF010203, "bitmap gone.bmp is not found"},
      {"Window01", 12, 12, 0xFF000000, ""},
      {"Window02", 0, 0, 0, "has no size that can be drawn"},
  };
  for (const Want& want : wants) {
    std::vector<std::string> notes;
    const Picture pic = panel.render(*panel.window(want.section), notes);
    EXPECT_EQ(pic.width, want.width) << want.section;
    EXPECT_EQ(pic.height, want.height) << want.section;
    if (pic.width > 0) {
      EXPECT_EQ(pic.at(0, 0), want.corner) << want.section;
    }
    if (*want.note) {
      EXPECT_TRUE(!notes.empty() && notes.front().find(want.note) != std::string::npos)
          << want.section << ": " << (notes.empty() ? "no note" : notes.front());
    } else {
      EXPECT_TRUE(notes.empty()) << want.section << ": " << notes.front();
    }
  }
}

// A script's remarks while it runs are kept with its gauge, by their place in
// the gauge's file, once a frame.
TEST(PanelRemarks, EachXmlGaugeKeepsWhatItsScriptsRemarkWhileRunning) {
  const OwnAircraft aircraft(
      "panel_run-remarks",
      {{"panel.cfg",
        "[Window Titles]\nWindow00=A\n[Window00]\nsize_mm=10,10\n"
        "gauge00=G!Divide,0,0,10,10\ngauge01=G!Calm,0,0,10,10\n"},
       {"G/Divide.xml", "<Gauge Name=\"D\"><Update>1 0 / (&gt;L:z, number)</Update></Gauge>"},
       {"G/Calm.xml", "<Gauge Name=\"C\"><Update>1 2 / (&gt;L:y, number)</Update></Gauge>"}});
  bench::HostWindow w;
  Host host;
  PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  ASSERT_TRUE(panel.load(aircraft.options(), report, error)) << error;
  host.frame();
  host.frame();
  ASSERT_EQ(panel.gauges().size(), 2u);
  const auto& divide = *panel.gauges()[0].remarks;
  EXPECT_EQ(divide.count, 2u);
  ASSERT_FALSE(divide.first.empty());
  EXPECT_EQ(divide.first[0].rfind("1:29: ", 0), 0u) << divide.first[0];
  EXPECT_EQ(panel.gauges()[1].remarks->count, 0u);
  EXPECT_EQ(host.named("y").value_or(-1), 0.5);
}

TEST(PanelMouse, HeldButtonsRepeatWheelsTurnTooltipsFollowUnitsAndKeysAreTrapped) {
  const OwnAircraft aircraft("panel_run-mouse", {{"panel.cfg", panel_run_test::kMousePanelCfg},
                                                 {"G/Mouse.xml", panel_run_test::kMouseGauge}});
  bench::HostWindow w;
  Host host;
  PanelHost panel(host);
  std::ostringstream report;
  std::string error;
  ASSERT_TRUE(panel.load(aircraft.options(), report, error)) << error;
  PanelWindow& win = *panel.window("Window00");
  const auto named = [&](const char* n) { return host.named(n).value_or(-1000.0); };
  host.frame();
  // Held three frames: the press now and again at each of the three frames,
  // the release at the frame after.
  ASSERT_TRUE(panel.click(win, 10, 10, xmlgauge::gauge::MouseEvent::left_single, 3));
  EXPECT_EQ(named("presses"), 1);
  for (double presses : {2, 3, 4}) {
    host.frame();
    EXPECT_EQ(named("presses"), presses);
    EXPECT_EQ(named("released"), 0);
  }
  host.frame();
  EXPECT_EQ(named("released"), 1);
  host.frame();
  EXPECT_EQ(named("presses"), 4);
  EXPECT_EQ(named("released"), 1);
  // A button without Repeat is pressed once however long it is held.
  ASSERT_TRUE(panel.click(win, 100, 10, xmlgauge::gauge::MouseEvent::left_single, 2));
  for (int i = 0; i < 4; ++i) host.frame();
  EXPECT_EQ(named("once"), 1);
  // The wheel, at window coordinates twice the design's.
  for (auto e : {xmlgauge::gauge::MouseEvent::wheel_up, xmlgauge::gauge::MouseEvent::wheel_up,
                 xmlgauge::gauge::MouseEvent::wheel_up, xmlgauge::gauge::MouseEvent::wheel_down})
    ASSERT_TRUE(panel.click(win, 60, 10, e));
  EXPECT_EQ(named("course"), 2);
  // Hovering: the cursor and the tooltip of the host's units.
  auto seen = panel.hover(win, 60, 10);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->cursor, "Hand");
  EXPECT_EQ(seen->tooltip, "Course (ft)");
  panel.sim().set_units_of_measure(2);
  EXPECT_EQ(panel.hover(win, 60, 10)->tooltip, "Course (m)");
  EXPECT_FALSE(panel.hover(win, 10, 10));  // no cursor, no tooltip there
  // Backspace is trapped only while the trap is on; other keys never.
  EXPECT_TRUE(panel.key(8).empty());
  host.set_named(host.register_named("typing"), 1);
  EXPECT_EQ(panel.key(8).size(), 1u);
  EXPECT_EQ(named("back"), 8);
  EXPECT_TRUE(panel.key('a').empty());
}

// panel check reads every XML gauge as the runtime loads it and names the
// gauge file's own line and column.
TEST(PanelCheck, ReportsXmlGaugesThatDoNotLoadScriptsThatDoNotCompileAndMissingImages) {
  const OwnAircraft aircraft("panel_run-check",
                             {{"panel.cfg",
                               "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\n"
                               "gauge00=Lamp!Broken, 0,0\n"
                               "gauge01=Lamp!Faults, 0,0\n"
                               "gauge02=Lamp!Request, 0,0\n"
                               "gauge03=Lamp!Faults, 10,10\n"}});
  fs::copy(fs::path(AIRCRAFT_DIR) / "aircraft" / "panel" / "Lamp",
           aircraft.root() / "panel" / "Lamp");
  bench::HostWindow w;
  Host host;
  std::ostringstream out, err;
  const int status = panels::panel_check(aircraft.options(), panels::host_lister(host), out, err,
                                         bench::panelrun::xml_checker(host));
  const std::string text = out.str();
  EXPECT_EQ(status, 1) << text;
  struct Want {
    const char* pattern;
    const char* what;
  };
  const Want wants[] = {
      {"panel/panel.cfg:5: error: panel/Lamp/Broken.xml:[0-9]+:[0-9]+: the gauge does not load",
       "XML that does not parse"},
      {"panel/panel.cfg:6: warning: panel/Lamp/Faults.xml:6:[0-9]+: ",
       "a script that does not compile"},
      {"panel/panel.cfg:6: warning: panel/Lamp/Faults.xml:4:[0-9]+: .*nowhere.bmp",
       "a missing image"},
  };
  for (const Want& want : wants)
    EXPECT_TRUE(std::regex_search(text, std::regex(want.pattern))) << want.what << "\n" << text;
  // A file is reported once, however many lines place it; Request is sound.
  EXPECT_EQ(text.find("panel/panel.cfg:8:"), std::string::npos) << text;
  EXPECT_EQ(text.find("Request.xml"), std::string::npos) << text;
}

}  // namespace
