#!/usr/bin/env bash
# The popup menu of the gadget's layer surface under a headless sway (run by with_sway.sh: 1280x800
# at scale 1, and 800x600 logical at scale 2 to its right), driven by a virtual pointer and
# keyboard made before the program starts, as a desktop's are: a right press opens it there, a
# submenu's item is chosen with the pointer and others with the keys, Escape and a click outside
# the menu close it with nothing chosen, and every choice is in the settings file's bytes, laid
# out as on X11. The menu's rows are the look's: 22 pixels high from the menu's top at scale 1,
# the root's submenus first (Style, Size, Display, ...), then Stay on Top.
#   menu.sh PROGRAM DRIVE      (the gadget on the native path, the virtual input tool)
set -u
PROGRAM=$1
DRIVE=$2
SKIP=77
FAILURES=0
command -v grim >/dev/null || { echo "SKIP: grim is missing"; exit $SKIP; }

ROOT=$(mktemp -d /tmp/sorvane-wayland-menu.XXXXXX)
mkdir -p "$ROOT/home/Documents/velkora/Sorvane" "$ROOT/config" "$ROOT/runtime"
chmod 700 "$ROOT/runtime"
SETTINGS_FILE=$ROOT/home/Documents/velkora/Sorvane/sorvane.ini
RUN_PID=
INPUT_PID=
cleanup() {
  if [ -n "$RUN_PID" ] && kill -0 "$RUN_PID" 2>/dev/null; then
    kill -KILL "$RUN_PID" 2>/dev/null
    wait "$RUN_PID" 2>/dev/null
  fi
  if [ -n "$INPUT_PID" ]; then
    kill "$INPUT_PID" 2>/dev/null
    wait "$INPUT_PID" 2>/dev/null
  fi
  rm -rf "$ROOT"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

check_eq() { # what expected actual
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}

settings_hex() { od -An -v -tx1 "$SETTINGS_FILE" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Waits up to three seconds for the file to hold the bytes; says what it holds.
wait_settings() { # "02 ff ..."
  local deadline=$((SECONDS + 3)) now
  while :; do
    now=$(settings_hex)
    [ "$now" = "$1" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  echo "$now"
}

le32() { printf '%02x %02x %02x %02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# The screen's colour at a logical point, "r g b".
colour_at() { # x y
  grim -t ppm -g "$1,$2 1x1" - 2>/dev/null | tail -c 3 | od -An -tu1 | tr -s ' ' | sed 's/^ //; s/ $//'
}

MENU_WHITE="255 255 255"
# "menu" where the screen shows a menu row's white background at a logical point, else "other";
# waits up to three seconds for the answer expected.
seen_at() { # x y expected
  local deadline=$((SECONDS + 3)) now
  while :; do
    if [ "$(colour_at "$1" "$2")" = "$MENU_WHITE" ]; then now=menu; else now=other; fi
    [ "$now" = "$3" ] || [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  echo "$now"
}

# The virtual pointer and keyboard, made before the program starts and kept for the whole run;
# its steps go through a pipe it holds open itself, each answered by a "done" line.
mkfifo "$ROOT/input"
"$DRIVE" input <>"$ROOT/input" >"$ROOT/input.log" 2>&1 &
INPUT_PID=$!
for _ in $(seq 50); do grep -q '^ready$' "$ROOT/input.log" && break; sleep 0.1; done
grep -q '^ready$' "$ROOT/input.log" || { echo "FAIL: no virtual input: $(cat "$ROOT/input.log")"; exit 1; }
input() { # step...
  local step count deadline
  for step in "$@"; do
    count=$(grep -c '^done ' "$ROOT/input.log")
    echo "$step" >"$ROOT/input"
    deadline=$((SECONDS + 5))
    while [ "$(grep -c '^done ' "$ROOT/input.log")" -le "$count" ]; do
      if ! kill -0 "$INPUT_PID" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        fail "the input step '$step' was not done: $(tail -n 3 "$ROOT/input.log" | tr '\n' ' ')"
        return 1
      fi
      sleep 0.02
    done
  done
}

# The gadget at 300,200 on the first output, on top, two cores' gauges; the right press opens the
# menu with its corner at 330,230.
PLACE="$(le32 300) $(le32 200)"
printf '%s' "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00" | xxd -r -p >"$SETTINGS_FILE"
X=330
Y=230
row_y() { echo $((Y + 22 * $1 + 11)); } # the middle of the root's row
start_program() {
  env -i PATH=/usr/bin:/bin HOME="$ROOT/home" XDG_CONFIG_HOME="$ROOT/config" XDG_RUNTIME_DIR="$ROOT/runtime" \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$PROGRAM" >>"$ROOT/output" 2>&1 &
  RUN_PID=$!
}
start_program
for _ in $(seq 100); do
  [ "$(colour_at 310 210)" != "255 0 255" ] && break
  kill -0 "$RUN_PID" 2>/dev/null || break
  sleep 0.1
done

# The root's right edge on the row at y: the first pixel of the frame's grey right of its left edge.
root_right_edge() { # y
  grim -t ppm -g "$X,$1 400x1" - 2>/dev/null | tail -c 1200 | od -An -v -tu1 -w3 |
    awk -v left="$X" '{ if (NR > 1 && $1 == 149 && $2 == 149 && $3 == 149) { print left + NR - 1; exit } }'
}

open_menu() {
  input "move $X $Y" "click right"
}

# --- the right press opens the root there, every row from the press down
open_menu
check_eq "the right press opens the menu at the pointer" menu "$(seen_at $((X + 90)) $((Y + 4)) menu)"
check_eq "its last row, Exit, 14 rows down" menu "$(seen_at $((X + 90)) "$(row_y 14)" menu)"
grim "$ROOT/menu.png" 2>/dev/null

# --- the pointer: Display's submenu opens beside its row after the hover's delay; its first item,
# Processor Usage, is chosen by a click
input "move $((X + 30)) $(row_y 2)" "wait 500"
RIGHT=$(root_right_edge "$(row_y 2)")
if [ -z "$RIGHT" ]; then
  fail "no frame of the root menu on Display's row"
else
  check_eq "Display's submenu opens beside its row" menu "$(seen_at $((RIGHT + 20)) "$(row_y 2)" menu)"
  input "move $((RIGHT + 20)) $(row_y 2)" "wait 100" "click left"
  check_eq "Processor Usage chosen with the pointer: saved as on X11" \
    "02 ff 00 01 0a 01 02 01 $PLACE 01 00 00" "$(wait_settings "02 ff 00 01 0a 01 02 01 $PLACE 01 00 00")"
  check_eq "the menu is gone after the choice" other "$(seen_at $((X + 90)) "$(row_y 14)" other)"
fi

# --- the keys, the pointer moved off the menu onto the gadget: ten times Down to Stay on Top
open_menu
input "move $((X - 20)) $Y" "key Down Down Down Down Down Down Down Down Down Down" "key Return"
check_eq "Stay on Top turned off with the keys: saved as on X11" \
  "02 ff 00 00 0a 01 02 01 $PLACE 01 00 00" "$(wait_settings "02 ff 00 00 0a 01 02 01 $PLACE 01 00 00")"
# Right opens Display's submenu on its first item; Down and Return choose 2 Cores Usage.
open_menu
input "move $((X - 20)) $Y" "key Down Down Down Right" "key Down Return"
check_eq "2 Cores Usage chosen in a submenu with the keys: saved as on X11" \
  "02 ff 00 00 0a 01 02 02 $PLACE 01 00 00" "$(wait_settings "02 ff 00 00 0a 01 02 02 $PLACE 01 00 00")"

# --- closed with nothing chosen: Escape, a click outside the program's surfaces, a click on the
# gadget itself
open_menu
check_eq "open again" menu "$(seen_at $((X + 90)) $((Y + 4)) menu)"
input "key Escape"
check_eq "Escape closes it" other "$(seen_at $((X + 90)) $((Y + 4)) other)"
open_menu
check_eq "open again" menu "$(seen_at $((X + 90)) $((Y + 4)) menu)"
input "move 1000 700" "click left"
check_eq "a click on the desktop closes it" other "$(seen_at $((X + 90)) $((Y + 4)) other)"
open_menu
check_eq "open again" menu "$(seen_at $((X + 90)) $((Y + 4)) menu)"
input "move $((X - 20)) $Y" "click left"
check_eq "a click on the gadget closes it" other "$(seen_at $((X + 90)) $((Y + 4)) other)"
sleep 0.3
check_eq "nothing chosen and nothing moved meanwhile" "02 ff 00 00 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

end_program() {
  kill -TERM "$RUN_PID"
  wait "$RUN_PID"
  status=$?
  RUN_PID=
  check_eq "the program ends on SIGTERM with status 0" 0 "$status"
}
end_program

# --- on the output at scale 2 (logical 1280,0 on): the menu drawn at 2, its rows 22 logical
# pixels high all the same, so the pointer's place on it is the right row; Stay on Top back on
# with the pointer, Processor Usage with the keys. (A closed popup may leave a stale copy on
# such an output in sway 1.7: only the file tells what was chosen.)
PLACE="$(le32 1500) $(le32 100)"
printf '%s' "02 ff 00 00 0a 01 02 02 $PLACE 01 00 00" | xxd -r -p >"$SETTINGS_FILE"
X=1530
Y=130
start_program
for _ in $(seq 100); do
  [ "$(colour_at 1510 110)" != "255 0 255" ] && break
  sleep 0.1
done
open_menu
check_eq "at scale 2: the right press opens the menu at the pointer" menu "$(seen_at $((X + 90)) $((Y + 4)) menu)"
check_eq "at scale 2: its last row, Exit, 14 rows down" menu "$(seen_at $((X + 90)) "$(row_y 14)" menu)"
grim -o HEADLESS-2 "$ROOT/menu-at-2.png" 2>/dev/null
input "move $((X + 40)) $(row_y 9)" "wait 100" "click left"
check_eq "at scale 2: Stay on Top turned on with the pointer" \
  "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(wait_settings "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00")"
open_menu
input "move $((X - 20)) $Y" "key Down Down Down Right" "key Return"
check_eq "at scale 2: Processor Usage chosen in a submenu with the keys" \
  "02 ff 00 01 0a 01 02 01 $PLACE 01 00 00" "$(wait_settings "02 ff 00 01 0a 01 02 01 $PLACE 01 00 00")"
end_program
if [ "$FAILURES" -gt 0 ]; then
  echo "the program said:"
  cat "$ROOT/output"
  exit 1
fi
