#!/usr/bin/env bash
# The game copied away from its build tree, as an install lays it out (bin/ beside share/stuntpark/),
# finds its content there, says so in its log, and is started from an unrelated folder.
# Usage: run_relocated.sh GAME_BINARY SOURCE_CONTENT
set -euo pipefail
game=$1 content=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/prefix/bin" "$root/prefix/share/stuntpark" "$root/elsewhere"
cp "$game" "$root/prefix/bin/stuntpark"
cp -r "$content/." "$root/prefix/share/stuntpark/"
installed="$root/prefix/share/stuntpark"
cd "$root/elsewhere"
export XDG_DATA_DIRS="$root/elsewhere"

out=$("$root/prefix/bin/stuntpark" --check-content)
[ "$out" = "content: no problems in $installed" ] || { echo "FAIL: --check-content said: $out"; exit 1; }

echo quit >"$root/quit.script"
"$root/prefix/bin/stuntpark" --headless --memory-prefs --data-dir "$root/data" --script "$root/quit.script" \
  2>"$root/stderr.txt" >/dev/null
grep -qxF "content: $installed" "$root/stderr.txt" ||
  { echo "FAIL: no log line names $installed"; cat "$root/stderr.txt"; exit 1; }

# --content-dir wins over what the search would find.
out=$("$root/prefix/bin/stuntpark" --check-content --content-dir "$content")
[ "$out" = "content: no problems in $content" ] || { echo "FAIL: --content-dir ignored: $out"; exit 1; }
echo "the relocated game found its content in $installed"
