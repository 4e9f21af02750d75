#!/usr/bin/env bash
# Every close request saves like Exit: WM_CLOSE from another program, and the end of the Windows
# session (WM_QUERYENDSESSION, WM_ENDSESSION); a session's end that another program cancels leaves
# the gadget running. A killed process keeps the choice made before the kill, as each change is
# written as it is made. A save that cannot be made says why and the program still ends, leaving
# what stood in the file's place: to the person who chose Exit in a message, at the session's end,
# where nobody may be there to read one, on standard error, with status 1.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"

new_user
read -r SW SH <<<"$(screen_size)"
ROWS_SIZE=$(expected_size "$(processor_count)" 1 0 "$SW" "$SH")
COLUMNS_SIZE=$(expected_size "$(processor_count)" 0 0 "$SW" "$SH")
PLACE="$(le32 100) $(le32 200)"
seed_settings "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00"

# Each run changes the arrangement, so a saved file differs from the one before it.
start_program "$PROGRAM" || finish
check_eq "the saved place is used" "100 200" "$(geometry | cut -d' ' -f1,2)"
menu $MENU_STYLE 1 # Rows
check_eq "Rows is applied" "$ROWS_SIZE" "$(wait_geometry "$ROWS_SIZE")"
wine "$PROBE" close || fail "WM_CLOSE could not be sent"
wait_end 15
check_eq "WM_CLOSE ends the program with code 0" 0 "$END_CODE"
check_eq "WM_CLOSE saves like Exit" "01 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

start_program "$PROGRAM" || finish
check_eq "the saved Rows is restored" "$ROWS_SIZE" "$(wait_geometry "$ROWS_SIZE")"
menu $MENU_STYLE 2 # Columns
check_eq "Columns is applied" "$COLUMNS_SIZE" "$(wait_geometry "$COLUMNS_SIZE")"
check_eq "a session's end may go on" "query=1" "$(wine "$PROBE" end-session cancel | tr -d '\r')"
wait_end 2
check_eq "a session's end cancelled by another program leaves the gadget running" running "$END_CODE"
check_eq "and taking input" 1 "$(probe_value state enabled)"
check_eq "the session's end may go on" "query=1" "$(wine "$PROBE" end-session | tr -d '\r')"
wait_end 15
check_eq "the session's end ends the program with code 0" 0 "$END_CODE"
check_eq "the session's end saves like Exit" "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

start_program "$PROGRAM" || finish
menu $MENU_STYLE 1 # Rows
check_eq "Rows is applied before the kill" "$ROWS_SIZE" "$(wait_geometry "$ROWS_SIZE")"
kill -KILL "$RUN_PID"
wait_end 10 2>/dev/null
check_eq "a killed program keeps the choice made before it" "01 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

# A folder where the file should be: the defaults load, and Exit reports the failed save.
new_user
mkdir -p "$SETTINGS_FILE"
start_program "$PROGRAM" || finish
menu $MENU_EXIT
MESSAGE=$(wine "$PROBE" message | tr -d '\r')
case $MESSAGE in
  "Cannot create file \"C:\users\\$WINE_USER\Documents\velkora\Sorvane\sorvane.ini\". "?*) pass "a failed save says why ($MESSAGE)" ;;
  *) fail "a failed save shows no reason: '$MESSAGE'" ;;
esac
check_eq "the window takes no input meanwhile" 0 "$(probe_value state enabled)"
wine "$PROBE" dismiss || fail "the message could not be dismissed"
wait_end 30
check_eq "once read, the program ends with code 0" 0 "$END_CODE"
check_eq "what stood in the file's place is left" yes "$([ -d "$SETTINGS_FILE" ] && echo yes || echo no)"

# The same at the session's end: no message waits for a reader (nothing here dismisses one, so a
# message would keep the program past the deadline), the reason goes to standard error and the
# status says the choices were not kept.
start_program "$PROGRAM" || finish
check_eq "the session's end may go on" "query=1" "$(wine "$PROBE" end-session | tr -d '\r')"
wait_end 15
check_eq "a failed save at the session's end ends the program by itself with code 1" 1 "$END_CODE"
REPORT=$(tr -d '\r' <"$ROOT/output")
case $REPORT in
  *"sorvane: The preferences could not be saved: Cannot create file \"C:\users\\$WINE_USER\Documents\velkora\Sorvane\sorvane.ini\". "?*)
    pass "the reason is on standard error" ;;
  *) fail "no reason on standard error: '$REPORT'" ;;
esac
check_eq "what stood in the file's place is left" yes "$([ -d "$SETTINGS_FILE" ] && echo yes || echo no)"
finish
