#!/usr/bin/env bash
# Dragging the gadget's layer surface with a virtual pointer under a headless sway (run by
# with_sway.sh: 1280x800 at scale 1, and 800x600 logical at scale 2 to its right): it moves by
# exactly the pointer's motion, snaps to its output's edges within 20 pixels unless Ctrl is held,
# and a release over the other output moves it there. The place is read from what the settings
# file records at the end of each drag (logical pixels), and from the screen.
#   drag.sh PROGRAM DRIVE      (the gadget on the native path, the virtual input tool)
set -u
PROGRAM=$1
DRIVE=$2
SKIP=77
FAILURES=0
command -v grim >/dev/null || { echo "SKIP: grim is missing"; exit $SKIP; }

ROOT=$(mktemp -d /tmp/sorvane-wayland-input.XXXXXX)
mkdir -p "$ROOT/home/Documents/velkora/Sorvane" "$ROOT/config" "$ROOT/runtime"
chmod 700 "$ROOT/runtime"
SETTINGS_FILE=$ROOT/home/Documents/velkora/Sorvane/sorvane.ini
RUN_PID=
cleanup() {
  if [ -n "$RUN_PID" ] && kill -0 "$RUN_PID" 2>/dev/null; then
    kill -KILL "$RUN_PID" 2>/dev/null
    wait "$RUN_PID" 2>/dev/null
  fi
  rm -rf "$ROOT"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

le32() { printf '%02x %02x %02x %02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# The place the settings file holds, "left top", signed.
saved_place() {
  [ -f "$SETTINGS_FILE" ] || { echo "(no file)"; return; }
  od -An -v -t d4 -j 8 -N 8 "$SETTINGS_FILE" | tr -s ' ' | sed 's/^ //; s/ $//'
}

# Waits up to two seconds for the file to hold the place; says what it holds.
wait_saved_place() { # "left top"
  local deadline=$((SECONDS + 2)) now
  while :; do
    now=$(saved_place)
    [ "$now" = "$1" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  echo "$now"
}

check_eq() { # what expected actual
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}

# "wallpaper" where the screen shows sway's magenta background at a logical point, else "gadget".
seen_at() { # x y
  local rgb
  rgb=$(grim -t ppm -g "$1,$2 1x1" - 2>/dev/null | tail -c 3 | od -An -tu1 | tr -s ' ' | sed 's/^ //; s/ $//')
  if [ "$rgb" = "255 0 255" ]; then echo wallpaper; else echo gadget; fi
}

# The window's left edge on screen where the settings file says it is: its first column shows the
# gadget, the column before it the wallpaper (unless that is past the output's edge).
check_shown_at() { # what left top
  local what=$1 left=$2 top=$3 deadline=$((SECONDS + 2)) inside outside
  while :; do
    inside=$(seen_at "$left" $((top + 5)))
    outside=wallpaper
    [ "$left" -gt 0 ] && outside=$(seen_at $((left - 1)) $((top + 5)))
    [ "$inside $outside" = "gadget wallpaper" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.1
  done
  check_eq "$what: shown with its left edge at $left" "gadget wallpaper" "$inside $outside"
}

# A drag with the virtual pointer: press at x y, move by dx dy in four steps, release.
drag() { # x y dx dy [ctrl]
  local x=$1 y=$2 dx=$3 dy=$4 ctrl=${5:-} steps
  steps="move $x $y"$'\n'"wait 100"$'\n'
  [ -n "$ctrl" ] && steps+="key-down Control_L"$'\n'"wait 100"$'\n'
  steps+="down left"$'\n'"wait 100"$'\n'
  for _ in 1 2 3; do steps+="move-by $((dx / 4)) $((dy / 4))"$'\n'"wait 30"$'\n'; done
  steps+="move-by $((dx - 3 * (dx / 4))) $((dy - 3 * (dy / 4)))"$'\n'"wait 30"$'\n'
  steps+="wait 100"$'\n'"up left"$'\n'"wait 100"$'\n'
  [ -n "$ctrl" ] && steps+="key-up Control_L"$'\n'
  "$DRIVE" input <<<"$steps" >"$ROOT/drive.log" 2>&1 || { fail "the virtual input failed:"; cat "$ROOT/drive.log"; }
}

# A place on the first output, well inside it.
printf '%b' "$(for b in 02 ff 00 01 0a 01 02 02 $(le32 300) $(le32 200) 01 00 00; do printf '\\x%s' "$b"; done)" \
  >"$SETTINGS_FILE"
env -i PATH=/usr/bin:/bin HOME="$ROOT/home" XDG_CONFIG_HOME="$ROOT/config" XDG_RUNTIME_DIR="$ROOT/runtime" \
  WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$PROGRAM" >"$ROOT/output" 2>&1 &
RUN_PID=$!
for _ in $(seq 100); do
  [ "$(seen_at 310 210)" = gadget ] && break
  kill -0 "$RUN_PID" 2>/dev/null || break
  sleep 0.1
done
if [ "$(seen_at 310 210)" != gadget ]; then
  echo "FAIL: the gadget did not show at its saved place; it said:"
  cat "$ROOT/output"
  exit 1
fi

drag 400 300 200 100
check_eq "a drag by +200 +100 moves it by exactly that" "500 300" "$(wait_saved_place "500 300")"
check_shown_at "after the drag" 500 300

# Released 15 pixels from the left edge: snapped to it.
drag 600 400 -485 0
check_eq "released 15 px from the left edge it snaps to 0" "0 300" "$(wait_saved_place "0 300")"
check_shown_at "after the snap" 0 300

# Ctrl held (the surface takes the keyboard while the pointer is on it): no snap.
drag 100 400 16 0 ctrl
check_eq "with Ctrl held it stays 16 px from the edge" "16 300" "$(wait_saved_place "16 300")"
check_shown_at "after the drag with Ctrl" 16 300

# Released over the second output with most of the window still on the first: it goes there,
# wholly, against that output's left edge.
drag 216 400 1088 -150
check_eq "released over the second output it moves there" "1280 150" "$(wait_saved_place "1280 150")"
check_shown_at "on the second output" 1280 150

kill -TERM "$RUN_PID"
wait "$RUN_PID"
status=$?
RUN_PID=
check_eq "the program ends on SIGTERM with status 0" 0 "$status"
if [ "$FAILURES" -gt 0 ]; then
  echo "the program said:"
  cat "$ROOT/output"
  exit 1
fi
