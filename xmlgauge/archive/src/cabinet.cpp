#include "xmlgauge/cabinet.h"

#include <mspack.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/files.h"

namespace xmlgauge {

namespace {

// The only two files the decompressor is given: it opens the cabinet again
// by this name for each folder it decompresses, and the member's output.
constexpr const char* kArchiveName = "cabinet";
constexpr const char* kMemberName = "member";

// A file the decompressor has open: a reader over the cabinet's bytes, or the
// member's output, which takes no more than the member's stated size.
struct Stream {
  const std::string* source = nullptr;
  std::size_t position = 0;
  std::string* sink = nullptr;
  std::size_t sink_limit = 0;
};

// The decompressor's view of the outside world. It hands this record back
// to open(); everything else it does goes through the streams.
struct MemorySystem {
  mspack_system base;  // first, so that the pointer libmspack holds is ours
  const std::string* bytes = nullptr;
  std::string* sink = nullptr;
  std::size_t sink_limit = 0;
};

Stream* stream(mspack_file* file) { return reinterpret_cast<Stream*>(file); }

mspack_file* open_stream(mspack_system* self, const char* filename, int mode) {
  auto* system = reinterpret_cast<MemorySystem*>(self);
  const bool reading = mode == MSPACK_SYS_OPEN_READ && std::strcmp(filename, kArchiveName) == 0;
  const bool writing = mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(filename, kMemberName) == 0 &&
                       system->sink != nullptr;
  if (!reading && !writing) return nullptr;
  auto* s = new (std::nothrow) Stream;
  if (!s) return nullptr;
  if (reading) s->source = system->bytes;
  if (writing) {
    s->sink = system->sink;
    s->sink_limit = system->sink_limit;
  }
  return reinterpret_cast<mspack_file*>(s);
}

void close_stream(mspack_file* file) { delete stream(file); }

int read_stream(mspack_file* file, void* buffer, int bytes) {
  Stream* s = stream(file);
  if (!s || !s->source || bytes < 0) return -1;
  const std::size_t left = s->source->size() - s->position;
  const std::size_t n =
      static_cast<std::size_t>(bytes) < left ? static_cast<std::size_t>(bytes) : left;
  std::memcpy(buffer, s->source->data() + s->position, n);
  s->position += n;
  return static_cast<int>(n);
}

// The sink was reserved for the member's whole size: appending never
// reallocates, so no allocation failure can be thrown through the C library.
int write_stream(mspack_file* file, void* buffer, int bytes) {
  Stream* s = stream(file);
  if (!s || !s->sink || bytes < 0) return -1;
  if (static_cast<std::size_t>(bytes) > s->sink_limit - s->sink->size()) return -1;
  s->sink->append(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes));
  return bytes;
}

// Offsets in a hostile directory reach anywhere: a seek before the start or
// past the end of the cabinet fails instead of leaving a position to read from.
int seek_stream(mspack_file* file, off_t offset, int mode) {
  Stream* s = stream(file);
  if (!s || !s->source) return -1;
  const long long size = static_cast<long long>(s->source->size());
  long long from = 0;
  if (mode == MSPACK_SYS_SEEK_CUR)
    from = static_cast<long long>(s->position);
  else if (mode == MSPACK_SYS_SEEK_END)
    from = size;
  else if (mode != MSPACK_SYS_SEEK_START)
    return -1;
  const long long to = from + static_cast<long long>(offset);
  if (to < 0 || to > size) return -1;
  s->position = static_cast<std::size_t>(to);
  return 0;
}

off_t tell_stream(mspack_file* file) {
  Stream* s = stream(file);
  return s ? static_cast<off_t>(s->position) : -1;
}

// The library's last word on a failure ("cabinet set is incomplete"), added
// to our own text of its error code.
thread_local std::array<char, 160> t_message{};

void note_message(mspack_file*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(t_message.data(), t_message.size(), format, args);
  va_end(args);
}

void* allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void release(void* p) { std::free(p); }
void copy_bytes(void* from, void* to, size_t bytes) { std::memmove(to, from, bytes); }

// Texts of the library's error codes, by code: what opening a cabinet and
// what reading a member of it ran into. The same code means another thing
// in each: a format error while reading is data that ends before the member.
struct ErrorTexts {
  const char* opening;
  const char* reading;
};
constexpr std::array<ErrorTexts, 12> kErrorTexts = {{
    {"no error", "no error"},
    {"was given bad arguments", "was given bad arguments"},
    {"cannot be opened", "cannot be opened"},
    {"ends before its directory does", "ends before its data does"},
    {"cannot be written", "holds more data than its directory says"},
    {"points past its own end", "points past the cabinet's end"},
    {"needs more memory than there is", "needs more memory than there is"},
    {"is not a cabinet (no MSCF signature)", "is not in a cabinet"},
    {"has a damaged directory", "runs past the data of its folder"},
    {"has a data block whose checksum is wrong", "has a data block whose checksum is wrong"},
    {"cannot be compressed", "cannot be compressed"},
    {"holds data that cannot be decompressed", "holds data that cannot be decompressed"},
}};

std::string error_text(int code, bool reading) {
  std::string text = "failed with error " + std::to_string(code);
  if (code >= 0 && static_cast<std::size_t>(code) < kErrorTexts.size()) {
    const ErrorTexts& t = kErrorTexts[static_cast<std::size_t>(code)];
    text = reading ? t.reading : t.opening;
  }
  if (t_message[0] != '\0') text += std::string(" (") + t_message.data() + ")";
  return text;
}

// The spelling of a member name that lookups compare: ASCII letters in lower
// case and either slash as the folder separator of the cabinet's own names.
char fold(char c) {
  if (c == '/') return '\\';
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

}  // namespace

struct Cabinet::State {
  std::string name;
  std::string bytes;
  CabinetLimits limits;
  MemorySystem system;
  mscab_decompressor* decompressor = nullptr;
  mscabd_cabinet* cabinet = nullptr;
  std::vector<mscabd_file*> files;  // by member index

