#!/bin/sh
# Runs each benchmark for about a second to show that it still works. Needs an X display.
set -e
if [ -z "$DISPLAY" ]; then
  echo "no X display: benchmarks skipped"
  exit 77
fi
"$1" --short
"$2" --benchmark_min_time=0.01
