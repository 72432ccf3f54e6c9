#pragma once
// The bitmaps a module carries, for the stand-in host's renderer. On Windows
// they are the module file's BITMAP resources. Native modules carry no
// resources: their bitmaps are the artwork generator's output for that module
// (the very files the Windows build embeds), in the folder beside the module
// file named like it with ".bitmaps" for its suffix (NAME.so -> NAME.bitmaps/).
#include <string>
#include <string_view>

#include "platform/library.h"

namespace platform {

// The device-independent bitmap of resource `id`: the info header, palette and
// pixels, as a BITMAP resource holds them (a .bmp file without its 14-byte file
// header). False when the module has no such bitmap.
bool module_bitmap(LibraryHandle library, std::string_view module_path, int id, std::string& dib);

}  // namespace platform
