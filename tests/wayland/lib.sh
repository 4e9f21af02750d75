# Shared helpers of the tests under headless Wayland compositors (scripts/wayland.sh starts them),
# sourced by each test script with DRIVE set to the sorvane_wl_drive tool. Logs and pipes go to a
# folder of the script's own, WL_TMP; every wait polls against a deadline.

set -u

SKIP=77
FAILURES=0
HELPER_PIDS=()
INPUT_PID=
WL_TMP=$(mktemp -d /tmp/sorvane-wayland-test.XXXXXX)
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wayland.sh"

cleanup() {
  local pid
  stop_input
  for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  stop_wayland_compositors
  rm -rf "$WL_TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

pass() {
  echo "ok: $*"
}

check_eq() { # description expected actual
  if [ "$2" == "$3" ]; then pass "$1 ($3)"; else fail "$1: expected '$2', got '$3'"; fi
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Skips the test when a program it needs is not installed (scripts/setup.sh tests installs them).
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is missing"
      exit $SKIP
    fi
  done
}

# Polls until a line of the file matches the extended regular expression.
wait_line() { # file regex [seconds]
  local deadline=$((SECONDS + ${3:-5}))
  while :; do
    grep -Eq -- "$2" "$1" 2>/dev/null && return 0
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# Whether the file holds the lines given, whole, in that order (others may come between).
lines_in_order() { # file line...
  local file=$1
  shift
  awk -v want="$(printf '%s\n' "$@")" 'BEGIN { n = split(want, w, "\n"); i = 1 }
    i <= n && $0 == w[i] { i++ } END { exit !(i > n) }' "$file"
}

# The virtual pointer and keyboard, kept by one sorvane_wl_drive for the whole test so that a
# button or key held in one step stays held in the next. Start it before the client under test,
# so that the seat has its pointer and keyboard when the client looks. It reads its steps from a
# pipe it holds open itself (so no writer's end, inherited by a client, keeps it waiting), each
# step written on its own; written with the pipe opened for reading too, so that a tool that has
# ended cannot leave the writer waiting for a reader.
start_input() {
  mkfifo "$WL_TMP/input"
  "$DRIVE" input <>"$WL_TMP/input" >"$WL_TMP/input.log" 2>&1 &
  INPUT_PID=$!
  wait_line "$WL_TMP/input.log" '^ready$' 5 && return 0
  fail "the virtual pointer and keyboard were not made: $(tr '\n' ' ' <"$WL_TMP/input.log")"
  return 1
}

# Does the steps in turn (see sorvane_wl_drive), each once the compositor has handled the one
# before; fails naming the step that was not done.
input() { # step...
  local step done_count deadline
  for step in "$@"; do
    done_count=$(grep -c '^done ' "$WL_TMP/input.log")
    echo "$step" 1<>"$WL_TMP/input"
    deadline=$((SECONDS + 5))
    while [ "$(grep -c '^done ' "$WL_TMP/input.log")" -le "$done_count" ]; do
      if ! kill -0 "$INPUT_PID" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        fail "the input step '$step' was not done: $(tail -n 3 "$WL_TMP/input.log" | tr '\n' ' ')"
        return 1
      fi
      sleep 0.02
    done
  done
}

# Lets go of whatever is held and takes the pointer and keyboard off the seat.
stop_input() {
  [ -n "$INPUT_PID" ] || return 0
  echo end 1<>"$WL_TMP/input"
  local deadline=$((SECONDS + 5))
  while kill -0 "$INPUT_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  kill "$INPUT_PID" 2>/dev/null
  wait "$INPUT_PID" 2>/dev/null
  INPUT_PID=
}

pixel() { # image x y -> "r g b"
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

image_size() { # image -> "width height"
  identify -format '%w %h' "$1"
}

# The picture's colours, "r g b" each, joined by "|".
image_colours() {
  convert "$1" -alpha off -unique-colors -depth 8 txt:- |
    awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ","); print c[1], c[2], c[3] }' | paste -sd'|'
}
