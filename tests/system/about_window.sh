#!/usr/bin/env bash
# The About window on the real program: where it opens, what drags it, what OK does when held,
# let go off it and clicked (tests/system/about_checks.sh, shared with the Windows program).
PROGRAM=$1
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/about_checks.sh"

read -r SW SH <<<"$(screen_size)"
new_user
start_program "$PROGRAM" || finish
check_about_window
menu $MENU_EXIT
wait_end 10
finish
