// wavegen SET OUTDIR: writes every wave of SET into OUTDIR/<file>.
#include <cstdio>
#include <fstream>

#include "wavegen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wavegen SET OUTDIR\n");
    return 2;
  }
  const std::vector<wavegen::Wave>* set = wavegen::wave_set(argv[1]);
  // An unknown set exits with 2, like a wrong argument count; a failed write below exits with 1.
  if (!set) {
    std::fprintf(stderr, "wavegen: no wave set %s\n", argv[1]);
    return 2;
  }
  for (const wavegen::Wave& w : *set) {
    std::string path = std::string(argv[2]) + "/" + w.file;
    // Without binary mode, Windows would expand each 0x0A byte of the samples to two, and the
    // sizes in the header would no longer match.
    std::ofstream out(path, std::ios::binary);
    std::string bytes = wavegen::wave_file(w);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "wavegen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
