#!/usr/bin/env bash
# Makes the Debian package of the game, build/package/stuntpark_<version>_amd64.deb, from the ci build
# (the one tools/test.sh tests; built here first when it is not there or not current).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
(cd build/ci && cpack --config CPackConfig.cmake >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/ci/CPackConfig.cmake)
deb="build/package/stuntpark_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "cpack made no $deb"; exit 1; }
echo "$deb"
