#pragma once
// Module lookup as the simulator does it: names of files and folders match
// without regard to case on every platform (gauge files of real aircraft
// only work that way), through a directory walk of our own rather than the
// file system's own matching, which differs between the two builds.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

namespace fs = std::filesystem;

// The entry of `folder` named `name` without regard to case; the entry of
// exactly that case wins over others, then the first by name.
std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view name,
                                    fs::file_type type);

// A relative path of components split at '\' or '/', each matched without
// case below `base`. The last component is a file or a folder as `type`
// says. A ".." never matches: the walk stays below `base`.
std::optional<fs::path> find_path_nocase(const fs::path& base, std::string_view relative,
                                         fs::file_type type);

enum class ModuleKind { Dll, XmlFolder, Cabinet };

struct ModuleFile {
  ModuleKind kind = ModuleKind::Dll;
  fs::path path;      // on disk
  std::string shown;  // below the searched folder, '/' between parts, the case on disk
};

// Every form of the module below one folder, in the order the simulator
// takes them: MODULE.gau, MODULE.dll, a module file of this build (.so
// natively), MODULE.cab, a folder MODULE of XML gauges. The path part of a
// module text ("Sub\Module") names subfolders.
std::vector<ModuleFile> find_module(const fs::path& root, std::string_view module);

// The path as shown to designers: '/' between parts, below `root` when it
// is there.
std::string shown_path(const fs::path& path, const fs::path& root);

}  // namespace panels
