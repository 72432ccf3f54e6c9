#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {
unsigned g_replaced = 0;
}  // namespace

unsigned files_replaced() { return g_replaced; }

std::string native_path(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  while (out.size() > 2 && out[0] == '.' && out[1] == '/' && out[2] == '/') out.erase(1, 1);
  return out;
}

bool read_file(std::string_view path, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(native_path(path).c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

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
  std::size_t n = 0;
  for (char c : path) native[n++] = c == '\\' ? '/' : c;
  native[n] = '\0';
  char* p = native;
  while (p[0] == '.' && p[1] == '/' && p[2] == '/') *++p = '.';  // ".//" reads as "./"
  return ::stat(p, &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(std::string_view path) { return std::remove(native_path(path).c_str()) == 0; }

}  // namespace platform
