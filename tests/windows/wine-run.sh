#!/usr/bin/env bash
# Runs a Windows program under Wine in the test run's own prefix (made by wine-prefix.sh).
# The build's test runner puts this before every Windows test program.
set -euo pipefail
run_dir=$1
shift
if [ ! -f "$run_dir/prefix/system.reg" ]; then
  echo "no Wine prefix in $run_dir: run the tests through ctest, whose set-up makes it" >&2
  exit 1
fi
export WINEPREFIX=$run_dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$run_dir/home
exec wine "$@"
