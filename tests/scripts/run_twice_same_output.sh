#!/usr/bin/env bash
# Runs one console script headless twice, each in a fresh data folder, and requires the two standard
# outputs to be the same byte for byte: the headless runner is deterministic.
# Usage: run_twice_same_output.sh GAME_BINARY SCRIPT
set -euo pipefail
game=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  mkdir -p "$work/data$run"
  "$game" --headless --offline --data-dir "$work/data$run" --script "$script" >"$work/out$run.txt" 2>"$work/err$run.txt"
done
if [ ! -s "$work/out1.txt" ]; then
  echo "the script printed nothing"; cat "$work/err1.txt"; exit 1
fi
if ! cmp -s "$work/out1.txt" "$work/out2.txt"; then
  diff -u "$work/out1.txt" "$work/out2.txt"; exit 1
fi
