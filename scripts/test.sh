#!/usr/bin/env bash
# Sets everything up, builds Sorvane with its tests and runs them all. Starts a virtual X display
# for the tests that need a real window when no display is set.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SORVANE_BUILD_DIR:-$ROOT/build}
sets=(program tests deb)
if [ "${SORVANE_WINDOWS:-1}" != 0 ]; then sets+=(windows); fi
"$ROOT/scripts/setup.sh" "${sets[@]}"
# The folder may have been configured by the run command, without its tests.
if [ ! -f "$BUILD_DIR/build.ninja" ] || grep -q '^BUILD_TESTING:BOOL=OFF' "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
fi
cmake --build "$BUILD_DIR"

XVFB_PID=
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  . "$ROOT/scripts/xvfb.sh"
  start_private_xvfb 91 30 || true
fi

# Reliability first, and only for the whole run (no ctest arguments), so that the command still
# ends with CTest's own summary of the ordinary tests; SORVANE_RELIABILITY=0 leaves it out. Any
# sanitizer report or fuzz finding fails the command. Each step runs whether or not the one
# before it passed, so that one failure does not hide what the next would find; only a sanitizer
# build that fails leaves the rest out, having nothing to run.
reliability_failures=()
if [ $# -eq 0 ] && [ "${SORVANE_RELIABILITY:-1}" != 0 ]; then
  ASAN_DIR=${SORVANE_ASAN_DIR:-$ROOT/build-asan}
  export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$ROOT/tests/faults/lsan-third-party.supp:print_suppressions=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  set +e
  # 1. Unit and widget tests, the corpus replays and the program, built with AddressSanitizer and
  #    UndefinedBehaviorSanitizer (the real-window tests and benchmarks are left out).
  (
    set -e
    if [ ! -f "$ASAN_DIR/build.ninja" ]; then
      cmake -S "$ROOT" -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    fi
    cmake --build "$ASAN_DIR" -j2 --target sampling_tests settings_tests app_tests gauge_rules_tests \
      interaction_tests about_tests about_window_tests resources_tests widgets_tests reference_tests mainwindow_tests \
      gadget_tests about_box_tests compositor_tests artwork_drawing_tests drawn_menu_tests screen_saver_bus_tests \
      wayland_tests wayland_input_tests wayland_about_tests \
      settings_loader_replay proc_stat_replay sorvane
  )
  asan_built=$?
  if [ "$asan_built" -ne 0 ]; then
    reliability_failures+=("the sanitizer build")
  else
    (cd "$ASAN_DIR" && ctest --output-on-failure --timeout 600 \
      -E '^(system\.|wayland\.|faults\.|packaging\.|bench_smoke)|SingleInstanceProgram|_NOT_BUILT$') ||
      reliability_failures+=("the sanitizer-built tests")
    # 2. Each fuzz target for about a minute, from the committed seeds.
    "$ROOT/tests/fuzz/run.sh" "${SORVANE_FUZZ_DIR:-$ROOT/build-fuzz}" "${SORVANE_FUZZ_SECONDS:-60}" ||
      reliability_failures+=("the fuzzing")
    # 3. Three minutes of the sanitizer-built program under random menu commands, leaks checked.
    "$ROOT/scripts/soak.sh" --minutes 3 --lsan --program "$ASAN_DIR/sorvane" || reliability_failures+=("the soak")
  fi
  set -e
fi

# The Windows program, cross-built with MinGW-w64 and tested under Wine (a prefix and X display
# of its own; the set-up installs both), for the whole run only; SORVANE_WINDOWS=0 leaves it out.
# Also before the ordinary tests, so that the command still ends with their summary.
windows_status=0
if [ $# -eq 0 ] && [ "${SORVANE_WINDOWS:-1}" != 0 ]; then
  set +e
  "$ROOT/scripts/build-windows.sh" --test
  windows_status=$?
  set -e
fi

cd "$BUILD_DIR"
set +e
ctest --output-on-failure --timeout 600 "$@"
status=$?
set -e
if [ "${#reliability_failures[@]}" -ne 0 ]; then
  echo "Failed above: $(IFS=,; echo "${reliability_failures[*]}" | sed 's/,/, /g')."
  [ "$status" -ne 0 ] || status=1
fi
if [ "$windows_status" -ne 0 ]; then
  echo "The Windows build or its tests under Wine failed (see above)."
  [ "$status" -ne 0 ] || status=$windows_status
fi
exit "$status"
