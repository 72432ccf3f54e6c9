// Module lookup on fixture folders: names without regard to case, the path
// part as subfolders, the file forms in the order they are taken, the panel
// folder before the gauges folder; and a whole panel loaded with a table of
// module gauge lists standing in for the host.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/host.h"
#include "bench/panel.h"
#include "fixture.h"

namespace {

using panels::ModuleKind;
using panels_test::Folder;
namespace fs = std::filesystem;

// One row of the lookup table: the entries to create, the module text to look up and the result
// expected, in which order counts.
struct Case {
  const char* what;
  std::vector<std::string> files;  // a trailing '/' makes a folder
  std::string module;
  std::vector<std::string> found;  // the forms found, in the order they are taken
};

// Creates the entries of a row. The trailing slash is cut off before the folder is made, and files
// get a dummy byte since these lookups go by name and type. Names must not be empty, because
// back() is called on them.
void make(const Folder& f, const std::vector<std::string>& files) {
  for (const std::string& name : files)
    if (name.back() == '/')
      f.folder(name.substr(0, name.size() - 1));
    else
      f.write(name, "x");
}

TEST(ModuleLookup, FindsEveryFormWithoutRegardToCase) {
  // The suffix depends on the build, so this row is put together here instead of being written
  // out.
  const std::string own = std::string("Own") + bench::kModuleSuffix;
  // The order taken is .gau, .dll, .cab, then a folder of the bare name. A suffix is added to the
  // whole module text, so "A.b001" does not match A.b001.C.GAU: its dots are not cut off as an
  // extension. The type of the entry counts too: a plain file Mod is not the folder form, and a
  // folder Mod.gau is not a module file.
  const Case cases[] = {
      {"a cabinet of another case", {"Things.CAB"}, "things", {"Things.CAB"}},
      {"the path part names subfolders of any case",
       {"sub/DEEP/Mod.gau", "Mod.gau"},
       "Sub\\Deep\\mod",
       {"sub/DEEP/Mod.gau"}},
      {"forward slashes too", {"sub/Mod.gau"}, "sub/Mod", {"sub/Mod.gau"}},
      {"dots belong to the name", {"A.b001.C.GAU", "A.gau"}, "A.b001.C", {"A.b001.C.GAU"}},
      {"dots are no extension", {"A.b001.C.GAU"}, "A.b001", {}},
      {"a dll", {"Mod.DLL"}, "MOD", {"Mod.DLL"}},
      {"every form, in the order taken",
       {"mod/", "MOD.cab", "Mod.dll", "mod.gau"},
       "Mod",
       {"mod.gau", "Mod.dll", "MOD.cab", "mod"}},
      {"a module file of this build", {own}, "own", {own}},
      {"files of other suffixes and a plain file of the name are none",
       {"Mod.txt", "Mod.gau.bak", "Mod", "Modx.gau"},
       "Mod",
       {}},
      {"a folder named like a module file is no module file", {"Mod.gau/"}, "Mod", {}},
      {"a missing subfolder", {"Mod.gau"}, "Sub\\Mod", {}},
      {"an empty module text", {"Mod.gau"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row, so that files of an earlier row cannot satisfy a later one.
    Folder f;
    make(f, c.files);
    std::vector<std::string> found;
    for (const panels::ModuleFile& m : panels::find_module(f.root(), c.module))
      found.push_back(m.shown);
    EXPECT_EQ(found, c.found);
  }
}

// The lookup asks for "mod" while the files are spelled Mod, so the path check also shows that the
// name on disk is returned, not the text asked for.
TEST(ModuleLookup, KindsFollowTheForm) {
  Folder f;
  make(f, {"Mod.gau", "Mod.cab", "Mod/"});
  const std::vector<panels::ModuleFile> m = panels::find_module(f.root(), "mod");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].kind, ModuleKind::Dll);
  EXPECT_EQ(m[1].kind, ModuleKind::Cabinet);
  EXPECT_EQ(m[2].kind, ModuleKind::XmlFolder);
  EXPECT_EQ(m[0].path, f / "Mod.gau");
}

// outside.gau really exists one level above the searched folder, so the empty results prove that
// ".." is refused and not merely that the file is absent. A single "." is still accepted.
TEST(ModuleLookup, DotDotNeverLeavesTheSearchedFolder) {
  Folder f;
  make(f, {"outside.gau", "gauges/inside.gau"});
  EXPECT_TRUE(panels::find_module(f / "gauges", "..\\outside").empty());
  EXPECT_TRUE(panels::find_module(f / "gauges", "../outside").empty());
  EXPECT_EQ(panels::find_module(f / "gauges", ".\\inside").size(), 1u);
}

// Old panel files are written in the Western code page, while the files they
// name carry the same letters in the platform's own encoding: UTF-8 names
// natively, the narrow code page under Windows. Both builds must find them.
TEST(ModuleLookup, NamesInTheWesternCodePageFindFilesOfTheSameLetters) {
  Folder f;
  // The u8 literals let the path class turn UTF-8 into the platform's own encoding, so the names
  // on disk have the same letters in both builds.
  const fs::path folder = f.root() / fs::path(u8"H\u00f6he");
  fs::create_directories(folder);
  std::ofstream(folder / fs::path(u8"Uhr \u00c4.xml")) << "<Gauge/>";
  struct Lookup {
    const char* module;  // as a panel line writes it
    const char* gauge_file;
    bool found;
  } cases[] = {
      {"H\xF6he", "Uhr \xC4.xml", true},           // the Western code page
      {"H\xC3\xB6he", "uhr \xC3\x84.XML", true},   // UTF-8, other ASCII case
      {"Hohe", "Uhr A.xml", false},                // other letters
      {"H\xF6he\xF6", "Uhr \xC4\xC4.xml", false},  // a letter more
  };
  // Each row is tried on both levels, the module folder and then the file within it. The second
  // row changes only the case of ASCII letters; the accented ones keep theirs. The third shows
  // that accents are not dropped to force a match.
  for (const Lookup& c : cases) {
    SCOPED_TRACE(c.module);
    const std::vector<panels::ModuleFile> m = panels::find_module(f.root(), c.module);
    ASSERT_EQ(m.size(), c.found ? 1u : 0u);
    EXPECT_EQ(panels::find_nocase(folder, c.gauge_file, fs::file_type::regular).has_value(),
              c.found);
    // Rows that are not found have an empty result, so m[0] below must not be touched.
    if (!c.found) continue;
    EXPECT_EQ(m[0].kind, ModuleKind::XmlFolder);
    // Compared after conversion, because shown need not be UTF-8 under Windows.
    EXPECT_EQ(panels::to_utf8(m[0].shown), "H\xC3\xB6he");
  }
}

#if !defined(_WIN32)
// Only where the file system tells cases apart can two entries differ by case.
TEST(ModuleLookup, TheEntryOfExactlyTheCaseWins) {
  // "mOD" has no entry of exactly its case, yet the answer must still be a fixed one: MOD.gau,
  // which also comes first in byte order, since capitals sort before small letters.
  Folder f;
  make(f, {"MOD.gau", "Mod.gau", "mod.gau"});
  ASSERT_EQ(panels::find_module(f.root(), "Mod").front().shown, "Mod.gau");
  ASSERT_EQ(panels::find_module(f.root(), "mOD").front().shown, "MOD.gau");
}
#endif

// ---- a whole panel with a table of module gauge lists ---------------------------------
struct Lister {
  // The keys are compared with their case, so BOTH.gau and both.gau are different entries, and a
  // file not in the table counts as one that cannot be loaded. Folders are ignored: two files of
  // the same name in different folders would share an entry.
  std::map<std::string, std::vector<std::string>> gauges;  // by file name
  std::map<std::string, int> loads;
  // The returned function holds a pointer to this object, so the Lister must outlive it. In return
  // the tests can read the load counts afterwards.
  panels::GaugeLister fn() {
    return [this](const fs::path& p, std::string& why) -> std::optional<std::vector<std::string>> {
      const std::string name = p.filename().string();
      // Counted before the table is searched, so failed loads count as well.
      ++loads[name];
      auto it = gauges.find(name);
      if (it == gauges.end()) {
        why = "not a module";
        return std::nullopt;
      }
      return it->second;
    };
  }
};

// The result of load_panel, with findings and resolved gauges also turned into text, so that a
// test can compare whole lists at once.
struct Loaded {
  bool ok = false;
  std::string error;
  panels::LoadedPanel panel;
  std::vector<std::string> findings;
  std::vector<std::string> found;  // "section index: file (kind)" per gauge
};

// Loads the panel under aircraft with the table in place of a real host. The lister is taken by
// reference so that its counts reach the caller. With gauges false the option is left unset, which
// differs from naming a folder that does not exist.
Loaded load(const Folder& f, Lister& lister, std::optional<std::string> panel = std::nullopt,
            bool gauges = true) {
  Loaded l;
  panels::PanelOptions o{.aircraft = f / "aircraft",
                         .panel = std::move(panel),
                         .gauges = gauges ? std::optional<fs::path>(f / "gauges") : std::nullopt};
  l.ok = panels::load_panel(o, lister.fn(), l.panel, l.error);
  // Copied whatever load_panel returned, so findings made before a failure would be visible too.
  for (const panels::Finding& x : l.panel.findings) l.findings.push_back(panels::describe(x));
  // The resolved gauges run parallel to the windows and gauges of the panel as read: the same w
  // and g address both.
  for (std::size_t w = 0; w < l.panel.gauges.size(); ++w)
    for (std::size_t g = 0; g < l.panel.gauges[w].size(); ++g) {
      const panels::ResolvedGauge& r = l.panel.gauges[w][g];
      // A gauge not resolved gives "-" and no kind, as in "Window00 1: -". Every kind other than
      // Dll is written as xml, so gauges from folders and from cabinets look alike here.
      l.found.push_back(l.panel.panel.windows[w].section + " " +
                        std::to_string(l.panel.panel.windows[w].gauges[g].index) + ": " +
                        (r.found ? *r.found : "-") +
                        (r.kind ? *r.kind == ModuleKind::Dll ? " (dll)" : " (xml)" : ""));
    }
  return l;
}

const std::string kOneWindow = "[Window Titles]\nWindow00=Main\n[Window00]\n";

// A is listed only for BOTH.gau, so taking the gauges folder's copy would fail. The warning names
// both files, and the one used is the panel folder's.
TEST(PanelLookup, ThePanelFolderComesFirstAndAModuleInBothPlacesIsReported) {
  Folder f;
  f.write("aircraft/panel/panel.cfg",
          kOneWindow + "gauge00=Both!A,0,0\ngauge01=OnlyGauges!B,0,0\ngauge02=onlypanel!C,0,0\n");
  f.write("aircraft/panel/BOTH.gau");
  f.write("aircraft/panel/OnlyPanel.dll");
  f.write("gauges/both.gau");
  // A module named without a path part is looked for in the gauges folder itself, not below it.
  // This copy must not be taken, and no finding may mention it.
  f.write("gauges/sub/OnlyGauges.gau");
  f.write("gauges/OnlyGauges.gau");
  Lister lister{
      .gauges = {{"BOTH.gau", {"A"}}, {"OnlyGauges.gau", {"B"}}, {"OnlyPanel.dll", {"C"}}},
      .loads = {}};
  const Loaded l = load(f, lister);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.found, (std::vector<std::string>{"Window00 0: panel/BOTH.gau (dll)",
                                               "Window00 1: OnlyGauges.gau (dll)",
                                               "Window00 2: panel/OnlyPanel.dll (dll)"}));
  EXPECT_EQ(
      l.findings,
      (std::vector<std::string>{
          "panel/panel.cfg:4: warning: module Both is found both in the panel folder "
          "(panel/BOTH.gau) and in the gauges folder (both.gau): the panel folder's is used"}));
  EXPECT_EQ(lister.loads.count("both.gau"), 0u) << "the gauges folder's copy is never loaded";
}

