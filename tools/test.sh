#!/usr/bin/env bash
# Builds with warnings as errors and runs every test; makes the Debian package from that build and tries
# it installed (tools/test_package.sh); then runs every test again under AddressSanitizer + UBSan.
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
echo "all tests passed"
