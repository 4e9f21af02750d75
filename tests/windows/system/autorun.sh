#!/usr/bin/env bash
# Auto Run from the menu keeps the value "Sorvane" under the user's Run key, holding the program's
# full path in double quotes so that a folder with spaces still starts exactly this program, and
# removes it again; the settings file stays the master.
PROGRAM=$1 PROBE=$2 RUN_DIR=$3
. "$(dirname "$0")/winlib.sh"

new_user
FOLDER="$WINEPREFIX/drive_c/Program Files/Sorvane Gadget"
mkdir -p "$FOLDER"
cp "$PROGRAM" "$FOLDER/sorvane.exe"
COPY="$FOLDER/sorvane.exe"
EXPECTED='"C:\Program Files\Sorvane Gadget\sorvane.exe"'

start_program "$COPY" || finish
check_eq "no start entry at first start" "(none)" "$(run_value "$RUN_KEY")"
menu $MENU_AUTORUN
check_eq "Auto Run on writes the quoted program path" "$EXPECTED" "$(run_value "$RUN_KEY")"
menu $MENU_EXIT
wait_end 15
check_eq "Auto Run is saved as on" 01 "$(settings_hex | cut -d' ' -f3)"

# The setting is the master: a value removed behind the program's back comes back at the start,
# and one the machine's Run key holds goes when the user turns Auto Run off.
wine reg delete "$RUN_KEY" /v Sorvane /f >/dev/null 2>&1
start_program "$COPY" || finish
check_eq "the start writes a missing value again" "$EXPECTED" "$(run_value "$RUN_KEY")"
wine reg add "$MACHINE_RUN_KEY" /v Sorvane /d 'C:\old\sorvane.exe' /f >/dev/null
menu $MENU_AUTORUN
check_eq "Auto Run off removes the user's value" "(none)" "$(run_value "$RUN_KEY")"
check_eq "Auto Run off removes the machine's value too" "(none)" "$(run_value "$MACHINE_RUN_KEY")"
menu $MENU_EXIT
wait_end 15
check_eq "Auto Run is saved as off" 00 "$(settings_hex | cut -d' ' -f3)"
finish
