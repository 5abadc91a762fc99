#!/usr/bin/env bash
# Runs one console script headless and compares its standard output with the expected lines.
# The content folder, which the log names, reads CONTENT in the expected lines.
# Usage: run_script_test.sh GAME_BINARY SCRIPT EXPECTED [SED_SCRIPT]
# SED_SCRIPT, when given, is applied to the output first (to blank what may differ between runs).
set -euo pipefail
game=$1 script=$2 expected=$3 normalise=${4:-}
content=$(cd "$(dirname "$0")/../../content" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
actual="$data/actual.txt"
status=0
"$game" --headless --data-dir "$data" --content-dir "$content" --script "$script" >"$data/raw.txt" \
  2>"$data/stderr.txt" || status=$?
sed "s|$content|CONTENT|g" "$data/raw.txt" >"$actual"
[ -z "$normalise" ] || sed -E -i "$normalise" "$actual"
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
