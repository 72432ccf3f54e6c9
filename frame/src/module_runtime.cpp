// Linked into every Windows module file, beside its records.
//
// A module file carries its own copy of the C++ runtime (nothing but system
// libraries may be needed beside it). That copy takes its emergency pool for
// exceptions from the shared C heap when the file is loaded and never gives it
// back, so every unload, which the simulator does at each aircraft change,
// would leave about 19 KB of the host's heap behind. The runtime's own release
// routine returns the pool when the file is unloaded. It is called from the
// file's entry point rather than from a static object's destructor, whose
// registration would itself cost the heap a record at every load.
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) __gnu_cxx::__freeres();
  return TRUE;
}
