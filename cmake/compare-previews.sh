#!/bin/bash
# Draws every gauge of every module on the native stand-in host and, under
# Wine, from the real module files, and compares the pictures byte for byte.
#   compare-previews.sh NATIVE_BUILD WINDOWS_BUILD STATES_DIR WORKDIR
# Exits 77 (skipped) when the native build is not there.
set -u
native="$1" windows="$2" states="$3" work="$4"
source "$(dirname "${BASH_SOURCE[0]}")/native-peer.sh"
rm -rf "$work"
mkdir -p "$work"
"$native/bench/panelbench" previews "$native/modules" "$states" "$work/native" \
  --workdir "$work/native-work" > "$work/native.log" 2>&1 || { cat "$work/native.log"; exit 1; }
"$here/wine-run.sh" "$windows/bench/panelbench.exe" previews "$windows/modules" "$states" \
  "$work/windows" --workdir "$work/windows-work" 2>&1 | tr -d '\r' > "$work/windows.log"
count=0 differ=0
while IFS= read -r -d '' f; do
  rel="${f#"$work/native/"}"
  count=$((count + 1))
  if ! cmp -s "$f" "$work/windows/$rel"; then
    echo "differs: $rel"
    differ=$((differ + 1))
  fi
done < <(find "$work/native" -name '*.png' -print0)
if [ "$count" -eq 0 ]; then
  echo "no pictures drawn"
  cat "$work/native.log"
  exit 1
fi
if [ "$differ" -ne 0 ]; then
  echo "$differ of $count pictures differ between the native and the Windows build"
  exit 1
fi
echo "all $count pictures are the same in both builds"
