#!/bin/bash
# Reads a crash address of a shipped module file against its debug file.
#   crash-address.sh MODULE OFFSET [LOADED_AT]
# MODULE is the file in build/windows/modules (or its .gau.debug beside it);
# OFFSET the fault offset in the module, as the system's crash report gives
# it. With LOADED_AT, OFFSET is an absolute address instead, and LOADED_AT
# the address the module was loaded at. Prints the function, file and line
# (inlined callers first).
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,8p' "$0" >&2; exit 2; }
module=$1 offset=$2 loaded=${3:-}
debug="$module"
[ "${module%.debug}" = "$module" ] && debug="$module.debug"
[ -f "$debug" ] || { echo "no debug file $debug" >&2; exit 1; }
base=$(i686-w64-mingw32-objdump -p "$debug" | awk '$1 == "ImageBase" { print "0x" $2 }')
if [ -n "$loaded" ]; then
  offset=$((offset - loaded))
fi
address=$(printf '0x%x' $((base + offset)))
echo "$(basename "${module%.debug}") + $(printf '0x%x' $((offset))) = $address"
i686-w64-mingw32-addr2line -f -C -i -p -e "$debug" "$address"