TEST(PanelLookup, AMissingModuleBesideWorkingOnes) {
  Folder f;
  f.write("aircraft/panel/panel.cfg",
          kOneWindow +
              "gauge00=Good!Airspeed,0,0\ngauge01=Gone!Clock,10,0\ngauge02=good!Altimeter,20,0\n"
              "gauge03=Good!airspeed,30,0\ngauge04=Junk!X,0,0\ngauge05=Junk!Y,0,0\n"
              "gauge06=Gauges!Vsi,0,0\ngauge07=gauges!Missing,0,0\n");
  f.write("gauges/Good.gau");
  f.write("gauges/Junk.gau");
  // A module may itself be called Gauges. Here it is an XML folder inside the panel folder and has
  // nothing to do with the gauges folder next to the aircraft.
  f.write("aircraft/panel/Gauges/VSI.xml", "<Gauge/>");
  Lister lister{.gauges = {{"Good.gau", {"Airspeed", "Altimeter"}}}, .loads = {}};
  const Loaded l = load(f, lister);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.found,
            (std::vector<std::string>{"Window00 0: Good.gau (dll)", "Window00 1: -",
                                      "Window00 2: Good.gau (dll)", "Window00 3: -",
                                      "Window00 4: -", "Window00 5: -",
                                      "Window00 6: panel/Gauges/VSI.xml (xml)", "Window00 7: -"}));
  EXPECT_EQ(l.findings,
            (std::vector<std::string>{
                "panel/panel.cfg:5: error: module Gone not found in panel or the gauges folder",
                "panel/panel.cfg:7: error: gauge \"airspeed\" not found in Good.gau (it has "
                "\"Airspeed\": gauge names of a module file match with their case)",
                "panel/panel.cfg:8: error: module Junk.gau cannot be loaded: not a module",
                "panel/panel.cfg:9: error: module Junk.gau cannot be loaded: not a module",
                "panel/panel.cfg:11: error: gauge \"Missing\" not found in panel/Gauges (no "
                "Missing.xml)"}));
  EXPECT_EQ(l.panel.errors(), 5);
  EXPECT_EQ(lister.loads["Good.gau"], 1) << "one load per module file";
  EXPECT_EQ(lister.loads["Junk.gau"], 1);
}

