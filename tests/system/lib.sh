# Shared helpers for the tests that drive the real program in a real X window, the Linux program
# and the Windows one under Wine alike. Sourced by each test script with PROGRAM (the program
# file) set and the X display in DISPLAY, or with OWN_DISPLAY_FROM set to the first display number
# to try for an Xvfb display of the script's own (started here, ended with the script), of the
# size OWN_DISPLAY_SCREEN gives (1920x1080x24 when unset).
# Every wait here polls against a deadline; nothing sleeps blindly for long.

set -u

SKIP=77
FAILURES=0
RUN_PID=
RUN_WIN=
ROOT=
HELPER_PIDS=()
OWN_DISPLAY_PID=

if [ -n "${OWN_DISPLAY_FROM:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is missing"
    exit $SKIP
  fi
  . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
  XVFB_PID=
  start_private_xvfb "$OWN_DISPLAY_FROM" 60 "${OWN_DISPLAY_SCREEN:-}"
  OWN_DISPLAY_PID=$XVFB_PID
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "SKIP: no X display"
  exit $SKIP
fi
for tool in xdotool xwininfo xprop import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing"
    exit $SKIP
  fi
done

ROOT=$(mktemp -d /tmp/sorvane-system.XXXXXX)

cleanup() {
  local pid
  for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  if [ -n "$RUN_PID" ] && kill -0 "$RUN_PID" 2>/dev/null; then
    kill -KILL "$RUN_PID" 2>/dev/null
    wait "$RUN_PID" 2>/dev/null
  fi
  xdotool keyup shift ctrl 2>/dev/null
  xdotool mouseup 1 2>/dev/null
  rm -rf "$ROOT"
  [ -n "$OWN_DISPLAY_PID" ] && kill "$OWN_DISPLAY_PID" 2>/dev/null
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

# A fresh user: own home, configuration folder and runtime folder (the instance lock lives there).
new_user() {
  USER_DIR=$(mktemp -d "$ROOT/user.XXXXXX")
  mkdir -p "$USER_DIR/home" "$USER_DIR/config" "$USER_DIR/runtime"
  chmod 700 "$USER_DIR/runtime"
  SETTINGS_FILE="$USER_DIR/home/Documents/velkora/Sorvane/sorvane.ini"
  AUTOSTART_FILE="$USER_DIR/config/autostart/Sorvane.desktop"
}

# The environment of the current user, as words for env -i (so that $! is the program itself).
user_env() {
  USER_ENV=(env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="$USER_DIR/home"
    XDG_CONFIG_HOME="$USER_DIR/config" XDG_RUNTIME_DIR="$USER_DIR/runtime")
}

# Puts a settings file of the given hex bytes ("02 ff 00 ...") in place before a start.
seed_settings() {
  mkdir -p "$(dirname "$SETTINGS_FILE")"
  local bytes="" b
  for b in $1; do bytes+="\\x$b"; done
  printf "$bytes" >"$SETTINGS_FILE"
}

settings_hex() {
  if [ -f "$SETTINGS_FILE" ]; then
    od -An -v -tx1 "$SETTINGS_FILE" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
  else
    echo "(no file)"
  fi
}

# Polls until the settings file holds the given hex bytes; prints the last bytes read.
wait_settings() { # "02 ff ..." seconds
  local deadline=$((SECONDS + ${2:-5})) got
  while :; do
    got=$(settings_hex)
    [ "$got" == "$1" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  echo "$got"
}

# Little-endian 32-bit signed integer as four hex bytes.
le32() {
  local v=$(($1 & 0xffffffff))
  printf '%02x %02x %02x %02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}

screen_size() { # prints "width height" of the root window
  xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

# Starts the program for the current user; extra words form a wrapper command before it.
start_program() {
  local program=$1
  shift
  user_env
  "${USER_ENV[@]}" "$@" "$program" >"$USER_DIR/output" 2>&1 &
  RUN_PID=$!
  wait_program_window 15 "$USER_DIR/output"
}

# Waits for the window of the program just started (RUN_PID), found by its process and title, and
# sets RUN_WIN; a program that ends or shows nothing in time fails with what it printed.
wait_program_window() { # seconds output-file
  RUN_WIN=
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
    [ -n "$RUN_WIN" ] && return 0
    kill -0 "$RUN_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "the program's window did not appear (output: $(tr '\n' ' ' <"$2"))"
  return 1
}

# Waits for the running program to end; END_CODE becomes its exit code, or "running" when it
# still runs at the deadline.
wait_end() {
  local deadline=$((SECONDS + ${1:-10}))
  END_CODE=running
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$RUN_PID" 2>/dev/null; then
      wait "$RUN_PID"
      END_CODE=$?
      RUN_PID=
      return 0
    fi
    sleep 0.05
  done
}

geometry() { # prints "left top width height" of the window
  xwininfo -id "${1:-$RUN_WIN}" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}'
}

# Polls until the window's geometry equals the expected "left top width height" (or a size only,
# when two words are given); prints the last geometry read.
wait_geometry() {
  local want=$1 deadline=$((SECONDS + ${2:-5})) got
  while :; do
    got=$(geometry)
    if [ "$(wc -w <<<"$want")" -eq 2 ]; then
      [ "$(cut -d' ' -f3,4 <<<"$got")" == "$want" ] && break
    else
      [ "$got" == "$want" ] && break
    fi
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  if [ "$(wc -w <<<"$want")" -eq 2 ]; then cut -d' ' -f3,4 <<<"$got"; else echo "$got"; fi
}

popup_open() { # true while a second visible window of the program (the menu) is on show
  [ "$(xdotool search --onlyvisible --pid "$RUN_PID" 2>/dev/null | wc -l)" -gt 1 ]
}

wait_popup() { # state (open | closed), seconds
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -lt $deadline ]; do
    if [ "$1" == open ] && popup_open; then return 0; fi
    if [ "$1" == closed ] && ! popup_open; then return 0; fi
    sleep 0.05
  done
  return 1
}

visible_windows() { # the program's visible windows: the main window, menus and message boxes
  xdotool search --onlyvisible --pid "$RUN_PID" 2>/dev/null | wc -l
}

# Waits until the program shows the given number of visible windows; prints the last count.
wait_windows() { # count seconds
  local deadline=$((SECONDS + $2)) n
  while :; do
    n=$(visible_windows)
    [ "$n" -eq "$1" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.1
  done
  echo "$n"
}

# Right-clicks the window at a point inside it (window coordinates) and chooses a menu item by
# keyboard: the top item's position (1 = Style ... 15 = Exit) and, for a submenu, the item's
# position in it.
menu() {
  local top=$1 sub=${2:-} x=${3:-20} y=${4:-20} left toprow
  read -r left toprow _ <<<"$(geometry)"
  # A command that is still finishing its work (its waits process events) may swallow a click
  # that comes too soon after it, so the click is repeated a few times.
  local attempt
  for attempt in 1 2 3 4; do
    xdotool mousemove $((left + x)) $((toprow + y)) click 3
    if wait_popup open 2; then
      [ $attempt -gt 1 ] && echo "note: the menu opened at click $attempt"
      break
    fi
    if [ $attempt -eq 4 ]; then
      fail "the popup menu did not open for item $top${sub:+/$sub}"
      return 1
    fi
  done
  local keys=() i
  for ((i = 0; i < top; i++)); do keys+=(Down); done
  if [ -n "$sub" ]; then
    keys+=(Right)
    for ((i = 1; i < sub; i++)); do keys+=(Down); done
  fi
  keys+=(Return)
  xdotool key --delay 40 "${keys[@]}"
  # An item that opens a window of its own (About, a message) leaves two windows on show.
  [ -n "${MENU_OPENS_WINDOW:-}" ] && return 0
  wait_popup closed || fail "the popup menu stayed open after item $top${sub:+/$sub}"
}

# Named menu items, as the menu lists them.
MENU_STYLE=1 MENU_SIZE=2 MENU_DISPLAY=3 MENU_SCALE=4 MENU_HAND=5 MENU_NUMBER=6 MENU_USAGE=7
MENU_SPEED=8 MENU_OPACITY=9 MENU_STAYONTOP=10 MENU_AUTORUN=11 MENU_HELP=12 MENU_ABOUT=13
MENU_MINIMIZE=14 MENU_EXIT=15

# Expected window size from the layout rules: gauges, rows-layout (1/0), small (1/0), screen.
expected_size() { # gauges rows small screen-width screen-height [scale-percent]
  local n=$1 rows=$2 small=$3 sw=$4 sh=$5 pct=${6:-100} cw ch ph cols rcount most
  # Designed sizes times the scale, halves rounded up; a small cell is the face halved, rounded up.
  cw=$(((230 * pct + 50) / 100)) ch=$(((170 * pct + 50) / 100)) ph=$(((50 * pct + 50) / 100))
  if [ "$small" -eq 1 ]; then cw=$(((cw + 1) / 2)) ch=$(((ch + 1) / 2)) ph=$(((25 * pct + 50) / 100)); fi
  if [ "$rows" -eq 1 ]; then
    most=$((sw / cw))
    rcount=$(((n + most - 1) / most))
    cols=$(((n + rcount - 1) / rcount))
  else
    most=$((sh / ch))
    cols=$(((n + most - 1) / most))
    rcount=$(((n + cols - 1) / cols))
  fi
  echo "$((cw * cols)) $((ph + ch * rcount))"
}

# The processors the program will count: the cpuN lines of the system's counter file.
processor_count() {
  grep -c '^cpu[0-9]' /proc/stat
}

# The _NET_WM_WINDOW_OPACITY value, or "opaque" when it is absent or says fully opaque (Qt keeps
# the property at its maximum once a window has been translucent).
window_opacity() {
  local line
  line=$(xprop -id "$RUN_WIN" _NET_WM_WINDOW_OPACITY 2>/dev/null)
  case $line in
    *=\ 4294967295) echo opaque ;;
    *=*) echo "${line##*= }" ;;
    *) echo opaque ;;
  esac
}

window_above() { # "yes" when the window asks to stay above the others
  if xprop -id "$RUN_WIN" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'; then
    echo yes
  else
    echo no
  fi
}

# Drags with the left button from one screen point to another in a few steps.
drag() { # x0 y0 x1 y1
  local x0=$1 y0=$2 x1=$3 y1=$4 s
  xdotool mousemove "$x0" "$y0"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for s in 1 2 3 4; do
    xdotool mousemove $((x0 + (x1 - x0) * s / 4)) $((y0 + (y1 - y0) * s / 4))
    sleep 0.05
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}

# Takes a picture of the whole screen.
screenshot() {
  import -window root "$1"
}

pixel() { # image x y -> "r g b"
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# What a screen pixel shows: the needle's grey, orange or red, or the fan's blue, or black.
colour_at() { # image x y
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  if [ $r -gt 100 ] && [ $((r - g)) -lt 20 ] && [ $((g - r)) -lt 20 ] && [ $((g - b)) -lt 20 ] && [ $((b - g)) -lt 20 ]; then
    echo grey
  elif [ $r -gt 180 ] && [ $g -ge 100 ] && [ $g -le 180 ] && [ $b -lt 90 ]; then
    echo orange
  elif [ $r -gt 150 ] && [ $g -lt 100 ] && [ $b -lt 60 ]; then
    echo red
  elif [ $b -gt $r ]; then
    echo blue
  elif [ $r -lt 30 ] && [ $g -lt 30 ] && [ $b -lt 30 ]; then
    echo black
  else
    echo "other($r,$g,$b)"
  fi
}

# Colours along the needle of the gauge in a cell for a usage, at 55, 70 and 85 pixels from the
# pivot (115,137); with "mirror" along the direction the needle would take with the angle's sign
# turned round.
needle_colours() { # image cell-left cell-top usage [mirror]
  local img=$1 cx=$2 cy=$3 u=$4 side=-1 r x y out=""
  [ "${5:-}" == mirror ] && side=1
  for r in 55 70 85; do
    read -r x y <<<"$(awk -v u="$u" -v r=$r -v cx="$cx" -v cy="$cy" -v s=$side 'BEGIN {
      a = (60 - 1.2 * u) * 3.14159265358979 / 180
      printf "%d %d", cx + 115 + s * r * sin(a) + 0.5, cy + 137 - r * cos(a) + 0.5 }')"
    out+="$(colour_at "$img" "$x" "$y") "
  done
  echo "${out% }"
}

# The usage number of the title panel of a window at 100,100 of size W x H (normal size).
title_crop() { # image out
  convert "$1" -crop "77x25+$((100 + W - 92))+$((100 + H - 50 + 13))" +repage "$2"
}

same_picture() { # a b -> true when no pixel differs
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]
}

