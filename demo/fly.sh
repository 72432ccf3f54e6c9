#!/bin/bash
# Flies the sample aircraft on the stand-in host:
#   demo/fly.sh native  BUILD WORKDIR    the native host and modules
#   demo/fly.sh windows BUILD WORKDIR    the Windows host and the real module
#                                        files, under Wine
#   demo/fly.sh agree NATIVE_BUILD WINDOWS_BUILD WORKDIR
#                                        both, and their traces compared
# WORKDIR/sim stands for the simulator's folder: the build's modules go to its
# Gauges folder and the aircraft as the build put it together to
# SimObjects/Airplanes/petrel, as a designer installs them, and the flight
# runs in it (not through --workdir, which would start from an empty folder).
# It flies demo/flight.pbs and then, as a second simulator session in the
# same folder, demo/second-flight.pbs. The trace is WORKDIR/flight.trace; the
# pictures and (natively) the sound engine's mix are in WORKDIR/sim/flight/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

fly() {  # native|windows BUILD WORKDIR
  local kind=$1 build work status=0 f
  local -a host
  build=$(cd "$2" && pwd)
  rm -rf "$3"
  mkdir -p "$3/sim/SimObjects/Airplanes"
  work=$(cd "$3" && pwd)
  cp -r "$build/modules" "$work/sim/Gauges"
  cp -r "$build/samples/aircraft/petrel" "$work/sim/SimObjects/Airplanes/"
  if [ "$kind" = native ]; then
    host=("$build/bench/panelbench")
  else
    host=("$root/cmake/wine-run.sh" "$build/bench/panelbench.exe")
  fi
  : > "$work/flight.trace"
  for f in flight second-flight; do
    (cd "$work/sim" && "${host[@]}" run "$here/$f.pbs" --modules "$work/sim/Gauges") 2>&1 |
      tr -d '\r' >> "$work/flight.trace" || status=$?
    [ "$status" -eq 0 ] || { tail -30 "$work/flight.trace"; return "$status"; }
  done
  grep '^PASS ' "$work/flight.trace"
}

# What the two runs cannot share: what follows the end of a wave (the
# headless mixer keeps the host's virtual time, Wine's DirectSound real time):
# the frame in which a single play's variable falls back to 0, what the
# panel's sound gauges write in answer and what the engine reports of the
# sound that starts then; and the random numbers, whose generator is seeded
# from the clock, with the cabin announcement they pick.
steady() {
  grep -v -E '^\[ *[0-9]+\] L:(petrel_snd_[a-z0-9_]+|nbx_(volume|pan|loop)_played|nbx_random_[0-9]+|petrel_cabin_pick) = .*$' "$1" |
    sed -E 's#\\#/#g; s#(Z:)?[^ ]*/sim/Gauges/#Gauges/#; s#\.(so|gau)(!|$)#.MODULE\2#g'
}

case "${1:-}" in
  native|windows) fly "$1" "$2" "$3" ;;
  agree)
    [ -x "$2/bench/panelbench" ] || { echo "no native build in $2: nothing to compare with"; exit 77; }
    fly native "$2" "$4/native"
    fly windows "$3" "$4/windows"
    if diff -u <(steady "$4/native/flight.trace") <(steady "$4/windows/flight.trace"); then
      echo "the traces agree ($(wc -l < "$4/native/flight.trace") lines)"
    else
      echo "the native and Windows traces of the flight differ"
      exit 1
    fi
    ;;
  *) echo "usage: demo/fly.sh native|windows BUILD WORKDIR | agree NATIVE WINDOWS WORKDIR" >&2; exit 2 ;;
esac