// Mod.gau does exist in gauges, so the error shows that the folder is left out when not given, and
// the message says so.
TEST(PanelLookup, WithoutAGaugesFolderOnlyThePanelFolderIsSearched) {
  Folder f;
  f.write("aircraft/panel/panel.cfg", kOneWindow + "gauge00=Mod!A,0,0\n");
  f.write("gauges/Mod.gau");
  Lister lister{.gauges = {{"Mod.gau", {"A"}}}, .loads = {}};
  const Loaded l = load(f, lister, std::nullopt, false);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.findings, (std::vector<std::string>{"panel/panel.cfg:4: error: module Mod not found "
                                                  "in panel (no gauges folder given)"}));
}

// Both forms could supply gauge A, so the choice follows from the order of forms alone. The clash
// lies within one folder, which gives a different warning from the one for the panel and gauges
// folders.
TEST(PanelLookup, TwoFormsInOneFolderTakeTheFirstAndSaySo) {
  Folder f;
  f.write("aircraft/panel/panel.cfg", kOneWindow + "gauge00=Mod!A,0,0\n");
  f.write("gauges/Mod.gau");
  f.write("gauges/mod/A.xml");
  Lister lister{.gauges = {{"Mod.gau", {"A"}}}, .loads = {}};
  const Loaded l = load(f, lister);
  EXPECT_EQ(l.found, (std::vector<std::string>{"Window00 0: Mod.gau (dll)"}));
  EXPECT_EQ(l.findings, (std::vector<std::string>{"panel/panel.cfg:4: warning: module Mod is both "
                                                  "Mod.gau and mod: Mod.gau is used"}));
}

