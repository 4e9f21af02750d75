#!/usr/bin/env bash
# A long run of the real program: 20 frames a second, a scripted load on a private /proc/stat
# (as root; otherwise the machine's own load), and a random menu command every two seconds or
# so. It fails on a crash, on an error report, on an unclean end, on resident memory that grows
# after the first minute, and (with --lsan, on the sanitizer build) on any leak.
#   scripts/soak.sh [--minutes N] [--program FILE] [--lsan] [--seed N]
set -u
ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MINUTES=30 PROGRAM=$ROOT_DIR/build/sorvane LSAN=0 SEED=$RANDOM
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) MINUTES=$2; shift 2 ;;
    --program) PROGRAM=$2; shift 2 ;;
    --lsan) LSAN=1; shift ;;
    --seed) SEED=$2; shift 2 ;;
    *) echo "usage: $0 [--minutes N] [--program FILE] [--lsan] [--seed N]" >&2; exit 2 ;;
  esac
done
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM (build it first)" >&2; exit 2; }

XVFB=
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 140 170); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB=$!
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi
PRELOAD=()
. "$ROOT_DIR/tests/faults/faultlib.sh"
[ -n "$XVFB" ] && HELPER_PIDS+=("$XVFB")
RANDOM=$SEED
echo "soak: $MINUTES minute(s), program $PROGRAM, seed $SEED"

if [ $LSAN -eq 1 ]; then
  PRELOAD=(env "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=23"
    "LSAN_OPTIONS=suppressions=$ROOT_DIR/tests/faults/lsan-third-party.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
fi

new_user
# 20 frames a second, Color Hand, the usage numbers shown, the window at 100,100.
seed_settings "02 ff 00 01 14 02 02 02 $(le32 100) $(le32 100) 01 00 01"
CORES=4
FAKE=$ROOT/stat LOADS=$ROOT/loads
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  loads() { local i out=""; for ((i = 0; i < CORES; i++)); do out+="$((RANDOM % 101)) "; done; echo "$out"; }
  # shellcheck disable=SC2046
  start_with_loads $(loads) || finish
  SCRIPTED=1
else
  echo "note: not root, so the machine's own load drives the gauges"
  start_program "$PROGRAM" "${PRELOAD[@]}" || finish
  SCRIPTED=0
fi

# Menu items and their submenu sizes. Speed stays at 20 frames a second; Help would start a
# browser, About opens a window of its own, Minimize hides the window and Exit ends the run.
ITEMS=("$MENU_STYLE 2" "$MENU_SIZE 2" "$MENU_DISPLAY 2" "$MENU_SCALE 2" "$MENU_HAND 2" "$MENU_NUMBER 2"
  "$MENU_USAGE 2" "$MENU_OPACITY 10" "$MENU_STAYONTOP 0" "$MENU_AUTORUN 0")
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$RUN_PID/status" 2>/dev/null; }

START=$SECONDS COMMANDS=0 RSS_FIRST= RSS_LAST= NEXT_MINUTE=1
while [ $((SECONDS - START)) -lt $((MINUTES * 60)) ]; do
  if ! kill -0 "$RUN_PID" 2>/dev/null; then
    fail "the program ended during the run (output: $(tail -n 20 "$USER_DIR/output"))"
    break
  fi
  [ $SCRIPTED -eq 1 ] && loads >"$LOADS"
  # Changing Stay on Top makes a new native window, so the window is looked up every time.
  RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
  read -r item size <<<"${ITEMS[RANDOM % ${#ITEMS[@]}]}"
  if [ "$size" -gt 0 ]; then menu "$item" $((RANDOM % size + 1)) 20 20; else menu "$item" "" 20 20; fi
  COMMANDS=$((COMMANDS + 1))
  sleep $((1 + RANDOM % 2)).$((RANDOM % 10))
  if [ "$(visible_windows)" -gt 1 ] && ! wait_popup closed 3; then
    fail "an extra window (an error report?) is on show after $COMMANDS commands"
    break
  fi
  if [ $((SECONDS - START)) -ge $((NEXT_MINUTE * 60)) ]; then
    RSS_LAST=$(rss)
    [ $NEXT_MINUTE -eq 1 ] && RSS_FIRST=$RSS_LAST
    echo "minute $NEXT_MINUTE: resident $RSS_LAST kB after $COMMANDS commands"
    NEXT_MINUTE=$((NEXT_MINUTE + 1))
  fi
done

if [ "$FAILURES" -eq 0 ]; then
  RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
  menu $MENU_EXIT "" 20 20
  wait_end 30
  check_eq "the program ends cleanly at Exit" 0 "$END_CODE"
fi
if grep -q 'Sanitizer' "$USER_DIR/output"; then
  fail "sanitizer report: $(grep -A 30 'Sanitizer' "$USER_DIR/output" | head -n 60)"
fi
if [ -n "$RSS_FIRST" ] && [ -n "$RSS_LAST" ]; then
  echo "resident memory: $RSS_FIRST kB at minute 1, $RSS_LAST kB at the end"
  # Flat means within a few percent: the allocator may still settle a little. The sanitizer's
  # quarantine holds freed memory back on purpose, so its figures are shown, not judged.
  if [ $LSAN -eq 1 ]; then
    :
  elif [ "$RSS_LAST" -gt $((RSS_FIRST + RSS_FIRST / 20 + 2048)) ]; then
    fail "resident memory grew from $RSS_FIRST kB to $RSS_LAST kB after the first minute"
  else
    pass "resident memory flat after the first minute"
  fi
fi
echo "$COMMANDS menu commands in $(((SECONDS - START) / 60)) minute(s)"
finish
