#!/usr/bin/env bash
# A long run of the real program: 20 frames a second, a scripted load on a private /proc/stat
# (as root; otherwise the machine's own load), and a random menu command every two seconds or
# so. It fails on a crash, on an error report, on an unclean end, on resident memory that grows
# after the first minute, and (with --lsan, on the sanitizer build) on any leak.
#   scripts/soak.sh [--minutes N] [--program FILE] [--lsan] [--seed N] [--items LIST]
#                   [--pause SECONDS] [--memory]
# --items limits the commands to a comma-separated list of: style size display scale hand number
# usage opacity stayontop autorun about menu (menu: open the menu and close it with Escape;
# about: show the About window and press OK). The default is the first ten.
# --pause waits that long after each command instead of one to three seconds.
# --memory adds, each minute, where the resident memory lies: the malloc heap, other anonymous
# memory, shared memory (the X server's shared images) and mapped files.
USAGE="usage: $0 [--minutes N] [--program FILE] [--lsan] [--seed N] [--items LIST] [--pause SECONDS] [--memory]"
set -u
ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MINUTES=30 PROGRAM=$ROOT_DIR/build/sorvane LSAN=0 SEED=$RANDOM
ITEM_LIST=style,size,display,scale,hand,number,usage,opacity,stayontop,autorun PAUSE= MEMORY=0
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) MINUTES=$2; shift 2 ;;
    --program) PROGRAM=$2; shift 2 ;;
    --lsan) LSAN=1; shift ;;
    --seed) SEED=$2; shift 2 ;;
    --items) ITEM_LIST=$2; shift 2 ;;
    --pause) PAUSE=$2; shift 2 ;;
    --memory) MEMORY=1; shift ;;
    *) echo "$USAGE" >&2; exit 2 ;;
  esac
done
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM (build it first)" >&2; exit 2; }

XVFB=
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 140 170); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -s 0 >/dev/null 2>&1 &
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
# browser, Minimize hides the window and Exit ends the run.
ITEMS=()
for name in ${ITEM_LIST//,/ }; do
  case $name in
    style) ITEMS+=("$MENU_STYLE 2") ;;
    size) ITEMS+=("$MENU_SIZE 2") ;;
    display) ITEMS+=("$MENU_DISPLAY 2") ;;
    scale) ITEMS+=("$MENU_SCALE 2") ;;
    hand) ITEMS+=("$MENU_HAND 2") ;;
    number) ITEMS+=("$MENU_NUMBER 2") ;;
    usage) ITEMS+=("$MENU_USAGE 2") ;;
    opacity) ITEMS+=("$MENU_OPACITY 10") ;;
    stayontop) ITEMS+=("$MENU_STAYONTOP 0") ;;
    autorun) ITEMS+=("$MENU_AUTORUN 0") ;;
    about) ITEMS+=("$MENU_ABOUT about") ;;
    menu) ITEMS+=("0 escape") ;;
    *) echo "unknown item '$name'" >&2; echo "$USAGE" >&2; exit 2 ;;
  esac
done
[ ${#ITEMS[@]} -gt 0 ] || { echo "$USAGE" >&2; exit 2; }
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$RUN_PID/status" 2>/dev/null; }
# Resident kB by kind: the malloc heap, other anonymous memory, shared memory, mapped files.
memory_breakdown() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6; shared = ($2 ~ /s/) }
    /^Rss:/ {
      if (name == "[heap]") heap += $2
      else if (shared || name ~ /^\/(SYSV|dev\/shm|memfd:)/) shm += $2
      else if (name == "" || name ~ /^\[/) anon += $2
      else file += $2 }
    END { printf "heap %d, other anonymous %d, shared %d, files %d", heap, anon, shm, file }' \
    "/proc/$RUN_PID/smaps" 2>/dev/null
}

# The menu opened and closed with Escape, choosing nothing.
menu_escape() {
  local left toprow
  read -r left toprow _ <<<"$(geometry)"
  xdotool mousemove $((left + 20)) $((toprow + 20)) click 3
  wait_popup open 3 || { fail "the popup menu did not open"; return 1; }
  xdotool key Escape
  wait_popup closed || fail "the popup menu stayed open after Escape"
}

# The About window shown from the menu and closed with a click on its OK button.
about_ok() {
  local w left toprow
  menu $MENU_ABOUT "" 20 20 || return 1
  wait_popup open 3 || { fail "the About window did not appear"; return 1; }
  for w in $(xdotool search --onlyvisible --pid "$RUN_PID" 2>/dev/null); do
    [ "$w" == "$RUN_WIN" ] && continue
    read -r left toprow _ <<<"$(geometry "$w")"
    xdotool mousemove $((left + 285)) $((toprow + 272)) click 1
  done
  wait_popup closed 3 || fail "the About window stayed open after OK"
}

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
  case $size in
    escape) menu_escape ;;
    about) about_ok ;;
    0) menu "$item" "" 20 20 ;;
    *) menu "$item" $((RANDOM % size + 1)) 20 20 ;;
  esac
  COMMANDS=$((COMMANDS + 1))
  if [ -n "$PAUSE" ]; then sleep "$PAUSE"; else sleep $((1 + RANDOM % 2)).$((RANDOM % 10)); fi
  if [ "$(visible_windows)" -gt 1 ] && ! wait_popup closed 3; then
    fail "an extra window (an error report?) is on show after $COMMANDS commands"
    break
  fi
  if [ $((SECONDS - START)) -ge $((NEXT_MINUTE * 60)) ]; then
    RSS_LAST=$(rss)
    [ $NEXT_MINUTE -eq 1 ] && RSS_FIRST=$RSS_LAST
    if [ $MEMORY -eq 1 ]; then
      echo "minute $NEXT_MINUTE: resident $RSS_LAST kB after $COMMANDS commands ($(memory_breakdown))"
    else
      echo "minute $NEXT_MINUTE: resident $RSS_LAST kB after $COMMANDS commands"
    fi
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
