#!/usr/bin/env bash
# Sets everything up, builds Sorvane and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$ROOT/scripts/setup.sh"
exec "${SORVANE_BUILD_DIR:-$ROOT/build}/sorvane"
