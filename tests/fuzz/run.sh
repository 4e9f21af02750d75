#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each one for a bounded time from
# the committed seeds. Any finding (crash, sanitizer report, failed property, leak, timeout)
# fails the run; the input that caused it is left in the work folder and named in the output.
#   tests/fuzz/run.sh [build folder] [seconds per target]
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${1:-$ROOT/build-fuzz}
SECONDS_PER_TARGET=${2:-${SORVANE_FUZZ_SECONDS:-60}}

if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$HERE" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j2

WORK="$BUILD/work"
rm -rf "$WORK"
mkdir -p "$WORK/tmp"
# The targets' scratch files live in the work folder, where nothing else on the machine tidies up.
export TMPDIR="$WORK/tmp"
status=0
for entry in settings_loader_fuzz:settings proc_stat_fuzz:procstat; do
  target=${entry%%:*} seeds=${entry#*:}
  corpus="$WORK/$seeds"
  mkdir -p "$corpus" "$WORK/$target-findings"
  cp "$HERE/corpus/$seeds"/* "$corpus/"
  echo "== $target for ${SECONDS_PER_TARGET}s"
  # New inputs go to the work copy only; the committed corpus stays small and reviewed.
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$BUILD/$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$WORK/$target-findings/" -print_final_stats=1 "$corpus" \
      >"$WORK/$target.log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$WORK/$target.log" || true
  else
    status=1
    tail -n 60 "$WORK/$target.log"
    echo "FINDING in $target: see $WORK/$target-findings/"
  fi
done
exit $status
