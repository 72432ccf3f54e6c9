/*
 * Natively, a module's bitmap is a numbered .bmp file in a folder beside the module, returned
 * without its file header.
 */
#include "platform/bitmaps.h"

#include "platform/files.h"

namespace platform {

bool module_bitmap(LibraryHandle, std::string_view module_path, int id, std::string& dib) {
  dib.clear();
  std::string folder(module_path);
  const size_t slash = folder.find_last_of('/');
  const size_t dot = folder.find_last_of('.');
  // Only a dot after the last slash starts an extension: "a.b/mod.so" becomes "a.b/mod", while
  // "a.b/mod" stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) folder.erase(dot);
  std::string file;
  if (!read_file(folder + ".bitmaps/" + std::to_string(id) + ".bmp", file)) return false;
  constexpr size_t kFileHeader = 14;
  if (file.size() < kFileHeader || file[0] != 'B' || file[1] != 'M') return false;
  dib = file.substr(kFileHeader);
  return true;
}

}  // namespace platform
