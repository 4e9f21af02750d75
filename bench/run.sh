#!/bin/sh
# Builds the benchmarks (Release) and runs them all: the goal cases beside conky (its per-core
# text and bars, and its cairo dials drawn by a Lua hook), the native Wayland path under a headless
# sway beside the X11 path, the display benchmark's table, then the micro-benchmarks. Without a
# DISPLAY it starts a private Xvfb large enough for 64 gauges.
# conky is installed when missing, or when the one installed has no Lua cairo bindings, as
# Debian's conky-all (conky-std has none); the rows beside it need root, for the private mount
# namespace conky reads the scripted /proc/stat in.
#   bench/run.sh [--quick] [build folder]   (default: build-bench beside this folder)
#   --quick  one pair of runs of 3 s beside conky, the short display table, brief micro-benchmarks:
#            to check that everything still runs, not for figures
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
quick=0
if [ "$1" = --quick ]; then
  quick=1
  shift
fi
case "$1" in
  -*) echo "usage: bench/run.sh [--quick] [build folder]" >&2; exit 2 ;;
esac
build=${1:-$here/build-bench}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target display_bench micro_bench peer_bench scripted_proc_stat -j2 >/dev/null

status=0
beside_conky=1
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the cases beside conky are left out (conky reads the script in a private mount namespace)" >&2
  beside_conky=0
elif ! conky -v 2>/dev/null | grep -q 'Cairo'; then
  echo "Installing: conky-all (conky with its Lua cairo bindings, for the dials)"
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends conky-all >/dev/null; }; then
    echo "conky-all could not be installed: the cases beside conky are left out" >&2
    beside_conky=0
    status=1
  fi
fi

if [ -z "$DISPLAY" ]; then
  . "$here/scripts/xvfb.sh"
  start_private_xvfb 91 9 3840x2160x24 || { echo "no free display number for Xvfb" >&2; exit 1; }
  trap 'kill $XVFB_PID 2>/dev/null' EXIT INT TERM
fi

if [ $quick = 1 ]; then
  pair_runs="--runs 1 --measure 3"
  table=--short
  micro_time=0.01
else
  pair_runs="--runs 2"
  table=
  micro_time=0.5
fi

echo "## Beside conky ($(nproc) cores, $(uname -r), DISPLAY $DISPLAY, $(conky --version 2>/dev/null | head -n 1 | cut -d' ' -f1-2))"
if [ $beside_conky = 1 ]; then
  "$build/bench/display_bench" --beside-conky $pair_runs || status=1
else
  echo "Left out (see above)."
fi
echo
echo "## Native Wayland beside X11 ($(sway --version 2>/dev/null || echo 'no sway'), headless, pixman renderer, output 3840x2160)"
if command -v sway >/dev/null 2>&1; then
  # The harness starts sway as an ordinary user; it is stopped here rather than left to the
  # harness's exit trap, which a shell that hands its place to its last command never runs.
  # shellcheck disable=SC2016
  bash -c '. "$1/scripts/wayland.sh" && start_headless_sway 3840x2160 || exit 1
    "$2" --wayland-beside-x11 $3
    ended=$?
    stop_sway
    exit $ended' wayland-bench "$here" "$build/bench/display_bench" "$pair_runs" || status=1
else
  echo "Left out: no sway (scripts/setup.sh installs it with the tests' packages)."
fi
echo
echo "## Display ($(nproc) cores, $(uname -r), DISPLAY $DISPLAY)"
"$build/bench/display_bench" $table || status=1
echo
echo "## Micro-benchmarks"
"$build/bench/micro_bench" --benchmark_min_time=$micro_time || status=1
exit $status
