#!/usr/bin/env bash
# Under a tiling window manager (i3, with a minimal configuration written here) the window floats
# at its own size and place instead of being stretched over the screen: the first start, a drag
# and a snap, a change of size, Stay on Top (which makes the X window anew), a second launch and
# the saved place, as on a stacking desktop; Minimize, which i3 cannot do, leaves it drawing.
PROGRAM=$1
OWN_DISPLAY_FROM=300
. "$(dirname "$0")/lib.sh"

command -v i3 >/dev/null || { echo "SKIP: i3 is missing"; exit $SKIP; }

# No bar, no key bindings, no programs started: i3's own defaults (a floating window gets a
# border and a title unless it asks for none).
cat >"$ROOT/i3.config" <<EOF
# i3 config file (v4)
font pango:monospace 8
ipc-socket $ROOT/i3.socket
EOF
i3 -c "$ROOT/i3.config" >"$ROOT/i3.log" 2>&1 &
HELPER_PIDS+=($!)
wm_name() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"/\1/p'
}
deadline=$((SECONDS + 10))
until [ "$(wm_name)" == i3 ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ "$(wm_name)" == i3 ] || { echo "SKIP: i3 did not start ($(tr '\n' ' ' <"$ROOT/i3.log"))"; exit $SKIP; }

floats() { # "yes" when i3 keeps the window out of its tiling
  if xprop -id "$RUN_WIN" I3_FLOATING_WINDOW 2>/dev/null | grep -q '= 1$'; then echo yes; else echo no; fi
}
wait_floats() {
  local deadline=$((SECONDS + 5))
  until [ "$(floats)" == yes ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
  floats
}
# What the window tells the window manager of its size and place (WM_NORMAL_HINTS).
size_hints() {
  xprop -id "$RUN_WIN" WM_NORMAL_HINTS 2>/dev/null | awk '
    /minimum size/ {min = $(NF - 2) "x" $NF} /maximum size/ {max = $(NF - 2) "x" $NF}
    /user specified location/ {place = "its place asked"}
    END {print "min " min " max " max ", " (place ? place : "no place asked")}'
}

N=$(processor_count)
[ "$N" -ge 1 ] && [ "$N" -le 64 ] || { echo "SKIP: $N processors"; exit $SKIP; }
read -r SW SH <<<"$(screen_size)"
read -r W H <<<"$(expected_size "$N" 0 0 "$SW" "$SH")"
read -r SMW SMH <<<"$(expected_size "$N" 0 1 "$SW" "$SH")"
LEFT=$(((SW - W) / 2)) TOP=$(((SH - H) / 2))
[ $LEFT -lt 0 ] && LEFT=0
[ $TOP -lt 0 ] && TOP=0

# --- first start: with 2 processors on 1920 x 1080, 230 x 390 at 845,345
new_user
start_program "$PROGRAM" || finish
check_eq "first start: floats" yes "$(wait_floats)"
check_eq "first start: centred at its own size" "$LEFT $TOP $W $H" "$(wait_geometry "$LEFT $TOP $W $H")"
check_eq "the size is fixed and the place asked for" "min ${W}x$H max ${W}x$H, its place asked" "$(size_hints)"

# --- a drag by a gauge moves it by exactly the pointer's way; released near the edge it snaps
GX=115 GY=60 # a point on the first gauge, window coordinates
drag $((LEFT + GX)) $((TOP + GY)) $((LEFT + 200 + GX)) $((TOP + 100 + GY))
check_eq "a drag of +200,+100" "$((LEFT + 200)) $((TOP + 100)) $W $H" \
  "$(wait_geometry "$((LEFT + 200)) $((TOP + 100)) $W $H" 2)"
PLACE_TOP=$((TOP + 100))
drag $((LEFT + 200 + GX)) $((PLACE_TOP + GY)) $((15 + GX)) $((PLACE_TOP + GY))
check_eq "released 15 px from the left edge: snapped to it" "0 $PLACE_TOP $W $H" \
  "$(wait_geometry "0 $PLACE_TOP $W $H" 2)"

# --- a change of size: the hints follow it, and the window keeps floating at its corner
menu $MENU_SIZE 2 # Small
check_eq "Small: the window shrinks where it is" "0 $PLACE_TOP $SMW $SMH" "$(wait_geometry "0 $PLACE_TOP $SMW $SMH")"
check_eq "Small: the fixed size follows" "min ${SMW}x$SMH max ${SMW}x$SMH, its place asked" "$(size_hints)"
menu $MENU_SIZE 1 # Normal
check_eq "Normal again" "0 $PLACE_TOP $W $H" "$(wait_geometry "0 $PLACE_TOP $W $H")"
check_eq "Normal: the fixed size follows" "min ${W}x$H max ${W}x$H, its place asked" "$(size_hints)"
check_eq "after the changes of size: still floats" yes "$(floats)"

# --- Stay on Top off and on: each makes the X window anew, which i3 takes in again
for state in no yes; do
  menu $MENU_STAYONTOP
  wait_program_window 10 "$USER_DIR/output" || finish
  check_eq "Stay on Top $state: floats" yes "$(wait_floats)"
  check_eq "Stay on Top $state: at its place and size" "0 $PLACE_TOP $W $H" "$(wait_geometry "0 $PLACE_TOP $W $H")"
  check_eq "Stay on Top $state: asks to stay above" "$state" "$(window_above)"
  check_eq "Stay on Top $state: the size is fixed" "min ${W}x$H max ${W}x$H, its place asked" "$(size_hints)"
done

# --- a second launch brings the running copy to the keyboard from a tiled window
xlogo >/dev/null 2>&1 &
HELPER_PIDS+=($!)
deadline=$((SECONDS + 5))
until [ "$(xdotool getwindowfocus 2>/dev/null)" != "$RUN_WIN" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
check_eq "a new tiled window takes the keyboard" yes \
  "$([ "$(xdotool getwindowfocus 2>/dev/null)" != "$RUN_WIN" ] && echo yes || echo no)"
user_env
"${USER_ENV[@]}" timeout 10 "$PROGRAM" >"$USER_DIR/second" 2>&1
check_eq "the second launch leaves with status 0" 0 "$?"
deadline=$((SECONDS + 5))
until [ "$(xdotool getwindowfocus 2>/dev/null)" == "$RUN_WIN" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
check_eq "the running copy has the keyboard" "$RUN_WIN" "$(xdotool getwindowfocus 2>/dev/null)"
check_eq "the running copy floats where it was" "0 $PLACE_TOP $W $H" "$(geometry)"
kill "${HELPER_PIDS[-1]}" 2>/dev/null

# --- SIGTERM saves the place, and the next start floats there
kill -TERM "$RUN_PID"
wait_end 10
check_eq "SIGTERM ends the program with code 0" 0 "$END_CODE"
check_eq "the settings file holds the place" "$(le32 0) $(le32 "$PLACE_TOP")" "$(settings_hex | cut -d' ' -f9-16)"
start_program "$PROGRAM" || finish
check_eq "next start: floats" yes "$(wait_floats)"
check_eq "next start: at the saved place" "0 $PLACE_TOP $W $H" "$(wait_geometry "0 $PLACE_TOP $W $H")"
menu $MENU_EXIT
wait_end 10
check_eq "Exit ends the program with code 0" 0 "$END_CODE"

# --- a place in the screen's corner, which i3 takes for no place at all and centres
new_user
seed_settings "02 ff 00 01 0a 01 02 02 $(le32 0) $(le32 0) 01 00 00"
start_program "$PROGRAM" || finish
check_eq "saved at the top-left corner: floats there" "0 0 $W $H" "$(wait_geometry "0 0 $W $H")"
menu $MENU_EXIT
wait_end 10

# --- Minimize, which i3 cannot do, leaves the window on show: its needles go on following the
# load. The load is the program's own, at /proc/stat in a private mount namespace (root only).
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "note: Minimize is not tried: a known load needs root and mount namespaces"
  finish
fi
. "$(dirname "$0")/fake_stat.sh"
FAKE=$ROOT/stat
LOADS=$ROOT/loads
echo "10 10" >"$LOADS"
: >"$FAKE"
write_stat "$FAKE" $(cat "$LOADS")
feed_stat "$FAKE" "$LOADS" &
HELPER_PIDS+=($!)
start_program "$PROGRAM" unshare -m sh -c 'mount --bind "$0" /proc/stat && exec "$1"' "$FAKE" || finish
read -r W H <<<"$(expected_size 2 0 0 "$SW" "$SH")"
check_eq "two processors of its own: at the saved place" "0 0 $W $H" "$(wait_geometry "0 0 $W $H")"
needles_at() { # usage: the grey needles of both gauges along it in $ROOT/shot.png
  local i
  for i in 0 1; do
    [ "$(needle_colours "$ROOT/shot.png" 0 $((170 * i)) "$1")" == "grey grey grey" ] || return 1
  done
}
poll_screen 10 needles_at 10 && pass "the needles show 10 %" || fail "the needles do not show 10 %"
menu $MENU_MINIMIZE
sleep 0.5
check_eq "after Minimize: still on show where it was" "0 0 $W $H" "$(geometry)"
echo "90 90" >"$LOADS"
poll_screen 10 needles_at 90 && pass "after Minimize: the needles follow the load to 90 %" ||
  fail "after Minimize: the needles stand still"
kill -TERM "$RUN_PID"
wait_end 10
finish
