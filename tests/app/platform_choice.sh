#!/usr/bin/env bash
# The path the real program takes in the sessions it meets: a compositor without layer-shell
# (weston's headless backend) with an X display (it runs on X11) and without (one line, status 1),
# and one with layer-shell (a headless sway) where it starts as a native Wayland client; and the
# --platform option against both. Each compositor and the X display are the script's own.
#   platform_choice.sh PROGRAM
set -u
PROGRAM=$1
SKIP=77
FAILURES=0
for tool in weston Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit $SKIP; }
done
ROOT=$(mktemp -d /tmp/sorvane-platform.XXXXXX)
chmod 755 "$ROOT"
PIDS=()
XVFB_PID=
cleanup() {
  local pid
  for pid in "${PIDS[@]}" $XVFB_PID; do kill "$pid" 2>/dev/null; done
  rm -rf "$ROOT"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check_eq() { if [ "$2" == "$3" ]; then pass "$1 ($3)"; else fail "$1: expected '$2', got '$3'"; fi; }
mentions() { # what text expected
  [[ $2 == *"$3"* ]] && pass "$1" || fail "$1: '$3' not in: $2"
}

# Waits up to 10 s for a file to exist.
wait_file() {
  local deadline=$((SECONDS + 10))
  while [ ! -e "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ -e "$1" ]
}

# Starts the program in the background as a fresh user with only the given environment; sets
# RUN_PID, USER_HOME and OUT_FILE.
start() {
  USER_HOME=$(mktemp -d "$ROOT/user.XXXXXX")
  mkdir -p "$USER_HOME/home" "$USER_HOME/runtime"
  chmod 700 "$USER_HOME/runtime"
  OUT_FILE=$USER_HOME/out
  : >"$USER_HOME/err"
  # A sanitizer-built program keeps its options (the third-party leak suppressions among them).
  env -i PATH=/usr/bin:/bin HOME="$USER_HOME/home" XDG_RUNTIME_DIR="$USER_HOME/runtime" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} "$@" \
    >"$OUT_FILE" 2>"$USER_HOME/err" &
  RUN_PID=$!
}

# Waits for the program started last to end (up to 20 s); sets STATUS (or "running") and ERR.
wait_end() {
  local deadline=$((SECONDS + 20))
  STATUS=running
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$RUN_PID" 2>/dev/null; then
      wait "$RUN_PID"
      STATUS=$?
      break
    fi
    sleep 0.05
  done
  ERR=$(cat "$USER_HOME/err")
}

# Waits until the program's standard error holds the text (up to 15 s, or until it ends).
wait_log() {
  local deadline=$((SECONDS + 15))
  while [ $SECONDS -lt $deadline ]; do
    grep -qF "$1" "$USER_HOME/err" && return 0
    kill -0 "$RUN_PID" 2>/dev/null || break
    sleep 0.05
  done
  grep -qF "$1" "$USER_HOME/err"
}

ends_with_one_line() { # what mention...
  local what=$1
  shift
  wait_end
  check_eq "$what: status" 1 "$STATUS"
  check_eq "$what: one line on standard error" 1 "$(wc -l <<<"$ERR")"
  check_eq "$what: nothing on standard output" "" "$(cat "$OUT_FILE")"
  check_eq "$what: no settings, lock or core left" "" "$(ls -A "$USER_HOME/home" "$USER_HOME/runtime" | grep -v '^/\|^$')"
  local text
  for text in "$@"; do mentions "$what: says '$text'" "$ERR" "$text"; done
}

# --- weston: no layer-shell ---
WESTON_DIR=$ROOT/weston
mkdir -m 700 "$WESTON_DIR"
XDG_RUNTIME_DIR=$WESTON_DIR weston --backend=headless-backend.so --socket=weston-test --idle-time=0 \
  >"$WESTON_DIR/log" 2>&1 &
PIDS+=($!)
wait_file "$WESTON_DIR/weston-test" || { fail "weston did not start: $(tail -n3 "$WESTON_DIR/log")"; exit 1; }
WESTON=WAYLAND_DISPLAY=$WESTON_DIR/weston-test

start "$WESTON" "$PROGRAM"
ends_with_one_line "weston without an X display" "sorvane: no X display" "offers no layer-shell"

start "$WESTON" "$PROGRAM" --platform=wayland
ends_with_one_line "weston, --platform=wayland" "offers no layer-shell" "--platform=x11"

. "$(dirname "$0")/../../scripts/xvfb.sh"
start_private_xvfb 360 30 1280x800x24 || { fail "no free display number for Xvfb"; exit 1; }
# Automatically, and asked for in two words, which the toolkit must not take as its own option.
declare -A X_REASON=([auto]="runs on X11 through XWayland: the Wayland compositor offers no layer-shell"
  ["--platform x11"]="runs on X11, as --platform=x11 asks")
for how in auto "--platform x11"; do
  if [ "$how" == auto ]; then start "$WESTON" DISPLAY="$DISPLAY" "$PROGRAM"; else
    start "$WESTON" DISPLAY="$DISPLAY" "$PROGRAM" $how; fi
  if wait_log "${X_REASON[$how]}"; then
    pass "weston with an X display ($how): runs on X11 and says why"
  else
    fail "weston with an X display ($how): no such log line in: $(cat "$USER_HOME/err")"
  fi
  deadline=$((SECONDS + 15))
  window=
  while [ -z "$window" ] && [ $SECONDS -lt $deadline ] && kill -0 "$RUN_PID" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
    sleep 0.1
  done
  [ -n "$window" ] && pass "weston with an X display ($how): the window is on the X display" ||
    fail "weston with an X display ($how): no window (standard error: $(cat "$USER_HOME/err"))"
  kill -TERM "$RUN_PID" 2>/dev/null
  wait_end
  check_eq "weston with an X display ($how): ends on SIGTERM" 0 "$STATUS"
done

# --- sway: layer-shell. It refuses root; scripts/wayland.sh runs it as an ordinary user. ---
. "$(dirname "$0")/../../scripts/wayland.sh"
if ! start_headless_sway 1280x800; then
  fail "sway did not start"
else
  SWAY=WAYLAND_DISPLAY=$WAYLAND_DISPLAY
  # With an X display beside it as well: the native path needs none.
  for env_x in none "DISPLAY=$DISPLAY"; do
    if [ "$env_x" == none ]; then start "$SWAY" "$PROGRAM"; else start "$SWAY" "$env_x" "$PROGRAM"; fi
    if wait_log "sorvane: runs as a native Wayland client: the compositor offers layer-shell (zwlr_layer_shell_v1)"; then
      pass "sway ($env_x): the native path is taken, and the log says why"
    else
      fail "sway ($env_x): no such log line in: $(cat "$USER_HOME/err")"
    fi
    mentions "sway ($env_x): nothing of X11 in the log" "$(grep -c 'X11' "$USER_HOME/err")" "0"
    kill -TERM "$RUN_PID" 2>/dev/null
    wait_end
    [ "$STATUS" != running ] && pass "sway ($env_x): ended" || fail "sway ($env_x): still running after SIGTERM"
  done

  start "$SWAY" "$PROGRAM" --platform=x11
  ends_with_one_line "sway, --platform=x11 without an X display" "--platform=x11: no X display"
  stop_sway
fi

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
