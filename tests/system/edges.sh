#!/usr/bin/env bash
# What a user trial found at the edges, on the real program: the window stays on the screen, a
# second launch brings the running copy forward, Auto Run and its entry agree after a kill, a lost
# display loses nothing already chosen, the About window answers Escape and Return, a page that
# cannot be shown is told, and the windows carry the emblem.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
[ "$N" -ge 1 ] && [ "$N" -le 64 ] || { echo "SKIP: $N processors"; exit $SKIP; }
read -r NW NH <<<"$(expected_size "$N" 0 0 "$SW" "$SH")"
read -r SMW SMH <<<"$(expected_size "$N" 0 1 "$SW" "$SH")"
# Left and top of a window of the given size moved the least distance onto the screen.
on_screen() { # left top width height
  local l=$1 t=$2
  [ $((l + $3)) -gt "$SW" ] && l=$((SW - $3))
  [ $((t + $4)) -gt "$SH" ] && t=$((SH - $4))
  [ "$l" -lt 0 ] && l=0
  [ "$t" -lt 0 ] && t=0
  echo "$l $t"
}
# --- a saved corner near the bottom-right corner: the window opens wholly on the screen
new_user
seed_settings "02 ff 00 01 0a 01 02 02 $(le32 $((SW - 5))) $(le32 $((SH - 5))) 01 00 00"
start_program "$PROGRAM" || finish
read -r L T <<<"$(on_screen $((SW - 5)) $((SH - 5)) "$NW" "$NH")"
check_eq "a corner near the screen's far edge: the window is wholly on it" "$L $T $NW $NH" "$(wait_geometry "$L $T $NW $NH")"
menu $MENU_EXIT
wait_end 10
check_eq "the corrected corner is what is saved" \
  "02 ff 00 01 0a 01 02 02 $(le32 "$L") $(le32 "$T") 01 00 00" "$(settings_hex)"

# --- Small in the bottom-right corner, then Normal: it grows back onto the screen
new_user
seed_settings "02 ff 00 01 0a 01 01 02 $(le32 $((SW - SMW))) $(le32 $((SH - SMH))) 01 00 00"
start_program "$PROGRAM" || finish
check_eq "Small in the corner" "$((SW - SMW)) $((SH - SMH)) $SMW $SMH" "$(wait_geometry "$((SW - SMW)) $((SH - SMH)) $SMW $SMH")"
menu $MENU_SIZE 1 5 5 # Normal
read -r L T <<<"$(on_screen $((SW - SMW)) $((SH - SMH)) "$NW" "$NH")"
check_eq "Normal grows back onto the screen" "$L $T $NW $NH" "$(wait_geometry "$L $T $NW $NH")"
kill -KILL "$RUN_PID"
wait_end 5
check_eq "the moved corner was saved with the change" \
  "02 ff 00 01 0a 01 02 02 $(le32 "$L") $(le32 "$T") 01 00 00" "$(settings_hex)"

# --- a second launch while the first copy lies under another window
new_user
seed_settings "02 ff 00 00 0a 01 02 02 $(le32 100) $(le32 100) 01 00 00" # not on top
start_program "$PROGRAM" || finish
xclock -geometry "$((NW + 40))x$((NH + 40))+80+80" >/dev/null 2>&1 &
HELPER_PIDS+=($!)
top_window() { xwininfo -root -children | awk '/"xclock"|"Sorvane"/ {print $2; exit}'; }
deadline=$((SECONDS + 5))
until [ "$(top_window)" == '"xclock":' ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
check_eq "another window covers the gadget" '"xclock":' "$(top_window)"
user_env
"${USER_ENV[@]}" timeout 10 "$PROGRAM" >"$USER_DIR/second" 2>&1
check_eq "the second launch leaves with status 0" 0 "$?"
deadline=$((SECONDS + 5))
until [ "$(top_window)" == '"Sorvane":' ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
check_eq "the running copy comes to the front" '"Sorvane":' "$(top_window)"
kill -0 "$RUN_PID" 2>/dev/null && pass "the running copy still runs" || fail "the running copy has gone"
kill "${HELPER_PIDS[-1]}" 2>/dev/null

# --- the windows carry the emblem
icon=$(xprop -id "$RUN_WIN" _NET_WM_ICON 2>/dev/null | head -c 200)
case $icon in *"_NET_WM_ICON(CARDINAL) = "*) pass "the main window carries an icon" ;; *) fail "no icon on the main window" ;; esac

# --- About: Escape and Return close it
for key in Escape Return; do
  MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
  [ "$(wait_windows 2 5)" -eq 2 ] || fail "About did not open before $key"
  about=$(xdotool search --all --onlyvisible --pid "$RUN_PID" --name '^About$' | head -n1)
  # A click on its bare background, as a user would, and the key.
  read -r al at _ <<<"$(geometry "$about")"
  xdotool mousemove $((al + 500)) $((at + 120)) click 1
  sleep 0.2
  xdotool key "$key"
  check_eq "$key closes the About window" 1 "$(wait_windows 1 5)"
done

# --- Help Page with no browser and no handler for web addresses: a message, not silence
kill -TERM "$RUN_PID"
wait_end 10
start_program "$PROGRAM" env PATH=/nonexistent || finish
MENU_OPENS_WINDOW=1 menu $MENU_HELP
check_eq "a page that cannot be shown is told in a message" 2 "$(wait_windows 2 10)"
kill -TERM "$RUN_PID"
wait_end 10

# --- Auto Run on, then the process is killed: the entry and the flag still agree
new_user
start_program "$PROGRAM" || finish
menu $MENU_AUTORUN
[ -f "$AUTOSTART_FILE" ] && pass "Auto Run writes the entry" || fail "no autostart entry"
kill -KILL "$RUN_PID"
wait_end 5
check_eq "the flag was saved with the change" 01 "$(cut -d' ' -f3 <<<"$(settings_hex)")"
start_program "$PROGRAM" || finish
sleep 1
[ -f "$AUTOSTART_FILE" ] && pass "the next start keeps the entry" || fail "the next start removed the entry"
kill -TERM "$RUN_PID"
wait_end 10

# --- Auto Run with an autostart folder that cannot be made: told, and not marked
new_user
mkdir -p "$USER_DIR/config"
: >"$USER_DIR/config/autostart" # a file where the folder would go
start_program "$PROGRAM" || finish
MENU_OPENS_WINDOW=1 menu $MENU_AUTORUN
check_eq "an entry that cannot be written is told in a message" 2 "$(wait_windows 2 10)"
kill -TERM "$RUN_PID"
wait_end 10
check_eq "the flag says what is true" 00 "$(cut -d' ' -f3 <<<"$(settings_hex)")"

# --- the display goes away: what was chosen is on disk
new_user
DISPLAY_KEPT=$DISPLAY
for n in $(seq 140 170); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -s 0 >/dev/null 2>&1 &
  LOST_X=$!
  HELPER_PIDS+=($LOST_X)
  export DISPLAY=":$n"
  break
done
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
start_program "$PROGRAM" || finish
menu $MENU_STYLE 1 # Rows
menu $MENU_OPACITY 5 # 50%
kill "$LOST_X"
wait_end 10
[ "$END_CODE" != running ] && pass "the program ends with its display ($END_CODE)" || fail "the program outlived its display"
export DISPLAY=$DISPLAY_KEPT
check_eq "Rows and 50% survive the lost display" "01 80" "$(cut -d' ' -f1,2 <<<"$(settings_hex)")"
finish
