// The configuration file: which file, every key's limits, wave paths and
// volumes, the registration order and the missing-file box.
#include <algorithm>

#include "fixture.h"
#include "sound_config.h"

namespace testing_panelaudio {
namespace {

using panelaudio::state;

// Checks how the sound gauge finds and reads its configuration. The first tests call the path and
// wave-entry functions directly; the others write an ini file, place the gauge, run passes and
// inspect the shared module state and the host's variables. The file is read once per module
// lifetime, so a test that loads several in a row releases the previous configuration first.
TEST(WaveEntry, PathsAndVolumes) {
  struct Case {
    const char* value;
    int index;
    bool old_volume;
    const char* path;
    int volume;
    bool percentage;
  } cases[] = {
      {"engine.wav,-1800", 3, false, "C:\\Cfg\\engine.wav", -1800, false},
      {"engine.wav,60", 3, false, "C:\\Cfg\\engine.wav", -4000, true},
      {"engine.wav,150", 3, false, "C:\\Cfg\\engine.wav", 0, true},
      {"engine.wav,50.9", 3, false, "C:\\Cfg\\engine.wav", -5000, true},
      {"engine.wav,75", 3, true, "C:\\Cfg\\engine.wav", -2500, false},
      {"engine.wav,-20", 3, true, "C:\\Cfg\\engine.wav", -12000, false},
      {"engine.wav", 3, false, "C:\\Cfg\\engine.wav", 0, false},
      {"", 7, false, "./Sound/nbx/nbx_xml_07.wav", 0, false},
      {"", 12, false, "./Sound/nbx/nbx_xml_12.wav", 0, false},
      {"\\Sounds\\a.wav", 0, false, "C:\\Cfg\\Sounds\\a.wav", 0, false},
      {"C:\\a.wav,-300", 0, false, "C:\\a.wav", -300, false},
      {".\\Sound\\b.wav", 0, false, ".\\Sound\\b.wav", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A positive number is a percentage and becomes (p - 100) x 100, with its fraction cut and the
    // result held at 0: 60 gives -4000, 50.9 gives -5000 and 150 gives 0. Other numbers are taken
    // as they stand, unless old_volume is set; then they are converted as well, so -20 gives
    // -12000, and percentage_seen stays false.
    auto wave = panelaudio::wave_entry(c.value, c.index, "C:\\Cfg", c.old_volume);
    EXPECT_EQ(wave.path, c.path);
    EXPECT_EQ(wave.volume, c.volume);
    EXPECT_EQ(wave.percentage_seen, c.percentage);
  }
}

TEST(WaveEntry, CommaInTheConfigurationFolderDoesNotSplitThePath) {
  // Joining the folder first and splitting at the comma afterwards would cut the path at "C:\Sim"
  // and take the rest for a volume.
  auto wave = panelaudio::wave_entry("a.wav", 0, "C:\\Sim, X\\Gauges", false);
  EXPECT_EQ(wave.path, "C:\\Sim, X\\Gauges\\a.wav");
  EXPECT_EQ(wave.volume, 0);
}

TEST(ConfigPath, ChoiceFromTheParameter) {
  panelaudio::SoundGaugeState st;
  st.module_path = "C:\\Sim\\Gauges\\panelaudio.gau";
  st.module_dir = "C:\\Sim\\Gauges";
  st.exe_dir = "C:\\Sim";
  // A leading dot resolves under exe_dir, while a bare name or a leading backslash resolves under
  // module_dir. A path with a drive is kept, and an empty parameter falls back to the module's own
  // name with .ini.
  EXPECT_EQ(panelaudio::candidate_config_path(".\\Gauges\\my.ini", st), "C:\\Sim\\Gauges\\my.ini");
  EXPECT_EQ(panelaudio::candidate_config_path("my.ini", st), "C:\\Sim\\Gauges\\my.ini");
  EXPECT_EQ(panelaudio::candidate_config_path("\\sub\\my.ini", st),
            "C:\\Sim\\Gauges\\sub\\my.ini");
  EXPECT_EQ(panelaudio::candidate_config_path("D:\\x.ini", st), "D:\\x.ini");
  EXPECT_EQ(panelaudio::candidate_config_path("", st), "C:\\Sim\\Gauges\\panelaudio.ini");
  // The dot in the folder name must not be taken for the start of an extension; .ini is appended
  // to the last part.
  EXPECT_EQ(panelaudio::default_config_path("C:\\a.b\\module"), "C:\\a.b\\module.ini");
}

using ConfigTest = EngineTest;

TEST_F(ConfigTest, LimitsOfMaxSoundsAndErrorFlag) {
  struct Case {
    const char* max_sounds;  // null: key absent
    const char* error_flag;
    int want_max;
    int want_flag;
  } cases[] = {
      {nullptr, nullptr, 10, -1}, {"5000", "50", 1000, -1}, {"-3", "100", 1, 100},
      {"abc", "0", 0, 0},         {"12345", "-7", 1000, -7}, {"4", "99", 4, -1},
  };
  // Text that is not a number reads as 0 and stays 0, whereas -3 is raised to 1 and 5000 lowered
  // to 1000. Error flags 50 and 99 fall back to -1, but 0, 100 and -7 are kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_sounds ? c.max_sounds : "(none)");
    std::string text = "[Config]\n";
    if (c.max_sounds) text += std::string("MaxSounds=") + c.max_sounds + "\n";
    if (c.error_flag) text += std::string("ErrorFlag=") + c.error_flag + "\n";
    write("c.ini", text);
    // The table of the previous row is still loaded and has to be released before the next load.
    panelaudio::release_configuration(state());
    panelaudio::load_configuration(state(), host.services(), "c.ini");
    EXPECT_EQ(state().max_sounds, c.want_max);
    EXPECT_EQ(state().error_flag, c.want_flag);
    // The debug index starts at max_sounds, which is the place of the global entry just after the
    // last sound.
    EXPECT_EQ(state().debug_index, c.want_max);
    ASSERT_NE(state().table, nullptr);
    EXPECT_EQ(state().table[0].entry_count, c.want_max);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ConfigTest, NamesEntriesAndRegistrationOrder) {
  write("c.ini",
        "[Config]\nMaxSounds=3\nVolumeVarIn=my_vol_in\nPanPlayed=\nGlobalCommands=\n"
        "[Sounds]\nSound00=a.wav,-500\nSound02=\\sub\\c.wav\n"
        "[LVars]\nLvar01=door_sound\n");
  place("c.ini");
  passes(1);
  auto& st = state();
  EXPECT_STREQ(st.config_path, (dir + "\\c.ini").c_str());
  EXPECT_STREQ(st.volume_in.name, "my_vol_in");
  // A key that is present but empty gets the default name, as if it were absent.
  EXPECT_STREQ(st.pan_played.name, "nbx_pan_played");
  EXPECT_STREQ(st.table[0].wave_path, (dir + "\\a.wav").c_str());
  EXPECT_EQ(st.table[0].volume, -500);
  EXPECT_STREQ(st.table[1].wave_path, "./Sound/nbx/nbx_xml_01.wav");
  EXPECT_STREQ(st.table[2].wave_path, (dir + "\\sub\\c.wav").c_str());
  EXPECT_STREQ(st.table[0].control.name, "nbx_xml_id_00");
  EXPECT_STREQ(st.table[1].control.name, "door_sound");
  // With three sounds at 0 to 2, index 3 holds the global entry.
  EXPECT_STREQ(st.table[3].control.name, "NBXGlobals");
  EXPECT_EQ(st.table[1].control.id, host.find_named("door_sound"));

  // The shared names in key order, then the entries from the last down, then
  // the global variable.
  const auto& order = host.named_order();
  // A name that was never registered gets the position order.size().
  auto pos = [&](const std::string& n) {
    return std::find(order.begin(), order.end(), n) - order.begin();
  };
  std::vector<std::string> expected = {
      "my_vol_in",       "nbx_xml_sound_pan_in", "nbx_xml_sound_volume_out",
      "nbx_xml_sound_pan_out", "nbx_volume_played", "nbx_pan_played",
      "nbx_loop_played", "nbx_xml_sound_loop_out", "nbx_xml_id_02",
      "door_sound",      "nbx_xml_id_00",        "NBXGlobals"};
  for (size_t i = 1; i < expected.size(); ++i)
    EXPECT_LT(pos(expected[i - 1]), pos(expected[i])) << expected[i];
  // Completes the loop above: the positions rise strictly, so if the last one lies inside the
  // list, every expected name was found.
  EXPECT_LT(pos(expected.back()), static_cast<long>(order.size()));
}

TEST_F(ConfigTest, PercentageSwitchesTheModeFromTheNextPass) {
  write("c.ini", "[Config]\nMaxSounds=3\n[Sounds]\nSound02=a.wav,60\nSound01=b.wav,80\n"
                 "Sound00=c.wav,-2500\n");
  place("c.ini");
  passes(1);
  auto& st = state();
  // Entries are read from the last down, so Sound02 and Sound01 meet their percentages before
  // Sound00 is read. Were the mode switched at once, -2500 would be converted to -260000.
  EXPECT_EQ(st.table[2].volume, -4000);
  EXPECT_EQ(st.table[1].volume, -2000);
  // Read later in the same pass: still hundredths of a decibel.
  EXPECT_EQ(st.table[0].volume, -2500);
  // The switch is first published as a variable; the state's own flag follows in the next pass.
  EXPECT_EQ(var("Old Volume Control"), 1);
  passes(1);
  EXPECT_TRUE(st.old_volume);
}

TEST_F(ConfigTest, MissingFileShowsTheBoxAndUsesTheDefault) {
  place("nothere.ini");
  passes(1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, dir + "/panelaudio.gau");
  EXPECT_EQ(boxes()[0].text, "Config File Not Found:\n" + dir + "\\nothere.ini" +
                                 "\n\nUsing Default:\n" + dir + "/panelaudio.ini");
  EXPECT_STREQ(state().config_path, (dir + "/panelaudio.ini").c_str());
  EXPECT_EQ(state().max_sounds, 10);
  // Read once per module lifetime: no second box in later passes.
  passes(3);
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(ConfigTest, DotParameterResolvesUnderTheExecutableFolder) {
  std::filesystem::create_directories(dir + "/exe/Gauges");
  // The fixture's executable folder is "exe" below dir, so the file is found only if the leading
  // dot is resolved there and not beside the module.
  ASSERT_TRUE(platform::replace_file(dir + "/exe/Gauges/my.ini", "[Config]\nMaxSounds=2\n"));
  place(".\\Gauges\\my.ini");
  passes(1);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(state().max_sounds, 2);
}

TEST_F(ConfigTest, MaxSoundsZeroKeepsTheGlobalEntry) {
  write("c.ini", "[Config]\nMaxSounds=0\nGlobalCommands=all_sounds\n");
  ready("c.ini");
  // With no sounds the table still has one element, and the global entry moves to index 0.
  EXPECT_STREQ(state().table[0].control.name, "all_sounds");
  set("all_sounds", 2);
  passes(1);
  // The command is consumed: the variable returns to 0 and the result shows in UserMutedSounds.
  EXPECT_EQ(var("all_sounds"), 0);
  EXPECT_EQ(var("UserMutedSounds"), 1);
}

TEST_F(ConfigTest, LongNamesAreCut) {
  std::string longname(200, 'v');
  write("c.ini", "[Config]\nMaxSounds=1\nVolumeVarIn=" + longname + "\nGlobalCommands=" +
                     longname + "\n[LVars]\nLvar00=" + longname + "\n");
  place("c.ini");
  passes(1);
  // Shared names keep 129 characters but entry names 127, so the same 200-character name ends up
  // with two lengths. Index 1 is the global entry here, as MaxSounds is 1.
  EXPECT_EQ(std::string(state().volume_in.name), longname.substr(0, 129));
  EXPECT_EQ(std::string(state().table[1].control.name), longname.substr(0, 127));
  EXPECT_EQ(std::string(state().table[0].control.name), longname.substr(0, 127));
}

}  // namespace
}  // namespace testing_panelaudio
