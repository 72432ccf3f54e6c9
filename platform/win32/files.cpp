/*
 * Reads files in bounded chunks and replaces them through a temporary file. Paths go to the system
 * unchanged, copied into a std::string first because a string_view need not end in a null. Reading
 * leaves the verdict to read_result, which empties the output on failure; replacing counts only
 * completed renames.
 */
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "../shared/bounded_read.h"

namespace platform {

namespace {
unsigned g_replaced = 0;
}  // namespace

unsigned files_replaced() { return g_replaced; }

std::string native_path(std::string_view path) { return std::string(path); }

FileRead read_file_at_most(std::string_view path, std::size_t limit, std::string& out) {
  out.clear();
  HANDLE h = CreateFileA(std::string(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileRead::CannotRead;
  bool ok = true;
  char buf[65536];
  // This condition keeps the subtraction in read_size from wrapping. With limit 10 the first read
  // asks for 11 bytes: a 10-byte file then ends on a zero read, a longer one leaves the loop at
  // 11.
  while (out.size() <= limit) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(read_size(limit, out.size(), sizeof buf));
    if (!ReadFile(h, buf, want, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    out.append(buf, got);
  }
  CloseHandle(h);
  return read_result(ok, limit, out);
}

bool replace_file(std::string_view path, std::string_view content) {
  static unsigned counter = 0;
  const std::string target(path);
  const std::string temp =
      target + ".tmp~" + std::to_string(GetCurrentProcessId()) + "." + std::to_string(counter++);
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = content.empty() ||
            (WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &put, nullptr) &&
             put == content.size());
  // Flush and close run even after a failed write: the handle shares nothing, so it must be closed
  // before the rename or delete.
  ok = FlushFileBuffers(h) && ok;
  ok = CloseHandle(h) && ok;
  if (ok) ok = MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (ok) ++g_replaced;
  if (!ok) DeleteFileA(temp.c_str());
  return ok;
}

bool file_exists(std::string_view path) {
  DWORD a = GetFileAttributesA(std::string(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool remove_file(std::string_view path) { return DeleteFileA(std::string(path).c_str()) != 0; }

}  // namespace platform
