#!/bin/bash
# Runs every case of a calc case file through panelbench and checks what it
# prints and its exit status.
#   calc-cases.sh CASES PANELBENCH [PEER]
# With PEER (the native panelbench, when PANELBENCH is the Windows one run
# under Wine) each case also runs there, and the two outputs must be the
# same byte for byte. Exits 77 (skipped) when PEER is named but absent.
set -u
cases="$1" program="$2" peer="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runner=()
if [[ "$program" == *.exe ]]; then runner=("$here/cmake/wine-run.sh"); fi
if [ -n "$peer" ] && [ ! -x "$peer" ]; then
  echo "no native panelbench at $peer: nothing to compare with"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0 count=0

check_case() {
  local command="$1" expected="$2"
  local -a args
  eval "args=($command)"
  "${runner[@]}" "$program" "${args[@]}" > "$work/out" 2> "$work/err"
  local status=$?
  tr -d '\r' < "$work/out" > "$work/out.txt"
  tr -d '\r' < "$work/err" > "$work/err.txt"
  local want_lines=() line problem=""
  local want_status="" stderr_rule=""
  while IFS= read -r line; do
    case "$line" in
      "exit "*) want_status="${line#exit }" ;;
      stderr) stderr_rule=some ;;
      quiet) stderr_rule=none ;;
      "") ;;
      *) want_lines+=("$line") ;;
    esac
  done <<< "$expected"
  mapfile -t got_lines < "$work/out.txt"
  if [ "${#got_lines[@]}" -ne "${#want_lines[@]}" ]; then
    problem="printed ${#got_lines[@]} lines, not ${#want_lines[@]}"
  else
    for i in "${!want_lines[@]}"; do
      local want="${want_lines[$i]}" got="${got_lines[$i]}"
      if [[ "$want" == "~"* ]]; then
        [[ "$got" == "${want#\~}"* ]] || problem="line $((i + 1)) does not start with '${want#\~}'"
      elif [ "$got" != "$want" ]; then
        problem="line $((i + 1)) is not '$want'"
      fi
    done
  fi
  [ "$status" = "$want_status" ] || problem="exit status $status, not $want_status"
  if [ "$stderr_rule" = some ] && [ ! -s "$work/err.txt" ]; then problem="nothing on standard error"; fi
  if [ "$stderr_rule" = none ] && [ -s "$work/err.txt" ]; then problem="diagnostics on standard error"; fi
  if [ -n "$peer" ] && [ -z "$problem" ]; then
    "$peer" "${args[@]}" > "$work/peer.txt" 2> "$work/peer-err.txt"
    local peer_status=$?
    if ! cmp -s "$work/out.txt" "$work/peer.txt" || [ "$peer_status" != "$status" ]; then
      problem="the native build prints otherwise (status $peer_status):"$'\n'"$(diff "$work/peer.txt" "$work/out.txt")"
    elif ! cmp -s "$work/err.txt" "$work/peer-err.txt"; then
      problem="the native build's diagnostics differ:"$'\n'"$(diff "$work/peer-err.txt" "$work/err.txt")"
    fi
  fi
  count=$((count + 1))
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL panelbench $command: $problem"
    sed 's/^/    out: /' "$work/out.txt"
    sed 's/^/    err: /' "$work/err.txt"
  fi
}

command="" expected=""
flush() {
  if [ -n "$command" ]; then check_case "$command" "$expected"; fi
  command="" expected=""
}
while IFS= read -r line || [ -n "$line" ]; do
  if [[ "$line" == "#"* ]]; then continue; fi
  if [ -z "$line" ]; then flush; continue; fi
  if [ -z "$command" ]; then command="$line"; else expected+="$line"$'\n'; fi
done < "$cases"
flush
echo "$count cases, $failures failed"
[ "$failures" -eq 0 ]
