// A stand-in for the outside sound library "GaugeSound", for tests only. It
// exports the three entry points the editor gauges look up and appends one
// line per event to "GaugeSound.log" in the working folder: "attach" when the
// library enters the process, the name of each call, "detach" when it leaves.
#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
#define STUB_EXPORT extern "C" __declspec(dllexport)
#else
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

void note(const char* line) {
  if (std::FILE* f = std::fopen("GaugeSound.log", "ab")) {
    std::fprintf(f, "%s\n", line);
    std::fclose(f);
  }
}

}  // namespace

STUB_EXPORT int GaugePlaySound(const char*, const char*, int) {
  note("GaugePlaySound");
  return 0;
}

STUB_EXPORT void GaugeStopSound(const char*) { note("GaugeStopSound"); }

// Built once more without it, for the gauges' guard of a library that lacks
// the entry point.
#if !defined(STUB_WITHOUT_TERMINATE)
STUB_EXPORT void TerminateSounds() { note("TerminateSounds"); }
#endif

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) note("attach");
  if (reason == DLL_PROCESS_DETACH) note("detach");
  return TRUE;
}
#else
__attribute__((constructor)) void stub_attach() { note("attach"); }
__attribute__((destructor)) void stub_detach() { note("detach"); }
#endif
