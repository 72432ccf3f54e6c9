#include "bench/panel_lookup.h"

#include <system_error>

#include "bench/host.h"
#include "bench/panelcfg.h"

namespace panels {
namespace {

// A name the platform cannot show in the narrow code page matches nothing
// rather than throwing out of the walk.
std::optional<std::string> narrow_name(const fs::path& p) {
  try {
    return p.filename().string();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string_view> components(std::string_view relative) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t sep = relative.find_first_of("\\/", start);
    if (sep == std::string_view::npos) sep = relative.size();
    std::string_view part = relative.substr(start, sep - start);
    if (!part.empty() && part != ".") out.push_back(part);
    start = sep + 1;
  }
  return out;
}

struct Form {
  const char* suffix;  // nullptr: a folder of the module's name
  ModuleKind kind;
};

// A folder's entries by name, read once for all the names looked for in it:
// a gauges folder holds hundreds of files and a panel names it on every line.
// Names are compared as UTF-8: a panel line in the Western code page names
// the same file as its letters in the platform's own encoding (UTF-8 names
// natively, the narrow code page under Windows), or the builds would find
// different files.
using Entries = std::vector<std::pair<std::string, fs::path>>;

Entries entries_of(const fs::path& folder) {
  Entries out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (std::optional<std::string> name = narrow_name(it->path()))
      out.emplace_back(to_utf8(*name), it->path());
  return out;
}

std::optional<fs::path> pick(const Entries& entries, std::string_view wanted, fs::file_type type) {
  const std::string name = to_utf8(wanted);
  const std::pair<std::string, fs::path>* best = nullptr;
  for (const auto& entry : entries) {
    if (!same_name(entry.first, name)) continue;
    std::error_code ec;
    if (fs::status(entry.second, ec).type() != type || ec) continue;
    const bool exact = entry.first == name;
    if (!best || (exact && best->first != name) ||
        (exact == (best->first == name) && entry.first < best->first))
      best = &entry;
  }
  return best ? std::optional<fs::path>(best->second) : std::nullopt;
}

}  // namespace

std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view name,
                                    fs::file_type type) {
  return pick(entries_of(folder), name, type);
}

std::optional<fs::path> find_path_nocase(const fs::path& base, std::string_view relative,
                                         fs::file_type type) {
  const std::vector<std::string_view> parts = components(relative);
  if (parts.empty()) return std::nullopt;
  fs::path at = base;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    std::optional<fs::path> next =
        find_nocase(at, parts[i], last ? type : fs::file_type::directory);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

std::vector<ModuleFile> find_module(const fs::path& root, std::string_view module) {
  std::vector<std::string_view> parts = components(module);
  std::vector<ModuleFile> out;
  if (parts.empty()) return out;
  const std::string name(parts.back());
  parts.pop_back();
  fs::path folder = root;
  for (std::string_view part : parts) {
    std::optional<fs::path> next = find_nocase(folder, part, fs::file_type::directory);
    if (!next) return out;
    folder = *next;
  }
  // Natively our module files are shared objects of the build's own suffix.
  std::vector<Form> forms = {{".gau", ModuleKind::Dll}, {".dll", ModuleKind::Dll}};
  const std::string_view build_suffix = bench::kModuleSuffix;
  if (build_suffix != ".gau" && build_suffix != ".dll")
    forms.push_back({bench::kModuleSuffix, ModuleKind::Dll});
  forms.push_back({".cab", ModuleKind::Cabinet});
  forms.push_back({nullptr, ModuleKind::XmlFolder});
  const Entries entries = entries_of(folder);
  for (const Form& f : forms) {
    std::optional<fs::path> found = f.suffix
                                        ? pick(entries, name + f.suffix, fs::file_type::regular)
                                        : pick(entries, name, fs::file_type::directory);
    if (found)
      out.push_back(ModuleFile{.kind = f.kind, .path = *found, .shown = shown_path(*found, root)});
  }
  return out;
}

std::string shown_path(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  fs::path rel = fs::relative(path, root, ec);
  if (ec || rel.empty() || *rel.begin() == "..") rel = path;
  std::string out;
  try {
    out = rel.generic_string();
  } catch (const std::exception&) {
    out = "?";
  }
  return out;
}

}  // namespace panels
