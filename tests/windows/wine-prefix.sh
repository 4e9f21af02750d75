#!/usr/bin/env bash
# The Windows tests' own Wine prefix, made fresh for each test run and removed after it:
#   wine-prefix.sh setup <run folder>    wine-prefix.sh cleanup <run folder>
# The prefix's user folders (Documents and the like) lie in the run folder's own home, never in
# the real user's.
set -euo pipefail
action=$1
run_dir=$2
export WINEPREFIX=$run_dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$run_dir/home
case $action in
  setup)
    if ! command -v wine >/dev/null; then
      echo "wine is not installed (Debian packages wine, wine64)" >&2
      exit 1
    fi
    if [ -d "$run_dir/prefix" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$run_dir"
    mkdir -p "$run_dir/home/Documents"
    # No display: the prefix is made without windows.
    env -u DISPLAY wineboot -i >"$run_dir/wineboot.log" 2>&1
    wineserver -w
    echo "Wine prefix ready in $WINEPREFIX"
    ;;
  cleanup)
    if [ -d "$run_dir/prefix" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$run_dir"
    ;;
  *)
    echo "usage: $0 setup|cleanup <run folder>" >&2
    exit 2
    ;;
esac
