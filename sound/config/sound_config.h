#pragma once
// The sound configuration file: where it is found, and how the sound table
// and the shared variable names are filled from it.
#include <string>
#include <string_view>

#include "engine_state.h"

namespace panelaudio {

// The default file: the module's path with its extension replaced by ".ini".
std::string default_config_path(std::string_view module_path);

// The candidate file for a gauge parameter text (empty: the default file).
std::string candidate_config_path(std::string_view parameter, const SoundGaugeState& st);

// The wave path and start volume of entry `index` from its "Sounds" value.
struct WaveEntry {
  std::string path;
  int32 volume = 0;
  bool percentage_seen = false;  // a percentage under flag off: switch the mode on
};
WaveEntry wave_entry(std::string_view value, int index, std::string_view config_dir,
                   bool old_volume);

// "Sound07", "Sound12": the index with a leading 0 below 10.
std::string indexed_key(std::string_view prefix, int index);

// Chooses the file (boxes when it is missing) and reads it: the update pass
// calls this while the configuration is not loaded. A null parameter reads as
// empty.
void load_configuration(SoundGaugeState& st, frame::PanelServices* s, const char* parameter);

// Releases the table and the private copy of the parameter; the next load
// starts from the beginning.
void release_configuration(SoundGaugeState& st);

}  // namespace panelaudio
