#!/usr/bin/env bash
# Runs one console script headless and compares its standard output with the expected lines.
# Usage: run_script_test.sh GAME_BINARY SCRIPT EXPECTED
set -euo pipefail
game=$1 script=$2 expected=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
actual="$data/actual.txt"
status=0
"$game" --headless --data-dir "$data" --script "$script" >"$actual" 2>"$data/stderr.txt" || status=$?
want_status=0
grep -q '^error: ' "$expected" && want_status=1
if ! diff -u "$expected" "$actual"; then
  echo "--- stderr:"; cat "$data/stderr.txt"
  exit 1
fi
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"; cat "$data/stderr.txt"
  exit 1
fi