// Member names are matched without regard to case, so both Compass and compass find COMPASS.xml.
// Bitmap.bmp has the right name but the wrong extension, and Deep.xml lies below 1024, not at the
// root; both are reported as missing.
TEST(PanelLookup, AGaugeOfACabinetIsItsMemberGAUGEDotXmlAtTheRoot) {
  Folder f;
  f.write("aircraft/panel/panel.cfg",
          kOneWindow +
              "gauge00=things!Compass,0,0\ngauge01=Things!Bitmap,0,0\ngauge02=THINGS!Deep,0,0\n"
              "gauge03=Broken!X,0,0\ngauge04=things!compass,9,9\n");
  f.write("aircraft/panel/Things.CAB",
          panels_test::stored_cabinet({{"COMPASS.xml", "<Gauge Name=\"Compass\"/>"},
                                       {"Bitmap.bmp", "BM"},
                                       {"1024\\Deep.xml", "<Gauge/>"}}));
  // Starts with the cabinet signature but ends before a header is complete, so the name is found
  // and opening it fails.
  f.write("gauges/Broken.cab", "MSCF and nothing more");
  // Left empty because cabinets are read without the lister.
  Lister lister;
  const Loaded l = load(f, lister);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.found, (std::vector<std::string>{"Window00 0: panel/Things.CAB (xml)",
                                               "Window00 1: -", "Window00 2: -", "Window00 3: -",
                                               "Window00 4: panel/Things.CAB (xml)"}));
  ASSERT_EQ(l.findings.size(), 3u) << ::testing::PrintToString(l.findings);
  EXPECT_EQ(l.findings[0],
            "panel/panel.cfg:5: error: gauge \"Bitmap\" not found in panel/Things.CAB (no "
            "Bitmap.xml)");
  EXPECT_EQ(l.findings[1],
            "panel/panel.cfg:6: error: gauge \"Deep\" not found in panel/Things.CAB (no "
            "Deep.xml)");
  EXPECT_EQ(
      l.findings[2].rfind("panel/panel.cfg:7: error: cabinet Broken.cab cannot be opened: ", 0), 0u)
      << l.findings[2];
}

