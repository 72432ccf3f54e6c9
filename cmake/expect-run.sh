#!/bin/bash
# Runs a command and holds it to its exit code and to a text its output must
# contain: a command-line tool's answer is both, and a test of either alone
# passes a tool that prints the right words and exits 0 after a crash.
#   expect-run.sh CODE TEXT [EMULATOR] -- COMMAND ARGS...
# EMULATOR (the Windows preset's wine-run.sh) runs COMMAND when given.
set -u
code="$1" text="$2"
shift 2
runner=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do runner+=("$1"); shift; done
shift
out="$("${runner[@]}" "$@" 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}")"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne "$code" ]; then
  echo "exit code $rc, expected $code"
  exit 1
fi
if ! grep -qF -- "$text" <<<"$out"; then
  echo "the output lacks: $text"
  exit 1
fi
echo "exit code $rc and the output as expected"
