#!/usr/bin/env bash
# Installs what the build needs, configures into build/, builds and runs the
# whole test suite. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

# The GUI tests run each case on an X server of its own (Xvfb) with a small
# window manager (openbox), as a desktop would have one.
# The fonts give every language the program speaks a face that renders it
# (Latin, Greek, Cyrillic, Arabic, Thai, Devanagari, Chinese, Korean); the
# icon theme (with its SVG loader) gives the buttons their pictures. The
# program sets its busy cursor through the X input extension (libxi-dev); the
# GUI tests read the cursor shown through XFixes (libxfixes-dev).
packages=(cmake g++ make ninja-build pkg-config ccache libgtest-dev libgmock-dev
          libwxgtk3.2-dev libxi-dev libxfixes-dev libpugixml-dev libdxflib-dev libbenchmark-dev nlohmann-json3-dev
          xvfb xauth openbox locales
          clang-format git python3 python3-ezdxf
          fonts-dejavu-core fonts-thai-tlwg fonts-lohit-deva fonts-wqy-microhei fonts-nanum
          adwaita-icon-theme librsvg2-common)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so that the tests can show that files are read and
# written the same whatever the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || echo "note: no de_DE.UTF-8 locale; locale tests will skip"
fi

BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON -DZARN_BUILD_TESTS=ON -DZARN_BUILD_BENCH=ON \
  -DZARN_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
# A test that hangs fails after 20 minutes (GUI cases after 5) instead of
# holding the run until the CI limit.
ctest --output-on-failure --timeout 1200 -j "$JOBS" "$@"