TEST(PanelLookup, ThePanelFolderIsTheOneTheFirstVariantOrTheOptionNames) {
  Folder f;
  f.write("aircraft/aircraft.cfg", "[fltsim.1]\npanel=\n[fltsim.0]\ntitle=Glass\npanel=1\n");
  f.write("aircraft/Panel/panel.cfg", kOneWindow + "gauge00=M!Steam,0,0\n");
  f.write("aircraft/PANEL.1/Panel.CFG", kOneWindow + "gauge00=M!Glass,0,0\n");
  f.write("aircraft/panel.vc/panel.cfg", kOneWindow + "gauge00=M!Vc,0,0\n");
  Lister lister;
  Loaded l = load(f, lister);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.panel.cfg, "PANEL.1/Panel.CFG");
  EXPECT_EQ(l.panel.panel.windows.at(0).gauges.at(0).gauge, "Glass");
  EXPECT_EQ(l.findings.front(), "aircraft.cfg:5: note: [fltsim.0] chooses the folder panel.1");

  // A panel named by the option takes the place of the one aircraft.cfg selects, and its case does
  // not matter either.
  l = load(f, lister, "Panel.VC");
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.panel.cfg, "panel.vc/panel.cfg");

  l = load(f, lister, "panel.2");
  EXPECT_FALSE(l.ok);
  EXPECT_EQ(l.error, "the aircraft has no panel folder panel.2");

  // The panel folder exists but has no panel.cfg, which gives another error than a missing folder.
  // There is no aircraft.cfg either, so the plain folder panel is used.
  Folder bare;
  bare.write("aircraft/panel/readme.txt");
  l = load(bare, lister);
  EXPECT_FALSE(l.ok);
  EXPECT_EQ(l.error, "no panel.cfg in panel");
}

