// Linked into every Windows module file, beside its records.
//
// A module file carries its own copy of the C++ runtime and its thread
// library (nothing but system libraries may be needed beside it). Both keep
// records for the thread that loaded them, and neither gives them back when
// the file is unloaded while that thread goes on, which is what the simulator
// does at every aircraft change. Each unload would leave behind:
// - the exception runtime's emergency pool, about 19 KB of the host's heap,
//   which the runtime's own release routine returns;
// - the thread library's record of the host's thread, with a duplicate of the
//   thread's handle and an event, which the file's own thread-exit callbacks
//   release when told that the thread leaves the module;
// - the thread-local slot the thread library took (a process has 1088, so
//   about a thousand aircraft changes would use them all up), and the record
//   it keeps there.
// All of it is given back on the entry point's detach call of an unload.
#include <malloc.h>
#include <windows.h>

#include <cstdlib>

// Weak: a module whose code never throws does not link the exception
// runtime, and must not be made to carry it for this call.
namespace __gnu_cxx {
void __freeres() noexcept __attribute__((weak));
}

namespace {

// Every thread-local slot a process can have.
constexpr DWORD kTlsSlots = 1088;

// Tells this file's thread-local callbacks that the calling thread leaves it:
// after the unload no thread runs the module's code again.
void thread_leaves_module(HINSTANCE module) {
  auto* base = reinterpret_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
  if (dir.VirtualAddress == 0) return;
  const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + dir.VirtualAddress);
  for (auto* cb = reinterpret_cast<PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks); cb && *cb; ++cb)
    (*cb)(base, DLL_THREAD_DETACH, nullptr);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID process_ends) {
  // At process exit the system reclaims everything, and other threads may
  // already be gone: only an unload releases.
  if (reason == DLL_PROCESS_DETACH && process_ends == nullptr) {
    // The slots that only this file's code uses are those its callbacks
    // empty for the thread: they are the runtime's, and free after the unload.
    static void* held[kTlsSlots];
    for (DWORD i = 0; i < kTlsSlots; ++i) held[i] = TlsGetValue(i);
    thread_leaves_module(module);
    for (DWORD i = 0; i < kTlsSlots; ++i) {
      if (!held[i] || TlsGetValue(i)) continue;
      TlsFree(i);
      // What the slot held is the thread library's record of the thread,
      // which it keeps for a later thread of this file: there is none.
      if (HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, held[i])) std::free(held[i]);
    }
    if (&__gnu_cxx::__freeres) __gnu_cxx::__freeres();
  }
  return TRUE;
}
