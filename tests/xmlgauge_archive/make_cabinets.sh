#!/bin/bash
# Makes the test cabinets with Debian's gcab from the files the test's own
# writer puts down (natively or under Wine):
#   make_cabinets.sh OUT_DIR [EMULATOR...] WRITER
# OUT_DIR/stored.cab keeps the files as they are, OUT_DIR/mszip.cab deflates them.
set -euo pipefail
out="$1"
shift
rm -rf "$out"
mkdir -p "$out/members"
mapfile -t paths < <("$@" "$out/members" | tr -d '\r')
[ ${#paths[@]} -gt 0 ] || { echo "the writer named no files" >&2; exit 1; }
cd "$out/members"
gcab -c ../stored.cab "${paths[@]}"
gcab -c -z ../mszip.cab "${paths[@]}"
echo "made stored.cab and mszip.cab of ${#paths[@]} files"