// Positions in Window00 are measured against its 640x480 bitmap, not size_mm. So 639,479 is the
// last point inside and 640 is already out. A gauge at -41 that is 100 wide still shows in part,
// but at -100 it ends at 0 and only meets the edge. gauge05 lies above the window but gives no
// height, and no finding is expected for it. Window02 has neither size_mm nor a bitmap that
// exists, so even 5000,5000 passes.
TEST(PanelLookup, AGaugeWhollyOutsideItsWindowIsReported) {
  Folder f;
  f.write("aircraft/panel/panel.cfg",
          "[Window Titles]\nWindow00=Bitmap\nWindow01=Box\nWindow02=Unmeasured\n"
          "[Window00]\nfile=Main Panel.bmp\nsize_mm=1280\n"
          "gauge00=M!A,-41,0,100,50\ngauge01=M!A,639,479\ngauge02=M!A,640,0\ngauge03=M!A,0,480\n"
          "gauge04=M!A,-100,0,100,10\ngauge05=M!A,0,-384,10\n"
          "[Window01]\nsize_mm=510, 360\ngauge00=M!A,509,0\ngauge01=M!A,0,360\n"
          "[Window02]\nfile=gone.bmp\ngauge00=M!A,5000,5000\n"
          "[VCockpit01]\nsize_mm=512,512\nfile=main panel.bmp\ngauge00=M!A,0,500\n"
          "gauge01=M!A,520,0\n");
  // A negative height in a BMP means that its rows are stored from the top down. The size must be
  // read as 480, or the height and the aspect would turn negative.
  f.write("aircraft/panel/MAIN PANEL.BMP", panels_test::bmp_header(640, -480));
  f.write("aircraft/panel/M.gau");
  Lister lister{.gauges = {{"M.gau", {"A"}}}, .loads = {}};
  const Loaded l = load(f, lister);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.findings,
            (std::vector<std::string>{
                "panel/panel.cfg:10: warning: gauge M!A at 640,0 lies outside its window "
                "[Window00] of 640x480",
                "panel/panel.cfg:11: warning: gauge M!A at 0,480 lies outside its window "
                "[Window00] of 640x480",
                "panel/panel.cfg:12: warning: gauge M!A at -100,0 lies outside its window "
                "[Window00] of 640x480",
                "panel/panel.cfg:17: warning: gauge M!A at 0,360 lies outside its window "
                "[Window01] of 510x360",
                "panel/panel.cfg:18: warning: bitmap gone.bmp of [Window02] not found in panel",
                // A virtual cockpit places gauges in size_mm, not in its bitmap.
                "panel/panel.cfg:25: warning: gauge M!A at 520,0 lies outside its window "
                "[VCockpit01] of 512x512"}));
  // One size_mm value: the height follows the bitmap's aspect.
  ASSERT_TRUE(l.panel.size_mm[0].has_value());
  // 1280 * 480 / 640 = 960.
  EXPECT_EQ(*l.panel.size_mm[0], (std::pair<double, double>{1280, 960}));
  EXPECT_EQ(*l.panel.size_mm[1], (std::pair<double, double>{510, 360}));
  // With no size_mm and no readable bitmap the size stays unset instead of becoming zero.
  EXPECT_FALSE(l.panel.size_mm[2].has_value());
}

}  // namespace
