// System services of wave loading, natively: files by wide path (UTF-8 on
// this side), resources and module names registered by tests, a sleep that
// only counts.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "audio_hub.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace platform::audio {

// Created by open_file; close_file closes the stream and frees this record as well.
struct File {
  std::FILE* f;
};

namespace {

// Kept per thread. A success does not clear it, so it is meaningful only after a failed call.
thread_local u32 g_last_error = 0;

// errno in the numbers of the system errors the wave loader reports.
u32 system_error(int e) {
  switch (e) {
    case ENOENT: return 2;    // file not found
    case ENOTDIR: return 3;   // path not found
    case EACCES:
    case EPERM: return 5;     // access denied
    case EMFILE:
    case ENFILE: return 4;    // too many open files
    case EISDIR: return 5;
    default: return 31;       // a device attached to the system is not functioning
  }
}

struct ResourceKey {
  HINSTANCE module;
  std::wstring name;  // "#<n>" for numbered resources
  bool operator<(const ResourceKey& o) const {
    return module != o.module ? module < o.module : name < o.name;
  }
};

// Built on first use, so registering during static initialisation works too.
std::map<ResourceKey, std::string>& resources() {
  static std::map<ResourceKey, std::string> m;
  return m;
}
std::map<HINSTANCE, std::wstring>& module_files() {
  static std::map<HINSTANCE, std::wstring> m;
  return m;
}

// Names below 0x10000 are numbers carried in the pointer, as Windows does for resources: 5 becomes
// "#5" and is never dereferenced. In real strings only a to z are raised, which makes ASCII names
// match in any case.
std::wstring resource_key_name(const wchar_t* name) {
  const auto v = reinterpret_cast<std::uintptr_t>(name);
  if (v < 0x10000) return L"#" + std::to_wstring(v);
  std::wstring s(name);
  for (wchar_t& c : s)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return s;
}

}  // namespace

std::wstring to_wide(const char* text) {
  std::wstring out;
  if (!text) return out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned c = *p++;
    // The first byte tells how many bytes follow, and the mask keeps its payload bits: for C3 A9,
    // one follows, C3 gives 3, and (3 << 6) | 0x29 is 0xE9.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    // Stops at any byte that does not continue the sequence, the final zero included, so a cut-off
    // sequence never reads past the end.
    for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = (c << 6) | (*p++ & 0x3F);
    out += static_cast<wchar_t>(c);
  }
  return out;
}

// The reverse of to_wide: 0xE9 becomes C3 A9. Each wide character is taken as one whole code
// point, and null gives an empty string.
std::string to_narrow(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) {
    auto c = static_cast<std::uint32_t>(*text);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

u32 check_file_exists(const wchar_t* path) {
  struct stat st {};
  if (!path || ::stat(native_path(to_narrow(path)).c_str(), &st) != 0) {
    // With a null path stat was never called and errno means nothing, so a fixed code is used.
    g_last_error = path ? system_error(errno) : 3;
    return g_last_error;
  }
  return 0;
}

File* open_file(const wchar_t* path, u32* error) {
  *error = 0;
  std::FILE* f = path ? std::fopen(native_path(to_narrow(path)).c_str(), "rb") : nullptr;
  if (!f) {
    *error = g_last_error = path ? system_error(errno) : 3;
    return nullptr;
  }
  struct stat st {};
  // fopen can succeed on a directory for reading; only regular files are let through, and others
  // report access denied.
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    *error = g_last_error = 5;
    return nullptr;
  }
  return new File{f};
}

std::uint64_t file_size(File* file) {
  struct stat st {};
  if (!file || ::fstat(::fileno(file->f), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// A short read at the end of the file still succeeds, so the caller must look at got. False means
// a null file, a failed seek or a read error.
bool read_file_at(File* file, std::uint64_t offset, void* out, u32 bytes, u32* got) {
  *got = 0;
  if (!file) return false;
  if (::fseeko(file->f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  std::size_t n = std::fread(out, 1, bytes, file->f);
  *got = static_cast<u32>(n);
  return n == bytes || !std::ferror(file->f);
}

void close_file(File* file) {
  if (!file) return;
  std::fclose(file->f);
  delete file;
}

// The data pointer leads into the registered string itself: it holds until that resource is
// registered again or the registrations are cleared.
u32 find_wave_resource(HINSTANCE module, const wchar_t* name, const void** data,
                       std::size_t* size) {
  *data = nullptr;
  *size = 0;
  auto it = resources().find({module, resource_key_name(name)});
  if (!module || it == resources().end()) {
    g_last_error = module ? 1814 : 6;  // resource name not found / invalid handle
    return g_last_error;
  }
  *data = it->second.data();
  *size = it->second.size();
  return 0;
}

// Registering the same module and name again replaces the bytes.
void register_wave_resource(HINSTANCE module, const wchar_t* name, std::string bytes) {
  resources()[{module, resource_key_name(name)}] = std::move(bytes);
}

void register_module_file(HINSTANCE module, const std::wstring& path) { module_files()[module] = path; }

void clear_registrations() {
  resources().clear();
  module_files().clear();
}

// On failure the caller's path is left as it was.
bool module_file_name(HINSTANCE module, std::wstring& path) {
  auto it = module_files().find(module);
  if (!module || it == module_files().end()) return false;
  path = it->second;
  return true;
}

// Returns at once and only adds to the total, which mixer::reset does not clear.
void sleep_ms(u32 ms) { headless::hub().slept_ms += ms; }
std::uint64_t slept_ms() { return headless::hub().slept_ms; }
u32 last_error() { return g_last_error; }

}  // namespace platform::audio
