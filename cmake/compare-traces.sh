#!/bin/bash
# Runs one scenario on the native stand-in host and, under Wine, on the
# Windows one against the real module files, and compares the two traces:
# two independent platforms must tell the same story.
#   compare-traces.sh SCENARIO NATIVE_BUILD WINDOWS_BUILD WORKDIR
# Exits 77 (skipped) when the native build is not there.
set -u
scenario="$1" native="$2" windows="$3" work="$4"
source "$(dirname "${BASH_SOURCE[0]}")/native-peer.sh"
mkdir -p "$work"
"$native/bench/panelbench" run "$scenario" --modules "$native/modules" \
  --workdir "$work/native" > "$work/native.trace" 2>&1
"$here/wine-run.sh" "$windows/bench/panelbench.exe" run "$scenario" --modules "$windows/modules" \
  --workdir "$work/windows" 2>&1 | tr -d '\r' > "$work/windows.trace"
if diff -u "$work/native.trace" "$work/windows.trace"; then
  echo "the traces agree ($(wc -l < "$work/native.trace") lines)"
  exit 0
fi
echo "the native and Windows traces differ"
exit 1
