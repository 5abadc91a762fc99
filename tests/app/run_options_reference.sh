#!/usr/bin/env bash
# The README's options table (the one headed "| option | meaning |") names exactly the long options the
# game's --help prints, each once.
# Usage: run_options_reference.sh GAME_BINARY README
set -euo pipefail
game=$1 readme=$2
help_options=$("$game" --help | grep -oE '^ +(-[a-zA-Z],)?--[a-z0-9-]+' | grep -oE -- '--[a-z0-9-]+' | sort)
table_options=$(awk '/^\| option \| meaning \|$/ { inside = 1; next }
                     inside && !/^\|/ { exit }
                     inside && !/^\|---/ { print }' "$readme" |
  sed -E 's/^\| *`([^`]+)`.*/\1/; s/^-[a-zA-Z], *//; s/ .*//' | sort)
[ -n "$table_options" ] || { echo "FAIL: no table headed '| option | meaning |' in $readme"; exit 1; }
status=0
duplicates=$(uniq -d <<<"$table_options")
[ -z "$duplicates" ] || { echo "FAIL: the README's options table lists twice: $duplicates"; status=1; }
for option in $(comm -23 <(echo "$help_options") <(uniq <<<"$table_options")); do
  echo "FAIL: --help prints $option, which has no row in the README's options table: | \`$option ...\` | ... |"
  status=1
done
for option in $(comm -13 <(echo "$help_options") <(uniq <<<"$table_options")); do
  echo "FAIL: the README's options table has $option, which --help does not print"
  status=1
done
[ "$status" -eq 0 ] && echo "the README's options table matches --help"
exit "$status"
