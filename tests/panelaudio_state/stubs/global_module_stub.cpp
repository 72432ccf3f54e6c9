// A stand-in of the version-9 host module: its "Linkage" export is a block of
// host data of which the sound engine reads the sound state at 0xB20 and the
// time of day at 0x115E. The stand-in host writes into it through the export.
#if defined(_WIN32)
#define STUB_EXPORT __declspec(dllexport)
#else
#define STUB_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
STUB_EXPORT unsigned char Linkage[0x1200];
}

namespace {
// The host starts with its sound on and the time of day at 2.
[[maybe_unused]] const bool g_started = [] {
  Linkage[0xB20] = 1;
  Linkage[0x115E] = 2;
  return true;
}();
}  // namespace
