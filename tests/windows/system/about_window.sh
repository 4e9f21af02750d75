#!/usr/bin/env bash
# The About window on the Windows program, by the same checks as on Linux
# (tests/system/about_checks.sh): where it opens, what drags it, what OK does when held, let go
# off it and clicked.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"
. "$(dirname "$0")/../../system/about_checks.sh"

new_user
read -r SW SH <<<"$(screen_size)"
start_program "$PROGRAM" || finish
check_about_window
menu $MENU_EXIT
wait_end 15
check_eq "Exit ends the program with code 0" 0 "$END_CODE"
finish
