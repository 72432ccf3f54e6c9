#include "value_table.h"

#include "common/numbers.h"
#include "common/profile.h"

namespace valuestore {

State& state() {
  static State s;
  return s;
}

std::string index_text(int index) {
  std::string n = std::to_string(index);
  return index < 10 ? "0" + n : n;
}

void load(State& s, frame::PanelServices* host, const char* parameters) {
  if (s.loaded || parameters == nullptr) return;
  // The whole text is the path: cutting a long path would name another file.
  s.ini_path = *parameters ? parameters : kDefaultIni;
  s.loaded = true;

  const common::ProfileText ini = common::ProfileText::load(s.ini_path);
  int capacity = ini.get_int("Config", "MaxValues", kMaxValues);
  if (capacity < 1 || capacity > kMaxValues) capacity = kMaxValues;
  s.table.assign(static_cast<size_t>(capacity), Entry{});

  for (int i = 0; i < capacity; ++i) {
    Entry& e = s.table[static_cast<size_t>(i)];
    const std::string nn = index_text(i);
    // Room for the longest text a save writes: a cut at 31 characters would
    // drop the exponent of every value below 0.1.
    e.value = common::parse_leading_double(
        ini.get_string("Floats", "Value_" + nn, "0", kValueTextSize));
    e.name = ini.get_string("LVars", "LVar_" + nn, "", 128);
    if (e.name.empty()) e.name = "nbx_xml_" + nn;
    e.id = host->find_named_var(e.name.c_str());
    if (e.id == 0) e.id = host->register_named_var(e.name.c_str());
    host->set_named_var(e.id, e.value);
  }
}

void relink(State& s, frame::PanelServices* host) {
  for (Entry& e : s.table) e.id = host->find_named_var(e.name.c_str());
}

void save(State& s, frame::PanelServices* host) {
  if (s.table.empty()) return;
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(s.table.size());
  for (size_t i = 0; i < s.table.size(); ++i) {
    Entry& e = s.table[i];
    e.id = host->find_named_var(e.name.c_str());
    const double v = host->get_named_var(e.id);
    values.emplace_back("Value_" + index_text(static_cast<int>(i)),
                        common::format_significant32(v));
  }
  common::write_profile_strings(s.ini_path, "Floats", values);
}

void release(State& s) {
  // The module's life ends here even when the host keeps the file loaded:
  // the next life reads the ini file again.
  s.loaded = false;
  s.table.clear();
  s.table.shrink_to_fit();
  s.ini_path.clear();
  s.ini_path.shrink_to_fit();
}

}  // namespace valuestore
