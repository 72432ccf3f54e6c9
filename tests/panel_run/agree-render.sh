#!/bin/bash
# Draws every window of the test aircraft with the native stand-in host and,
# under Wine, with the Windows one against the real module files, and compares
# the PNG files byte for byte: both builds must draw the same pixels.
#   agree-render.sh AIRCRAFT NATIVE_BUILD WINDOWS_BUILD WORKDIR
# Exits 77 (skipped) when the native build is not there.
set -u
aircraft="$1" native="$2" windows="$3" work="$4"
source "$(dirname "${BASH_SOURCE[0]}")/../../cmake/native-peer.sh"
rm -rf "$work"
mkdir -p "$work"
"$native/bench/panelbench" panel render "$aircraft" -o "$work/native" \
  --gauges "$native/modules" --frames 3 > "$work/native.log" 2>&1
"$here/wine-run.sh" "$windows/bench/panelbench.exe" panel render "$aircraft" -o "$work/windows" \
  --gauges "$windows/modules" --frames 3 > "$work/windows.log" 2>&1
status=0
count=0
for png in "$work/native"/*.png; do
  name=$(basename "$png")
  count=$((count + 1))
  if ! cmp -s "$png" "$work/windows/$name"; then
    echo "$name differs between the native and the Windows build"
    status=1
  fi
done
if [ "$count" -eq 0 ]; then
  echo "the native build drew no window"; cat "$work/native.log"; exit 1
fi
[ "$status" -eq 0 ] && echo "$count windows drawn alike by both builds"
exit $status
