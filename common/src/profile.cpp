#include "common/profile.h"

#include <climits>

#include "common/text.h"
#include "platform/files.h"

namespace common {
namespace {

// Removes one matching pair of quotes. Blanks inside them survive, since trimming came earlier; a
// lone quote or an unequal pair is left as it is.
std::string_view strip_quotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) { parse(); }

// A file that cannot be read gives an empty profile, so lookups on it return their defaults.
ProfileText ProfileText::load(std::string_view path) {
  std::string text;
  if (!platform::read_file(path, text)) text.clear();
  return ProfileText(std::move(text));
}

void ProfileText::parse() {
  lines_.clear();
  std::size_t pos = 0;
  // A byte-order mark is not part of the first line's name.
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  while (pos < text_.size()) {
    std::size_t nl = text_.find('\n', pos);
    std::size_t end = nl == std::string::npos ? text_.size() : nl;
    // The end excludes the '\n' but includes a '\r' before it, which trim() drops as a blank and
    // set() has to handle itself.
    Line line{pos, end, Line::Other, {}, {}, true};
    std::string_view content = trim(std::string_view(text_).substr(pos, end - pos));
    if (!content.empty() && content.front() == '[') {
      // The last ']' closes the name and text after it is ignored: "[a]b] x" names "a]b". With no
      // ']' the line stays Other, so it neither starts nor ends a section.
      std::size_t close = content.rfind(']');
      if (close != std::string_view::npos) {
        line.kind = Line::Section;
        line.name = trim(content.substr(1, close - 1));
      }
    } else if (!content.empty()) {
      // Comment lines are no special case: ";k=1" is a key named ";k", as the
      // profile functions read it; no real key starts with ';'.
      std::size_t eq = content.find('=');
      line.kind = Line::Key;
      if (eq == std::string_view::npos) {
        line.name = content;
        line.has_value = false;
      } else {
        // The first '=' divides the line, so "a = b = c" is key "a" with value "b = c".
        line.name = trim(content.substr(0, eq));
        line.value = trim(content.substr(eq + 1));
      }
    }
    lines_.push_back(line);
    pos = nl == std::string::npos ? text_.size() : nl + 1;
  }
}

std::vector<std::size_t> ProfileText::sections_named(std::string_view section) const {
  std::vector<std::size_t> out;
  std::string_view wanted = trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && same_name(lines_[i].name, wanted)) out.push_back(i);
  return out;
}

// The first line with the key decides, even if a later duplicate has a value. "k=" yields an empty
// string, unlike a bare "k", so get_string() uses its default only for the latter.
std::optional<std::string> ProfileText::find(std::string_view section,
                                              std::string_view key) const {
  std::string_view wanted = trim(key);
  for (std::size_t start : sections_named(section)) {
    for (std::size_t i = start + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i) {
      const Line& l = lines_[i];
      if (l.kind == Line::Key && same_name(l.name, wanted)) {
        if (!l.has_value) return std::nullopt;  // a bare name reads as absent
        return std::string(strip_quotes(l.value));
      }
    }
    break;  // only the first section of a name is searched
  }
  return std::nullopt;
}

std::string ProfileText::get_string(std::string_view section, std::string_view key,
                                    std::string_view default_value, std::size_t size) const {
  if (size == 0) return {};
  std::optional<std::string> v = find(section, key);
  std::string out;
  if (v) {
    out = std::move(*v);
  } else {
    while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
    out = std::string(default_value);
  }
  // The size counts a terminating zero as a C buffer would: size 4 cuts "abcdef" to "abc", and
  // size 1 leaves nothing.
  if (out.size() > size - 1) out.resize(size - 1);
  return out;
}

