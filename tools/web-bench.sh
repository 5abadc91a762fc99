#!/usr/bin/env bash
# The web build's figures beside the native window's: download size, load-to-menu time, and frames a
# second driving level 1 (headless Chromium with software WebGL; the native game under Xvfb + Mesa, at
# the same 1280x720). A benchmark, not a test: it prints figures (docs/performance-web.md keeps them).
# Needs build/web (tools/web.sh), build/ci (the native build) and what tools/web-test.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] && [ -x build/ci/stuntpark ] || { echo "build the web and ci targets first" >&2; exit 1; }

NODE_PATH="$PWD/build/web-node/node_modules" node bench/web/WebBench.js build/web

# Native: two runs that differ by 300 frames of driving; their difference is those frames alone.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {
  printf 'ads fill never\nload 2\nframes 30\ndrive 1 0 0\nframes %s\nquit\n' "$1" >"$scratch/drive.txt"
  local start end
  start=$(date +%s.%N)
  xvfb-run -a -s "-screen 0 1280x720x24" build/ci/stuntpark --memory-prefs --data-dir "$scratch" \
    --script "$scratch/drive.txt" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
short=$(run 60)
long=$(run 360)
echo "native 1280x720 (Xvfb, Mesa llvmpipe): level 1 driving $(echo "300 / ($long - $short)" | bc -l | xargs printf '%.1f') frames/s"
