#!/usr/bin/env bash
# Builds the Windows program on Debian or Ubuntu: installs what is missing (scripts/setup.sh: the
# MinGW-w64 cross compiler, NSIS, ImageMagick for the icon, GoogleTest's sources, Wine; with --test
# also the virtual X display and the tools that drive it),
# then cross-builds build-win/sorvane.exe (self-contained: no DLLs beside it) and the installer
# build-win/sorvane-<version>-setup.exe. Safe to run again; quick when nothing has changed.
#   scripts/build-windows.sh            build
#   scripts/build-windows.sh --test     build, then run the Windows tests under Wine
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SORVANE_WINDOWS_BUILD_DIR:-$ROOT/build-win}

# The tests drive the program under Wine on a virtual X display of their own.
sets=(windows)
if [ "${1:-}" == "--test" ]; then sets+=(tests); fi
"$ROOT/scripts/setup.sh" "${sets[@]}"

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
