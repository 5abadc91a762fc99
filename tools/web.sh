#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) into build/web/.
# SDL2, SDL2_mixer, Bullet and SQLite are built for the web from Debian's own sources, once per
# version, into build/web-deps/; the game itself is one single-threaded emscripten build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-$(nproc)}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(emscripten dpkg-dev tcl cmake ninja-build libglm-dev libstb-dev nlohmann-json3-dev libcli11-dev
          fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# `apt-get source` needs the source lists, which a stock Debian leaves off.
sources=/etc/apt/sources.list.d/stuntpark-web-src.sources
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  echo "enabling Debian's source packages ($sources)"
  $sudo tee "$sources" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc finds its JavaScript tools (acorn) through the system's node modules.
export NODE_PATH=/usr/share/nodejs
deps=$root/build/web-deps
sysroot=$deps/sysroot
mkdir -p "$deps/src" "$sysroot"

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

# Unpacks Debian's source of $1 once per version; prints the folder.
fetch_source() {
  local package=$1 version
  version=$(source_version "$package")
  local folder=$deps/src/$package-$version
  if [ ! -d "$folder" ]; then
    local scratch=$deps/src/.unpack-$package
    rm -rf "$scratch" && mkdir -p "$scratch"
    (cd "$scratch" && apt-get source -qq "$package=$version" >/dev/null 2>&1)
    mv "$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -1)" "$folder"
    rm -rf "$scratch"
  fi
  echo "$folder"
}

# Builds a CMake project from Debian's source of $1 into the sysroot, unless this version already is.
build_cmake_library() {
  local package=$1
  shift
  local version stamp
  version=$(source_version "$package")
  stamp=$deps/$package-$version.built
  [ -f "$stamp" ] && return 0
  echo "building $package $version for the web"
  local source
  source=$(fetch_source "$package")
  emcmake cmake -S "$source" -B "$deps/build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$package.log" 2>&1 ||
    { tail -30 "$deps/$package.log"; exit 1; }
  cmake --build "$deps/build/$package" -j "$jobs" >>"$deps/$package.log" 2>&1 &&
    cmake --install "$deps/build/$package" >>"$deps/$package.log" 2>&1 ||
    { tail -30 "$deps/$package.log"; exit 1; }
  touch "$stamp"
}

# SQLite's source tree makes its single-file amalgamation with a native build tool and tclsh.
build_sqlite() {
  local version stamp
  version=$(source_version sqlite3)
  stamp=$deps/sqlite3-$version.built
  [ -f "$stamp" ] && return 0
  echo "building sqlite3 $version for the web"
  local source work=$deps/build/sqlite3
  source=$(fetch_source sqlite3)
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$source/configure" --disable-tcl >"$deps/sqlite3.log" 2>&1 &&
     make -j "$jobs" sqlite3.c >>"$deps/sqlite3.log" 2>&1) || { tail -30 "$deps/sqlite3.log"; exit 1; }
  # The browser build has one thread and no dlopen; the file lives on emscripten's file system.
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DQS=0 >>"$deps/sqlite3.log" 2>&1 || { tail -30 "$deps/sqlite3.log"; exit 1; }
  mkdir -p "$sysroot/lib" "$sysroot/include"
  rm -f "$sysroot/lib/libsqlite3.a"
  emar rcs "$sysroot/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$source/src/sqlite3ext.h" "$sysroot/include/" 2>/dev/null ||
    cp "$work/sqlite3.h" "$sysroot/include/"
  touch "$stamp"
}

build_cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_cmake_library libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
build_cmake_library bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF
build_sqlite
echo "web libraries ready in $sysroot"

# The game: one optimised, single-threaded build; ccache when there is one.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
  -DCMAKE_C_FLAGS_RELEASE=-O2 -DSTUNTPARK_WERROR=ON -DSTUNTPARK_WEB_SYSROOT="$sysroot" "${launcher[@]}" >/dev/null
cmake --build build/web-cmake -j "$jobs" --target stuntpark
rm -rf build/web
cp -r build/web-cmake/site build/web

# The page's icons are the desktop's, drawn by the game's own icon code (a native tool).
if [ ! -x build/ci/tools/icon/make_icons ]; then
  bash tools/bootstrap.sh
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$jobs" --target make_icons
fi
build/ci/tools/icon/make_icons build/web-icons stuntpark
for size in 256 512; do cp "build/web-icons/${size}x${size}/apps/stuntpark.png" "build/web/icon-$size.png"; done
echo "the web game is in $root/build/web"
echo "serve it with: python3 -m http.server 8080 --bind 0.0.0.0 --directory $root/build/web"
