#pragma once
// File access for the profile reader and writer and the scenario host.
// Windows paths (backslashes, ".\" prefixes) work in both builds: the headless
// platform maps them onto the native file system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The path as this platform's file functions take it.
std::string native_path(std::string_view path);

enum class FileRead { Read, CannotRead, TooLong };

// Reads the whole file when it holds at most `limit` bytes. A longer file is
// read no further than one byte past the limit, so that a huge file, or one
// that grows while it is read, cannot take the memory: TooLong, `out` empty.
FileRead read_file_at_most(std::string_view path, std::size_t limit, std::string& out);

// Reads the whole file; false when it cannot be opened or read.
inline bool read_file(std::string_view path, std::string& out) {
  return read_file_at_most(path, SIZE_MAX, out) == FileRead::Read;
}

// Replaces the file's content atomically: the text goes to a temporary file
// beside it, which is then renamed over the old one. A failure at any step
// leaves the old file whole and returns false.
bool replace_file(std::string_view path, std::string_view content);

// How many files replace_file has replaced in this process (benchmarks show
// one write per save with it).
unsigned files_replaced();

#if !defined(_WIN32)
// The next `count` replacements write their temporary file and then find the
// rename refused, as a file the user holds open refuses it on Windows; tests
// see what a failed save leaves behind.
void refuse_replacements(unsigned count);
#endif

bool file_exists(std::string_view path);
bool remove_file(std::string_view path);

}  // namespace platform
