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
//   it keeps there;
// - a 20-byte record for every mutex of the runtime's own static storage
//   (the unwinder's list of registered frame tables, the thread library's
//   lock of its thread records, the guard of local statics): the thread
//   library allocates a mutex's record at its first lock when it starts from
//   a static initializer, and only pthread_mutex_destroy frees it, which
//   nothing calls for a static. The unwinder takes its lock again when the
//   runtime unregisters the file's frame tables, after DllMain, so these are
//   destroyed by the entry point once the runtime's own unload is done.
// All of it is given back on the detach call of an unload.
#include <malloc.h>
#include <pthread.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

// Weak: a module whose code never throws does not link the exception
// runtime, and must not be made to carry it for this call.
namespace __gnu_cxx {
void __freeres() noexcept __attribute__((weak));
}

// The runtime's own entry point, which runs the file's constructors at load
// and its destructors and exit records at unload.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE module, DWORD reason, LPVOID reserved);

// Every lock of the file reaches the thread library through these (the link
// wraps the three calls that can be a mutex's first lock).
extern "C" {
int __real_pthread_mutex_lock(pthread_mutex_t* m);
int __real_pthread_mutex_trylock(pthread_mutex_t* m);
int __real_pthread_mutex_timedlock(pthread_mutex_t* m, const timespec* deadline);
}

// The linker's name for the first byte of this file's image (declared as
// bytes of unknown extent: the headers lie beyond its first record).
extern "C" const unsigned char __ImageBase[];

namespace {

// Every thread-local slot a process can have.
constexpr DWORD kTlsSlots = 1088;

const IMAGE_OPTIONAL_HEADER& image_header() {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(__ImageBase);
  return reinterpret_cast<const IMAGE_NT_HEADERS*>(__ImageBase + dos->e_lfanew)->OptionalHeader;
}

// The runtime holds a handful of static mutexes; one the file cannot note is
// kept, as before, and costs 20 bytes a reload, not a failure.
constexpr long kStaticMutexes = 64;

struct StaticMutex {
  pthread_mutex_t* mutex;
  pthread_mutex_t initial;  // the initializer it started from, set again once destroyed
};
StaticMutex g_static_mutexes[kStaticMutexes];
std::atomic<long> g_static_mutex_count{0};

// Only a mutex in the image's own storage is noted: one on the heap or a
// stack may be gone, its bytes another object's, by the time the file is
// unloaded, while a static stays a mutex for the file's whole life.
void note_first_lock(pthread_mutex_t* m) {
  const pthread_mutex_t value = *m;
  if (value != PTHREAD_MUTEX_INITIALIZER && value != PTHREAD_RECURSIVE_MUTEX_INITIALIZER &&
      value != PTHREAD_ERRORCHECK_MUTEX_INITIALIZER)
    return;
  const auto at = reinterpret_cast<std::uintptr_t>(m);
  const auto base = reinterpret_cast<std::uintptr_t>(__ImageBase);
  if (at < base || at - base >= image_header().SizeOfImage) return;
  // Two threads taking the same mutex first may both note it; destroying it
  // twice is harmless, since the first puts its initializer back.
  const long slot = g_static_mutex_count.fetch_add(1);
  if (slot < kStaticMutexes) g_static_mutexes[slot] = {.mutex = m, .initial = value};
}

void destroy_static_mutexes() {
  const long count = std::min(g_static_mutex_count.load(), kStaticMutexes);
  for (long i = 0; i < count; ++i) {
    pthread_mutex_destroy(g_static_mutexes[i].mutex);
    // Should anything lock it after all, it starts afresh instead of
    // finding the destroyed record.
    *g_static_mutexes[i].mutex = g_static_mutexes[i].initial;
  }
  g_static_mutex_count = 0;
}

// Tells this file's thread-local callbacks that the calling thread leaves it:
// after the unload no thread runs the module's code again.
void thread_leaves_module(HINSTANCE module) {
  const IMAGE_DATA_DIRECTORY& dir = image_header().DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
  if (dir.VirtualAddress == 0) return;
  const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(__ImageBase + dir.VirtualAddress);
  for (auto* cb = reinterpret_cast<PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks); cb && *cb; ++cb)
    (*cb)(module, DLL_THREAD_DETACH, nullptr);
}

}  // namespace

extern "C" {

int __wrap_pthread_mutex_lock(pthread_mutex_t* m) {
  note_first_lock(m);
  return __real_pthread_mutex_lock(m);
}

int __wrap_pthread_mutex_trylock(pthread_mutex_t* m) {
  note_first_lock(m);
  return __real_pthread_mutex_trylock(m);
}

int __wrap_pthread_mutex_timedlock(pthread_mutex_t* m, const timespec* deadline) {
  note_first_lock(m);
  return __real_pthread_mutex_timedlock(m, deadline);
}

// The file's entry point: the runtime's, and after its unload the static
// mutexes, which its last steps still lock.
BOOL WINAPI panel_module_entry(HINSTANCE module, DWORD reason, LPVOID process_ends) {
  const BOOL ok = DllMainCRTStartup(module, reason, process_ends);
  if (reason == DLL_PROCESS_DETACH && process_ends == nullptr) destroy_static_mutexes();
  return ok;
}

}  // extern "C"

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
      if (HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, held[i]))
        std::free(held[i]);
    }
    if (&__gnu_cxx::__freeres) __gnu_cxx::__freeres();
  }
  return TRUE;
}
