#!/usr/bin/env bash
# Builds the program when needed and runs it with the given arguments:
# no arguments open the window; a project followed by outputs runs batch mode.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"

if [ ! -f "$ROOT/zarn2/app/CMakeLists.txt" ]; then
  echo "Zarnline: the application is not built yet." >&2
  exit 1
fi

# Fonts: DejaVu covers Latin, Greek, Cyrillic and Arabic; the others bring Thai,
# Devanagari, Chinese and Korean, so that every language the program speaks renders.
# The icon theme (with its SVG loader) gives the buttons their pictures.
# The busy cursor is set through the X input extension (libxi-dev).
packages=(cmake g++ ninja-build pkg-config ccache libwxgtk3.2-dev libxi-dev libpugixml-dev libdxflib-dev
          fonts-dejavu-core fonts-thai-tlwg fonts-lohit-deva fonts-wqy-microhei fonts-nanum
          adwaita-icon-theme librsvg2-common)
# One query for all of them: a query per package took over a second.
installed=$'\n'$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)$'\n'
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR="$ROOT/build-release"
# Configure only a build folder without a configuration: the build step runs
# CMake again by itself when a CMakeLists.txt or an included cmake file
# changed, and configuring on every call took half a minute before each run.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] || [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zarnline >/dev/null
exec "$BUILD_DIR/zarn2/zarnline" "$@"
