#!/usr/bin/env bash
# The menu's example: Rows, Small, Processor Usage, Color Hand, 20 FPS, 50 %, a drag to 10, 20 and
# Exit leave exactly the example's 19 bytes in the documents folder; the next start restores
# size, place, translucency and stay-on-top. Each change is written as it is made, so a killed
# run keeps what was chosen before the kill.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
start_program "$PROGRAM" || finish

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
# Wine on an X server without a compositor shows no translucency: the call is checked instead.
check_eq "50%: a layered window of alpha 128" "1 128" "$(probe_value state layered) $(probe_value state alpha)"
check_eq "hand, speed and opacity leave the size alone" "115 110" "$(wait_geometry "115 110" 0)"

# To end exactly at 10,20, within the snap distance of the screen's edges, Shift is held while
# the window has the keyboard; the drag starts on the gauge.
read -r LEFT TOP _ <<<"$(geometry)"
xdotool windowfocus "$RUN_WIN"
sleep 0.3
xdotool keydown shift
sleep 0.3
drag $((LEFT + 57)) $((TOP + 40)) $((10 + 57)) $((20 + 40))
xdotool keyup shift
check_eq "a drag with Shift held is not snapped" "10 20 115 110" "$(wait_geometry "10 20 115 110")"
SAVED="01 80 00 01 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00"
check_eq "the drag's end has written the choices and the place" "$SAVED" "$(wait_settings "$SAVED")"

menu $MENU_EXIT
wait_end 15
check_eq "Exit ends the program" 0 "$END_CODE"
check_eq "the choices and the place are saved as the example's 19 bytes" "$SAVED" "$(settings_hex)"

start_program "$PROGRAM" || finish
check_eq "next start: small processor gauge at the saved place" "10 20 115 110" "$(wait_geometry "10 20 115 110")"
check_eq "next start: layered with alpha 128, on top" "1 128 1" \
  "$(probe_value state layered) $(probe_value state alpha) $(probe_value state topmost)"

menu $MENU_OPACITY 10 # 100%
check_eq "100%: no longer a layered window" 0 "$(probe_value state layered)"
check_eq "100% is written as it is chosen" "01 ff 00 01 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00" \
  "$(wait_settings "01 ff 00 01 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00")"
menu $MENU_STAYONTOP
check_eq "Stay on Top off: no longer topmost" 0 "$(probe_value state topmost)"
kill -KILL "$RUN_PID"
wait_end 5
check_eq "a killed run keeps both changes made before it" "01 ff 00 00 14 02 01 01 0a 00 00 00 14 00 00 00 01 00 00" \
  "$(settings_hex)"
finish
