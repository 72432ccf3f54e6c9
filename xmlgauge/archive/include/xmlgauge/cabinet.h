#pragma once
// Cabinet archives of XML gauges: a `.cab` file holds a panel designer's
// gauge files and their bitmaps. The archive is read into memory whole and
// decompressed from there, so nothing in a hostile archive can make the
// reader touch another file, and every size it states is checked against a
// limit before anything is allocated or decompressed for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xmlgauge {

// What a cabinet may cost. A member's span is what must be decompressed to
// reach its last byte: members of one folder are compressed as one stream,
// so reading the last of them decompresses all before it.
struct CabinetLimits {
  std::size_t archive_bytes = 64u << 20;
  std::uint32_t member_bytes = 32u << 20;
  std::uint64_t span_bytes = 256u << 20;
};

struct CabinetMember {
  std::string name;  // as stored, with its folders ("1024\needle.bmp")
  std::uint32_t size = 0;
  std::size_t index = 0;  // in the cabinet's own order
};

class Cabinet {
 public:
  Cabinet();
  ~Cabinet();
  Cabinet(const Cabinet&) = delete;
  Cabinet& operator=(const Cabinet&) = delete;
  // A loader keeps its open cabinets in containers; the decompressor's state
  // stays where it is, so a moved cabinet reads on.
  Cabinet(Cabinet&&) noexcept;
  Cabinet& operator=(Cabinet&&) noexcept;

  // Reads the file at `path` (any spelling the platform's files take) and its
  // directory of members. False with the reason when the file cannot be
  // read, is larger than the limit or is not a whole cabinet.
  bool open(std::string_view path, std::string& why, const CabinetLimits& limits = {});
  // The same for the bytes of a cabinet already in memory (the name is only
  // for the texts of errors).
  bool open_bytes(std::string bytes, std::string_view name, std::string& why,
                  const CabinetLimits& limits = {});
  void close();

  // Every member in the cabinet's order; empty until opened.
  const std::vector<CabinetMember>& members() const { return members_; }
  // The first member whose name is `name` without regard to ASCII case, with
  // '/' and '\' taken as the same folder separator; null when there is none.
  const CabinetMember* find(std::string_view name) const;
  // Decompresses a member of this cabinet into `out`. False with the reason
  // (and `out` empty) when its data is damaged, missing or over the limits.
  bool read(const CabinetMember& member, std::string& out, std::string& why);

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::vector<CabinetMember> members_;
};

}  // namespace xmlgauge
