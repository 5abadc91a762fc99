#!/usr/bin/env bash
# Builds the game (release) and starts it in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target stuntpark
exec build/release/stuntpark "$@"
