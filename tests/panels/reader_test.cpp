// The panel reader on what real panel files hold: each case is a panel.cfg
// text and what the simulator reads from it, written out by hand, with the
// findings the reader must raise (line and the words that matter).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/panelcfg.h"

namespace {

using panels::Finding;
using panels::Panel;

// Absent values print as a bare dash, while text that is present gets single quotes. An empty
// string would show as '' and a real dash as '-', so neither can pass for a missing key in the
// expected readings.
std::string opt(const std::optional<std::string>& s) { return s ? "'" + *s + "'" : "-"; }
std::string opt(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }
// Joins with commas in the stream's default format: 1280.0 prints as 1280 and 0.333 as 0.333. Six
// significant digits are kept, so doubles that differ only beyond that look alike here.
std::string numbers(const std::vector<double>& v) {
  std::ostringstream o;
  for (std::size_t i = 0; i < v.size(); ++i) o << (i ? "," : "") << v[i];
  // An empty list prints as a dash, so a key that is missing and one that yielded no numbers read
  // the same. The findings of a case are what can tell them apart.
  return v.empty() ? "-" : o.str();
}

// One line per window and per gauge: the fields a case looks at.
std::string reading(const Panel& p) {
  std::ostringstream o;
  for (const panels::Window& w : p.windows) {
    // The section name is expected as the file spells it, so [WINDOW00] stays in capitals, and the
    // line is that of the section header, not of its title.
    o << w.section << "@" << w.line << " title=" << opt(w.title) << " ident=" << opt(w.ident)
      << " visible=" << (w.visible ? (*w.visible ? "1" : "0") : "-")
      << " size_mm=" << numbers(w.size_mm) << " file=" << opt(w.file);
    // Only virtual cockpits show these two fields. An ordinary window with a texture key is
    // covered by its unknown-key note instead.
    if (w.kind == panels::WindowKind::VirtualCockpit)
      o << " pixel_size=" << numbers(w.pixel_size) << " texture=" << opt(w.texture);
    // Printed only when a colour was read, so the other expected texts need no placeholder. A
    // colour that should have been refused, such as 0,0, would add this part and fail the
    // comparison.
    if (w.background_color)
      o << " background=" << (*w.background_color)[0] << "," << (*w.background_color)[1] << ","
        << (*w.background_color)[2];
    o << "\n";
    // The index is the parsed number, not the digits of the key: gauge007 prints as 7. Optional
    // fields get a dash each, which is how an empty height followed by a parameter shows as h=-
    // p='FO'.
    for (const panels::GaugeLine& g : w.gauges)
      o << "  " << g.index << "@" << g.line << " " << g.module << "!" << g.gauge << " " << g.x
        << "," << g.y << " w=" << opt(g.width) << " h=" << opt(g.height)
        << " p=" << opt(g.parameter) << "\n";
  }
  // A panel without windows gives an empty string, which the cases with no titles or only small
  // sections expect.
  return o.str();
}

// One finding a case must raise. Line and severity have to match exactly, while the words need
// only occur somewhere in the message.
struct Expected {
  int line;
  panels::Severity severity;
  // The search is case-sensitive, so "duplicate key Visible" also pins that the message quotes the
  // repeat's own spelling and not that of the first key, visible.
  const char* words;
};

// One row of the table: the file text goes through the reader, and the result is held against both
// the expected reading and the expected findings.
struct Quirk {
  const char* what;
  std::string text;
  // Compared as a whole with the output of reading(), so blanks, dashes and the line end after
  // each window or gauge count.
  std::string read;
  // The full list, since the number of findings is checked too; an empty list means the text must
  // raise none. The order does not matter.
  std::vector<Expected> findings;
};

// How the table uses the three levels: Error for gauge lines that do not parse, Note for unknown
// keys and sections, Warning for the rest.
constexpr auto E = panels::Severity::Error;
constexpr auto W = panels::Severity::Warning;
constexpr auto N = panels::Severity::Note;

const std::string kTitles = "[Window Titles]\nWindow00=Main\n";

// Take care with hex escapes when adding cases: an escape swallows every hex digit that follows.
// "\xF6henmesser" works because h is not one, but a letter from a to f or a digit there would need
// the literal split in two.
std::vector<Quirk> quirks() {
  return {
      {"CRLF line ends and no line end after the last line",
       "[Window Titles]\r\nWindow00=Main\r\n[Window00]\r\nident=12\r\ngauge00=A!B,1,2",
       "Window00@3 title='Main' ident='12' visible=- size_mm=- file=-\n"
       "  0@5 A!B 1,2 w=- h=- p=-\n",
       {}},
      {"a byte-order mark before the first section",
       "\xEF\xBB\xBF" + kTitles + "[Window00]\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n",
       {}},
      {"blanks and tabs around '=' and commas, a tab after the last field",
       kTitles + "[Window00]\ngauge00 =\tA!B ,\t\t\t0,\t\t0\t\ngauge01=  C!Radio Nav-Comm 1 ,1032, "
                 " 380 ,136\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  0@4 A!B 0,0 w=- h=- p=-\n"
       "  1@5 C!Radio Nav-Comm 1 1032,380 w=136 h=- p=-\n",
       {}},
      {"an empty height: the parameter still follows as the fifth field",
       kTitles + "[Window00]\ngauge00=A!B,766,172,221,,FO\ngauge01=A!B,1,2,,,CP\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  0@4 A!B 766,172 w=221 h=- p='FO'\n"
       "  1@5 A!B 1,2 w=- h=- p='CP'\n",
       {}},
      {"the parameter is the rest of the line, commas included; an empty one is absent",
       kTitles + "[Window00]\ngauge00=A!B,1,2,3,4, CP,extra , x\ngauge01=A!B,-41,-384,3,4,\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  0@4 A!B 1,2 w=3 h=4 p='CP,extra , x'\n"
       "  1@5 A!B -41,-384 w=3 h=4 p=-\n",
       {}},
      {"comment lines of // and ;, rulers, and // tails after values",
       "// panel of the test aircraft\n; old style\n" + kTitles +
           "//-----------------\n[Window00]\n  // indented comment\nident=MAIN_PANEL //the main "
           "one\n"
           "gauge00=A!B,1,2 //airspeed\nfile=a//b.bmp\nvisible= //not set\n",
       "Window00@6 title='Main' ident='MAIN_PANEL' visible=- size_mm=- file='a//b.bmp'\n"
       "  0@9 A!B 1,2 w=- h=- p=-\n",
       {}},
      {"sections and keys in any case",
       "[window titles]\nWINDOW00=Main\nwindow01=Radio\n[WINDOW00]\nVISIBLE=0\nGauge00=A!B,1,2\n"
       "[Window01]\nSize_MM=510, 360\nBACKGROUND_COLOR=2,2,2\n[Vcockpit01]\nPIXEL_SIZE=1024\n",
       "WINDOW00@4 title='Main' ident=- visible=0 size_mm=- file=-\n"
       "  0@6 A!B 1,2 w=- h=- p=-\n"
       "Window01@7 title='Radio' ident=- visible=- size_mm=510,360 file=- background=2,2,2\n"
       "Vcockpit01@10 title=- ident=- visible=- size_mm=- file=- pixel_size=1024 texture=-\n",
       {}},
      {"a repeated key: the first is read and the repeat is reported",
       kTitles + "[Window00]\nvisible=1\nident=3\nVisible=0\n",
       "Window00@3 title='Main' ident='3' visible=1 size_mm=- file=-\n",
       {{6, W, "duplicate key Visible in [Window00] (first at line 4)"}}},
      {"a repeated section: only the first is read",
       kTitles + "[Window00]\nident=1\n[Window00]\nident=2\ngauge00=A!B,1,2\n",
       "Window00@3 title='Main' ident='1' visible=- size_mm=- file=-\n",
       {{5, W, "section [Window00] again (first at line 3)"}}},
      {"a repeated gauge index, written alike or with other digits",
       kTitles + "[Window00]\ngauge00=A!B,1,2\ngauge01=C!D,3,4\ngauge1=E!F,5,6\ngauge00=G!H,7,8\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  0@4 A!B 1,2 w=- h=- p=-\n"
       "  1@5 C!D 3,4 w=- h=- p=-\n",
       {{6, W, "duplicate gauge index 1 (gauge1, first at line 5)"},
        {7, W, "duplicate gauge index 0 (gauge00, first at line 4)"}}},
      {"module parts with backslash paths, dots and leading digits",
       kTitles + "[Window00]\ngauge00=A\\B\\C\\D\\Module!G,0,0\ngauge01=A.b001.C!vor1,0,0\n"
                 "gauge02=3Glass!Avionics Switch,0,0\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  0@4 A\\B\\C\\D\\Module!G 0,0 w=- h=- p=-\n"
       "  1@5 A.b001.C!vor1 0,0 w=- h=- p=-\n"
       "  2@6 3Glass!Avionics Switch 0,0 w=- h=- p=-\n",
       {}},
      {"bytes that are not UTF-8 are kept as they are",
       "[Window "
       "Titles]\nWindow00=H\xF6henmesser\n[Window00]\ngauge00=Gr\xFC\xDF!Uhr,0,0,,,\xE9t\xE9\n",
       "Window00@3 title='H\xF6henmesser' ident=- visible=- size_mm=- file=-\n"
       "  0@4 Gr\xFC\xDF!Uhr 0,0 w=- h=- p='\xE9t\xE9'\n",
       {}},
      {"only gauge followed by digits, as a whole key, is a gauge line",
       kTitles + "[Window00]\nhtmlgauge00=A!B,1,2\npainting00=x\ngauge00a=A!B,1,2\ngauge=A!B,1,2\n"
                 "gauge007=A!B,1,2\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  7@8 A!B 1,2 w=- h=- p=-\n",
       {{4, N, "unknown key htmlgauge00 in [Window00]"},
        {5, N, "unknown key painting00"},
        {6, N, "unknown key gauge00a"},
        {7, N, "unknown key gauge in"}}},
      {"titles stop at the first missing number; later titles and their sections make no window",
       "[Window Titles]\nWindow00=A\nWindow01=B\nWindow03=D\n[Window03]\n[Window01]\n[Window00]\n"
       "[Window02]\n",
       "Window01@6 title='B' ident=- visible=- size_mm=- file=-\n"
       "Window00@7 title='A' ident=- visible=- size_mm=- file=-\n",
       {{4, W, "Window03 comes after the gap at Window02"},
        {5, W, "[Window03] is not a window"},
        {8, W, "[Window02] is not a window"}}},
      {"titles past Window63 make no window, gap or not",
       [] {
         std::string t = "[Window Titles]\n";
         // Runs to 64 inclusive to write one title more than can be used. Numbers below ten get a
         // leading zero, giving Window09 and then Window10.
         for (int n = 0; n <= 64; ++n)
           t += "Window" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "=W\n";
         return t + "[Window63]\n[Window64]\n";
       }(),
       "Window63@67 title='W' ident=- visible=- size_mm=- file=-\n",
       [] {
         std::vector<Expected> e;
         for (int n = 0; n < 63; ++n) e.push_back({n + 2, W, "has no section"});
         e.push_back({66, W, "Window64 comes after Window63, the last window there can be, in"});
         e.push_back({68, W, "[Window64] is not a window"});
         return e;
       }()},
      {"a title without its section",
       "[Window Titles]\nWindow00=A\nWindow01=B\n[Window00]\n",
       "Window00@4 title='A' ident=- visible=- size_mm=- file=-\n",
       {{3, W, "Window01 in [Window Titles] has no section [Window01]"}}},
      {"no titles at all: a window section makes no window",
       "[Window00]\ngauge00=A!B,1,2\n",
       "",
       {{1, W, "[Window00] is not a window"}}},
      {"virtual cockpits from 01 with gaps skipped; 00 is not one",
       "[VCockpit03]\nsize_mm=977,100\ntexture=$$Radio_VC\n[VCockpit01]\nsize_mm=512,512\n"
       "pixel_size=1024,1024\ntexture=$Panel_Screen_1\ngauge00=A!B,0,0,512,512\n[VCockpit00]\n",
       "VCockpit03@1 title=- ident=- visible=- size_mm=977,100 file=- pixel_size=- "
       "texture='$$Radio_VC'\n"
       "VCockpit01@4 title=- ident=- visible=- size_mm=512,512 file=- pixel_size=1024,1024 "
       "texture='$Panel_Screen_1'\n"
       "  0@8 A!B 0,0 w=512 h=512 p=-\n",
       {{9, W, "[VCockpit00] is not read"}}},
      {"numbers: one where two are usual, fractions, trailing blanks",
       kTitles + "[Window00]\nsize_mm=1280\nwindow_size= 0.333, 1.000\nwindow_size_ratio=1.000  \n"
                 "size_mm=1,2\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=1280 file=-\n",
       {{7, W, "duplicate key size_mm"}}},
      {"numbers past the leading ones that are not numbers",
       kTitles + "[Window00]\nsize_mm=1000, 680mm\nbackground_color=0,0\nzorder=high\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=1000 file=-\n",
       {{4, W, "size_mm in [Window00] does not parse past 1 numbers"},
        {5, W, "background_color in [Window00] is not three whole numbers"},
        {6, W, "zorder in [Window00] is not a number"}}},
      {"gauge lines that do not parse are errors on their line",
       kTitles + "[Window00]\ngauge00=A,1,2\ngauge01=!B,1,2\ngauge02=A!,1,2\ngauge03=A!B\n"
                 "gauge04=A!B,1\ngauge05=A!B,one,2\ngauge06=A!B,1,2,3.5\ngauge07=A!B,,2\n"
                 "gauge99999999999=A!B,1,2\ngauge08=A!B,1,2\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n"
       "  8@13 A!B 1,2 w=- h=- p=-\n",
       {{4, E, "gauge00 does not parse: no '!'"},
        {5, E, "gauge01 does not parse: no module"},
        {6, E, "gauge02 does not parse: no gauge name"},
        {7, E, "gauge03 does not parse: no X and Y"},
        {8, E, "gauge04 does not parse: no X and Y"},
        {9, E, "gauge05 does not parse: X is not a whole number: \"one\""},
        {10, E, "gauge06 does not parse: width is not a whole number: \"3.5\""},
        {11, E, "gauge07 does not parse: no X and Y"},
        {12, E, "gauge99999999999 does not parse: its number is too large"}}},
      {"lines that are neither section, key nor comment",
       kTitles + "ident=0\n[Window00\n[Window00]\njust words\n=value\n",
       "Window00@5 title='Main' ident=- visible=- size_mm=- file=-\n",
       {{3, N, "unknown key ident in [Window Titles]"},
        {4, W, "a section name without ']'"},
        {6, W, "line does not parse: no key=value: \"just words\""},
        {7, W, "line does not parse: no key=value: \"=value\""}}},
      {"keys before the first section are not read",
       "ident=1\nfile=x.bmp\n" + kTitles + "[Window00]\n",
       "Window00@5 title='Main' ident=- visible=- size_mm=- file=-\n",
       {{1, W, "key ident comes before any section"}}},
      {"keys of unknown meaning are read as written; misspellings are notes",
       kTitles + "[Window00]\nposition=7\nwindow_pos=0.000, 0.292\nzorder=9999\nnomenu=1\n"
                 "child_3d=1\nsizeable=1\nno_luminous=1\ntype=x\nrender_3d_window=1\n"
                 "file_1024=a.bmp\nfile_1024_night=b.bmp\nwindowsize_ratio=1.6\ntexture=$x\n",
       "Window00@3 title='Main' ident=- visible=- size_mm=- file=-\n",
       {{15, N, "unknown key windowsize_ratio in [Window00]"},
        {16, N, "unknown key texture in [Window00]"}}},
      {"other sections: views, default view, colours, the alias form, unknown ones",
       "[VIEWS]\nVIEW_FORWARD_WINDOWS=1,2, 3,MAIN_PANEL,\nVIEW_FORWARD_ZOOM=1.000\nzoom=2\n"
       "[Default View]\nX=0\nY=0\nSIZE_X=8191\nSIZE_Y=6143\nW=1\n[Color]\nDay=255,255,255\n"
       "Night=1,2\n[fltsim]\nalias=other\n[Sounds]\n",
       "",
       {{4, N, "unknown key zoom in [VIEWS]"},
        {10, N, "unknown key W in [Default View]"},
        {13, W, "Night in [Color] is not three whole numbers"},
        {14, W, "[fltsim] names another aircraft's panel: the alias is not followed"},
        {16, N, "unknown section [Sounds]"}}},
  };
}

// Used for failure messages only: the findings as the program words them, one to a line, so a
// failed case shows what was raised instead.
std::string listed(const std::vector<Finding>& all) {
  std::string out;
  for (const Finding& f : all) out += "  " + panels::describe(f) + "\n";
  return out;
}

// Runs each row through read_panel and checks three things: the reading as a whole, the number of
// findings, and that each expected finding is among them. The count catches surplus findings, the
// search catches wrong or missing ones.
TEST(PanelReader, ReadsWhatRealFilesHold) {
  for (const Quirk& q : quirks()) {
    // Adds the case's description to any failure in this pass of the loop. It ends with the scope,
    // so it has to stand inside the loop body.
    SCOPED_TRACE(q.what);
    // A new list for each case, so that the count below covers this text alone.
    std::vector<Finding> findings;
    const Panel p = panels::read_panel(q.text, findings);
    EXPECT_EQ(reading(p), q.read);
    // EXPECT and not ASSERT, so that after a wrong count the loop below still names the expected
    // findings that were not raised.
    EXPECT_EQ(findings.size(), q.findings.size()) << listed(findings);
    for (const Expected& e : q.findings) {
      bool seen = false;
      // The three conditions must hold for the same finding; a right line with a wrong severity
      // does not count.
      for (const Finding& f : findings)
        seen = seen || (f.line == e.line && f.severity == e.severity &&
                        f.text.find(e.words) != std::string::npos);
      EXPECT_TRUE(seen) << "line " << e.line << " " << panels::severity_name(e.severity) << ": "
                        << e.words << "\nfindings:\n"
                        << listed(findings);
    }
  }
}

// Checks the values of the sections that reading() does not print, with section names written in
// mixed case.
TEST(PanelReader, ReadsTheSmallSections) {
  // Needed for the call but not checked here; the table above covers the warning that an alias is
  // not followed.
  std::vector<Finding> findings;
  const Panel p = panels::read_panel(
      "[Views]\nVIEW_FORWARD_WINDOWS=1,2,3,4,41,45,1000,61,MAIN_PANEL\nVIEW_FORWARD_DIR=1.000, "
      "0.000, 0.000\n[default view]\nX=0\nY=12\nSIZE_X=8191\nSIZE_Y=4083\n[COLOR]\n"
      "Day=255,255,255\nNight=30,20,10 //dim\nLuminous=240,128,0\n[fltsim]\nalias=Other\\panel\n",
      findings);
  // ASSERT, because the lines below index the first element and must not run on an empty list.
  ASSERT_EQ(p.view_windows.size(), 1u);
  EXPECT_EQ(p.view_windows[0].key, "VIEW_FORWARD_WINDOWS");
  EXPECT_EQ(p.view_windows[0].line, 2);
  // Idents are kept as text, since names such as MAIN_PANEL stand in the same list as numbers.
  EXPECT_EQ(p.view_windows[0].idents,
            (std::vector<std::string>{"1", "2", "3", "4", "41", "45", "1000", "61", "MAIN_PANEL"}));
  // Both VIEW_ keys are counted here, while only the one ending in _WINDOWS is also split into
  // idents.
  EXPECT_EQ(p.views.size(), 2u);
  EXPECT_EQ(p.view_x, 0);
  EXPECT_EQ(p.view_y, 12);
  EXPECT_EQ(p.view_size_x, 8191);
  EXPECT_EQ(p.view_size_y, 4083);
  EXPECT_EQ(p.day, (panels::Rgb{255, 255, 255}));
  // The line carries a // tail, which must be gone before the three numbers are parsed.
  EXPECT_EQ(p.night, (panels::Rgb{30, 20, 10}));
  EXPECT_EQ(p.luminous, (panels::Rgb{240, 128, 0}));
  EXPECT_TRUE(p.has_fltsim);
  ASSERT_EQ(p.fltsim.size(), 1u);
  // The value holds a single backslash, doubled only by the C++ literal, and is kept as written.
  EXPECT_EQ(p.fltsim[0].value, "Other\\panel");
}

// The table only shows that these keys raise no finding, because reading() leaves them out. This
// test checks the values stored for them.
TEST(PanelReader, KeepsWindowKeysOfUnknownMeaningAsWritten) {
  std::vector<Finding> findings;
  const Panel p = panels::read_panel(
      "[Window Titles]\nWindow00=Main\n[Window00]\nposition=7\nwindow_pos=0.000, 0.292\n"
      "window_size=0.45\nwindow_size_ratio=1.000\nzorder=9999\nnomenu=1\nchild_3d=1\n"
      "type=panel\nrender_3d_window=0\nfile_1024=x.bmp\n",
      findings);
  ASSERT_EQ(p.windows.size(), 1u);
  const panels::Window& w = p.windows[0];
  EXPECT_EQ(w.position, 7);
  EXPECT_EQ(w.window_pos, (std::vector<double>{0.0, 0.292}));
  // One number gives a list of one; no second value is filled in.
  EXPECT_EQ(w.window_size, (std::vector<double>{0.45}));
  EXPECT_EQ(w.window_size_ratio, 1.0);
  EXPECT_EQ(w.zorder, 9999);
  EXPECT_EQ(w.nomenu, 1);
  EXPECT_EQ(w.child_3d, 1);
  EXPECT_EQ(w.type, "panel");
  // Compared as text, unlike nomenu and child_3d above, which are compared as numbers.
  EXPECT_EQ(w.render_3d_window, "0");
  EXPECT_EQ(w.file_1024, "x.bmp");
  EXPECT_TRUE(findings.empty()) << listed(findings);
}

// First means the lowest number, not the earliest in the file: with sections 2, 1 and 10 in that
// order, fltsim.1 is chosen. Sections without a number, [fltsim] and [fltsim.a], are no variants,
// so their panel keys are passed over.
TEST(AircraftConfig, ChoosesThePanelFolderOfTheFirstVariant) {
  struct Case {
    const char* text;
    // The plain "panel" when the key is empty or missing or there is no variant; otherwise the
    // value follows a dot, so panel=1 gives "panel.1".
    const char* folder;
    const char* variant;
    // The line of the panel key, even if its value is empty (3 in the first case); the section's
    // line if the key is missing (1 in the second); 0 if no variant was found.
    int line;
  } cases[] = {
      {"[fltsim.0]\ntitle=A\npanel=\n", "panel", "fltsim.0", 3},
      {"[fltsim.0]\ntitle=A\n", "panel", "fltsim.0", 1},
      {"[FLTSIM.0]\r\nPanel=1 // the glass one\r\n", "panel.1", "FLTSIM.0", 2},
      {"[fltsim.2]\npanel=2\n[fltsim.1]\npanel=1\n[fltsim.10]\npanel=10\n", "panel.1", "fltsim.1",
       4},
      {"[General]\npanel=x\n[fltsim]\npanel=y\n[fltsim.a]\npanel=z\n", "panel", "", 0},
      {"", "panel", "", 0},
  };
  for (const Case& c : cases) {
    // These cases have no description, so the text itself identifies a failing one.
    SCOPED_TRACE(c.text);
    const panels::PanelChoice choice = panels::choose_panel(c.text);
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.variant, c.variant);
    EXPECT_EQ(choice.line, c.line);
  }
}

// Text that is well-formed UTF-8 comes back unchanged; otherwise each byte is converted on its
// own. The surrogate case shows it: ED A0 80 becomes three characters, the last the euro sign, as
// 80 does alone. The panel reader itself keeps such bytes as they are.
TEST(PanelText, BytesThatAreNotUtf8AreReadInTheWesternCodePage) {
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {"plain", "plain"},
      {"H\xF6he", "H\xC3\xB6he"},                        // o with diaeresis
      {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},            // euro sign, Y with diaeresis
      {"\x81", "\xC2\x81"},                              // unassigned: kept as its number
      {"H\xC3\xB6he", "H\xC3\xB6he"},                    // already UTF-8
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},                  // a three-byte sequence
      {"\xC3", "\xC3\x83"},                              // a sequence cut short
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // an overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(panels::to_utf8(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
