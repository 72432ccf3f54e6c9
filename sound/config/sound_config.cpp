/*
 * Settles which configuration file to use and turns its text into the sound table and the
 * registered shared variables. The path is chosen once and kept until a release, and it has to be
 * known before the entries are read because relative wave paths hang on its folder. Reading then
 * fills the passed-in state in a fixed order: limits, shared names, the numbered sounds, and last
 * the global entry behind them. A failed table allocation ends the load early with audio disabled.
 */
#include "sound_config.h"

#include <cstdlib>
#include <new>

#include "common/profile.h"
#include "platform/files.h"
#include "sound_gauge.h"

namespace panelaudio {
namespace {

constexpr std::string_view kConfig = "Config";
constexpr std::size_t kVarNameSize = 130;     // names of at most 129 characters
constexpr std::size_t kGlobalNameSize = 128;  // the global name and entry values: 127

// The result has no trailing separator, so callers add one, and it is empty for a bare file name.
// It is a view into the argument and must not outlive it.
std::string_view directory_of(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut);
}

bool has_colon(std::string_view text) { return text.find(':') != std::string_view::npos; }

// atoi: leading blanks, a sign and digits; 0 when there is no number.
long leading_int(std::string_view text) {
  // The copy supplies the terminator strtol needs; a view may end in the middle of a longer
  // string.
  std::string t(text);
  return std::strtol(t.c_str(), nullptr, 10);
}

double leading_double(std::string_view text) {
  std::string t(text);
  return std::strtod(t.c_str(), nullptr);
}

// The rule of the volume inputs: far-negative percentages stay below silence
// instead of wrapping around in 32 bits.
int32 percentage_volume(double v) { return percent_to_volume(v); }

// The slot is a pointer to member, so this constant table can be applied to whichever state object
// the load receives.
struct SharedKey {
  const char* key;
  const char* fallback;
  NamedVarSlot SoundGaugeState::*slot;
};
// The order in which the names are read and registered.
constexpr SharedKey kSharedKeys[] = {
    {"VolumeVarIn", "nbx_xml_sound_volume_in", &SoundGaugeState::volume_in},
    {"PanVarIn", "nbx_xml_sound_pan_in", &SoundGaugeState::pan_in},
    {"VolumeVarOut", "nbx_xml_sound_volume_out", &SoundGaugeState::volume_out},
    {"PanVarOut", "nbx_xml_sound_pan_out", &SoundGaugeState::pan_out},
    {"VolumePlayed", "nbx_volume_played", &SoundGaugeState::volume_played},
    {"PanPlayed", "nbx_pan_played", &SoundGaugeState::pan_played},
    {"LoopPlayed", "nbx_loop_played", &SoundGaugeState::loop_played},
    {"LoopOut", "nbx_xml_sound_loop_out", &SoundGaugeState::loop_out},
};

void choose_file(SoundGaugeState& st, const char* parameter) {
  std::string_view param = parameter ? std::string_view(parameter) : std::string_view{};
  if (!param.empty()) {
    copy_cut(st.parameter_copy, param);
    st.have_parameter_copy = true;
    // From here the cut copy is used, so a parameter longer than 259 characters yields a path
    // built from its first 259.
    param = st.parameter_copy;
  }
  const std::string fallback = default_config_path(st.module_path);
  const std::string candidate = candidate_config_path(param, st);
  if (platform::file_exists(candidate)) {
    copy_cut(st.config_path, candidate);
  } else {
    // With an empty parameter the candidate is the default itself, so the box then shows the same
    // path twice.
    show_box(st.module_path, "Config File Not Found:\n" + candidate + "\n\nUsing Default:\n" +
                                 fallback);
    copy_cut(st.config_path, fallback);
  }
  st.chosen = true;
}

}  // namespace

// "C:\g\snd.gau" gives "C:\g\snd.ini", while "C:\v1.2\snd" has its last dot before the last
// separator and becomes "C:\v1.2\snd.ini".
std::string default_config_path(std::string_view module_path) {
  std::size_t dot = module_path.find_last_of('.');
  std::size_t sep = module_path.find_last_of("\\/");
  // A dot in a folder name is no extension: only the file name's counts.
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep))
    return std::string(module_path) + ".ini";
  return std::string(module_path.substr(0, dot)) + ".ini";
}

std::string candidate_config_path(std::string_view param, const SoundGaugeState& st) {
  if (param.empty()) return default_config_path(st.module_path);
  // The dot stands for the executable's folder: "./a.ini" becomes that folder plus "/a.ini". The
  // separator comes from the parameter, as the stored folders have none.
  if (param[0] == '.') return st.exe_dir + std::string(param.substr(1));
  if (param[0] == '/' || param[0] == '\\') return st.module_dir + std::string(param);
  if (has_colon(param)) return std::string(param);
  return st.module_dir + "\\" + std::string(param);
}

std::string indexed_key(std::string_view prefix, int index) {
  std::string key(prefix);
  if (index < 10) key += '0';
  key += std::to_string(index);
  return key;
}

