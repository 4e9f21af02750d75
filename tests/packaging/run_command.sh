#!/usr/bin/env bash
# The run command is for someone who only wants to see the gauges: what it installs holds nothing
# the tests, the package or the Windows build need, and the one target it builds pulls in no test,
# fuzz or benchmark code.
#   run_command.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC=$1
BUILD=$2
status=0

program_set=$("$SRC/scripts/setup.sh" --list program)
for unwanted in wine wine64 mingw-w64 nsis clang libclang-rt-14-dev lintian libgtest-dev libgmock-dev \
                googletest libbenchmark-dev xvfb xdotool; do
  if grep -qx "$unwanted" <<<"$program_set"; then
    echo "FAIL: the program's set installs $unwanted"
    status=1
  fi
done

inputs=$(ninja -C "$BUILD" -t inputs sorvane)
stray=$(grep -E '(^|/)(tests|bench)/|gtest|benchmark' <<<"$inputs" || true)
if [ -n "$stray" ]; then
  echo "FAIL: building the program builds test or benchmark code:"
  echo "$stray" | head -20
  status=1
fi
[ "$status" -eq 0 ] && echo "The run command installs and builds the program alone."
exit "$status"
