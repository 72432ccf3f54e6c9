// A module file with nothing of ours in it but the C++ runtime that every
// module carries (a routine that may throw pulls in the exception runtime
// and with it the thread library): what loading and unloading such a file
// costs is the runtime's, not the gauges'.
#include <stdexcept>
#include <string>

extern "C" __declspec(dllexport) int peer_length(const char* text) {
  if (!text) throw std::invalid_argument("no text");
  return static_cast<int>(std::string(text).size());
}
