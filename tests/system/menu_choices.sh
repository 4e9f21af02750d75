#!/usr/bin/env bash
# Choices made from the popup menu change the window at once, are kept only by Exit, and the next
# start restores them: size, place and translucency.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
start_program "$PROGRAM" || finish

# The menu and a submenu are typed as popup menus, so that a window manager neither frames nor
# lists them; the main window keeps its own type.
read -r LEFT TOP _ <<<"$(geometry)"
xdotool mousemove $((LEFT + 20)) $((TOP + 20)) click 3
wait_popup open || fail "the popup menu did not open"
xdotool key --delay 40 Down Right
check_eq "the menu and its submenu on show" 3 "$(wait_windows 3 5)"
for win in $(xdotool search --onlyvisible --pid "$RUN_PID"); do
  [ "$win" == "$RUN_WIN" ] && continue
  check_eq "a menu window's type" "_NET_WM_WINDOW_TYPE_POPUP_MENU" \
    "$(xprop -id "$win" _NET_WM_WINDOW_TYPE | sed -n 's/.* = \([A-Z_]*\).*/\1/p')"
done
xdotool key --delay 40 Escape Escape
wait_popup closed || fail "the popup menu stayed open after Escape"

menu $MENU_STYLE 1 # Rows
check_eq "Rows: normal gauges in rows" "$(expected_size "$N" 1 0 "$SW" "$SH")" "$(wait_geometry "$(expected_size "$N" 1 0 "$SW" "$SH")")"
menu $MENU_SIZE 2 # Small
check_eq "Small: small gauges in rows" "$(expected_size "$N" 1 1 "$SW" "$SH")" "$(wait_geometry "$(expected_size "$N" 1 1 "$SW" "$SH")")"
menu $MENU_DISPLAY 1 # Processor Usage
check_eq "Processor Usage: one small gauge" "115 110" "$(wait_geometry "115 110")"
read -r LEFT TOP _ <<<"$(geometry)"
check_eq "layout commands keep the top-left corner" "$(((SW - $(expected_size "$N" 0 0 "$SW" "$SH" | cut -d' ' -f1)) / 2))" "$LEFT"
menu $MENU_HAND 2  # Color Hand
menu $MENU_SPEED 6 # 20 FPS
menu $MENU_OPACITY 5 # 50%
check_eq "50%: translucent with alpha 128" $((0xffffffff * 128 / 255)) "$(window_opacity)"
check_eq "hand, speed and opacity leave the size alone" "115 110" "$(wait_geometry "115 110" 0)"

# To end exactly at 10,20, which lie within the snap distance of the screen's edges, Shift is held
# while the window has the keyboard; the drag starts on the gauge.
read -r LEFT TOP _ <<<"$(geometry)"
xdotool windowfocus "$RUN_WIN"
sleep 0.2
xdotool keydown shift
sleep 0.2
drag $((LEFT + 57)) $((TOP + 40)) $((10 + 57)) $((20 + 40))
xdotool keyup shift
check_eq "a drag with Shift held is not snapped" "10 20 115 110" "$(wait_geometry "10 20 115 110")"

menu $MENU_EXIT
wait_end 10
check_eq "Exit ends the program" 0 "$END_CODE"
SAVED="01 80 00 01 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00"
check_eq "the choices and the place are saved" "$SAVED" "$(settings_hex)"

start_program "$PROGRAM" || finish
check_eq "next start: small processor gauge at the saved place" "10 20 115 110" "$(wait_geometry "10 20 115 110")"
check_eq "next start: translucent with alpha 128" $((0xffffffff * 128 / 255)) "$(window_opacity)"
check_eq "next start: stays on top" yes "$(window_above)"

# A change is written as it is made: a killed run keeps it all the same.
menu $MENU_OPACITY 10 # 100%
check_eq "100%: no translucency at all" opaque "$(window_opacity)"
kill -KILL "$RUN_PID"
wait_end 5
check_eq "a killed run keeps the change made before it" "01 ff 00 01 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00" "$(settings_hex)"
finish
