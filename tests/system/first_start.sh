#!/usr/bin/env bash
# First start with no settings: placement, size, translucency and stay-on-top as the defaults say;
# a second copy leaves at once; Exit writes the defaults with the window's place.
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
N=$(processor_count)
read -r W H <<<"$(expected_size "$N" 0 0 "$SW" "$SH")"
LEFT=$(((SW - W) / 2)); [ $LEFT -lt 0 ] && LEFT=0
TOP=$(((SH - H) / 2)); [ $TOP -lt 0 ] && TOP=0

start_program "$PROGRAM" || finish
FIRST=$RUN_PID
check_eq "first start: centred, columns of normal gauges for $N processors" "$LEFT $TOP $W $H" "$(wait_geometry "$LEFT $TOP $W $H")"
check_eq "first start: not translucent" opaque "$(window_opacity)"
check_eq "first start: stays on top" yes "$(window_above)"
check_eq "nothing is saved while running" "(no file)" "$(settings_hex)"

# A second copy for the same user ends at once, shows nothing and writes nothing.
user_env
"${USER_ENV[@]}" "$PROGRAM" >"$USER_DIR/second-output" 2>&1 &
RUN_PID=$!
wait_end 5
check_eq "second copy ends at once with code 0" 0 "$END_CODE"
check_eq "second copy shows no window" 1 "$(xdotool search --onlyvisible --name '^Sorvane$' 2>/dev/null | grep -c -x "$RUN_WIN")"
check_eq "second copy leaves the settings alone" "(no file)" "$(settings_hex)"
RUN_PID=$FIRST
kill -0 "$RUN_PID" 2>/dev/null && pass "first copy still runs" || fail "first copy ended"

menu $MENU_EXIT
wait_end 10
check_eq "Exit ends the program with code 0" 0 "$END_CODE"
check_eq "Exit writes the defaults and the window's place" \
  "02 ff 00 01 0a 01 02 02 $(le32 $LEFT) $(le32 $TOP) 01 00 00" "$(settings_hex)"
finish
