#!/usr/bin/env bash
# Dragging the window with the left button by a gauge or the title panel: it follows the pointer,
# snaps to the screen's edges within 20 pixels, and does not snap while Ctrl is held.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
seed_settings "02 ff 00 01 0a 01 02 02 $(le32 400) $(le32 300) 01 00 00"
start_program "$PROGRAM" || finish
read -r L T W H <<<"$(geometry)"
check_eq "the window starts at the saved place" "400 300" "$L $T"

GAUGE="115 60"               # a point on the first gauge, window coordinates
PANEL="60 $((H - 25))"       # a point on the title panel

# surface, wanted left and top before snapping, expected left and top after the drag
CASES=(
  "gauge 550 380 550 380"
  "panel 10 380 0 380"
  "gauge -19 19 0 0"
  "gauge 20 -20 20 -20"
  "panel $((SW - W - 15)) $((SH - H - 15)) $((SW - W)) $((SH - H))"
  "gauge $((SW - W + 20)) $((SH - H - 20)) $((SW - W + 20)) $((SH - H - 20))"
)
for c in "${CASES[@]}"; do
  read -r surface want_left want_top exp_left exp_top <<<"$c"
  if [ "$surface" == gauge ]; then read -r px py <<<"$GAUGE"; else read -r px py <<<"$PANEL"; fi
  read -r L T _ <<<"$(geometry)"
  drag $((L + px)) $((T + py)) $((want_left + px)) $((want_top + py))
  check_eq "drag by the $surface to $want_left,$want_top" "$exp_left $exp_top $W $H" \
    "$(wait_geometry "$exp_left $exp_top $W $H" 2)"
done

# After the release the window no longer follows the pointer.
read -r L T _ <<<"$(geometry)"
xdotool mousemove 300 300
sleep 0.3
check_eq "a pointer move after the release leaves the window" "$L $T" "$(geometry | cut -d' ' -f1,2)"

# Ctrl held while the window has the keyboard switches snapping off; releasing it switches it on.
xdotool windowfocus "$RUN_WIN"
sleep 0.2
xdotool keydown ctrl
sleep 0.2
read -r L T _ <<<"$(geometry)"
drag $((L + 115)) $((T + 60)) $((10 + 115)) $((300 + 60))
xdotool keyup ctrl
check_eq "with Ctrl held the drag is not snapped" "10 300" "$(wait_geometry "10 300 $W $H" 2 | cut -d' ' -f1,2)"
sleep 0.2
drag $((10 + 115)) $((300 + 60)) $((15 + 115)) $((300 + 60))
check_eq "after Ctrl is released the drag snaps again" "0 300" "$(wait_geometry "0 300 $W $H" 2 | cut -d' ' -f1,2)"

# The place the drags left is what Exit saves.
menu $MENU_EXIT
wait_end 10
check_eq "Exit saves the dragged place" "$(le32 0) $(le32 300)" "$(settings_hex | cut -d' ' -f9-16)"
finish
