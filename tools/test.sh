#!/usr/bin/env bash
# Builds with warnings as errors and runs every test; makes the Debian package from that build and tries
# it installed (tools/test_package.sh); then runs every test again under AddressSanitizer + UBSan; then
# builds the web target and plays it in a browser (tools/web.sh, tools/web-test.sh).
# Window tests run on a virtual display (Xvfb + Mesa), so no screen is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh

jobs=$(nproc)
run_suite() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs" --timeout 600
}

run_suite ci
bash tools/test_package.sh "$(bash tools/package.sh | tail -n 1)"
run_suite asan
# The web build, played in a real browser (headless Chromium, software WebGL) with a phone's screen.
bash tools/web.sh
bash tools/web-test.sh
echo "all tests passed"
