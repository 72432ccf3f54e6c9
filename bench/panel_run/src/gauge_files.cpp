/*
 * Fetches a module's files whole into memory, by relative name, from the folder or cabinet chosen
 * last. An open call comes first, since the flag it sets decides where each later read looks.
 */
#include "bench/gauge_files.h"

#include <fstream>
#include <iterator>

#include "bench/panel_lookup.h"

namespace bench::panelrun {
namespace {

// A gauge's file is no larger than this: a longer one is a damaged or hostile
// one, and reading it whole would cost its size.
constexpr std::uintmax_t kLargestFile = 64u << 20;

}  // namespace

void GaugeSource::open_folder(const fs::path& folder) {
  cabinet_ = false;
  folder_ = folder;
}

bool GaugeSource::open_cabinet(const fs::path& cabinet, std::string& why) {
  // Set before the attempt, so after a failed open reads still go to the cabinet, not to an
  // earlier folder.
  cabinet_ = true;
  return cab_.open(cabinet.string(), why);
}

bool GaugeSource::read(const std::string& relative, std::string& bytes) {
  std::string why;
  return read(relative, bytes, why);
}

bool GaugeSource::read(const std::string& relative, std::string& bytes, std::string& why) {
  // Cleared first, so a name that is not found leaves no bytes of an earlier read.
  bytes.clear();
  if (cabinet_) {
    const xmlgauge::CabinetMember* m = cab_.find(relative);
    if (!m) {
      why = "not in the cabinet";
      return false;
    }
    return cab_.read(*m, bytes, why);
  }
  std::optional<fs::path> file =
      panels::find_path_nocase(folder_, relative, fs::file_type::regular);
  if (!file) {
    why = "not in the folder";
    return false;
  }
  std::error_code ec;
  // Exactly 64 MiB still passes; a size that cannot be read is refused with the same reason.
  if (fs::file_size(*file, ec) > kLargestFile || ec) {
    why = "the file is larger than a gauge's file may be";
    return false;
  }
  std::ifstream in(*file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    why = "the file cannot be read";
    return false;
  }
  return true;
}

}  // namespace bench::panelrun
