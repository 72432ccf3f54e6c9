// System services of wave loading on Windows.
#include <string>

#include "platform/audio.h"

namespace platform::audio {

struct File {
  HANDLE handle;
};

// Returns 0 when the path exists and an error code otherwise. A folder counts as existing too,
// since only the presence of attributes is tested.
u32 check_file_exists(const wchar_t* path) {
  DWORD a = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
  if (a == INVALID_FILE_ATTRIBUTES) {
    DWORD e = path ? GetLastError() : ERROR_PATH_NOT_FOUND;
    // 0 means "exists" to the caller, so a failure without an error code still has to give a
    // nonzero one.
    return e ? e : ERROR_FILE_NOT_FOUND;
  }
  return 0;
}

File* open_file(const wchar_t* path, u32* error) {
  *error = 0;
  // Shared for reading, writing and deleting, as the multimedia open's
  // compatibility mode leaves a file: the wave stays open while the host runs,
  // and its author must still be able to save a new version of it.
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    // Keeps the promise that a null result comes with a nonzero error.
    if (*error == 0) *error = ERROR_OPEN_FAILED;
    return nullptr;
  }
  // The caller owns the result and gives it back through close_file, which closes the handle and
  // frees the struct.
  return new File{h};
}

// 0 stands for an empty file, a null file and a failed query alike.
std::uint64_t file_size(File* file) {
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file->handle, &size)) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

// Each read sets its own position, so it does not depend on where the last one ended. A read that
// meets the end of the file still returns true with *got below bytes, so callers must compare the
// two.
bool read_file_at(File* file, std::uint64_t offset, void* out, u32 bytes, u32* got) {
  *got = 0;
  if (!file) return false;
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file->handle, at, nullptr, FILE_BEGIN)) return false;
  DWORD n = 0;
  if (!ReadFile(file->handle, out, bytes, &n, nullptr)) return false;
  *got = n;
  return true;
}

void close_file(File* file) {
  if (!file) return;
  CloseHandle(file->handle);
  delete file;
}

// The data points into the loaded module and is not a copy: it is valid only while the module
// stays loaded, and the caller must not free it.
u32 find_wave_resource(HINSTANCE module, const wchar_t* name, const void** data,
                       std::size_t* size) {
  *data = nullptr;
  *size = 0;
  HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(10));
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) {
    DWORD e = GetLastError();
    return e ? e : ERROR_RESOURCE_DATA_NOT_FOUND;
  }
  *data = bytes;
  *size = SizeofResource(module, info);
  // Resources stay mapped with their module; releasing the handle is free.
  FreeResource(loaded);
  return 0;
}

bool module_file_name(HINSTANCE module, std::wstring& path) {
  wchar_t buf[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameW(module, buf, MAX_PATH);
  // A result that fills the whole buffer means the path was cut short, so it counts as a failure
  // and leaves the caller's string as it was.
  if (n == 0 || n >= MAX_PATH) return false;
  path.assign(buf, n);
  return true;
}

void sleep_ms(u32 ms) { Sleep(ms); }
u32 last_error() { return GetLastError(); }

std::wstring to_wide(const char* text) {
  if (!text || !*text) return L"";
  // With length -1 the count includes the closing null: "ab" gives 3. The string is made that long
  // for the conversion, and pop_back then drops the null to leave 2.
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring out(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
  if (!out.empty()) out.pop_back();
  return out;
}

// The reverse of to_wide, with the same count and the same dropped null. Characters the ANSI code
// page lacks are replaced by the system, so a round trip can change the text.
std::string to_narrow(const wchar_t* text) {
  if (!text || !*text) return "";
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace platform::audio
