// Loading a 100-value configuration file and saving it back: our profile
// reader and writer (one parse, one atomic file write per save) against the
// same work through the platform's profile functions (a call per key).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/profile.h"
#include "platform/files.h"

namespace {

// Pads to two digits, so 5 gives LVar_05. snprintf would cut a name at 31 characters, which the
// short prefixes used here never reach.
std::string key(const char* prefix, int i) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d", prefix, i);
  return b;
}

// Value i is 1.5 times i with six decimals, so entry 3 reads Value_03=4.500000.
std::string make_file() {
  std::string t = "[Config]\r\nMaxValues=100\r\n[LVars]\r\n";
  for (int i = 0; i < 100; ++i) t += key("LVar_", i) + "=aircraft_value_" + std::to_string(i) + "\r\n";
  t += "[Floats]\r\n";
  for (int i = 0; i < 100; ++i) t += key("Value_", i) + "=" + std::to_string(i * 1.5) + "\r\n";
  return t;
}

// Times one load and save, adding what it read to checksum so that main can compare it with the
// other path.
double ours(const std::string& path, double& checksum) {
  auto t0 = std::chrono::steady_clock::now();
  common::ProfileText ini = common::ProfileText::load(path);
  int n = ini.get_int("Config", "MaxValues", 100);
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < n; ++i) {
    double v = common::parse_leading_double(ini.get_string("Floats", key("Value_", i), "0", 64));
    std::string name = ini.get_string("LVars", key("LVar_", i), "", 128);
    // Entry 3 adds 4.5 and the 16 characters of aircraft_value_3, 20.5 in all.
    checksum += v + static_cast<double>(name.size());
    // Each value is saved one higher, so the written text differs from what was read.
    out.emplace_back(key("Value_", i), common::format_significant32(v + 1));
  }
  // All pairs go out in this single call; main checks that it replaced the file exactly once.
  common::write_profile_strings(path, "Floats", out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Does the same work key by key, with each write made between the reads instead of gathered for
// the end.
double theirs(const std::string& path, double& checksum) {
  auto t0 = std::chrono::steady_clock::now();
  int n = static_cast<int>(GetPrivateProfileIntA("Config", "MaxValues", 100, path.c_str()));
  char buf[128];
  for (int i = 0; i < n; ++i) {
    GetPrivateProfileStringA("Floats", key("Value_", i).c_str(), "0", buf, 64, path.c_str());
    // The number must be parsed before the next call reuses buf for the name.
    double v = common::parse_leading_double(buf);
    GetPrivateProfileStringA("LVars", key("LVar_", i).c_str(), "", buf, 128, path.c_str());
    checksum += v + static_cast<double>(std::strlen(buf));
    WritePrivateProfileStringA("Floats", key("Value_", i).c_str(),
                               common::format_significant32(v + 1).c_str(), path.c_str());
  }
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // flush to disk
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  // Full paths: the platform's functions look for a bare file name in the
  // Windows folder.
  const std::string a = std::filesystem::absolute("bench_ours.ini").string();
  const std::string b = std::filesystem::absolute("bench_theirs.ini").string();
  const int rounds = 30;
  double t_ours = 0, t_theirs = 0, c1 = 0, c2 = 0;
  for (int r = 0; r < rounds; ++r) {
    // Both files are rebuilt every round, outside the timed functions, so the raised values of one
    // round never reach the next.
    platform::replace_file(a, make_file());
    platform::replace_file(b, make_file());
    // Taken after the two rebuilds, which also replace files, so the difference covers only the
    // save in ours.
    const unsigned writes_before = platform::files_replaced();
    t_ours += ours(a, c1);
    if (platform::files_replaced() - writes_before != 1) {
      std::printf("our save wrote the file %u times\n", platform::files_replaced() - writes_before);
      return 1;
    }
    t_theirs += theirs(b, c2);
  }
  // Exact comparison works because both sums add the same values in the same order, and multiples
  // of one half are exact in a double at this size.
  if (c1 != c2) {
    std::printf("the two paths read different values (%g, %g)\n", c1, c2);
    return 1;
  }
  std::printf("load + save of 100 values, mean of %d rounds\n", rounds);
  std::printf("  ours:     %9.3f ms (one file write per save)\n", 1e3 * t_ours / rounds);
  std::printf("  platform: %9.3f ms\n", 1e3 * t_theirs / rounds);
  std::printf("  ratio platform/ours: %.1fx (goal: at least 10x)\n", t_theirs / t_ours);
  std::remove(a.c_str());
  std::remove(b.c_str());
  return 0;
}
