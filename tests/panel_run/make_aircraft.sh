#!/bin/bash
# Writes the test aircraft and those of real shapes with the build's own writer (natively or under
# Wine) and packs their cabinets with Debian's gcab, as a designer's tool would:
#   make_aircraft.sh OUT_DIR [EMULATOR...] WRITER
set -euo pipefail
out="$1"
shift
"$@" "$out"
cd "$out/members"
gcab -c -z ../aircraft/panel/Things.cab Compass.xml dial.bmp
cd "$out/shapes/fleet-members"
gcab -c -z ../airliner/Panel/Fleet.CAB Compass.xml Dial.bmp
echo "wrote the test aircraft in $out/aircraft and $out/shapes"