WaveEntry wave_entry(std::string_view value, int index, std::string_view config_dir,
                   bool old_volume) {
  WaveEntry wave;
  if (value.empty()) {
    wave.path = "./Sound/nbx/" + indexed_key("nbx_xml_", index) + ".wav";
    return wave;
  }
  // The comma belongs to the value: a folder of the configuration file whose
  // name holds a comma must not split the path.
  std::string_view file = value, volume;
  bool has_volume = false;
  if (std::size_t comma = value.find(','); comma != std::string_view::npos) {
    file = value.substr(0, comma);
    volume = value.substr(comma + 1);
    has_volume = true;
  }
  // These tests look at the whole value, before the comma split, and decide only what goes in
  // front of the file part.
  if (value[0] == '/' || value[0] == '\\')
    wave.path = std::string(config_dir) + std::string(file);
  else if (value[0] == '.' || has_colon(value))
    wave.path = std::string(file);
  else
    wave.path = std::string(config_dir) + "\\" + std::string(file);
  // Keeps the path within the 259 characters that the entry's buffer can hold.
  if (wave.path.size() > kPathChars - 1) wave.path.resize(kPathChars - 1);
  if (!has_volume) return wave;

  // With the flag off the sign picks the unit: "a.wav,80" is 80 percent and requests percentage
  // mode, while "a.wav,-600" is taken as -600 hundredths of a decibel. With the flag on, both
  // numbers would be read as percentages.
  double v = leading_double(volume);
  if (old_volume) {
    wave.volume = percentage_volume(v);
  } else if (v > 0) {
    wave.volume = percentage_volume(v);
    wave.percentage_seen = true;
  } else {
    wave.volume = static_cast<int32>(leading_int(volume));
  }
  return wave;
}

void load_configuration(SoundGaugeState& st, frame::PanelServices* s, const char* parameter) {
  if (!st.chosen) choose_file(st, parameter);
  // Set before anything is read, so a failed allocation below also counts as loaded and its box
  // does not return on every pass.
  st.loaded = true;

  const common::ProfileText ini = common::ProfileText::load(st.config_path);

  long max_sounds = leading_int(ini.get_string(kConfig, "MaxSounds", "10", 5));
  if (max_sounds > 1000) max_sounds = 1000;
  // Only negative counts become 1. Zero is kept and leaves a table holding just the global entry.
  if (max_sounds < 0) max_sounds = 1;
  st.max_sounds = static_cast<int32>(max_sounds);
  st.debug_index = st.max_sounds;

  st.error_flag = ini.get_int(kConfig, "ErrorFlag", -1);
  // Values from 1 to 99 are treated like a missing key; 0, negatives and 100 or more pass through.
  if (st.error_flag >= 1 && st.error_flag <= 99) st.error_flag = -1;

  for (const SharedKey& k : kSharedKeys) {
    std::string name = ini.get_string(kConfig, k.key, "", kVarNameSize);
    NamedVarSlot& slot = st.*k.slot;
    slot.assign(name.empty() ? std::string_view(k.fallback) : std::string_view(name));
    slot.register_with(s);
  }

  // A repeated load frees the former table here, so pointers to its entries do not survive this
  // call.
  delete[] st.table;
  // The empty parentheses zero the plain fields, while the variable slots still start with an id
  // of -1. The extra element is the global entry.
  st.table = new (std::nothrow) SoundEntry[static_cast<std::size_t>(st.max_sounds) + 1]();
  if (!st.table) {
    show_box(st.module_path, "No Memory Allocation\nXML Sounds Disabled");
    st.audio = AudioState::Disabled;
    return;
  }

  // A view into the state's path buffer, so that buffer must stay unchanged while the loop runs.
  const std::string_view config_dir = directory_of(st.config_path);
  for (int n = st.max_sounds - 1; n >= 0; --n) {
    SoundEntry& e = st.table[n];
    const WaveEntry wave =
        wave_entry(ini.get_string("Sounds", indexed_key("Sound", n), "", kGlobalNameSize), n,
                  config_dir, st.old_volume);
    copy_cut(e.wave_path, wave.path);
    e.volume = wave.volume;
    // Only the host variable changes here. The local flag stays as it was, so the entries still to
    // be read in this load are parsed by the same rule.
    if (wave.percentage_seen) st.old_volume_control.set(s, 1.0);

    std::string lvar = ini.get_string("LVars", indexed_key("Lvar", n), "", kGlobalNameSize);
    e.control.assign(lvar.empty() ? indexed_key("nbx_xml_id_", n) : lvar);
    e.control.register_with(s);
    // Replaces the id from registering with the one found by name; if that is 0 or below, the slot
    // looks it up again on use.
    e.control.id = s->find_named_var(e.control.name);
    e.loaded = e.state = e.error = e.pan = 0;
  }

  SoundEntry& global = st.table[st.max_sounds];
  std::string global_name = ini.get_string(kConfig, "GlobalCommands", "", kGlobalNameSize);
  global.control.assign(global_name.empty() ? std::string_view("NBXGlobals")
                                            : std::string_view(global_name));
  global.control.register_with(s);

  // When the count is 0 this is the global entry itself, which is why the table always needs one
  // element.
  st.table[0].entry_count = st.max_sounds;
}

// The sound count and path keep their old values, so the null table is what shows that no entries
// exist.
void release_configuration(SoundGaugeState& st) {
  delete[] st.table;
  st.table = nullptr;
  st.chosen = false;
  st.loaded = false;
  st.have_parameter_copy = false;
  st.parameter_copy[0] = '\0';
}

}  // namespace panelaudio
