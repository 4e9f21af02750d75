#!/usr/bin/env bash
# The gauges are an X window of their own inside the main window, and so is the title's usage
# figure: the first covers the window above the title panel, the second lies in the panel; both
# let the mouse through to the main window, and the gauges show again after another window has
# covered them for a while.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
start_program "$PROGRAM" || finish
read -r L T W H <<<"$(geometry)"

# The main window's child windows, one per line: id width height left top (inside the window).
children() {
  xwininfo -id "$RUN_WIN" -children | sed -nE 's/^ +(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*$/\1 \2 \3 \4 \5/p'
}
check_eq "the main window holds two windows" 2 "$(children | wc -l)"
read -r child CW CH CL CT <<<"$(children | awk '$4 == 0 && $5 == 0')"
check_eq "one covers the window above the title panel" "$W $((H - 50))" "$CW $CH"
read -r figure FW FH FL FT <<<"$(children | awk '$5 != 0')"
check_eq "the other lies in the title panel" yes \
  "$([ -n "$figure" ] && [ "$FT" -ge $((H - 50)) ] && [ $((FT + FH)) -le "$H" ] && [ $((FL + FW)) -le "$W" ] && echo yes)"
# What any client asks of them: only to hear that their pixels were lost or whether they can be
# seen, so the pointer and keys go on to the main window.
for w in "$child" "$figure"; do
  check_eq "$w asks for exposures and visibility only" "Exposure VisibilityChange" \
    "$(xwininfo -id "$w" -events | awk '/Someone wants these events:/ {on=1; next} /:/ {on=0} on {print $1}' | xargs)"
done

# The first gauge's label corner: no needle reaches it, so it shows the same whenever the face
# is whole.
crop() { convert "$1" -crop "50x30+$((L + 5))+$((T + 115))" +repage "$2"; }
screenshot "$USER_DIR/before.png"
crop "$USER_DIR/before.png" "$USER_DIR/label-before.png"
xlogo -geometry "$((W + 20))x$((H + 20))+$((L - 10))+$((T - 10))" -bg white 2>/dev/null &
cover=$!
sleep 1
screenshot "$USER_DIR/covered.png"
crop "$USER_DIR/covered.png" "$USER_DIR/label-covered.png"
kill "$cover"
wait "$cover" 2>/dev/null
sleep 1
screenshot "$USER_DIR/after.png"
crop "$USER_DIR/after.png" "$USER_DIR/label-after.png"
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ] && echo same || echo different; }
check_eq "another window covers the gauges" different "$(same "$USER_DIR/label-before.png" "$USER_DIR/label-covered.png")"
check_eq "uncovered, the gauges show again" same "$(same "$USER_DIR/label-before.png" "$USER_DIR/label-after.png")"

# The mouse on a gauge reaches the main window: a drag by it moves the window.
drag $((L + 115)) $((T + 60)) $((L + 115 + 40)) $((T + 60 + 30))
check_eq "a drag by a gauge moves the window" "$((L + 40)) $((T + 30)) $W $H" \
  "$(wait_geometry "$((L + 40)) $((T + 30)) $W $H" 2)"
# So does a drag by the usage figure.
drag $((L + 40 + FL + FW / 2)) $((T + 30 + FT + FH / 2)) $((L + FL + FW / 2)) $((T + FT + FH / 2))
check_eq "a drag by the usage figure moves the window" "$L $T $W $H" "$(wait_geometry "$L $T $W $H" 2)"

# Stay on Top off and on again: Qt makes its X window anew each time, and the gauges follow it.
for state in off on; do
  menu $MENU_STAYONTOP
  sleep 1
  RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
  read -r L T _ <<<"$(geometry)"
  check_eq "Stay on Top $state: the main window holds the gauges' and the figure's windows" \
    "$CW $CH 0 0|$FW $FH $FL $FT" "$(children | sort -k2,2nr | cut -d' ' -f2- | paste -sd'|')"
  screenshot "$USER_DIR/top-$state.png"
  crop "$USER_DIR/top-$state.png" "$USER_DIR/label-top-$state.png"
  check_eq "Stay on Top $state: the gauges show" same "$(same "$USER_DIR/label-before.png" "$USER_DIR/label-top-$state.png")"
done
finish