  State() {
    system.base = mspack_system{
        .open = open_stream,
        .close = close_stream,
        .read = read_stream,
        .write = write_stream,
        .seek = seek_stream,
        .tell = tell_stream,
        .message = note_message,
        .alloc = allocate,
        .free = release,
        .copy = copy_bytes,
        .null_ptr = nullptr,
    };
    system.bytes = &bytes;
  }
  ~State() {
    if (cabinet) decompressor->close(decompressor, cabinet);
    if (decompressor) mspack_destroy_cab_decompressor(decompressor);
  }
};

Cabinet::Cabinet() = default;
Cabinet::~Cabinet() = default;
Cabinet::Cabinet(Cabinet&&) noexcept = default;
Cabinet& Cabinet::operator=(Cabinet&&) noexcept = default;

void Cabinet::close() {
  state_.reset();
  members_.clear();
}

bool Cabinet::open(std::string_view path, std::string& why, const CabinetLimits& limits) {
  close();
  std::string bytes;
  switch (platform::read_file_at_most(path, limits.archive_bytes, bytes)) {
    case platform::FileRead::Read:
      return open_bytes(std::move(bytes), path, why, limits);
    case platform::FileRead::TooLong:
      why = std::string(path) + ": larger than the " + std::to_string(limits.archive_bytes) +
            " bytes a cabinet may have";
      return false;
    case platform::FileRead::CannotRead:
      break;
  }
  why = std::string(path) + ": cannot be read";
  return false;
}

bool Cabinet::open_bytes(std::string bytes, std::string_view name, std::string& why,
                         const CabinetLimits& limits) {
  close();
  if (bytes.size() > limits.archive_bytes) {
    why = std::string(name) + ": larger than the " + std::to_string(limits.archive_bytes) +
          " bytes a cabinet may have";
    return false;
  }
  auto state = std::make_unique<State>();
  state->name = name;
  state->bytes = std::move(bytes);
  state->limits = limits;
  state->decompressor = mspack_create_cab_decompressor(&state->system.base);
  if (!state->decompressor) {
    why = state->name + ": the cabinet decompressor cannot be made";
    return false;
  }
  t_message[0] = '\0';
  state->cabinet = state->decompressor->open(state->decompressor, kArchiveName);
  if (!state->cabinet) {
    why = state->name + ": " +
          error_text(state->decompressor->last_error(state->decompressor), false);
    return false;
  }
  for (mscabd_file* f = state->cabinet->files; f; f = f->next) {
    members_.push_back({.name = f->filename, .size = f->length, .index = state->files.size()});
    state->files.push_back(f);
  }
  state_ = std::move(state);
  return true;
}

const CabinetMember* Cabinet::find(std::string_view name) const {
  for (const CabinetMember& m : members_)
    if (same_name(m.name, name)) return &m;
  return nullptr;
}

bool Cabinet::read(const CabinetMember& member, std::string& out, std::string& why) {
  out.clear();
  if (!state_ || member.index >= members_.size() || members_[member.index].name != member.name) {
    why = member.name + ": not a member of this cabinet";
    return false;
  }
  State& s = *state_;
  mscabd_file* f = s.files[member.index];
  const std::string where = s.name + ": " + member.name;
  if (f->length > s.limits.member_bytes) {
    why = where + ": " + std::to_string(f->length) + " bytes, more than the " +
          std::to_string(s.limits.member_bytes) + " a member may have";
    return false;
  }
  if (std::uint64_t{f->offset} + f->length > s.limits.span_bytes) {
    why = where + ": lies " + std::to_string(std::uint64_t{f->offset} + f->length) +
          " bytes into its folder, more than the " + std::to_string(s.limits.span_bytes) +
          " that may be decompressed to reach it";
    return false;
  }
  try {
    out.reserve(f->length);
  } catch (const std::bad_alloc&) {
    why = where + ": no memory for its " + std::to_string(f->length) + " bytes";
    return false;
  }
  s.system.sink = &out;
  s.system.sink_limit = f->length;
  t_message[0] = '\0';
  const int error = s.decompressor->extract(s.decompressor, f, kMemberName);
  s.system.sink = nullptr;
  if (error != MSPACK_ERR_OK || out.size() != f->length) {
    why = where + ": " +
          (error != MSPACK_ERR_OK ? error_text(error, true)
                                  : "gave " + std::to_string(out.size()) + " of its " +
                                        std::to_string(f->length) + " bytes");
    // A cabinet cut short is the likeliest cause: say so beside the symptom.
    if (s.bytes.size() < s.cabinet->length)
      why += "; the cabinet is cut short: " + std::to_string(s.bytes.size()) + " of the " +
             std::to_string(s.cabinet->length) + " bytes its header gives";
    out.clear();
    return false;
  }
  return true;
}

}  // namespace xmlgauge
