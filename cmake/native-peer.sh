# Sourced by the scripts that compare the Windows build with the native one:
# sets `here` (this folder) and skips the test (exit 77) when the native build
# in $native is not there.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ ! -x "$native/bench/panelbench" ]; then
  echo "no native build in $native: nothing to compare with"
  exit 77
fi
