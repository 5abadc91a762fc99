#!/usr/bin/env bash
# Command lines the game must refuse before it runs anything: a non-zero exit, the one error line on
# standard error, and nothing on standard output.
# Usage: run_command_line_refusals.sh GAME_BINARY
set -uo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "quit" >"$data/ok.script"
failures=0

refused() {
  local expected=$1
  shift
  "$game" --headless --memory-prefs --data-dir "$data" "$@" >"$data/stdout.txt" 2>"$data/stderr.txt"
  local status=$?
  if [ "$status" -eq 0 ] || ! grep -qxF -- "$expected" "$data/stderr.txt" || [ -s "$data/stdout.txt" ]; then
    echo "FAIL: $* -> exit $status, wanted non-zero and '$expected'"
    sed 's/^/  stderr: /' "$data/stderr.txt"
    sed 's/^/  stdout: /' "$data/stdout.txt"
    failures=$((failures + 1))
  fi
}

mkdir "$data/scripts"
refused "error: cannot read script $data/scripts: it is a directory" --script "$data/scripts"
refused "error: cannot read script $data/missing.script" --script "$data/missing.script"
refused "error: --scene must be within -2147483648..2147483647, got 4294967299" --scene 4294967299 --script "$data/ok.script"
refused "error: --scene must be an integer, got '2x'" --scene 2x --script "$data/ok.script"
refused "error: --scene must be an integer, got ''" --scene "" --script "$data/ok.script"

# The same options, well formed, run.
"$game" --headless --memory-prefs --data-dir "$data" --scene 2 --script "$data/ok.script" >/dev/null 2>&1 ||
  { echo "FAIL: a good command line was refused"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "every bad command line was refused"
exit "$failures"
