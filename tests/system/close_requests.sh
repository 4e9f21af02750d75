#!/usr/bin/env bash
# Every close request saves like Exit: the window-close message from another program and SIGTERM.
# SIGKILL cannot be answered, but the choice made before it is on disk already.
PROGRAM=$1
SEND_CLOSE=$2
. "$(dirname "$0")/lib.sh"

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
"$SEND_CLOSE" "$RUN_WIN" || fail "the close request could not be sent"
wait_end 10
check_eq "a close request ends the program with code 0" 0 "$END_CODE"
check_eq "a close request saves like Exit" "01 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

start_program "$PROGRAM" || finish
check_eq "the saved Rows is restored" "$ROWS_SIZE" "$(wait_geometry "$ROWS_SIZE")"
menu $MENU_STYLE 2 # Columns
check_eq "Columns is applied" "$COLUMNS_SIZE" "$(wait_geometry "$COLUMNS_SIZE")"
kill -TERM "$RUN_PID"
wait_end 10
check_eq "SIGTERM ends the program with code 0" 0 "$END_CODE"
check_eq "SIGTERM saves like Exit" "02 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"

start_program "$PROGRAM" || finish
menu $MENU_STYLE 1 # Rows
check_eq "Rows is applied before the kill" "$ROWS_SIZE" "$(wait_geometry "$ROWS_SIZE")"
kill -KILL "$RUN_PID"
wait_end 10 2>/dev/null
check_eq "SIGKILL keeps the choice made before it" "01 ff 00 01 0a 01 02 02 $PLACE 01 00 00" "$(settings_hex)"
finish
