#pragma once
// Reader and writer of the Windows profile ("ini") format.
//
// Lookups follow the profile functions: section and key names match without
// regard to case, blanks around values are removed, one pair of matching
// single or double quotes around a value is stripped, and a missing key gives
// the caller's default. Writing changes only the line of the key written (or
// adds the key at the end of its section, or the section at the end of the
// file), keeps every other byte, and replaces the file atomically.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string text);

  // Loads a file; a missing file reads as empty text (every default applies).
  static ProfileText load(std::string_view path);

  // The value as the profile functions return it, or nothing when the key is
  // absent. An empty value ("Key=") is present and empty.
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

  // GetPrivateProfileString: the value or the default (trailing blanks of the
  // default removed), cut to size - 1 characters. size 0 gives "".
  std::string get_string(std::string_view section, std::string_view key,
                         std::string_view default_value, std::size_t size) const;

  // GetPrivateProfileInt: the leading decimal integer of the value, the
  // default when the key is absent or empty, 0 when the value has no number.
  int get_int(std::string_view section, std::string_view key, int default_value) const;

  // Sets one key, changing only its line (or adding it).
  void set(std::string_view section, std::string_view key, std::string_view value);

  const std::string& text() const { return text_; }

 private:
  struct Line {
    std::size_t begin, end;  // content, without the line break
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;   // section name or key name (trimmed)
    std::string_view value;  // key value (trimmed), Key only
    bool has_value = true;   // false for a bare name without '='
  };
  void parse();
  // Index of the first line of every section named `section` in file order.
  std::vector<std::size_t> sections_named(std::string_view section) const;
  std::string_view newline() const;

  std::string text_;
  std::vector<Line> lines_;
};

// Writes several keys of one section in a single read-modify-replace pass.
bool write_profile_strings(std::string_view path, std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& entries);

bool write_profile_string(std::string_view path, std::string_view section, std::string_view key,
                          std::string_view value);

std::string read_profile_string(std::string_view path, std::string_view section,
                                std::string_view key, std::string_view default_value,
                                std::size_t size);

int read_profile_int(std::string_view path, std::string_view section, std::string_view key,
                     int default_value);

}  // namespace common
