#!/bin/bash
# ./build.sh        install what is missing, build both presets, package dist/
#                   (with a picture of every gauge) and its zip archive, run the
#                   demo scenario on the stand-in host and print its trace
# ./build.sh test   the same set-up, then every test (native and under Wine)
#                   and a short run of every fuzz target
# ./build.sh bench  the same set-up, then the benchmarks (ratios against peers)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-main}"

# dpkg-dev unpacks the Debian source packages of the outside libraries
# (cmake/fetch-debian-sources.sh); gcab makes the tests' cabinet archives.
packages=(cmake ninja-build g++ pkg-config googletest libbenchmark-dev libcairo2-dev
          g++-mingw-w64-i686 wine wine32:i386 clang libclang-rt-14-dev dpkg-dev gcab
          liblua5.4-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build_all() {
  echo "== native build"
  cmake --preset native >/dev/null
  cmake --build --preset native
  echo "== windows build"
  cmake --preset windows >/dev/null
  cmake --build --preset windows
}

package() {
  echo "== packaging dist/"
  rm -rf dist
  mkdir -p dist/Gauges dist/docs dist/samples
  (cd build/windows/modules && find . -name '*.gau' -print0 | while IFS= read -r -d '' f; do
     mkdir -p "../../../dist/Gauges/$(dirname "$f")"
     cp "$f" "../../../dist/Gauges/$f"
   done)
  # What ships is stripped; its debug files stay in build/ (crash addresses:
  # cmake/crash-address.sh).
  cmake -DMODULES=dist/Gauges -DDEBUG_DIR=build/windows/modules -DOBJDUMP=i686-w64-mingw32-objdump \
    -P tests/release_files/check_stripped.cmake
  for s in */samples; do
    case "$s" in dist/*|build/*) continue ;; esac
    [ -d "$s" ] && cp -r "$s"/. dist/samples/
  done
  # The sample aircraft (its waves made by the build) where it unpacks into
  # the simulator's folder beside the modules: the paths of its panel name
  # that place.
  mkdir -p dist/SimObjects/Airplanes
  cp -r build/windows/samples/aircraft/petrel dist/SimObjects/Airplanes/
  cp docs/*.md dist/docs/ 2>/dev/null || true
  cp -r docs/cockpit dist/docs/
  rm -f dist/docs/dist-README.md dist/docs/scenario.md
  cp docs/dist-README.md dist/README.md
  # Which of the three radar builds to choose, beside them (its pictures one
  # folder further up there).
  [ -d dist/Gauges/terrainradar ] &&
    sed 's#(\.\./previews/#(../../previews/#g' docs/terrainradar.md > dist/Gauges/terrainradar/README.md
  previews
  find dist -type f | sort
  archive
}

# Every gauge drawn by the stand-in host from the module files that ship (their
# own bitmap resources, under Wine), at the states listed in previews/.
previews() {
  echo "== previews: every gauge of every module, drawn from the .gau files"
  local status=0
  cmake/wine-run.sh build/windows/bench/panelbench.exe previews build/windows/modules previews \
    dist/previews --workdir build/previews-work > build/previews.log 2>&1 || status=$?
  # The notes on what could not be drawn as the records say; not the counts.
  tr -d '\r' < build/previews.log | grep -v ': [0-9]* of [0-9]* gauges drawn' || true
  [ "$status" -eq 0 ] || { echo "previews: not every gauge could be drawn (build/previews.log)" >&2; exit 1; }
  sample_previews
}

# Every window of the sample aircraft, drawn by the stand-in host from the
# module files that ship, into dist/previews/petrel/<section>.png. It runs in
# a copy of the simulator's folder as dist/ unpacks, so that the value store
# reads the aircraft's settings there and writes them back into the copy only.
sample_previews() {
  local host=(cmake/wine-run.sh build/windows/bench/panelbench.exe)
  echo "== previews: every window of the sample aircraft"
  rm -rf build/sample-previews
  mkdir -p build/sample-previews dist/previews/petrel
  cp -r dist/Gauges dist/SimObjects build/sample-previews/
  (cd build/sample-previews && "../../${host[0]}" "../../${host[1]}" panel render \
     SimObjects/Airplanes/petrel --gauges Gauges -o ../../dist/previews/petrel) |
    tr -d '\r' > build/sample-previews.log 2>&1 ||
    { cat build/sample-previews.log; echo "the sample aircraft's windows could not be drawn" >&2; exit 1; }
}

# One file for designers: dist/ as it unpacks into the simulator's folder
# (the modules into Gauges/), named with the build's version.
archive() {
  local version
  version=$(sed -n 's/^project(panelgauges VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  rm -f panelgauges-*.zip
  (cd dist && cmake -E tar cf "../panelgauges-$version.zip" --format=zip -- *)
  echo "== archive: $PWD/panelgauges-$version.zip"
}

demo() {
  echo "== demo: the road of one sound request, native stand-in host with the headless mixer"
  build/native/bench/panelbench run demo/panelaudio.pbs --modules build/native/modules \
    --workdir build/demo-panelaudio
  echo "mixed sound written to: $PWD/build/demo-panelaudio/panelaudio-road.wav"
  echo "== demo: the same request under Wine, the real panelaudio.gau on DirectSound"
  cmake/wine-run.sh build/windows/bench/panelbench.exe run demo/panelaudio.pbs \
    --modules build/windows/modules --workdir build/demo-panelaudio-wine
  echo "== demo: configuration values kept from flight to flight (valuestore.gau under Wine)"
  cmake/wine-run.sh build/windows/bench/panelbench.exe run demo/valuestore.pbs \
    --modules build/windows/modules --workdir build/demo
  echo "mixed sound written to: $PWD/build/demo-panelaudio/panelaudio-road.wav"
  echo "== demo: a flight of the sample aircraft, natively, then under Wine against the real modules"
  demo/fly.sh native build/native build/demo-flight
  demo/fly.sh windows build/windows build/demo-flight-wine
  echo "pictures of the flight: $PWD/build/demo-flight/sim/flight/ (and build/demo-flight-wine/sim/flight/)"
  echo "what the sound engine played: $PWD/build/demo-flight/sim/flight/flight.wav"
  echo "traces: $PWD/build/demo-flight/flight.trace, $PWD/build/demo-flight-wine/flight.trace"
}

# Every fuzz target is built from fuzz/ into build/fuzz/. A target may start
# from seeds beside its own corpus: the cabinet reader from libmspack's test
# cabinets in its source package (LZX and Quantum among them, and the
# archives of the library's past faults).
declare -A fuzz_seeds=([cabinet_fuzz]=build/debian-sources/libmspack/test/test_files/cabd)
fuzz() {
  echo "== fuzz targets (libFuzzer, AddressSanitizer), ${FUZZ_SECONDS:-15} s each"
  cmake -S fuzz -B build/fuzz -G Ninja >/dev/null
  cmake --build build/fuzz
  for f in build/fuzz/*_fuzz; do
    name=$(basename "$f")
    mkdir -p "build/fuzz/corpus/$name"
    "$f" -max_total_time="${FUZZ_SECONDS:-15}" -print_final_stats=0 "build/fuzz/corpus/$name" \
      ${fuzz_seeds[$name]:-} > "build/fuzz/$name.log" 2>&1 || { tail -40 "build/fuzz/$name.log"; exit 1; }
    echo "$name: $(grep -c . "build/fuzz/$name.log") log lines, no crash"
  done
}

# Every benchmark is built from benchmarks/ into build/*/benchmarks/.
benchmarks() {
  mkdir -p build/bench-work
  local b
  while IFS= read -r b; do
    echo "== $b"
    (cd build/bench-work && "../../$b")
  done < <(find build/native/benchmarks -maxdepth 1 -type f -perm -u+x | sort)
  while IFS= read -r b; do
    echo "== $b (under Wine)"
    (cd build/bench-work && ../../cmake/wine-run.sh "../../$b")
  done < <(find build/windows/benchmarks -maxdepth 1 -type f -name '*.exe' | sort)
  soaks
}

# Soak runs on the stand-in host (benchmarks/soak): every module file found
# under build/*/modules through the same aircraft-change scenario, then the
# scenarios of the modules that keep state. Each prints its table; the
# growth per cycle of every run is repeated in one table at the end.
soak_run() {  # label, then the host command and its arguments
  local label=$1 out
  shift
  echo "== soak: $label"
  out=$("$@" --quiet 2>&1) || { echo "$out" | tail -30; exit 1; }
  echo "$out" | awk '/^soak /{p=1} p{print} /verdict/{p=0}'
  soak_summary+=("$(printf '%-44s %s' "$label" "$(echo "$out" | grep -m1 'growth per cycle' |
                    sed 's/.*cycle [0-9]*: //')")")
}

soaks() {
  local native=(build/native/bench/panelbench) windows=(cmake/wine-run.sh build/windows/bench/panelbench.exe)
  local f w
  soak_summary=()
  for f in $(find build/native/modules -name '*.so' | sort); do
    w="build/soak-work/native-$(echo "${f#build/native/modules/}" | tr / -)"
    soak_run "native ${f#build/native/modules/}" "${native[@]}" run benchmarks/soak/every_module.pbs \
      --module "m=$PWD/$f" --workdir "$w"
  done
  for f in $(find build/windows/modules -name '*.gau' | sort); do
    w="build/soak-work/wine-$(echo "${f#build/windows/modules/}" | tr / -)"
    soak_run "wine ${f#build/windows/modules/}" "${windows[@]}" run benchmarks/soak/every_module.pbs \
      --module "m=$PWD/$f" --workdir "$w"
  done
  for f in panelaudio_flight panelaudio_changes valuestore_cycles; do
    soak_run "native $f" "${native[@]}" run "benchmarks/soak/$f.pbs" --modules build/native/modules \
      --workdir "build/soak-work/native-$f"
    soak_run "wine $f" "${windows[@]}" run "benchmarks/soak/$f.pbs" --modules build/windows/modules \
      --workdir "build/soak-work/wine-$f"
  done
  echo "== soak: growth per cycle after the warm-up"
  printf '%s\n' "${soak_summary[@]}"
}

install_missing
build_all
package
case "$mode" in
  main) demo ;;
  test)
    echo "== native tests"
    ctest --preset native
    echo "== windows tests (under Wine)"
    ctest --preset windows
    fuzz
    ;;
  bench) benchmarks ;;
  *) echo "usage: ./build.sh [test|bench]" >&2; exit 2 ;;
esac
