#!/usr/bin/env bash
# First start with no settings: centred, the defaults' size, not translucent, on top, a borderless
# window with a taskbar button; a second copy brings the minimised first one back to the front,
# beeps and leaves at once; the window is dragged by a gauge and snaps to the screen's corner; Exit
# writes the defaults with the window's place.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
read -r W H <<<"$(expected_size "$N" 0 0 "$SW" "$SH")"
LEFT=$(((SW - W) / 2)); [ $LEFT -lt 0 ] && LEFT=0
TOP=$(((SH - H) / 2)); [ $TOP -lt 0 ] && TOP=0

start_program "$PROGRAM" || finish
FIRST=$RUN_PID
check_eq "first start: centred, columns of normal gauges for $N processors" "$LEFT $TOP $W $H" "$(wait_geometry "$LEFT $TOP $W $H")"
STATE=$(wine "$PROBE" state | tr -d '\r')
check_eq "first start: borderless popup with a taskbar button" "popup=1 caption=0 taskbar=1" \
  "$(tr ' ' '\n' <<<"$STATE" | grep -E '^(popup|caption|taskbar)=' | tr '\n' ' ' | sed 's/ $//')"
# Wine on an X server without a compositor shows no translucency: the call is checked instead.
check_eq "first start: not a layered window" 0 "$(probe_value state layered)"
check_eq "first start: topmost" 1 "$(probe_value state topmost)"
# The manifest's per-monitor awareness is taken: the system never stretches the window.
check_eq "first start: scaled per monitor by the program itself" 2 "$(probe_value state awareness)"
check_eq "nothing is saved while running" "(no file)" "$(settings_hex)"

# Minimised from the menu, the first copy waits on the taskbar.
menu $MENU_MINIMIZE
deadline=$((SECONDS + 5))
until [ "$(probe_value state iconic)" == 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check_eq "Minimize minimises the window" 1 "$(probe_value state iconic)"

# A second copy ends at once with code 0, shows nothing, writes nothing; its one beep is checked
# through the call it makes, as Wine gives an X server no sound of it. The first copy comes back
# where it was, in front.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'user32.MessageBeep' /f >/dev/null
WINEDEBUG=+relay wine "$PROGRAM" >"$ROOT/second-output" 2>"$ROOT/second-relay" &
RUN_PID=$!
wait_end 15
wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null
check_eq "second copy ends at once with code 0" 0 "$END_CODE"
check_eq "second copy beeps once" 1 "$(grep -c 'Call user32.MessageBeep(00000000)' "$ROOT/second-relay")"
RUN_PID=$FIRST
kill -0 "$RUN_PID" 2>/dev/null && pass "first copy still runs" || fail "first copy ended"
deadline=$((SECONDS + 5))
until [ "$(probe_value state iconic)" == 0 ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check_eq "the first copy is restored, shown and in front" "foreground=1 iconic=0 visible=1" \
  "$(wine "$PROBE" state | tr -d '\r' | tr ' ' '\n' | grep -E '^(iconic|visible|foreground)=' | sort | tr '\n' ' ' | sed 's/ $//')"
check_eq "the first copy is back where it was" "$LEFT $TOP $W $H" "$(wait_geometry "$LEFT $TOP $W $H")"
check_eq "second copy shows no window" 1 "$(xdotool search --onlyvisible --name '^Sorvane$' 2>/dev/null | wc -l)"
check_eq "second copy leaves the settings alone" "(no file)" "$(settings_hex)"

# A double-click on a gauge is no double-click on the bare window: nothing is minimised.
xdotool mousemove $((LEFT + 115)) $((TOP + 60)) click --repeat 2 --delay 80 1
sleep 0.5
check_eq "a double-click on a gauge does not minimise" 0 "$(probe_value state iconic)"
# Dragged by the gauge to within the snap distance of the screen's corner: it snaps there.
drag $((LEFT + 115)) $((TOP + 60)) $((115 + 8)) $((60 + 9))
check_eq "a drag near the corner snaps to it" "0 0 $W $H" "$(wait_geometry "0 0 $W $H")"

menu $MENU_EXIT
wait_end 15
check_eq "Exit ends the program with code 0" 0 "$END_CODE"
check_eq "Exit writes the defaults and the window's place" \
  "02 ff 00 01 0a 01 02 02 $(le32 0) $(le32 0) 01 00 00" "$(settings_hex)"
finish
