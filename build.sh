#!/bin/bash
# ./build.sh        install what is missing, build both presets, package dist/,
#                   run the demo scenario on the stand-in host and print its trace
# ./build.sh test   the same set-up, then every test (native and under Wine)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-main}"

packages=(cmake ninja-build g++ pkg-config googletest libbenchmark-dev libcairo2-dev
          g++-mingw-w64-i686 wine wine32:i386 clang libclang-rt-14-dev)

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
  for s in */samples; do
    [ -d "$s" ] && cp -r "$s"/. dist/samples/
  done
  cp docs/*.md dist/docs/ 2>/dev/null || true
  find dist -type f | sort
}

demo() {
  echo "== demo on the stand-in host (Windows build under Wine, the real modules)"
  cmake/wine-run.sh build/windows/bench/panelbench.exe run demo/demo.pbs \
    --modules build/windows/modules --workdir build/demo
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
    ;;
  *) echo "usage: ./build.sh [test]" >&2; exit 2 ;;
esac
