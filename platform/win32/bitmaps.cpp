#include <windows.h>

#include "platform/bitmaps.h"

namespace platform {

bool module_bitmap(LibraryHandle library, std::string_view, int id, std::string& dib) {
  dib.clear();
  // The raw resource rather than LoadBitmap: the renderer decodes the same bytes
  // in both builds, untouched by the display's colour depth.
  auto module = static_cast<HMODULE>(library);
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return false;
  dib.assign(static_cast<const char*>(bytes), SizeofResource(module, info));
  return true;
}

}  // namespace platform
