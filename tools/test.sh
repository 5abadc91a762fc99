#!/usr/bin/env bash
# Builds with warnings as errors and runs every test, then again under AddressSanitizer + UBSan.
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
run_suite asan
echo "all tests passed"
