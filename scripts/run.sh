#!/usr/bin/env bash
# Installs what building and running the gadget needs (only what is missing), builds the program
# alone (Release; no tests, fuzzers or benchmarks) and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SORVANE_BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/setup.sh" program
# A folder the test command configured keeps its tests: only the program is built here anyway.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
fi
cmake --build "$BUILD_DIR" --target sorvane
exec "$BUILD_DIR/sorvane" "$@"
