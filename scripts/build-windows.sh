#!/usr/bin/env bash
# Builds the Windows program on Debian or Ubuntu: installs what is missing (the MinGW-w64 cross
# compiler, NSIS, CMake, ImageMagick for the icon, GoogleTest's sources, and Wine for the tests),
# then cross-builds build-win/sorvane.exe (self-contained: no DLLs beside it) and the installer
# build-win/sorvane-<version>-setup.exe. Safe to run again; quick when nothing has changed.
#   scripts/build-windows.sh            build
#   scripts/build-windows.sh --test     build, then run the Windows tests under Wine
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SORVANE_WINDOWS_BUILD_DIR:-$ROOT/build-win}

PACKAGES=(
  cmake ninja-build mingw-w64 nsis imagemagick googletest
  wine wine64 xvfb xauth xdotool x11-utils gcc libx11-dev
  # Wine's X11 driver loads these when it runs; Debian only recommends them.
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD_DIR" -j2
echo "Built $BUILD_DIR/sorvane.exe and $(ls "$BUILD_DIR"/sorvane-*-setup.exe)"

if [ "${1:-}" == "--test" ]; then
  cd "$BUILD_DIR"
  ctest --output-on-failure -L windows
fi
