#!/bin/sh
# Builds the benchmarks (Release) and runs them all: the display benchmark's table, then the
# micro-benchmarks. Without a DISPLAY it starts a private Xvfb large enough for 64 gauges.
#   bench/run.sh [build folder]      (default: build-bench beside this folder)
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target display_bench micro_bench -j2 >/dev/null

xvfb_pid=
if [ -z "$DISPLAY" ]; then
  for n in 91 92 93 94 95 96 97 98 99; do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    break
  done
  [ -n "$xvfb_pid" ] || { echo "no free display number for Xvfb" >&2; exit 1; }
  trap 'kill $xvfb_pid 2>/dev/null' EXIT INT TERM
  sleep 1
fi

echo "## Display ($(nproc) cores, $(uname -r), DISPLAY $DISPLAY)"
"$build/bench/display_bench"
echo
echo "## Micro-benchmarks"
"$build/bench/micro_bench" --benchmark_min_time=0.5
