#pragma once
// The stand-in host's simulation variables (A: in scripts): one table of
// data. A row that names a module token is the same value as that token: the
// value lives in the host's token cell, so a script's read, a scenario's
// `set T:`, a module's HostReadTokenVar and `--var 'A:...'` meet in one place.
#include <cstdint>
#include <span>
#include <string_view>

namespace bench::scripts {

struct SimVar {
  std::string_view name;  // upper case, as designers write it
  int index = 0;          // the `:N` suffix; 0 for a variable without one
  // The unit the value is kept in; its family is the variable's family. A
  // read in another unit of the family converts through the engine's table.
  std::string_view unit;
  double initial = 0.0;  // in `unit`; 0 for every token row (below)
  // The module token that stands for the same quantity (0: none) and the
  // factor between the two: token cell = value in `unit` x `token_scale`.
  uint32_t token = 0;
  double token_scale = 1.0;
  // The token is read as a 32-bit integer (packed frequencies and codes,
  // flags): the cell keeps whole numbers only.
  bool integer_cell = false;
  std::string_view text = {};  // initial value of a string-typed variable
};

std::span<const SimVar> sim_vars();
// Case-insensitive name and exact index; null when the table has no such row.
const SimVar* find_sim_var(std::string_view name, int index);
// The row that stands for a module token; null when none does.
const SimVar* sim_var_for_token(uint32_t token);
inline bool is_string_var(const SimVar& v) { return v.unit == "string"; }

}  // namespace bench::scripts
