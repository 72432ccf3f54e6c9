#pragma once
// Pictures of gauges at a chosen state: one gauge of a module file drawn after
// a few frames with given token and variable values (panelbench render), and
// every gauge of every module in a folder with the states listed per module
// (panelbench previews, which ./build.sh runs into dist/previews/).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/render.h"

namespace bench {

struct GaugeState {
  struct Token {
    uint32 id;
    double value;
    bool integer;
  };
  std::vector<Token> tokens;
  std::vector<std::pair<std::string, double>> named;       // L: variables
  std::vector<std::pair<std::string, int32>> registered;  // cells gauges register by name
  // Clicks after the first frame, on the gauge drawn or (named) on another
  // gauge of the module placed beside it: a button that powers the display.
  struct Click {
    std::string gauge;  // empty: the gauge drawn
    int32 x, y;
  };
  std::vector<Click> clicks;
  std::optional<std::string> parameters;
  int frames = 3;
};

// One word of a state: T:ID=VALUE, T:ID=int:VALUE, L:NAME=VALUE, R:NAME=VALUE,
// frames=N, params=TEXT, click=X,Y, click=GAUGE@X,Y. Ids and values as the
// scenario language writes them.
bool parse_state_word(const std::string& word, GaugeState& state, std::string& why);

// Loads the module file on a fresh host, places the gauge with the state's
// parameter text, sets its tokens and variables, runs its frames and draws it.
// False with the reason in `error` when nothing could be drawn.
bool draw_gauge(const std::string& module_path, const std::string& gauge, const GaugeState& state,
                Rendering& out, std::string& error);

// The gauge names of a module file in list order.
bool gauge_names(const std::string& module_path, std::vector<std::string>& names, std::string& error);

// Every module file below `modules` gets OUT/<id>/<gauge>.png for each of its
// gauges and the contact sheet OUT/<id>.png, where <id> is the file's path below
// `modules` without suffix (a last part repeating the first is dropped:
// terrainradar/legacy/terrainradar is terrainradar/legacy). States come from
// STATES/<file name without suffix>.txt: one line per gauge, its name and then
// state words; a gauge without a line is drawn after the default frames.
// Prints one line per gauge; returns the number of gauges that could not be
// drawn, or -1 when a folder or a states file is unusable.
int draw_previews(const std::string& modules, const std::string& states, const std::string& out);

}  // namespace bench
