#!/usr/bin/env bash
# Drives the real window with a console script and checks the two screenshots it takes: both are real
# pictures (PNG, far from a flat colour, which compresses to almost nothing) and they differ.
# Usage: run_window_script.sh GAME_BINARY SCRIPT
set -euo pipefail
game=$1 script=$2
if [ -z "${DISPLAY:-}" ]; then echo "no display: run under xvfb-run"; exit 77; fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sed "s|\${OUT}|$out|g" "$script" >"$out/script.txt"
"$game" --data-dir "$out" --memory-prefs --script "$out/script.txt" >"$out/stdout.txt" 2>"$out/stderr.txt" || {
  echo "the game failed:"; cat "$out/stdout.txt" "$out/stderr.txt"; exit 1; }
for shot in before after; do
  f="$out/$shot.png"
  [ -f "$f" ] || { echo "no $shot screenshot"; cat "$out/stdout.txt" "$out/stderr.txt"; exit 1; }
  [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "$shot is not a PNG"; exit 1; }
  size=$(stat -c %s "$f")
  [ "$size" -gt 20000 ] || { echo "$shot is nearly blank ($size bytes)"; exit 1; }
done
if cmp -s "$out/before.png" "$out/after.png"; then echo "driving changed nothing on screen"; exit 1; fi
echo "two different pictures of the scene"