# The gadget draws at its own pace and its needles trail the load by a cycle, so the screen is
# looked at until it settles: a screenshot in $ROOT/shot.png every half second until the check
# (a command and its words, looking at that picture) holds or the seconds have passed. Answers as
# the last check did; with 0 seconds it looks once.
poll_screen() { # seconds check [word...]
  local deadline=$((SECONDS + $1))
  shift
  while :; do
    screenshot "$ROOT/shot.png"
    "$@" && return 0
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.5
  done
}

# Whether each gauge of a one-column window at 100,100 in $ROOT/shot.png shows its needle along
# the usage given, in the colour given ("usage:colour" per gauge); NEEDLES holds what each showed.
needles_show() { # usage:colour...
  local entry colour i=0 all=0
  NEEDLES=()
  for entry in "$@"; do
    NEEDLES[i]=$(needle_colours "$ROOT/shot.png" 100 $((100 + 170 * i)) "${entry%%:*}")
    colour=${entry#*:}
    [ "${NEEDLES[i]}" == "$colour $colour $colour" ] || all=1
    i=$((i + 1))
  done
  return $all
}

# Polls until the needles show what is given; prints what the last look found, gauge by gauge.
wait_needles() { # seconds usage:colour...
  local seconds=$1 shown=0
  shift
  poll_screen "$seconds" needles_show "$@" || shown=1
  (IFS='|' && echo "${NEEDLES[*]}")
  return $shown
}

# Whether the title's usage number in $ROOT/shot.png, cut out into the picture named second,
# looks as the reference picture does; or, with title_differs, does not.
title_matches() { # reference cut-out
  title_crop "$ROOT/shot.png" "$2"
  same_picture "$1" "$2"
}
title_differs() { # reference cut-out
  ! title_matches "$@"
}
