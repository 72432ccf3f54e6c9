#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "../shared/bounded_read.h"

namespace platform {

namespace {
unsigned g_replaced = 0;
// Replacements still to refuse at the rename (refuse_replacements).
unsigned g_refused = 0;

// The Windows spelling made native, in place over the n characters at p:
// backslashes become slashes and a leading ".//" reads as "./". Returns how
// many leading characters the native path leaves out. One rule for the heap
// copy and the stack copy, so the two never read a path differently.
std::size_t make_native(char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] == '\\') p[i] = '/';
  std::size_t skip = 0;
  while (n - skip > 2 && p[skip] == '.' && p[skip + 1] == '/' && p[skip + 2] == '/') p[++skip] = '.';
  return skip;
}
}  // namespace

unsigned files_replaced() { return g_replaced; }

std::string native_path(std::string_view path) {
  std::string out(path);
  out.erase(0, make_native(out.data(), out.size()));
  return out;
}

FileRead read_file_at_most(std::string_view path, std::size_t limit, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(native_path(path).c_str(), "rb");
  if (!f) return FileRead::CannotRead;
  char buf[65536];
  std::size_t n;
  while (out.size() <= limit &&
         (n = std::fread(buf, 1, read_size(limit, out.size(), sizeof buf), f)) > 0)
    out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return read_result(ok, limit, out);
}

void refuse_replacements(unsigned count) { g_refused = count; }

bool replace_file(std::string_view path, std::string_view content) {
  static std::atomic<unsigned> counter{0};
  const std::string target = native_path(path);
  const std::string temp = target + ".tmp~" + std::to_string(::getpid()) + "." +
                           std::to_string(counter.fetch_add(1));
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok && g_refused > 0) {
    --g_refused;
    ok = false;
  }
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (ok) ++g_replaced;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool file_exists(std::string_view path) {
  struct stat st {};
  // Asked on every wave a gauge plays: converted on the stack, not the heap.
  char native[1024];
  if (path.size() >= sizeof native)
    return ::stat(native_path(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  path.copy(native, path.size());
  native[path.size()] = '\0';
  return ::stat(native + make_native(native, path.size()), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(std::string_view path) { return std::remove(native_path(path).c_str()) == 0; }

}  // namespace platform
