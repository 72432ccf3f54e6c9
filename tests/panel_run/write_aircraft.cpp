// Writes the test aircraft and the two of real shapes (and the members of
// their cabinets) below a folder:
//   write_panel_aircraft DIR
#include <cstdio>

#include "shapes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_panel_aircraft DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::remove_all(argv[1], ec);
  panel_run_test::write_aircraft(argv[1]);
  panel_run_test::write_shapes(std::filesystem::path(argv[1]) / "shapes");
  return 0;
}
