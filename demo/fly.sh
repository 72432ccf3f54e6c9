#!/bin/bash
# Flies the sample aircraft on the stand-in host (demo/flight.pbs):
#   demo/fly.sh native  BUILD WORKDIR    the native host and modules
#   demo/fly.sh windows BUILD WORKDIR    the Windows host and the real module
#                                        files, under Wine
#   demo/fly.sh agree NATIVE_BUILD WINDOWS_BUILD WORKDIR
#                                        both, and their traces compared
# WORKDIR/sim stands for the simulator's folder: the aircraft as the build
# put it together goes to SimObjects/Airplanes/petrel there, as a designer
# installs it, and the flight runs in it (not through --workdir, which would
# start from an empty folder). The trace is WORKDIR/flight.trace; the
# pictures and (natively) the sound engine's mix are in WORKDIR/sim/flight/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

fly() {  # native|windows BUILD WORKDIR
  local kind=$1 build work host suffix status=0
  build=$(cd "$2" && pwd)
  rm -rf "$3"
  mkdir -p "$3/sim/SimObjects/Airplanes"
  work=$(cd "$3" && pwd)
  cp -r "$build/samples/aircraft/petrel" "$work/sim/SimObjects/Airplanes/"
  if [ "$kind" = native ]; then
    host=("$build/bench/panelbench") suffix=so
  else
    host=("$root/cmake/wine-run.sh" "$build/bench/panelbench.exe") suffix=gau
  fi
  # The radar as the distribution ships it: one build, in its own folder.
  (cd "$work/sim" && "${host[@]}" run "$here/flight.pbs" --modules "$build/modules" \
    --module "terrainradar=$build/modules/terrainradar/standard/terrainradar.$suffix") 2>&1 |
    tr -d '\r' > "$work/flight.trace" || status=$?
  [ "$status" -eq 0 ] || { tail -30 "$work/flight.trace"; return "$status"; }
  tail -1 "$work/flight.trace"
}

# What the two runs cannot share: the frame in which a single play's
# variable falls back to 0 at the end of its wave (the headless mixer keeps
# the host's virtual time, Wine's DirectSound real time), and the random
# numbers, whose generator is seeded from the clock.
steady() {
  grep -v -E '^\[ *[0-9]+\] L:(petrel_snd_[a-z0-9_]+ = 0|nbx_random_[0-9]+ = .*)$' "$1"
}

case "${1:-}" in
  native|windows) fly "$1" "$2" "$3" ;;
  agree)
    native=$2
    [ -x "$native/bench/panelbench" ] || { echo "no native build in $native: nothing to compare with"; exit 77; }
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