// The default serves only a missing or empty value. Parsing stops at the first character that is
// no digit of the base, so "12abc" gives 12 and "abc" gives 0.
int ProfileText::get_int(std::string_view section, std::string_view key,
                         int default_value) const {
  std::optional<std::string> v = find(section, key);
  if (!v || v->empty()) return default_value;
  std::string_view s = *v;
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // As the profile functions read it: base prefixes 0x, 0o and 0b, digits
  // accumulated in a 32-bit cell that wraps.
  unsigned base = 10;
  if (s.size() >= 2 && s[0] == '0') {
    // Setting bit 0x20 folds the letter to lower case, so "0X1F" and "0x1F" both give 31.
    char p = static_cast<char>(s[1] | 0x20);
    base = p == 'x' ? 16 : p == 'o' ? 8 : p == 'b' ? 2 : 10;
    if (base != 10) s.remove_prefix(2);
  }
  std::uint32_t cell = 0;
  for (char c : s) {
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') d = static_cast<unsigned>((c | 0x20) - 'a' + 10);
    else break;
    if (d >= base) break;
    cell = cell * base + d;
  }
  // Negating the unsigned cell wraps without undefined behaviour: "-1" becomes 0xFFFFFFFF, which
  // converts to -1, as does "4294967295".
  if (negative) cell = 0u - cell;
  return static_cast<int>(cell);
}

// Follows the first line break in the text, and uses CRLF when there is none. The results are
// literals, so they stay valid while set() edits the text.
std::string_view ProfileText::newline() const {
  std::size_t nl = text_.find('\n');
  if (nl == std::string::npos || (nl > 0 && text_[nl - 1] == '\r')) return "\r\n";
  return "\n";
}

void ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view nl = newline();
  std::string_view wanted = trim(key);
  std::vector<std::size_t> starts = sections_named(section);
  // Replace the line that a read would find: in the first section of the name.
  for (std::size_t start : starts) {
    for (std::size_t i = start + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i) {
      const Line& l = lines_[i];
      if (l.kind == Line::Key && same_name(l.name, wanted)) {
        std::size_t name_at = static_cast<std::size_t>(l.name.data() - text_.data());
        std::size_t end = l.end;
        if (end > l.begin && text_[end - 1] == '\r') --end;
        // Replacing from the name to the line's end keeps the indentation, the name's spelling and
        // the '\r': "  Key = 5\r\n" set to 7 becomes "  Key=7\r\n". The name is copied first,
        // since it points into the text being replaced.
        std::string replacement = std::string(l.name) + "=" + std::string(value);
        text_.replace(name_at, end - name_at, replacement);
        parse();
        return;
      }
    }
    break;
  }
  std::string line = std::string(wanted) + "=" + std::string(value);
  if (!starts.empty()) {
    // After the last key or other non-blank line of the first such section.
    std::size_t start = starts.front();
    // Starting from the header makes an empty section work too. Blank lines before the next
    // section stay below the new key.
    std::size_t last = start;
    for (std::size_t i = start + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
      if (!trim(std::string_view(text_).substr(lines_[i].begin, lines_[i].end - lines_[i].begin))
               .empty())
        last = i;
    std::size_t at = lines_[last].end;
    if (at < text_.size()) {
      text_.insert(at + 1, line + std::string(nl));  // after the line break
    } else {
      // The last line has no break of its own, so one is written before the new key.
      text_.append(std::string(nl) + line + std::string(nl));
    }
    parse();
    return;
  }
  std::string add;
  if (!text_.empty() && text_.back() != '\n') add += nl;
  add += "[" + std::string(trim(section)) + "]" + std::string(nl) + line + std::string(nl);
  text_ += add;
  parse();
}

// All entries are applied in memory and the file is replaced once, so they arrive together; for a
// repeated key the last entry wins. A file that does not exist starts as an empty profile.
bool write_profile_strings(std::string_view path, std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text;
  if (!platform::read_file(path, text)) {
    if (platform::file_exists(path)) return false;  // unreadable: never overwrite it
    text.clear();
  }
  ProfileText profile(std::move(text));
  for (const auto& [key, value] : entries) profile.set(section, key, value);
  return platform::replace_file(path, profile.text());
}

bool write_profile_string(std::string_view path, std::string_view section, std::string_view key,
                          std::string_view value) {
  return write_profile_strings(path, section, {{std::string(key), std::string(value)}});
}

std::string read_profile_string(std::string_view path, std::string_view section,
                                std::string_view key, std::string_view default_value,
                                std::size_t size) {
  return ProfileText::load(path).get_string(section, key, default_value, size);
}

int read_profile_int(std::string_view path, std::string_view section, std::string_view key,
                     int default_value) {
  return ProfileText::load(path).get_int(section, key, default_value);
}

}  // namespace common
