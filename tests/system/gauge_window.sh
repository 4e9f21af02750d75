#!/usr/bin/env bash
# The gauges are an X window of their own inside the main window: it covers the window above the
# title panel, lets the mouse through to the main window, and shows its gauges again after
# another window has covered it for a while.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
start_program "$PROGRAM" || finish
read -r L T W H <<<"$(geometry)"

children=$(xwininfo -id "$RUN_WIN" -children | awk '/^ +0x/ {print $1}')
check_eq "the main window holds one window" 1 "$(wc -w <<<"$children")"
child=${children%% *}
read -r CW CH <<<"$(xwininfo -id "$child" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')"
check_eq "it covers the window above the title panel" "$W $((H - 50))" "$CW $CH"
# What any client asks of it: only to hear that its pixels were lost or whether it can be seen,
# so the pointer and keys go on to the main window.
check_eq "it asks for exposures and visibility only" "Exposure VisibilityChange" \
  "$(xwininfo -id "$child" -events | awk '/Someone wants these events:/ {on=1; next} /:/ {on=0} on {print $1}' | xargs)"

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

# Stay on Top off and on again: Qt makes its X window anew each time, and the gauges follow it.
for state in off on; do
  menu $MENU_STAYONTOP
  sleep 1
  RUN_WIN=$(xdotool search --onlyvisible --pid "$RUN_PID" --name '^Sorvane$' 2>/dev/null | head -n1)
  read -r L T _ <<<"$(geometry)"
  check_eq "Stay on Top $state: the main window holds the gauges' window" 1 \
    "$(xwininfo -id "$RUN_WIN" -children | awk '/^ +0x/' | wc -l)"
  screenshot "$USER_DIR/top-$state.png"
  crop "$USER_DIR/top-$state.png" "$USER_DIR/label-top-$state.png"
  check_eq "Stay on Top $state: the gauges show" same "$(same "$USER_DIR/label-before.png" "$USER_DIR/label-top-$state.png")"
done
finish
