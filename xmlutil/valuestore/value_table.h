#pragma once
// The configuration values: up to 100 numbers read from an ini file into L:
// variables at the first update, written back when the gauge is killed.
#include <cstddef>
#include <string>
#include <vector>

#include "frame/services.h"

namespace valuestore {

inline constexpr const char* kDefaultIni = "./Gauges/nbx_xml_config.ini";
inline constexpr int kMaxValues = 100;
inline constexpr std::size_t kValueTextSize = 64;

struct Entry {
  std::string name;  // the L: variable, up to 127 characters
  double value = 0.0;
  frame::NamedVarId id = 0;
};

// Module-wide state of the configuration gauge.
struct State {
  bool loaded = false;
  std::string ini_path;
  std::vector<Entry> table;
};

State& state();

// The two-digit index of keys and default names: 00 .. 99.
std::string index_text(int index);

// PreUpdate: reads the ini file once per module load, as soon as the host has
// set the parameter text (an empty text selects the default path).
void load(State& s, frame::PanelServices* host, const char* parameters);
// PreInitialize: finds every variable's identifier again (creates none).
void relink(State& s, frame::PanelServices* host);
// PreKill: writes every value back into the Floats section, in one pass.
void save(State& s, frame::PanelServices* host);
// Module deinit.
void release(State& s);

}  // namespace valuestore
